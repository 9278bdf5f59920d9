// The command line as the program reads it: what each kind of argument makes the data
// folder and file, and what --help, --version and bad arguments answer.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/commandline.h"

using corvane::ParseCommandLine;
using corvane::ui::CommandLine;
using Action = CommandLine::Action;

// Lets a QVariant carry the enum, which is how QTest's data table keeps the action column. It has
// to stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // QTest calls this once to fill the table, then runs parses() once for each row.
    void parses_data();
    void parses();

private:
    // Gives an expected path in the file system's own encoding, the form in which the parsed
    // folder and file name are compared.
    static std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

    // Deleted together with the test object, after cleanupTestCase() has run.
    QTemporaryDir scratch_;
    QString startFolder_;
};

// A data folder with a data file and a copy under another name, a folder whose name
// begins with a dash, and the current directory moved into the scratch folder so that
// relative paths have a known base.
void TestCommandLine::initTestCase() {
    QVERIFY(scratch_.isValid());
    const QDir root(scratch_.path());
    QVERIFY(root.mkpath(QStringLiteral("game/lists")));
    QVERIFY(root.mkpath(QStringLiteral("-dash")));
    // Opening for writing is enough to create the files. They stay empty, and the rows still
    // expect Run for them, so only their existence and kind matter here.
    for (const char* name : {"game/ATTACK.OUT", "game/copy.out"}) {
        QFile file(root.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Must be read before the current directory moves, or cleanupTestCase() would have nothing to
    // go back to.
    startFolder_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(scratch_.path()));
}

void TestCommandLine::cleanupTestCase() {
    // Leaves the scratch folder before it is deleted, so the process does not stand in a folder
    // that is going away.
    QDir::setCurrent(startFolder_);
}

void TestCommandLine::parses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    // A part of the message that must be there; none for Run, whose message is empty.
    QTest::addColumn<QString>("message");

    // An absolute path, known only at run time. QTest runs initTestCase() before this function, so
    // the folder already exists.
    const QString game = QDir(scratch_.path()).filePath(QStringLiteral("game"));
    // Stands both for an empty folder and for "no message expected".
    const QString none;
    const QString data = QStringLiteral("ATTACK.OUT");

    // Without an argument the folder stays empty instead of being spelled out, and the file name
    // falls back to the default.
    QTest::newRow("nothing: the current directory")
        << QStringList{} << Action::Run << none << data << none;
    QTest::newRow("folder") << QStringList{game} << Action::Run << game << data << none;
    // The slash is expected back as typed; the folder is not normalized.
    QTest::newRow("folder with a trailing slash")
        << QStringList{game + '/'} << Action::Run << game + '/' << data << none;
    // Expected as an absolute path, resolved against the current directory that initTestCase()
    // set.
    QTest::newRow("relative folder")
        << QStringList{QStringLiteral("game")} << Action::Run << game << data << none;
    QTest::newRow("data file") << QStringList{game + QStringLiteral("/ATTACK.OUT")} << Action::Run
                               << game << data << none;
    QTest::newRow("file of another name")
        << QStringList{game + QStringLiteral("/copy.out")} << Action::Run << game
        << QStringLiteral("copy.out") << none;
    QTest::newRow("relative file") << QStringList{QStringLiteral("game/copy.out")} << Action::Run
                                   << game << QStringLiteral("copy.out") << none;
    // Without the leading "--", "-dash" would be read as options.
    QTest::newRow("folder named like an option, after --")
        << QStringList{QStringLiteral("--"), QStringLiteral("-dash")} << Action::Run
        << QDir(scratch_.path()).filePath(QStringLiteral("-dash")) << data << none;

    QTest::newRow("nonsense") << QStringList{QStringLiteral("/no/such/thing")} << Action::Error
                              << none << data
                              << QStringLiteral("'/no/such/thing' is neither a folder nor a file.");
    // Differs from the existing ATTACK.OUT only in case, so this row needs a file system that
    // tells the two apart.
    QTest::newRow("missing file in a real folder")
        << QStringList{game + QStringLiteral("/attack.out")} << Action::Error << none << data
        << QStringLiteral("'%1/attack.out' is neither a folder nor a file.").arg(game);
    // An empty argument is not the same as none: it counts as a FOLDER and fails, where the first
    // row runs.
    QTest::newRow("empty argument") << QStringList{QString()} << Action::Error << none << data
                                    << QStringLiteral("'' is neither a folder nor a file.");
    // The path exists, so existence alone must not be enough: only a folder or a regular file
    // passes.
    QTest::newRow("a device is not a data file")
        << QStringList{QStringLiteral("/dev/null")} << Action::Error << none << data
        << QStringLiteral("'/dev/null' is neither a folder nor a file.");
    QTest::newRow("two folders") << QStringList{game, game} << Action::Error << none << data
                                 << QStringLiteral("Only one FOLDER may be given, not 2.");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << Action::Error
                                    << none << data << QStringLiteral("'bogus'");
    // The message lists single letters because a word behind one dash is read as a bundle of
    // one-letter options.
    QTest::newRow("Qt's display options are not read here")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")} << Action::Error
        << none << data << QStringLiteral("p, l, a, t, f, o, r, m");

    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << Action::Version
                               << none << data << QStringLiteral("Corvane Editor 1.02\n");
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << Action::Version << none << data
                        << QStringLiteral("Corvane Editor 1.02\n");
    // The bad folder must not turn the answer into an Error, so the option has to be settled
    // before the folder is judged.
    QTest::newRow("--version wins over a bad folder")
        << QStringList{QStringLiteral("--version"), QStringLiteral("/no/such/thing")}
        << Action::Version << none << data << QStringLiteral("Corvane Editor 1.02\n");

    for (const char* option : {"--help", "-h", "-?"}) {
        QTest::newRow(option) << QStringList{QString::fromLatin1(option)} << Action::Help << none
                              << data << QStringLiteral("[FOLDER]");
    }
    QTest::newRow("--no-backup before a folder")
        << QStringList{QStringLiteral("--no-backup"), game} << Action::Run << game << data << none;
    // The option does not count as a FOLDER, so the folder stays empty as it does with no
    // argument.
    QTest::newRow("--no-backup alone")
        << QStringList{QStringLiteral("--no-backup")} << Action::Run << none << data << none;
    QTest::newRow("--help tells of --no-backup")
        << QStringList{QStringLiteral("--help")} << Action::Help << none << data
        << QStringLiteral("--no-backup");
    // Here the bad folder comes first, so the option must win whatever its position.
    QTest::newRow("--help wins over a bad folder")
        << QStringList{QStringLiteral("/no/such/thing"), QStringLiteral("--help")} << Action::Help
        << none << data << QStringLiteral("--version");
}

void TestCommandLine::parses() {
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(QString, message);

    // The parser expects the program's name first, as in a real argument list; the rows leave it
    // out.
    arguments.prepend(QStringLiteral("Corvane"));
    const CommandLine line = ParseCommandLine(arguments);
    QCOMPARE(line.action, action);
    // Checked for Error, Help and Version rows too, which expect an empty folder and the default
    // file name.
    QCOMPARE(line.folder, Native(folder));
    QCOMPARE(line.fileName, Native(fileName));
    // Needs no column: the expected value follows from the row's arguments, so a row without the
    // option also checks that backups stay on.
    QCOMPARE(line.backup, !arguments.contains(QStringLiteral("--no-backup")));
    const QString shown = QString::fromStdString(line.message);
    // Every string contains the empty one, so the check below would pass on any text; a row
    // without a message needs its own test for emptiness.
    if (message.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    } else {
        QVERIFY2(shown.contains(message), qPrintable(shown));
    }
}

// Starts the test with a QCoreApplication, so it runs without a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
