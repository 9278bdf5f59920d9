// Error boxes that name the file, and starting again in another folder after a failed
// start-up: what the window offers, that nothing is written until a start-up completes,
// and that the window is then the same as one started in that folder.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "editor/editorwindow.h"
#include "samplegen.h"
#include "widgets/errorbox.h"
#include "windowfixture.h"

using namespace corvane;
using corvane::testing::Child;
using corvane::testing::ScratchFolder;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Collects every error box the window would show, informative text included.
class Boxes {
public:
    Boxes() {
        // The lambda holds this object's address, so the sink is usable only while the object
        // lives. That is why copying is deleted and the destructor installs an empty sink. Tests
        // create it before the window, because a failing start-up already reports its error from
        // the window's constructor.
        setErrorMessageSink([this](const ErrorMessage& message) { shown << message; });
    }
    ~Boxes() { setErrorMessageSink({}); }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;

    QList<ErrorMessage> shown;
};

// A folder of its own, made by the test and removed with it.
class Folder {
public:
    // The canonical form resolves symbolic links on the way to the temporary folder, so that tests
    // can compare paths as exact strings. It is empty if the folder does not exist.
    QString Path() const { return QFileInfo(FDir.path()).canonicalFilePath(); }
    QString File(const QString& name) const { return QDir(Path()).filePath(name); }
    void Write(const QString& name, const Bytes& bytes) const {
        // A name such as lists/music.lst needs its lists folder first; for a plain name the parent
        // is already there and mkpath simply succeeds.
        QDir().mkpath(QFileInfo(File(name)).absolutePath());
        QFile file(File(name));
        // WriteOnly also truncates, so writing a shorter file over a sample one leaves no old
        // tail. A failed QVERIFY returns from Write alone, and the test that called it goes on
        // with the failure recorded.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    QByteArray Read(const QString& name) const {
        QFile file(File(name));
        // A file that cannot be opened reads as an empty array, just like a file with no bytes. To
        // show that a file is absent, use QFile::exists instead.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteLists() const {
        Write("lists/music.lst", sample::NameListBytes(sample::MakeMusicNames()));
        Write("lists/entd.lst", sample::NameListBytes(sample::MakeEntdNames()));
        Write("lists/maps.lst", sample::NameListBytes(sample::MakeMapNames()));
    }
    void WriteSample() const { sample::WriteSampleFolder(Path().toStdString()); }

private:
    QTemporaryDir FDir;
};

StartOptions In(const Folder& folder) {
    return {folder.Path().toStdString()};
}

// Everything a user can see or reach in the window, one line per control, so that two
// windows can be compared control by control.
QStringList Snapshot(EditorWindow& window) {
    QStringList lines;
    // The window remembers its focus child even while another window is active, so two windows can
    // be compared although only one of them is active.
    QWidget* focus = window.focusWidget();
    lines << QStringLiteral("focus %1").arg(focus ? focus->objectName() : QString());
    // Direct children only: the inner parts of lists and grids are left out. Lines follow the
    // order of the window's children, so two snapshots are equal only if both windows hold their
    // controls in the same order.
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QString line = QStringLiteral("%1 %2 visible %3 enabled %4 at %5,%6 %7x%8")
                           .arg(control->objectName(), control->metaObject()->className())
                           .arg(control->isVisible())
                           .arg(control->isEnabled())
                           .arg(control->x())
                           .arg(control->y())
                           .arg(control->width())
                           .arg(control->height());
        // The first cast that succeeds adds the state special to that control; a control matching
        // none keeps just the common part. Of a pick list only the count and the two end items are
        // recorded, so a difference confined to the middle does not show.
        if (auto* list = qobject_cast<PickList*>(control)) {
            line += QStringLiteral(" items %1 [%2 .. %3] index %4 placeholder '%5'")
                        .arg(list->count())
                        .arg(list->itemText(0), list->itemText(list->count() - 1))
                        .arg(list->currentIndex())
                        .arg(list->placeholderText());
        } else if (auto* rows = qobject_cast<QListWidget*>(control)) {
            // Row texts are not recorded, only how many rows there are and which is current.
            line +=
                QStringLiteral(" rows %1 current %2").arg(rows->count()).arg(rows->currentRow());
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            line += QStringLiteral(" checked %1").arg(box->isChecked());
        } else if (auto* slot = qobject_cast<ClickLabel*>(control)) {
            line += QStringLiteral(" on %1 text %2 '%3'")
                        .arg(slot->background().name(), slot->textColour().name(),
                             slot->accessibleDescription());
        } else if (auto* preview = qobject_cast<TextGrid*>(control)) {
            QStringList cells;
            for (int row = 0; row < preview->rowCount(); ++row) {
                for (int column = 0; column < preview->columnCount(); ++column) {
                    // Empty cells are skipped, so the others carry their coordinates: text X in
                    // column 2 of row 0 becomes (2,0)X.
                    if (!preview->cell(column, row).isEmpty()) {
                        cells << QStringLiteral("(%1,%2)%3")
                                     .arg(column)
                                     .arg(row)
                                     .arg(preview->cell(column, row));
                    }
                }
            }
            line += QStringLiteral(" cells %1 selection from %2 current %3,%4")
                        .arg(cells.join(' '))
                        .arg(preview->selection().left())
                        .arg(preview->column())
                        .arg(preview->row());
        } else if (auto* formation = qobject_cast<DrawGrid*>(control)) {
            QString cells;
            for (int row = 0; row < DrawGrid::kRows; ++row) {
                for (int column = 0; column < DrawGrid::kColumns; ++column) {
                    // Row by row, each cell adds the first character of its name, which keeps the
                    // whole grid in one short string.
                    cells += formation->cellName(column, row).left(1);
                }
            }
            line += QStringLiteral(" cells %1 current %2,%3")
                        .arg(cells)
                        .arg(formation->column())
                        .arg(formation->row());
        }
        lines << line;
    }
    return lines;
}

}  // namespace

class WindowOpenTest : public QObject {
    Q_OBJECT

private slots:
    void messagesNameTheFile_data();
    void messagesNameTheFile();
    void saveFailureNamesTheFile();
    void openFolderAfterFailedStartUp();
    void openFolderAfterGoodStartUp();
    void failedOpenFolderLooksLikeAFailedStartUp();
};

// Each row breaks a sample folder in one way. The column missing names a file or folder to delete,
// relative to the folder, and is empty when nothing is deleted; shortFile cuts ATTACK.OUT instead.
// The columns text and file give the message expected and the path it must name.
void WindowOpenTest::messagesNameTheFile_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("shortFile");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file");

    QTest::newRow("no ATTACK.OUT") << "ATTACK.OUT" << false << "File not found."
                                   << "ATTACK.OUT";
    QTest::newRow("short ATTACK.OUT") << "" << true << "Read beyond end of file."
                                      << "ATTACK.OUT";
    // With the whole folder gone the error differs from that of a single missing list, and it
    // names music.lst, a file inside the folder, not the folder itself.
    QTest::newRow("no lists folder") << "lists" << false << "Invalid filename."
                                     << "lists/music.lst";
    QTest::newRow("no ENTD list") << "lists/entd.lst" << false << "File not found."
                                  << "lists/entd.lst";
    QTest::newRow("no map list") << "lists/maps.lst" << false << "File not found."
                                 << "lists/maps.lst";
}

void WindowOpenTest::messagesNameTheFile() {
    QFETCH(QString, missing);
    QFETCH(bool, shortFile);
    QFETCH(QString, text);
    QFETCH(QString, file);

    Folder folder;
    folder.WriteSample();
    if (shortFile) {
        const Bytes whole = sample::MakeSampleFile();
        // Keeps the first 84239 bytes and drops the rest. The sample must be at least that long,
        // since the iterator is advanced without a check.
        folder.Write("ATTACK.OUT", {whole.begin(), whole.begin() + 84239});
    }
    if (!missing.isEmpty()) {
        // The row for the lists folder needs a recursive removal, the others a plain file removal.
        // Either must succeed, or the window would start in an intact folder.
        QVERIFY(QFileInfo(folder.File(missing)).isDir()
                    ? QDir(folder.File(missing)).removeRecursively()
                    : QFile::remove(folder.File(missing)));
    }

    Boxes boxes;
    EditorWindow window(In(folder));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].caption, QStringLiteral("tst_window_open"));
    QCOMPARE(boxes.shown[0].text, text);
    // The table writes paths with forward slashes, while the box shows them in the platform's own
    // style.
    QCOMPARE(boxes.shown[0].informativeText, QDir::toNativeSeparators(folder.File(file)));
}

// The path also comes with errors after start-up: here Save refused by a file nobody may
// write.
void WindowOpenTest::saveFailureNamesTheFile() {
    Folder folder;
    folder.WriteSample();
    Boxes boxes;
    EditorWindow window(In(folder));
    QVERIFY(boxes.shown.isEmpty());
    // No write permission is left for anyone. The change comes only after start-up has succeeded,
    // so the error can come from nothing but Save.
    QVERIFY(QFile::setPermissions(folder.File("ATTACK.OUT"),
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QStringLiteral("File access denied."));
    QCOMPARE(boxes.shown[0].informativeText, QDir::toNativeSeparators(folder.File("ATTACK.OUT")));
}

// One window fails in two folders and then succeeds in a third. Box counts run on through the
// whole test: 1 after the first failure, 2 after the second, and still 2 at the end, which shows
// that no later step reported an error.
void WindowOpenTest::openFolderAfterFailedStartUp() {
    Folder empty;  // the lists, but no ATTACK.OUT
    empty.WriteLists();
    Folder noLists;  // ATTACK.OUT, but no lists
    noLists.Write("ATTACK.OUT", sample::MakeSampleFile());
    Folder good;
    good.WriteSample();
    // Contents are kept from before any window exists, to tell later which files were written.
    const QByteArray noListsBefore = noLists.Read("ATTACK.OUT");
    const QByteArray goodBefore = good.Read("ATTACK.OUT");

    Boxes boxes;
    EditorWindow window(In(empty));
    QCOMPARE(boxes.shown.size(), 1);
    window.show();
    window.activateWindow();
    // Shortcuts such as Ctrl+O reach a window only while it is active, so the key clicks below
    // depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QStringList starts;
    QString answer;
    // Both variables are captured by reference: starts records the folder each dialog was opened
    // at, and setting answer decides what the next dialog returns. While answer is empty the
    // dialog counts as cancelled.
    window.setFolderChooser([&](QWidget* parent, const QString& caption, const QString& start) {
        // QCOMPARE contains a plain return, which does not compile in a function that returns a
        // QString. Wrapping it in a lambda without a result, called at once, gets round that; on
        // failure only the inner lambda ends.
        [&] { QCOMPARE(parent, &window); }();
        [&] { QCOMPARE(caption, QStringLiteral("Open Folder")); }();
        starts << start;
        return answer;
    });

    auto* open = Child<QPushButton>(&window, "OpenFolder");
    QVERIFY(open->isVisible() && open->isEnabled());
    QCOMPARE(open->text(), QStringLiteral("Open Folder\u2026"));
    QCOMPARE(open->geometry(), QRect(408, 104, 160, 25));
    QCOMPARE(window.focusWidget(), open);
    QVERIFY(!Child<QPushButton>(&window, "Button9")->isEnabled());

    // Cancelling the dialog changes nothing.
    QTest::mouseClick(open, Qt::LeftButton);
    // The dialog starts at the folder whose start-up failed, not at some default.
    QCOMPARE(starts, QStringList{empty.Path()});
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(!window.session().StartedUp());

    // Another folder that fails: its own message, and still nothing to save.
    answer = noLists.Path();
    QTest::keyClick(window.focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(starts.size(), 2);
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown[1].text, QStringLiteral("Invalid filename."));
    QCOMPARE(boxes.shown[1].informativeText,
             QDir::toNativeSeparators(noLists.File("lists/music.lst")));
    QVERIFY(!window.session().StartedUp());
    QCOMPARE(Child<QListWidget>(&window, "ListBox1")->count(), 0);
    QVERIFY(!Child<QPushButton>(&window, "Button9")->isEnabled());
    QVERIFY(!Child<DrawGrid>(&window, "TinyDrawGrid")->isEnabled());
    // Both ways to save are tried, the disabled button and the shortcut. The wait gives any
    // delayed action time to run before the file is compared.
    QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
    QTest::keyClick(window.focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(200);
    QCOMPARE(noLists.Read("ATTACK.OUT"), noListsBefore);
    QCOMPARE(boxes.shown.size(), 2);

    // A good folder: the window is the one a start-up there gives.
    answer = good.Path();
    QTest::keyClick(window.focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(starts.size(), 3);
    // The folder tried last is offered as the starting point even though its start-up failed.
    QCOMPARE(starts[2], noLists.Path());
    QCOMPARE(boxes.shown.size(), 2);
    QVERIFY(window.session().StartedUp());
    QCOMPARE(QString::fromStdString(window.session().DataPath()), good.File("ATTACK.OUT"));
    // Polling runs the event loop until the button is no longer a child, so a removal put off to a
    // later event passes as well.
    QTRY_VERIFY(!window.findChild<QPushButton*>(QStringLiteral("OpenFolder")));

    // The reference window must be shown before the snapshot, because visibility is part of each
    // line. It is made before the edit below, so both windows show the same file contents.
    EditorWindow fresh(In(good));
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(Snapshot(window), Snapshot(fresh));
    QCOMPARE(Child<QListWidget>(&window, "ListBox1")->count(), 500);

    // Ctrl+O stays without the button: cancelling its dialog keeps the folder; Ctrl+S saves
    // into the new folder.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // An empty answer cancels again, this time with a folder open; the data path must then stay
    // where it was.
    answer.clear();
    QTest::keyClick(window.focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(starts.size(), 4);
    QCOMPARE(starts[3], good.Path());
    QCOMPARE(QString::fromStdString(window.session().DataPath()), good.File("ATTACK.OUT"));
    auto* grid = Child<DrawGrid>(&window, "TinyDrawGrid");
    // Clicking the middle of the top left cell edits the formation, so that Ctrl+S has a change to
    // write and the file differs from goodBefore.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0, 0).center());
    QTest::keyClick(window.focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(good.Read("ATTACK.OUT") != goodBefore);
    QCOMPARE(noLists.Read("ATTACK.OUT"), noListsBefore);
    // Neither failed folder was touched: noLists keeps its bytes and empty has gained no data
    // file.
    QVERIFY(!QFile::exists(empty.File("ATTACK.OUT")));
    QCOMPARE(boxes.shown.size(), 2);
}

// After a good start-up the button is not there, but Ctrl+O opens another folder.
void WindowOpenTest::openFolderAfterGoodStartUp() {
    Folder good;
    good.WriteSample();
    Boxes boxes;
    EditorWindow window(In(good));
    // Counts the dialogs, so the test knows that Ctrl+O was handled before it looks at the
    // session.
    int asked = 0;
    window.setFolderChooser([&](QWidget*, const QString&, const QString&) {
        ++asked;
        // The answer is the folder already open, so the session must still be started up
        // afterwards and no button may appear.
        return good.Path();
    });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("OpenFolder")));
    QTest::keyClick(window.focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(asked, 1);
    QVERIFY(window.session().StartedUp());
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("OpenFolder")));
    QVERIFY(boxes.shown.isEmpty());
}

// A folder without its lists opened from a window that shows another folder's squad 2 in
// slot 1, its check boxes set and its map preview: every control is then as in a window
// whose start-up in that folder failed.
void WindowOpenTest::failedOpenFolderLooksLikeAFailedStartUp() {
    Folder good;
    good.WriteSample();
    Folder noLists;
    noLists.Write("ATTACK.OUT", sample::MakeSampleFile());

    Boxes boxes;
    EditorWindow window(In(good));
    window.setFolderChooser(
        [&](QWidget*, const QString&, const QString&) { return noLists.Path(); });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(Child<QCheckBox>(&window, "CheckBox4"), Qt::LeftButton);
    QTest::mouseClick(Child<ClickLabel>(&window, "Label9"), Qt::LeftButton);
    QVERIFY(window.session().Unsaved());
    QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
    // Saving first means that Ctrl+O below does not meet an unsaved edit.
    QVERIFY(!window.session().Unsaved());
    // Kept to prove that the failed open changes the window. Equality with the failed window alone
    // would not show that anything had been cleared.
    const QStringList before = Snapshot(window);

    QTest::keyClick(window.focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].text, QStringLiteral("Invalid filename."));
    QVERIFY(!window.session().StartedUp());

    // This window starts directly in the bad folder and reports to the same sink, so its own error
    // is the second box.
    EditorWindow failed(In(noLists));
    QCOMPARE(boxes.shown.size(), 2);
    failed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&failed));
    failed.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&failed));
    // Each window is made active after its failure and before the snapshots, so that focus is
    // compared after the same steps in both.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QStringList after = Snapshot(window);
    QVERIFY(after != before);
    QCOMPARE(after, Snapshot(failed));
}

QTEST_MAIN(WindowOpenTest)
#include "tst_window_open.moc"
