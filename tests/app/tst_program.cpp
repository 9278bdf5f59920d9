// The built program answers --help, --version and bad arguments with no display at all:
// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed from its environment, so
// creating the window first would abort it instead. Asked for the window, it says in one
// line that it needs a display.

#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <vector>

namespace {

// Runs program with its standard error on a pipe that nobody reads any more, with SIGPIPE
// at its default action as a shell would leave it, and gives back how it ended.
int RunWithClosedErrorPipe(const QByteArray& program, const std::vector<QByteArray>& arguments) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return -1;
    }
    ::close(ends[0]);
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        ::dup2(ends[1], STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(program.constData())};
        for (const QByteArray& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.constData()));
        }
        argv.push_back(nullptr);
        ::execv(program.constData(), argv.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

}  // namespace

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void survivesAnErrorPipeWithoutReader();
};

void TestProgram::answersWithoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // Parts that must be in standard output, and in standard error; the other stream must
    // stay empty.
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QStringList>("err");

    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                            << QStringList{QStringLiteral("Usage: "),
                                           QStringLiteral("[FOLDER]"),
                                           QStringLiteral("--version"),
                                           QStringLiteral("Ctrl+Z undo"),
                                           QStringLiteral("Ctrl+Y redo"),
                                           QStringLiteral("Closing with unsaved changes asks")}
                            << QStringList{};
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                               << QStringList{QStringLiteral("Corvane Editor 1.02\n")}
                               << QStringList{};
    QTest::newRow("nonsense") << QStringList{QStringLiteral("/no/such/thing")} << 2 << QStringList{}
                              << QStringList{
                                     QStringLiteral("'/no/such/thing' is neither a folder nor a "
                                                    "file."),
                                     QStringLiteral("--help")};
    // A folder that exists: the window would be next, and there is no display for it.
    const QStringList needsDisplay{QStringLiteral("Corvane: the editor needs a graphical display"),
                                   QStringLiteral("'Corvane --help'")};
    QTest::newRow("folder, no display")
        << QStringList{QDir::tempPath()} << 1 << QStringList{} << needsDisplay;
    QTest::newRow("no argument, no display") << QStringList{} << 1 << QStringList{} << needsDisplay;
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << 2 << QStringList{}
                                    << QStringList{QStringLiteral("'bogus'")};
}

void TestProgram::answersWithoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);

    const QString program = qEnvironmentVariable("CORVANE_PROGRAM");
    QVERIFY2(!program.isEmpty(), "CORVANE_PROGRAM names the program under test");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    QVERIFY2(process.waitForFinished(20000), "the program did not end");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);

    const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitCode(), status);
    for (const QString& part : out) {
        QVERIFY2(stdOut.contains(part), qPrintable(stdOut));
    }
    for (const QString& part : err) {
        QVERIFY2(stdErr.contains(part), qPrintable(stdErr));
    }
    if (out.isEmpty()) {
        QVERIFY2(stdOut.isEmpty(), qPrintable(stdOut));
    }
    if (err.isEmpty()) {
        QVERIFY2(stdErr.isEmpty(), qPrintable(stdErr));
    }
    if (status == 1) {
        QCOMPARE(stdErr.count(QLatin1Char('\n')), 1);
    }
}

// The program ignores SIGPIPE from the start: a message to a standard error nobody reads
// fails quietly, and the program still ends with its own status. A shell's echo in the
// same place dies of the signal, which shows the pipe does what it should.
void TestProgram::survivesAnErrorPipeWithoutReader() {
    const int control = RunWithClosedErrorPipe("/bin/sh", {"-c", "echo refused >&2; exit 2"});
    QVERIFY(WIFSIGNALED(control) && WTERMSIG(control) == SIGPIPE);
    const QByteArray program = qEnvironmentVariable("CORVANE_PROGRAM").toLocal8Bit();
    const int status = RunWithClosedErrorPipe(program, {"/no/such/thing"});
    QVERIFY2(WIFEXITED(status),
             qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
    QCOMPARE(WEXITSTATUS(status), 2);
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
