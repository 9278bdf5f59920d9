// The backup before the first Save, through the real window: the Save button's first
// click copies ATTACK.OUT as it stood beside it, the second makes no copy, and started
// with --no-backup the window makes none. A folder the user may not write stops the Save
// with an error box naming the backup, and the file stays as it was (checked as an
// ordinary user in a child, since the suite runs as root).

#include <sys/stat.h>

#include <QDir>
#include <QPushButton>
#include <QTest>

#include "app/commandline.h"
#include "data/backup.h"
#include "editor/editorwindow.h"
#include "windowfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// The names of ATTACK.OUT's backups in the folder, in the order of the names.
QStringList Backups(const ScratchFolder& folder) {
    QStringList backups;
    for (const QString& name : QDir(folder.Path()).entryList(QDir::Files, QDir::Name)) {
        if (ReadBackupName("ATTACK.OUT", name.toStdString())) {
            backups << name;
        }
    }
    return backups;
}

void EditAndSave(EditorWindow& window) {
    QTest::mouseClick(Child<QWidget>(&window, "TinyDrawGrid"), Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
}

#define CHECK(condition, what)                                             \
    do {                                                                   \
        if (!(condition)) {                                                \
            return QStringLiteral("%1 (line %2)").arg(what).arg(__LINE__); \
        }                                                                  \
    } while (false)

QString SaveInFolderNotWritable() {
    ScratchFolder folder;
    folder.WriteSample();
    const std::vector<std::uint8_t> original = folder.ReadFile("ATTACK.OUT");
    const CapturedMessages messages;
    EditorWindow window;
    window.show();
    CHECK(window.session().StartedUp(), "start-up failed: " + messages.Texts().join(", "));
    ::chmod(qPrintable(folder.Path()), 0555);
    EditAndSave(window);
    ::chmod(qPrintable(folder.Path()), 0755);
    CHECK(messages.Texts() == QStringList{"File access denied."},
          "Save said: " + messages.Texts().join(", "));
    const QString shown = messages.InformativeTexts().value(0);
    const QString stem = QDir(folder.Path()).filePath("ATTACK.OUT.");
    CHECK(shown.startsWith(stem) && shown.contains(".bak\n") &&
              shown.contains("ATTACK.OUT was not written"),
          "the box's text: " + shown);
    CHECK(folder.ReadFile("ATTACK.OUT") == original, "the refused Save wrote");
    CHECK(Backups(folder).isEmpty(), "a backup was left: " + Backups(folder).join(", "));
    CHECK(window.session().Unsaved(), "the edit is lost");

    // Writable again, the same click makes the backup and saves the kept edit.
    QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
    CHECK(messages.Texts().size() == 1, "Save said: " + messages.Texts().join(", "));
    CHECK(Backups(folder).size() == 1, "backups: " + Backups(folder).join(", "));
    CHECK(folder.ReadFile(Backups(folder)[0]) == original, "the backup differs");
    CHECK(folder.ReadFile("ATTACK.OUT") != original, "nothing saved");
    return {};
}

}  // namespace

class WindowBackupTest : public QObject {
    Q_OBJECT

private slots:
    void firstSaveBacksUp_data();
    void firstSaveBacksUp();
    void folderNotWritable();
};

void WindowBackupTest::firstSaveBacksUp_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("backup");
    QTest::newRow("default") << QStringList{"Corvane", "."} << true;
    QTest::newRow("--no-backup") << QStringList{"Corvane", "--no-backup", "."} << false;
}

void WindowBackupTest::firstSaveBacksUp() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, backup);
    ScratchFolder folder;
    folder.WriteSample();
    const std::vector<std::uint8_t> original = folder.ReadFile("ATTACK.OUT");
    const ui::CommandLine line = ParseCommandLine(arguments);
    QCOMPARE(line.action, ui::CommandLine::Action::Run);
    const CapturedMessages messages;
    EditorWindow window({line.folder, line.fileName, line.backup});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    EditAndSave(window);
    QCOMPARE(messages.Texts(), QStringList());
    const std::vector<std::uint8_t> saved = folder.ReadFile("ATTACK.OUT");
    QVERIFY(saved != original);
    const QStringList backups = Backups(folder);
    QCOMPARE(backups.size(), backup ? 1 : 0);
    if (backup) {
        QVERIFY(folder.ReadFile(backups[0]) == original);
        QCOMPARE(QDir(folder.Path()).filePath(backups[0]).toStdString(),
                 window.session().BackupPath());
    }

    EditAndSave(window);
    QVERIFY(folder.ReadFile("ATTACK.OUT") != saved);
    QCOMPARE(Backups(folder), backups);
    QCOMPARE(QDir(folder.Path()).entryList(QDir::Files).size(), backups.size() + 1);
}

void WindowBackupTest::folderNotWritable() {
    const ChildResult result = RunUnprivileged(SaveInFolderNotWritable);
    if (!result.ran) {
        QSKIP(qPrintable("the permission check needs an unprivileged user: " + result.why));
    }
    QVERIFY2(result.failure.isEmpty(), qPrintable(result.failure));
}

QTEST_MAIN(WindowBackupTest)
#include "tst_window_backup.moc"
