// The window after start-up: its frame, the items of every list, focus and tab order,
// the arrow buttons' captions, and what a failed start-up leaves behind and offers.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "editor/editorwindow.h"
#include "samplegen.h"
#include "windowfixture.h"

using namespace corvane;
using corvane::testing::CapturedMessages;
using corvane::testing::Child;
using corvane::testing::ScratchFolder;

namespace {

// Turns each byte into the character of the same number, so 0xE9 becomes U+00E9. The length is
// passed along, so the text doesn't end at a zero byte.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Gives the expected text straight from the sample generator, not from the window under test. The
// list is built anew on each call and the index isn't checked, so n must lie within the sample's
// list.
QString MusicName(int n) {
    return Latin1(sample::MakeMusicNames()[static_cast<std::size_t>(n)]);
}
QString EntdName(int n) {
    return Latin1(sample::MakeEntdNames()[static_cast<std::size_t>(n)]);
}
QString MapName(int n) {
    return Latin1(sample::MakeMapNames()[static_cast<std::size_t>(n)]);
}

// Writes lists/ with the sample's three name lists.
void WriteSampleLists(const ScratchFolder& folder) {
    // Used on its own where ATTACK.OUT has to be absent, cut short or stored under another name.
    // The other tests take the whole sample from WriteSample().
    folder.WriteFile("lists/music.lst", sample::NameListBytes(sample::MakeMusicNames()));
    folder.WriteFile("lists/entd.lst", sample::NameListBytes(sample::MakeEntdNames()));
    folder.WriteFile("lists/maps.lst", sample::NameListBytes(sample::MakeMapNames()));
}

// An untouched table passes, and so would an empty one. Together with SameAsRegion() it tells a
// table that was never filled from one that was filled only in part.
template <class Table>
bool AllZero(const Table& table) {
    return std::all_of(table.begin(), table.end(), [](std::uint8_t b) { return b == 0; });
}

// Compares as many bytes as the table holds, starting at offset in the file. Nothing checks the
// file's length, so callers must pass a file that reaches offset plus the table's size.
// failedStartUp() therefore passes the full sample even when the folder holds a shortened copy.
template <class Table>
bool SameAsRegion(const Table& table, const std::vector<std::uint8_t>& file, std::size_t offset) {
    return std::equal(table.begin(), table.end(),
                      file.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Also true for a vector with no elements, so it accepts both a list that was never sized and one
// whose entries are all blank.
bool AllEmpty(const std::vector<std::string>& names) {
    return std::all_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); });
}

// The ways failedStartUp() spoils the folder before it builds a window. Each value needs a case in
// that test's switch and a row in its data function.
enum class Setup { NoDataFile, NoListsFolder, NoMusicList, NoMapList, ShortDataFile };

// Whether the Open Folder button has been painted, as the application delivers paints.
class OpenFolderPaints : public QObject {
public:
    // A filter on the application object sees the events of all widgets in the GUI thread, so it
    // can be installed before the button exists. QApplication has to exist by then.
    OpenFolderPaints() { qApp->installEventFilter(this); }
    ~OpenFolderPaints() override { qApp->removeEventFilter(this); }
    OpenFolderPaints(const OpenFolderPaints&) = delete;
    OpenFolderPaints& operator=(const OpenFolderPaints&) = delete;

    // Stays true once set, so it answers "painted at some time since this object was made", not
    // "painted just now".
    bool painted = false;

protected:
    // Runs before the button handles the event. It returns false so that the paint still goes
    // through; returning true would swallow it and leave the button undrawn.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint &&
            watched->objectName() == QLatin1String("OpenFolder")) {
            painted = true;
        }
        return false;
    }
};

// What stood on the screen when an error box opened.
struct BoxOpened {
    QString text;
    bool windowShown = false;
    bool openFolderPainted = false;
};

// Records each error box with what stood behind it, instead of showing it.
class BoxesOverTheWindow {
public:
    BoxesOverTheWindow() {
        // The sink runs at the moment an error is reported, so the state is copied right then.
        // Reading it after the window's constructor returns would also count paints that came
        // later. The lambda holds this, which is why the class can't be copied.
        setErrorMessageSink([this](const ErrorMessage& message) {
            BoxOpened box{message.text, false, paints_.painted};
            for (QWidget* top : QApplication::topLevelWidgets()) {
                box.windowShown |= qobject_cast<EditorWindow*>(top) != nullptr && top->isVisible();
            }
            opened.append(box);
        });
    }
    // Takes the sink away before the members go. Left in place, the lambda would write to a
    // destroyed object at the next error.
    ~BoxesOverTheWindow() { setErrorMessageSink({}); }
    BoxesOverTheWindow(const BoxesOverTheWindow&) = delete;
    BoxesOverTheWindow& operator=(const BoxesOverTheWindow&) = delete;

    QList<BoxOpened> opened;

private:
    // As a member it is constructed before the constructor's body sets the sink, so the paint
    // filter is already running when the first box can be recorded.
    OpenFolderPaints paints_;
};

}  // namespace

// Makes Setup known to QMetaType, through which addColumn<Setup>() and QFETCH carry the rows'
// values. The macro has to stand outside every namespace, so it comes after the unnamed one
// closes.
Q_DECLARE_METATYPE(Setup)

class WindowStartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void frame();
    void listItems_data();
    void listItems();
    void latin1NamesKeepEveryByte();
    void utf8NamesReadAsWritten();
    void focusAndTabOrder();
    void arrowButtons_data();
    void arrowButtons();
    void slotLabels();

    void failedStartUp_data();
    void failedStartUp();
    void namesInAnotherCase();
    void namesThatClash();
    void wayForwardAfterFailedStart_data();
    void wayForwardAfterFailedStart();

private:
    // Shared by the tests that only look at a good start-up; tests that need other files build
    // their own folder and window. The folder is declared first, so the window is destroyed before
    // it even without cleanupTestCase().
    std::unique_ptr<ScratchFolder> FFolder;
    std::unique_ptr<EditorWindow> FWindow;
};

// The sample files must be on disk and the message capture in place before the window is built,
// because its constructor does the loading and reports errors. If a check here fails, Qt Test
// skips the test functions, so none of them runs on a window that didn't start.
void WindowStartupTest::initTestCase() {
    FFolder = std::make_unique<ScratchFolder>();
    FFolder->WriteSample();
    CapturedMessages messages;
    FWindow = std::make_unique<EditorWindow>();
    QVERIFY2(messages.Texts().isEmpty(), qPrintable(messages.Texts().join(", ")));
    QVERIFY(FWindow->session().StartedUp());
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

// Releases the window first, so it never outlives the folder it was loaded from.
void WindowStartupTest::cleanupTestCase() {
    FWindow.reset();
    FFolder.reset();
}

void WindowStartupTest::frame() {
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("Corvane Editor 1.02"));
    QCOMPARE(FWindow->size(), QSize(741, 248));
    // Minimum and maximum equal to the size mean that the user can't resize the window; the
    // missing maximize button below fits with that.
    QCOMPARE(FWindow->minimumSize(), QSize(741, 248));
    QCOMPARE(FWindow->maximumSize(), QSize(741, 248));
    // pos() counts the window's frame, unlike geometry(), so this is the outer top left corner.
    QCOMPARE(FWindow->pos(), QPoint(305, 450));
    const Qt::WindowFlags flags = FWindow->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(FWindow->isEnabled());
    QVERIFY(Child<QPushButton>(FWindow.get(), "Button9")->isEnabled());
}

// Each row gives a list, its item count, one index and the text there. The values after << must
// follow the order of the columns, and listItems() fetches them by these names. The last index is
// the count less one, so a "last" row checks both ends of the numbering.
void WindowStartupTest::listItems_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    QTest::newRow("ListBox1 first") << "ListBox1" << 500 << 0 << "000";
    // The text is the index in three uppercase hexadecimal digits: 10 gives 00A and 499 gives 1F3.
    QTest::newRow("ListBox1 tenth") << "ListBox1" << 500 << 10 << "00A";
    QTest::newRow("ListBox1 last") << "ListBox1" << 500 << 499 << "1F3";
    // Item 0 is blank instead of "000", while the others keep their own index as text: item 1 is
    // 001 and item 767 is 2FF. addRow() puts the list's name into the row's name, which keeps the
    // rows of both lists apart.
    for (const char* squads : {"ComboBox8", "ComboBox9"}) {
        const QString name = QString::fromLatin1(squads);
        QTest::addRow("%s empty item", squads) << name << 768 << 0 << "";
        QTest::addRow("%s first squad", squads) << name << 768 << 1 << "001";
        QTest::addRow("%s last squad", squads) << name << 768 << 767 << "2FF";
    }
    // Number, one space, then the name. Entry 100 of the sample has no name, so its text is 064
    // with the space still behind it.
    QTest::newRow("ComboBox2 first") << "ComboBox2" << 512 << 0 << "000 " + EntdName(0);
    QTest::newRow("ComboBox2 empty name") << "ComboBox2" << 512 << 100 << "064 ";
    QTest::newRow("ComboBox2 Latin-1 name") << "ComboBox2" << 512 << 7 << "007 " + EntdName(7);
    QTest::newRow("ComboBox2 last") << "ComboBox2" << 512 << 511 << "1FF " + EntdName(511);
    QTest::newRow("ComboBox1 first") << "ComboBox1" << 512 << 0 << "000";
    QTest::newRow("ComboBox1 last") << "ComboBox1" << 512 << 511 << "1FF";
    QTest::newRow("ComboBox11 last") << "ComboBox11" << 500 << 499 << "1F3";
    // Two digits are enough here, as the last of the 256 items is FF.
    for (const char* bytes : {"ComboBox14", "ComboBox15", "ComboBox16", "ComboBox17"}) {
        const QString name = QString::fromLatin1(bytes);
        QTest::addRow("%s first", bytes) << name << 256 << 0 << "00";
        QTest::addRow("%s 0x3C", bytes) << name << 256 << 0x3C << "3C";
        QTest::addRow("%s last", bytes) << name << 256 << 255 << "FF";
    }
    // The tab is part of the item's text and is compared too. Plain numbers end in one, and so
    // does item 0x81, but items 0x80 and 0x82 don't. The rows for 0x7F and 0x83 check that the
    // numbers run right up to the three named items and resume after them.
    QTest::newRow("ComboBox10 0") << "ComboBox10" << 256 << 0 << "00\t";
    QTest::newRow("ComboBox10 0x7F") << "ComboBox10" << 256 << 0x7F << "7F\t";
    QTest::newRow("ComboBox10 0x80") << "ComboBox10" << 256 << 0x80 << "Go to World Map";
    QTest::newRow("ComboBox10 0x81") << "ComboBox10" << 256 << 0x81 << "Go to Next Scenario\t";
    QTest::newRow("ComboBox10 0x82") << "ComboBox10" << 256 << 0x82 << "Reset Game";
    QTest::newRow("ComboBox10 0x83") << "ComboBox10" << 256 << 0x83 << "83\t";
    QTest::newRow("ComboBox10 0xFF") << "ComboBox10" << 256 << 0xFF << "FF\t";
    QTest::newRow("ComboBox3 first") << "ComboBox3" << 5 << 0 << "None";
    QTest::newRow("ComboBox3 last") << "ComboBox3" << 5 << 4 << "Very Strong";
    QTest::newRow("ComboBox4 first") << "ComboBox4" << 2 << 0 << "First State";
    QTest::newRow("ComboBox4 second") << "ComboBox4" << 2 << 1 << "Second State";
    // These count from one, so the text is the index plus one: item 0 reads 1 and item 4 reads 5.
    for (const char* units : {"ComboBox12", "ComboBox13"}) {
        const QString name = QString::fromLatin1(units);
        QTest::addRow("%s first", units) << name << 5 << 0 << "1";
        QTest::addRow("%s last", units) << name << 5 << 4 << "5";
    }
    // No number stands before the name here, so entry 40, which has no name, is an entirely blank
    // item. It must still be present, or every later song would move up by one.
    for (const char* songs : {"ComboBox5", "ComboBox6"}) {
        const QString name = QString::fromLatin1(songs);
        QTest::addRow("%s first", songs) << name << 99 << 0 << MusicName(0);
        QTest::addRow("%s empty name", songs) << name << 99 << 40 << "";
        QTest::addRow("%s last", songs) << name << 99 << 98 << MusicName(98);
    }
    QTest::newRow("ComboBox7 first") << "ComboBox7" << 126 << 0 << MapName(0);
    QTest::newRow("ComboBox7 Latin-1 name") << "ComboBox7" << 126 << 5 << MapName(5);
    QTest::newRow("ComboBox7 last") << "ComboBox7" << 126 << 125 << MapName(125);
}

void WindowStartupTest::listItems() {
    QFETCH(QString, list);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QString, text);

    if (list == QLatin1String("ListBox1")) {
        auto* box = Child<QListWidget>(FWindow.get(), "ListBox1");
        // Comparing the count first also guards the next line: QCOMPARE leaves the function on a
        // mismatch, and QListWidget::item() returns null for a row that doesn't exist.
        QCOMPARE(box->count(), count);
        QCOMPARE(box->item(index)->text(), text);
        return;
    }
    auto* combo = Child<PickList>(FWindow.get(), qPrintable(list));
    QCOMPARE(combo->count(), count);
    QCOMPARE(combo->itemText(index), text);
}

// The one thing the Latin-1 rows above cannot show on their own: the byte 0xE9 of the
// name files arrives as the character U+00E9, not as a replacement or a UTF-8 pair.
void WindowStartupTest::latin1NamesKeepEveryByte() {
    const QString map = Child<PickList>(FWindow.get(), "ComboBox7")->itemText(5);
    const QString entd = Child<PickList>(FWindow.get(), "ComboBox2")->itemText(7);
    QVERIFY2(map.contains(QChar(0x00E9)), qPrintable(map));
    QVERIFY2(entd.contains(QChar(0x00E9)), qPrintable(entd));
    QVERIFY(!map.contains(QChar(0xFFFD)));
    // Equal lengths mean one character for each byte. A byte that was dropped or became two
    // characters would change the size.
    QCOMPARE(map.size(), static_cast<qsizetype>(sample::MakeMapNames()[5].size()));
}

// A list saved in UTF-8 shows its names as written; a name whose bytes are not UTF-8 keeps
// one letter a byte, so the count of items and what each stands for stay.
void WindowStartupTest::utf8NamesReadAsWritten() {
    ScratchFolder folder;
    folder.WriteSample();
    std::vector<std::string> maps = sample::MakeMapNames();
    // The bytes C3 A9 are U+00E9 in UTF-8. In the next name C3 is followed by a space, which can't
    // continue a UTF-8 sequence, so that name has to fall back to one letter a byte and show
    // U+00C3. Both stand in the same file, so the choice must be made for each name and not for
    // the whole list.
    maps[1] = "Caf\xC3\xA9 Terrace";
    maps[2] = "Caf\xC3 Terrace";
    folder.WriteFile("lists/maps.lst", sample::NameListBytes(maps));
    CapturedMessages messages;
    EditorWindow window;
    QVERIFY(messages.Texts().isEmpty());
    auto* list = Child<PickList>(&window, "ComboBox7");
    QCOMPARE(list->count(), 126);
    QCOMPARE(list->itemText(1), QStringLiteral("Caf\u00E9 Terrace"));
    QCOMPARE(list->itemText(2), QStringLiteral("Caf\u00C3 Terrace"));
    // The name after the two changed ones still stands at its own index, so neither reading has
    // shifted the list.
    QCOMPARE(list->itemText(3), MapName(3));
}

void WindowStartupTest::focusAndTabOrder() {
    FWindow->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the checks
    // below need this wait. The first one expects the focus that start-up set, so an earlier test
    // that moves the focus of the shared window would break it.
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    QCOMPARE(QApplication::focusWidget(), Child<QWidget>(FWindow.get(), "ComboBox2"));

    // The ring closes on itself: ComboBox2 stands first and last, so 34 entries take 33 Tab
    // presses and the last one must come back to the start. A new control that accepts Tab has to
    // be added here at its place.
    const char* const order[] = {
        "ComboBox2",    "ListBox1",   "ComboBox3",  "ComboBox4",      "ComboBox5",  "ComboBox6",
        "ComboBox7",    "ComboBox8",  "ComboBox9",  "ComboBox10",     "ComboBox11", "Button9",
        "TinyDrawGrid", "TntButton1", "TntButton2", "TntButton3",     "TntButton4", "TntButton5",
        "TntButton6",   "TntButton7", "TntButton8", "TntStringGrid1", "ComboBox12", "ComboBox13",
        "ComboBox14",   "ComboBox15", "ComboBox16", "ComboBox17",     "ComboBox1",  "CheckBox1",
        "CheckBox2",    "CheckBox3",  "CheckBox4",  "ComboBox2"};
    for (std::size_t k = 1; k < std::size(order); ++k) {
        // The key goes to whatever has the focus now, not to the control that was expected. As
        // QVERIFY2 leaves at the first wrong step, its message names the exact pair where the
        // order breaks.
        QWidget* from = QApplication::focusWidget();
        QVERIFY(from);
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget* to = QApplication::focusWidget();
        QVERIFY(to);
        QVERIFY2(
            to->objectName() == QLatin1String(order[k]),
            qPrintable(QStringLiteral("Tab from %1 went to %2, expected %3")
                           .arg(from->objectName(), to->objectName(), QLatin1String(order[k]))));
    }
}

// The arrow is stored as a character code, which arrowButtons() turns into a single char16_t.
// Every code used must therefore fit in 16 bits.
void WindowStartupTest::arrowButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<QString>("tooltip");

    QTest::newRow("TntButton1") << "TntButton1" << 0x21B0 << "Rotate Facing (Counter Clockwise)";
    QTest::newRow("TntButton2") << "TntButton2" << 0x21A5 << "Move Squad +Y";
    QTest::newRow("TntButton3") << "TntButton3" << 0x21B1 << "Rotate Facing (Clockwise)";
    QTest::newRow("TntButton4") << "TntButton4" << 0x21A4 << "Move Squad -X";
    QTest::newRow("TntButton5") << "TntButton5" << 0x21A6 << "Move Squad +X";
    QTest::newRow("TntButton6") << "TntButton6" << 0x21BA << "Rotate Squad (Counter Clockwise)";
    QTest::newRow("TntButton7") << "TntButton7" << 0x21A7 << "Move Squad -Y";
    QTest::newRow("TntButton8") << "TntButton8" << 0x21BB << "Rotate Squad (Clockwise)";
}

void WindowStartupTest::arrowButtons() {
    QFETCH(QString, button);
    QFETCH(int, arrow);
    QFETCH(QString, tooltip);

    auto* control = Child<ArrowButton>(FWindow.get(), qPrintable(button));
    // The caption proper begins with a tab that shownText() leaves out. For TntButton2 the text is
    // a tab and U+21A5, and what is shown is U+21A5 alone.
    QCOMPARE(control->text(), QString(QChar('\t')) + QChar(static_cast<char16_t>(arrow)));
    QCOMPARE(control->shownText(), QString(QChar(static_cast<char16_t>(arrow))));
    QCOMPARE(control->toolTip(), tooltip);
    QVERIFY(control->font().bold());
    // pixelSize() is -1 for a font whose size was set in points, so this also requires the size to
    // be given in pixels.
    QCOMPARE(control->font().pixelSize(), 24);
    QCOMPARE(control->size(), QSize(25, 25));
    QVERIFY(control->isEnabled());
}

void WindowStartupTest::slotLabels() {
    auto* first = Child<ClickLabel>(FWindow.get(), "Label8");
    auto* second = Child<ClickLabel>(FWindow.get(), "Label9");
    QCOMPARE(first->text(), QStringLiteral("1st Squad"));
    QCOMPARE(second->text(), QStringLiteral("2nd Squad"));
    // Yellow marks the chosen slot, and the other label has the plain button colour. This has to
    // agree with the session, whose slot is 0 just below.
    QCOMPARE(first->background(), QColor(Qt::yellow));
    QCOMPARE(second->background(), FWindow->palette().color(QPalette::Button));
    QCOMPARE(FWindow->session().SquadSlot(), 0);
    QCOMPARE(FWindow->session().ScenarioIndex(), 0);
    QCOMPARE(Child<QListWidget>(FWindow.get(), "ListBox1")->currentRow(), 0);
}

// The three flags show how far loading got: squads first, then scenarios, then the music list.
// What was read before the failure stays, so a row that fails later has more of them true. The
// rows also keep two errors apart: a missing lists folder gives "Invalid filename.", a missing
// file inside it "File not found."
void WindowStartupTest::failedStartUp_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("squadsLoaded");
    QTest::addColumn<bool>("scenariosLoaded");
    QTest::addColumn<bool>("musicLoaded");

    QTest::newRow("no ATTACK.OUT")
        << Setup::NoDataFile << "File not found." << false << false << false;
    QTest::newRow("ATTACK.OUT too short")
        << Setup::ShortDataFile << "Read beyond end of file." << true << false << false;
    QTest::newRow("no lists folder")
        << Setup::NoListsFolder << "Invalid filename." << true << true << false;
    QTest::newRow("no music list")
        << Setup::NoMusicList << "File not found." << true << true << false;
    QTest::newRow("no map list") << Setup::NoMapList << "File not found." << true << true << true;
}

void WindowStartupTest::failedStartUp() {
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    QFETCH(bool, squadsLoaded);
    QFETCH(bool, scenariosLoaded);
    QFETCH(bool, musicLoaded);

    ScratchFolder folder;
    // Always the complete sample, whatever the folder gets, because the tables are compared with
    // it further down.
    const std::vector<std::uint8_t> file = sample::MakeSampleFile();
    switch (setup) {
        case Setup::NoDataFile:
            WriteSampleLists(folder);
            break;
        case Setup::ShortDataFile:
            WriteSampleLists(folder);
            // Keeps only the first 84239 bytes. That covers the squad table, but reading the
            // scenarios runs past the end, as the flags of this row expect.
            folder.WriteFile("ATTACK.OUT", {file.begin(), file.begin() + 84239});
            break;
        case Setup::NoListsFolder:
            folder.WriteFile("ATTACK.OUT", file);
            break;
        case Setup::NoMusicList:
            folder.WriteSample();
            // Checked, because if the file stayed the start-up would succeed and the test would
            // fail for a misleading reason.
            QVERIFY(QFile::remove(folder.Path() + "/lists/music.lst"));
            break;
        case Setup::NoMapList:
            folder.WriteSample();
            QVERIFY(QFile::remove(folder.Path() + "/lists/maps.lst"));
            break;
    }

    CapturedMessages messages;
    EditorWindow window;
    // Comparing the whole list also proves that there was just one message: loading stops at the
    // first error and doesn't report the files after it.
    QCOMPARE(messages.Texts(), QStringList{text});
    QCOMPARE(messages.Captions(), QStringList{QStringLiteral("tst_window_startup")});
    QVERIFY(!window.session().StartedUp());

    // Each table is tested twice, so it must be either wholly loaded or wholly zero. A half-read
    // table matches neither the file nor all zeros, and fails whichever value the flag has.
    QCOMPARE(SameAsRegion(window.session().Squads(), file, kSquadTableOffset), squadsLoaded);
    QCOMPARE(AllZero(window.session().Squads()), !squadsLoaded);
    QCOMPARE(SameAsRegion(window.session().Scenarios(), file, kScenarioTableOffset),
             scenariosLoaded);
    QCOMPARE(AllZero(window.session().Scenarios()), !scenariosLoaded);
    QCOMPARE(!AllEmpty(window.session().Names().music), musicLoaded);
    // Holds for all the rows: even the one that gets furthest fails on the map list itself.
    QVERIFY(AllEmpty(window.session().Names().maps));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Corvane Editor 1.02"));

    QCOMPARE(Child<QListWidget>(&window, "ListBox1")->count(), 0);
    // These stay empty even in the rows where squads and scenarios were loaded, and even where
    // their items are plain numbers, as in ComboBox14.
    for (const char* filled :
         {"ComboBox1", "ComboBox2", "ComboBox5", "ComboBox6", "ComboBox7", "ComboBox8", "ComboBox9",
          "ComboBox11", "ComboBox14", "ComboBox15", "ComboBox16", "ComboBox17"}) {
        QVERIFY2(Child<PickList>(&window, filled)->count() == 0, filled);
    }
    // The lists whose items don't depend on a good start-up, with the same counts as in
    // listItems_data(). They are filled but have nothing selected, hence the index of -1.
    const std::pair<const char*, int> fixed[] = {{"ComboBox3", 5},
                                                 {"ComboBox4", 2},
                                                 {"ComboBox10", 256},
                                                 {"ComboBox12", 5},
                                                 {"ComboBox13", 5}};
    for (const auto& [name, count] : fixed) {
        auto* list = Child<PickList>(&window, name);
        QVERIFY2(list->count() == count, name);
        QVERIFY2(list->currentIndex() == -1, name);
    }
    auto* save = Child<QPushButton>(&window, "Button9");
    QVERIFY(!save->isEnabled());

    // Nothing the user can reach writes a file: Save is disabled even when clicked.
    const std::vector<std::uint8_t> before = folder.ReadFile("ATTACK.OUT");
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(folder.ReadFile("ATTACK.OUT"), before);
    // Still the one message from the start-up: the click on the disabled button raised no other.
    QCOMPARE(messages.Texts().size(), 1);
}

// Files copied from Windows or a disc keep their names in another case: each is found, the
// names show, and Save writes into the file that was loaded, creating none.
void WindowStartupTest::namesInAnotherCase() {
    ScratchFolder folder;
    const std::vector<std::uint8_t> file = sample::MakeSampleFile();
    // This test and namesThatClash() need a file system that tells upper case from lower.
    // Elsewhere the check for ATTACK.OUT at the end would find this very file.
    folder.WriteFile("attack.out", file);
    folder.WriteFile("LISTS/MUSIC.LST", sample::NameListBytes(sample::MakeMusicNames()));
    folder.WriteFile("LISTS/Entd.lst", sample::NameListBytes(sample::MakeEntdNames()));
    folder.WriteFile("LISTS/maps.LST", sample::NameListBytes(sample::MakeMapNames()));

    CapturedMessages messages;
    EditorWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(messages.Texts().isEmpty(), qPrintable(messages.Texts().join(", ")));
    QCOMPARE(Child<PickList>(&window, "ComboBox7")->itemText(5), MapName(5));
    QCOMPARE(Child<PickList>(&window, "ComboBox2")->itemText(7), "007 " + EntdName(7));
    QCOMPARE(Child<PickList>(&window, "ComboBox5")->itemText(3), MusicName(3));

    // A click on the small formation grid toggles a cell of scenario 0's first squad.
    const std::size_t scenario0 = kScenarioTableOffset;
    // The squad's number is two bytes, low byte first, at offsets 9 and 10 of the scenario's
    // record. The shift binds tighter than the |, so bytes 2C and 01 give 0x012C, or 300. Scenario
    // 0 starts right at the table's offset, so no record size comes in.
    const auto squad = static_cast<std::size_t>(file[scenario0 + 9] | file[scenario0 + 10] << 8);
    QTest::mouseClick(Child<QWidget>(&window, "TinyDrawGrid"), Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseClick(Child<QPushButton>(&window, "Button9"), Qt::LeftButton);
    QVERIFY2(messages.Texts().isEmpty(), qPrintable(messages.Texts().join(", ")));
    std::vector<std::uint8_t> edited = file;
    // Flipping the bit gives the right expectation whether the cell was set or clear before the
    // click. The whole file is then compared, so Save must have changed this one bit and nothing
    // else.
    edited[kSquadTableOffset + squad * kSquadRecordSize] ^= 1;
    QVERIFY(folder.ReadFile("attack.out") == edited);
    QVERIFY(!QFile::exists(folder.Path() + "/ATTACK.OUT"));
}

// Two entries that both match a missing name ignoring case: the name is not found, and the
// box names both below the path.
void WindowStartupTest::namesThatClash() {
    ScratchFolder folder;
    const std::vector<std::uint8_t> file = sample::MakeSampleFile();
    folder.WriteFile("attack.out", file);
    folder.WriteFile("Attack.Out", file);
    WriteSampleLists(folder);

    CapturedMessages messages;
    EditorWindow window;
    QVERIFY(!window.session().StartedUp());
    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("File not found.")});
    // value(0) gives an empty string if there was no message, so the checks below fail with a
    // report instead of reading past the end of the list.
    const QString shown = messages.InformativeTexts().value(0);
    QVERIFY2(shown.startsWith(folder.Path() + "/ATTACK.OUT\n"), qPrintable(shown));
    // Attack.Out comes before attack.out although it was written second. The box must list the
    // matches in a fixed order, here with the capital first, and not in the order of their
    // creation.
    QVERIFY2(shown.contains(folder.Path() + "/Attack.Out\n" + folder.Path() + "/attack.out"),
             qPrintable(shown));
    // Neither of the two files was picked and loaded.
    QVERIFY(AllZero(window.session().Squads()));
}

void WindowStartupTest::wayForwardAfterFailedStart_data() {
    QTest::addColumn<bool>("firstStart");
    QTest::newRow("first start-up") << true;
    QTest::newRow("Open Folder") << false;
}

// A failed start-up, the first or one of Open Folder: the box opens over the window shown
// with its Open Folder button painted; the button is the control under every pixel of it,
// above the map preview it stands on and the formation grid, and has the focus.
void WindowStartupTest::wayForwardAfterFailedStart() {
    QFETCH(bool, firstStart);
    ScratchFolder folder;
    if (firstStart) {
        WriteSampleLists(folder);  // no ATTACK.OUT
    } else {
        folder.WriteSample();
    }
    // Holds the data file but no lists folder, so opening it fails with "Invalid filename.", as in
    // failedStartUp().
    ScratchFolder noLists;
    noLists.WriteFile("ATTACK.OUT", sample::MakeSampleFile());
    // The window is given no path, so the folder meant for its start-up is made the current one
    // explicitly, after both scratch folders exist.
    QDir::setCurrent(folder.Path());

    // Has to come before the window, because on the first start the error is raised inside the
    // window's constructor.
    BoxesOverTheWindow boxes;
    EditorWindow window;
    // Only a good start-up leads here, so no box may have opened yet and the single one counted
    // below must come from Open Folder. On the first start the test never calls show(), yet the
    // button has to be visible further down, so the window must show itself.
    if (!firstStart) {
        QVERIFY(boxes.opened.isEmpty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Stands in for the folder dialog, which would otherwise wait for a user. Whatever it is
        // asked, it answers with the folder that lacks its lists.
        window.setFolderChooser(
            [&](QWidget*, const QString&, const QString&) { return noLists.Path(); });
        QTest::keyClick(window.focusWidget(), Qt::Key_O, Qt::ControlModifier);
    }
    QCOMPARE(boxes.opened.size(), 1);
    QCOMPARE(boxes.opened[0].text,
             firstStart ? QStringLiteral("File not found.") : QStringLiteral("Invalid filename."));
    QVERIFY(boxes.opened[0].windowShown);
    QVERIFY(boxes.opened[0].openFolderPainted);

    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* open = Child<QPushButton>(&window, "OpenFolder");
    QVERIFY(open->isVisible());
    QCOMPARE(QApplication::focusWidget(), open);
    // geometry() is relative to the parent and childAt() to the window. The two agree because the
    // button is a direct child of the window. QRect's right and bottom are the last pixels inside,
    // so the corners tested still belong to the button.
    const QRect place = open->geometry();
    for (const QPoint& at : {place.center(), place.topLeft(), place.bottomRight(),
                             QPoint(place.left(), place.bottom())}) {
        QCOMPARE(window.childAt(at), open);
    }
    // Qt keeps sibling widgets in stacking order, with later ones on top, so a higher index means
    // the button lies above both grids.
    const QObjectList stacked = window.children();
    QVERIFY(stacked.indexOf(open) > stacked.indexOf(Child<QWidget>(&window, "TinyDrawGrid")));
    QVERIFY(stacked.indexOf(open) > stacked.indexOf(Child<QWidget>(&window, "TntStringGrid1")));
}

QTEST_MAIN(WindowStartupTest)
#include "tst_window_startup.moc"
