// Files and processes that fight the editor: a list that never ends, a data file that is a
// device, a current directory that was removed, a data file that shrinks or turns into a
// FIFO between start-up and Save, a file-size limit below the regions. Each must end in a
// message that says what went wrong, never a hang, a silent success or a lost edit.

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "data/writesignals.h"
#include "windowfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Setup = std::function<void(const QString& folder)>;

void MakeFifo(const QString& path) {
    QFile::remove(path);
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0666) == 0);
}

void LinkTo(const QString& path, const char* target) {
    QFile::remove(path);
    QVERIFY(QFile::link(QString::fromLatin1(target), path));
}

}  // namespace

Q_DECLARE_METATYPE(Setup)

class HostileFilesTest : public QObject {
    Q_OBJECT
private slots:
    void startUp_data();
    void startUp();
    void removedCurrentDirectory();
    void save_data();
    void save();
    void fileSizeLimit();
};

void HostileFilesTest::startUp_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tablesLoaded");
    QTest::newRow("music list is a FIFO")
        << Setup([](const QString& f) { MakeFifo(f + "/lists/music.lst"); })
        << "File access denied." << true;
    QTest::newRow("map list is a FIFO")
        << Setup([](const QString& f) { MakeFifo(f + "/lists/maps.lst"); }) << "File access denied."
        << true;
    QTest::newRow("ENTD list links to the terminal device")
        << Setup([](const QString& f) { LinkTo(f + "/lists/entd.lst", "/dev/tty"); })
        << "File access denied." << true;
    QTest::newRow("ATTACK.OUT links to /dev/zero")
        << Setup([](const QString& f) { LinkTo(f + "/ATTACK.OUT", "/dev/zero"); })
        << "File access denied." << false;
    QTest::newRow("ATTACK.OUT links to /dev/urandom")
        << Setup([](const QString& f) { LinkTo(f + "/ATTACK.OUT", "/dev/urandom"); })
        << "File access denied." << false;
    QTest::newRow("ATTACK.OUT is a FIFO")
        << Setup([](const QString& f) { MakeFifo(f + "/ATTACK.OUT"); }) << "File access denied."
        << false;
}

// Start-up stops at the file that is not a regular file, says so, and saves nothing.
void HostileFilesTest::startUp() {
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    QFETCH(bool, tablesLoaded);
    ScratchFolder folder;
    folder.WriteSample();
    const Bytes original = folder.ReadFile("ATTACK.OUT");
    setup(folder.Path());
    CapturedMessages messages;
    EditorWindow window;
    QCOMPARE(messages.Texts(), QStringList{text});
    QVERIFY(!window.session().StartedUp());
    QCOMPARE(window.session().Squads() != SquadTableBytes{}, tablesLoaded);
    QVERIFY(!Child<QPushButton>(&window, "Button9")->isEnabled());
    if (tablesLoaded) {
        QVERIFY(folder.ReadFile("ATTACK.OUT") == original);
    }
}

void HostileFilesTest::removedCurrentDirectory() {
    const QString previous = QDir::currentPath();
    {
        QTemporaryDir gone;
        QVERIFY(QDir::setCurrent(gone.path()));
        QVERIFY(QDir().rmdir(gone.path()));
        CapturedMessages messages;
        EditorWindow window;
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Invalid filename.")});
        QVERIFY(!window.session().StartedUp());
    }
    QVERIFY(QDir::setCurrent(previous));
}

void HostileFilesTest::save_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");
    QTest::newRow("truncated") << Setup([](const QString& f) {
        QVERIFY(::truncate(qPrintable(f + "/ATTACK.OUT"), 60000) == 0);
    }) << "Read beyond end of file.";
    QTest::newRow("replaced by a short file") << Setup([](const QString& f) {
        QFile short_(f + "/short.out");
        QVERIFY(short_.open(QIODevice::WriteOnly));
        short_.write(QByteArray(84239, 'x'));
        short_.close();
        QVERIFY(::rename(qPrintable(f + "/short.out"), qPrintable(f + "/ATTACK.OUT")) == 0);
    }) << "Read beyond end of file.";
    QTest::newRow("replaced by a FIFO")
        << Setup([](const QString& f) { MakeFifo(f + "/ATTACK.OUT"); }) << "File access denied.";
    QTest::newRow("replaced by a link to /dev/null")
        << Setup([](const QString& f) { LinkTo(f + "/ATTACK.OUT", "/dev/null"); })
        << "File access denied.";
}

// The file changes under a started window: Save writes nothing, says why, and keeps the
// edits; once the file is back, Save writes them.
void HostileFilesTest::save() {
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    ScratchFolder folder;
    folder.WriteSample();
    const Bytes original = folder.ReadFile("ATTACK.OUT");
    CapturedMessages messages;
    EditorWindow window;
    QVERIFY(window.session().StartedUp());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(Child<QWidget>(&window, "TinyDrawGrid"), Qt::LeftButton, {}, QPoint(7, 7));
    const bool drawn = window.session().EditedFormation().Cell(0, 0);

    setup(folder.Path());
    // Only a regular file is read back here: a FIFO or a device would never end.
    const QFileInfo before(folder.Path() + "/ATTACK.OUT");
    const bool regular = before.isFile() && !before.isSymLink();
    const Bytes there = regular ? folder.ReadFile("ATTACK.OUT") : Bytes{};
    auto* save = Child<QPushButton>(&window, "Button9");
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(messages.Texts(), QStringList{text});
    if (regular) {
        QVERIFY(folder.ReadFile("ATTACK.OUT") == there);
    }
    QCOMPARE(window.session().EditedFormation().Cell(0, 0), drawn);

    QFile::remove(folder.Path() + "/ATTACK.OUT");
    folder.WriteFile("ATTACK.OUT", original);
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(messages.Texts().size(), 1);
    const Bytes saved = folder.ReadFile("ATTACK.OUT");
    QCOMPARE(saved.size(), original.size());
    QVERIFY(saved != original);
    QCOMPARE(bool((saved[kSquadTableOffset + 12] ^ original[kSquadTableOffset + 12]) & 1), true);
}

// Under a file-size limit that ends before the scenario region, Save fails with "Disk full."
// instead of killing the program, the edits stay, and Save works once the limit is lifted.
void HostileFilesTest::fileSizeLimit() {
    IgnoreWriteSignals();
    ScratchFolder folder;
    folder.WriteSample();
    CapturedMessages messages;
    EditorWindow window;
    QVERIFY(window.session().StartedUp());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(Child<QWidget>(&window, "TinyDrawGrid"), Qt::LeftButton, {}, QPoint(7, 7));
    rlimit old{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
    rlimit limit = old;
    limit.rlim_cur = 60 * 1024;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    auto* save = Child<QPushButton>(&window, "Button9");
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &old) == 0);
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("Disk full.")});

    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(messages.Texts().size(), 1);
    const Bytes saved = folder.ReadFile("ATTACK.OUT");
    QVERIFY(std::equal(window.session().Squads().begin(), window.session().Squads().end(),
                       saved.begin() + kSquadTableOffset));
    QCOMPARE(window.session().EditedFormation().Cell(0, 0),
             bool(saved[kSquadTableOffset + 12] & 1));
    QVERIFY(std::equal(window.session().Scenarios().begin(), window.session().Scenarios().end(),
                       saved.begin() + kScenarioTableOffset));
}

QTEST_MAIN(HostileFilesTest)
#include "tst_hostile_files.moc"
