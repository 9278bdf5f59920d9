// The built program answers --help, --version and bad arguments with no display at all:
// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed from its environment, so
// creating the window first would abort it instead.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
};

void TestProgram::answersWithoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // Parts that must be in standard output, and in standard error; the other stream must
    // stay empty.
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QStringList>("err");

    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                            << QStringList{QStringLiteral("Usage: "), QStringLiteral("[FOLDER]"),
                                           QStringLiteral("--version"),
                                           QStringLiteral("Closing the window does not save")}
                            << QStringList{};
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                               << QStringList{QStringLiteral("Corvane Editor 1.02\n")}
                               << QStringList{};
    QTest::newRow("nonsense") << QStringList{QStringLiteral("/no/such/thing")} << 2 << QStringList{}
                              << QStringList{
                                     QStringLiteral("'/no/such/thing' is neither a folder nor a "
                                                    "file."),
                                     QStringLiteral("--help")};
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
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
