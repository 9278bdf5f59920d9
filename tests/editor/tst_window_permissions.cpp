// Files the user may not open: a data file or name list the user may not write, a lists
// folder the user may not enter, and a data file that becomes unwritable before Save. The
// checks run in a child process that, when the suite runs as root, has become an ordinary
// user first, so that the system really refuses the open; root's rights would let every
// open through.

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "editor/editorwindow.h"
#include "samplegen.h"
#include "tst_commit_common.h"
#include "windowfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

// The first three values are refusals met during start-up. With the last one start-up succeeds and
// permission is withdrawn just before Save.
enum class Denied { DataFile, MapList, ListsFolder, DataFileAtSave };

// The owner may read but not write; the group may write, so that the file is not simply
// marked read-only and only the system's permission check refuses it.
constexpr mode_t kOthersWrite = 0464;

template <class Table>
bool AllZero(const Table& table) {
    return std::all_of(table.begin(), table.end(), [](std::uint8_t b) { return b == 0; });
}

// Compares as many bytes as the table holds, starting at offset. The file must reach at least that
// far, because only the table's end is checked.
template <class Table>
bool SameAsRegion(const Table& table, const FileBytes& file, std::size_t offset) {
    return std::equal(table.begin(), table.end(),
                      file.begin() + static_cast<std::ptrdiff_t>(offset));
}

bool AllEmpty(const std::vector<std::string>& names) {
    return std::all_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); });
}

// Returns a description from the calling function, which must therefore return a QString. The line
// number is that of the CHECK itself, since the macro expands there. The text can be carried out
// of the child process, where the test's own macros are not used.
#define CHECK(condition, what)                                             \
    do {                                                                   \
        if (!(condition)) {                                                \
            return QStringLiteral("%1 (line %2)").arg(what).arg(__LINE__); \
        }                                                                  \
    } while (false)

// Runs one case in the child process and returns an empty string on success, or else the first
// check that failed.
QString Check(Denied denied) {
    ScratchFolder folder;
    folder.WriteSample();
    const FileBytes original = folder.ReadFile("ATTACK.OUT");
    const QString data = QDir(folder.Path()).filePath("ATTACK.OUT");
    const QString lists = QDir(folder.Path()).filePath("lists");
    const QString maps = QDir(lists).filePath("maps.lst");
    const CapturedMessages messages;
    const QStringList refused{QStringLiteral("File access denied.")};

    switch (denied) {
        case Denied::DataFile:
            ::chmod(qPrintable(data), kOthersWrite);
            // Asks the system whether the refusal is real before relying on it; a process with
            // root's rights would stop here. The owner's bits decide for the owner, so the write
            // bit of the group does not help.
            CHECK(::access(qPrintable(data), W_OK) != 0, "the data file is still writable");
            break;
        case Denied::MapList:
            ::chmod(qPrintable(maps), kOthersWrite);
            CHECK(::access(qPrintable(maps), W_OK) != 0, "the map list is still writable");
            break;
        case Denied::ListsFolder:
            ::chmod(qPrintable(lists), 0600);
            // Mode 0600 takes away the folder's search permission. The files inside keep their own
            // modes, yet none can be reached.
            CHECK(::access(qPrintable(maps), R_OK) != 0, "the lists folder is still open");
            break;
        case Denied::DataFileAtSave:
            break;
    }

    {
        EditorWindow window;
        window.show();
        const EditingSession& session = window.session();
        auto* save = window.findChild<QPushButton*>(QStringLiteral("Button9"));
        CHECK(save, "no Save button");
        if (denied == Denied::DataFileAtSave) {
            CHECK(messages.Texts().isEmpty(), "start-up failed: " + messages.Texts().join(", "));
            // The click makes one edit while the file is still writable, so that both Saves below
            // have something to write.
            QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("TinyDrawGrid")),
                              Qt::LeftButton, {}, QPoint(8, 8));
            ::chmod(qPrintable(data), kOthersWrite);
            CHECK(::access(qPrintable(data), W_OK) != 0, "the data file is still writable");
            QTest::mouseClick(save, Qt::LeftButton);
            CHECK(messages.Texts() == refused, "Save said: " + messages.Texts().join(", "));
            CHECK(folder.ReadFile("ATTACK.OUT") == original, "the refused Save wrote");
            // Allowed again, the same Save goes through with the edit.
            ::chmod(qPrintable(data), 0664);
            QTest::mouseClick(save, Qt::LeftButton);
            FileBytes want = original;
            // The edit flips the lowest bit of one byte, for example 0x00 to 0x01 or 0x41 to 0x40.
            // Every other byte must equal the original.
            want[SquadByte(1, 0)] ^= 0x01;
            const FileBytes saved = folder.ReadFile("ATTACK.OUT");
            CHECK(saved == want, "the second Save: " + Differences(want, saved));
            // Still the single message from the first Save, so the second one added none.
            CHECK(messages.Texts() == refused, "Save said: " + messages.Texts().join(", "));
        } else {
            CHECK(messages.Texts() == refused, "start-up said: " + messages.Texts().join(", "));
            CHECK(!session.StartedUp(), "start-up completed");
            CHECK(!save->isEnabled(), "Save is enabled");
            // The tables are loaded before the lists are read. A refused list therefore leaves
            // them filled although start-up does not complete; only a refused data file leaves
            // them zero.
            const bool tablesLoaded = denied != Denied::DataFile;
            CHECK(SameAsRegion(session.Squads(), original, kSquadTableOffset) == tablesLoaded,
                  "squad table");
            CHECK(AllZero(session.Squads()) == !tablesLoaded, "squad table");
            CHECK(SameAsRegion(session.Scenarios(), original, kScenarioTableOffset) == tablesLoaded,
                  "scenario table");
            // When only the map list is refused, the music and ENTD names have already been read.
            // In the other two cases no list is read, and the map names stay empty in all three.
            const bool listsRead = denied == Denied::MapList;
            CHECK(AllEmpty(session.Names().music) == !listsRead, "music names");
            CHECK(AllEmpty(session.Names().entd) == !listsRead, "ENTD names");
            CHECK(AllEmpty(session.Names().maps), "map names");
            // The button is disabled, so the click must have no effect. Reading the file back
            // works even in mode 0464, which leaves the owner read permission.
            QTest::mouseClick(save, Qt::LeftButton);
            CHECK(folder.ReadFile("ATTACK.OUT") == original, "the data file changed");
        }
    }
    ::chmod(qPrintable(lists), 0700);  // so that the folder can be removed
    return {};
}

}  // namespace

// Lets QTest store the enum in a data column and fetch it again. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(Denied)

class WindowPermissionsTest : public QObject {
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
};

void WindowPermissionsTest::refused_data() {
    QTest::addColumn<Denied>("denied");
    QTest::newRow("data file not writable") << Denied::DataFile;
    QTest::newRow("map list not writable") << Denied::MapList;
    QTest::newRow("lists folder not searchable") << Denied::ListsFolder;
    QTest::newRow("data file not writable at Save") << Denied::DataFileAtSave;
}

void WindowPermissionsTest::refused() {
    QFETCH(Denied, denied);
    // The value is captured by copy. A child that could not run as an ordinary user leads to a
    // skip, while one that ran and returned text is a failure.
    const ChildResult result = RunUnprivileged([denied] { return Check(denied); });
    if (!result.ran) {
        QSKIP(qPrintable("the permission check needs an unprivileged user: " + result.why));
    }
    QVERIFY2(result.failure.isEmpty(), qPrintable(result.failure));
}

QTEST_MAIN(WindowPermissionsTest)
#include "tst_window_permissions.moc"
