// The window as laid out: one row per control and label, written from the layout the
// window must have (not from the code that builds it), checked against the running window
// on the sample: kind, place and size, caption, item count with the first and last item,
// tooltip and place in the tab order.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "editor/editorwindow.h"
#include "samplegen.h"
#include "windowfixture.h"

using namespace corvane;
using corvane::testing::CapturedMessages;
using corvane::testing::Child;
using corvane::testing::ScratchFolder;

namespace {

// Each byte becomes the character of the same code, and the explicit size keeps a zero byte from
// ending the text. The window itself shows byte 0x92 as a curly quote, as controlBytesOnOneRow in
// the list tests expects, so a sample name used here as a first or last item matches only if it
// has no such byte.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// What a row expects of a control. Lists have items and no caption; buttons, check boxes
// and labels have a caption and no items. A width of 0 is a label sized to its text.
struct Expected {
    QString kind;
    // Relative to the window, since controls() insists that the control is a direct child of it. A
    // width of 0 makes controls() compare only the top left corner and the height.
    QRect geometry;
    QString caption;
    // controls() also requires 0 for a control that is neither a combo box nor a list widget, so a
    // count given to the wrong kind of row fails instead of being ignored.
    int count = 0;
    QString first;
    QString last;
    // Compared on each row, so leaving it empty demands that the control has no tooltip.
    QString tooltip;
    int tab = -1;  // place in the tab order from the first control; -1 takes no focus
};

// A label or static text: a caption and nothing else.
Expected Text(const char* kind, const QRect& geometry, const QString& caption) {
    Expected expected;
    expected.kind = QString::fromLatin1(kind);
    expected.geometry = geometry;
    expected.caption = caption;
    return expected;
}

}  // namespace

// The "expected" column stores this type in the test's data table, which needs it known to the
// meta-type system. The macro specialises a Qt template, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Expected)

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void window();
    void controls_data();
    void controls();
    void noOtherControls();

private:
    // Declared before FWindow so that, if the members are destroyed without cleanupTestCase(), the
    // window still goes first and its folder after it.
    std::unique_ptr<ScratchFolder> FFolder;
    std::unique_ptr<EditorWindow> FWindow;
    QStringList FTabOrder;  // object names in the order Tab visits them
};

// One window for every row: the rows only look at it. The tab order is recorded once by
// pressing Tab from the control that has the focus when the window opens.
void WindowLayoutTest::initTestCase() {
    FFolder = std::make_unique<ScratchFolder>();
    // The sample has to be written before the window is built, because the rows expect the
    // window's lists to hold the sample's names.
    FFolder->WriteSample();
    // Set up before the window so that messages raised while it is being constructed are
    // collected; one such message fails the whole test, as no row runs after a failed
    // initTestCase().
    CapturedMessages messages;
    FWindow = std::make_unique<EditorWindow>();
    QVERIFY2(messages.Texts().isEmpty(), qPrintable(messages.Texts().join(", ")));
    FWindow->show();
    FWindow->activateWindow();
    // Until the window is active the application has no focus widget, and the loop below would
    // fail on its first step.
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    // The walk normally ends when a name comes round again. The limit of 60 leaves room for the 33
    // expected controls and stops a walk that never repeats; noOtherControls() then rejects the
    // length of the list.
    for (int k = 0; k < 60; ++k) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (FTabOrder.contains(focus->objectName())) {
            break;
        }
        FTabOrder << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
}

void WindowLayoutTest::cleanupTestCase() {
    // The window goes while its folder still exists.
    FWindow.reset();
    FFolder.reset();
}

void WindowLayoutTest::window() {
    QCOMPARE(FWindow->objectName(), QStringLiteral("CorvaneEditor"));
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("Corvane Editor 1.02"));
    // size() leaves out the window frame, while pos() below is the corner of the frame.
    QCOMPARE(FWindow->size(), QSize(741, 248));
    QCOMPARE(FWindow->pos(), QPoint(305, 450));
    // Compares two palette roles with each other, not with a fixed colour, so the check holds
    // under whatever colours the desktop uses.
    QCOMPARE(FWindow->palette().color(QPalette::Window),
             FWindow->palette().color(QPalette::Button));
}

void WindowLayoutTest::controls_data() {
    // The object name, which serves both to find the control and to look it up in FTabOrder.
    QTest::addColumn<QString>("name");
    QTest::addColumn<Expected>("expected");

    // The expected first and last names come from the sample generators, but the item counts in
    // the rows are fixed numbers and must be changed by hand if the sample's lists grow or shrink.
    const auto music = sample::MakeMusicNames();
    const auto entd = sample::MakeEntdNames();
    const auto maps = sample::MakeMapNames();
    const QString firstSong = Latin1(music.front());
    const QString lastSong = Latin1(music.back());

    const auto list = [](int left, int top, int width, int count, const QString& first,
                         const QString& last, int tab) {
        return Expected{"PickList", QRect(left, top, width, 21), {}, count, first, last, {}, tab};
    };
    // The caption is a tab followed by the arrow. The arrow is passed as char16_t because the
    // codes used, such as 0x21B0, do not fit in Latin-1.
    const auto arrow = [](int left, int top, char16_t arrowChar, const char* tooltip, int tab) {
        return Expected{"ArrowButton",
                        QRect(left, top, 25, 25),
                        QStringLiteral("\t") + QChar(arrowChar),
                        0,
                        {},
                        {},
                        QString::fromLatin1(tooltip),
                        tab};
    };
    const auto box = [](int top, const char* caption, int tab) {
        return Expected{
            "QCheckBox", QRect(56, top, 105, 17), QString::fromLatin1(caption), 0, {}, {}, {}, tab};
    };
    // The width of 0 selects the check for labels sized to their text, and Text() leaves the tab
    // place at -1, so the label must refuse the focus.
    const auto label = [](int left, int top, const char* caption) {
        return Text("QLabel", QRect(left, top, 0, 13), QString::fromLatin1(caption));
    };

    // The controls in their tab order.
    QTest::newRow("ComboBox2") << "ComboBox2"
                               << list(56, 104, 297, 512, "000 " + Latin1(entd.front()),
                                       "1FF " + Latin1(entd.back()), 0);
    // Row texts are three hexadecimal digits counted from 0, so 500 rows end at 1F3, which is 499.
    QTest::newRow("ListBox1")
        << "ListBox1"
        << Expected{"SearchList", QRect(0, 0, 49, 248), {}, 500, "000", "1F3", {}, 1};
    QTest::newRow("ComboBox3") << "ComboBox3" << list(56, 148, 105, 5, "None", "Very Strong", 2);
    QTest::newRow("ComboBox4") << "ComboBox4"
                               << list(168, 148, 81, 2, "First State", "Second State", 3);
    QTest::newRow("ComboBox5") << "ComboBox5" << list(168, 188, 185, 99, firstSong, lastSong, 4);
    QTest::newRow("ComboBox6") << "ComboBox6" << list(168, 224, 185, 99, firstSong, lastSong, 5);
    QTest::newRow("ComboBox7") << "ComboBox7"
                               << list(56, 60, 193, 126, Latin1(maps.front()), Latin1(maps.back()),
                                       6);
    // The first item is empty instead of "000", yet it counts: 768 items end at 2FF, which is 767.
    QTest::newRow("ComboBox8") << "ComboBox8" << list(608, 152, 65, 768, "", "2FF", 7);
    QTest::newRow("ComboBox9") << "ComboBox9" << list(672, 152, 65, 768, "", "2FF", 8);
    // The tab is part of the item text; the first and last actions have nothing after it.
    QTest::newRow("ComboBox10") << "ComboBox10" << list(56, 16, 169, 256, "00\t", "FF\t", 9);
    QTest::newRow("ComboBox11") << "ComboBox11" << list(232, 16, 57, 500, "000", "1F3", 10);
    QTest::newRow("Button9")
        << "Button9"
        << Expected{"QPushButton", QRect(608, 220, 129, 25), "Save", 0, {}, {}, {}, 11};
    QTest::newRow("TinyDrawGrid") << "TinyDrawGrid"
                                  << Expected{"DrawGrid", QRect(633, 25, 80, 80), {}, 0, {}, {}, {},
                                              12};
    // The eight arrow buttons surround the 80 pixel grid at lefts 608, 660 and 712 and tops 0, 52
    // and 104; the middle place, 660 by 52, belongs to the grid.
    QTest::newRow("TntButton1") << "TntButton1"
                                << arrow(608, 0, 0x21B0, "Rotate Facing (Counter Clockwise)", 13);
    QTest::newRow("TntButton2") << "TntButton2" << arrow(660, 0, 0x21A5, "Move Squad +Y", 14);
    QTest::newRow("TntButton3") << "TntButton3"
                                << arrow(712, 0, 0x21B1, "Rotate Facing (Clockwise)", 15);
    QTest::newRow("TntButton4") << "TntButton4" << arrow(608, 52, 0x21A4, "Move Squad -X", 16);
    QTest::newRow("TntButton5") << "TntButton5" << arrow(712, 52, 0x21A6, "Move Squad +X", 17);
    QTest::newRow("TntButton6") << "TntButton6"
                                << arrow(608, 104, 0x21BA, "Rotate Squad (Counter Clockwise)", 18);
    QTest::newRow("TntButton7") << "TntButton7" << arrow(660, 104, 0x21A7, "Move Squad -Y", 19);
    QTest::newRow("TntButton8") << "TntButton8"
                                << arrow(712, 104, 0x21BB, "Rotate Squad (Clockwise)", 20);
    QTest::newRow("TntStringGrid1")
        << "TntStringGrid1" << Expected{"TextGrid", QRect(384, 0, 208, 233), {}, 0, {}, {}, {}, 21};
    QTest::newRow("ComboBox12") << "ComboBox12" << list(622, 192, 37, 5, "1", "5", 22);
    QTest::newRow("ComboBox13") << "ComboBox13" << list(686, 192, 37, 5, "1", "5", 23);
    QTest::newRow("ComboBox14") << "ComboBox14" << list(256, 148, 49, 256, "00", "FF", 24);
    QTest::newRow("ComboBox15") << "ComboBox15" << list(304, 148, 49, 256, "00", "FF", 25);
    QTest::newRow("ComboBox16") << "ComboBox16" << list(256, 60, 49, 256, "00", "FF", 26);
    QTest::newRow("ComboBox17") << "ComboBox17" << list(304, 60, 49, 256, "00", "FF", 27);
    QTest::newRow("ComboBox1") << "ComboBox1" << list(296, 16, 57, 512, "000", "1FF", 28);
    // Tab goes through the boxes from the bottom up, so the box for object 4 comes before the one
    // for object 1.
    QTest::newRow("CheckBox1") << "CheckBox1" << box(228, "Remove object 4", 29);
    QTest::newRow("CheckBox2") << "CheckBox2" << box(212, "Remove object 3", 30);
    QTest::newRow("CheckBox3") << "CheckBox3" << box(196, "Remove object 2", 31);
    QTest::newRow("CheckBox4") << "CheckBox4" << box(180, "Remove object 1", 32);

    QTest::newRow("Label10") << "Label10" << label(56, 4, "After Event do");
    QTest::newRow("Label11") << "Label11" << label(232, 4, "Next Scen.");
    QTest::newRow("Label1") << "Label1" << label(296, 4, "Event Script");
    QTest::newRow("Label2") << "Label2" << label(56, 48, "Map");
    QTest::newRow("Label15") << "Label15" << label(256, 48, "Unknown");
    QTest::newRow("Label16") << "Label16" << label(304, 48, "Unknown");
    QTest::newRow("Label7") << "Label7" << label(56, 92, "ENTD");
    QTest::newRow("Label3") << "Label3" << label(56, 136, "Weather Strength");
    QTest::newRow("Label4") << "Label4" << label(168, 136, "Day Time");
    QTest::newRow("Label13") << "Label13" << label(256, 136, "Portrait");
    QTest::newRow("Label14") << "Label14" << label(304, 136, "Unit ID");
    QTest::newRow("Label5") << "Label5" << label(168, 176, "First Song");
    QTest::newRow("Label6") << "Label6" << label(168, 212, "Second Song");
    QTest::newRow("Label12") << "Label12" << label(616, 176, "Allowed number of units");
    Expected first = label(612, 136, "1st Squad");
    // Only the class name differs from a plain label. controls() still casts the control to QLabel
    // for its caption and width, so ClickLabel has to derive from it.
    first.kind = "ClickLabel";
    Expected second = label(678, 136, "2nd Squad");
    second.kind = "ClickLabel";
    QTest::newRow("Label8") << "Label8" << first;
    QTest::newRow("Label9") << "Label9" << second;

    // Map rows "00" (bottom) to "17" (top), then columns "00" to "15".
    const int rowTops[18] = {220, 207, 194, 181, 168, 156, 143, 130, 117,
                             104, 92,  79,  66,  53,  40,  26,  13,  0};
    // The numbers jump from 15 to 18 because StaticText16 and StaticText17 are the first two
    // column texts. For k = 15 the row is StaticText18 at top 26 with caption "15". The tops need
    // a table, as their steps vary between 12 and 14 pixels.
    const int rowNames[18] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 20};
    for (int k = 0; k < 18; ++k) {
        const QString name = QStringLiteral("StaticText%1").arg(rowNames[k]);
        QTest::newRow(qPrintable(name)) << name
                                        << Text("QLabel", QRect(368, rowTops[k], 16, 12),
                                                QStringLiteral("%1").arg(k, 2, 10, QChar('0')));
    }
    const int columnNames[16] = {16, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
    // The step of 13 pixels follows the 16 columns of TntStringGrid1, which starts at 384 and is
    // 16 * 13 = 208 wide. For k = 2 this gives StaticText21 at left 410 with caption "02".
    for (int k = 0; k < 16; ++k) {
        const QString name = QStringLiteral("StaticText%1").arg(columnNames[k]);
        QTest::newRow(qPrintable(name)) << name
                                        << Text("QLabel", QRect(384 + 13 * k, 236, 16, 12),
                                                QStringLiteral("%1").arg(k, 2, 10, QChar('0')));
    }
}

void WindowLayoutTest::controls() {
    QFETCH(QString, name);
    QFETCH(Expected, expected);

    auto* control = Child<QWidget>(FWindow.get(), qPrintable(name));
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), FWindow.get());
    // Compares the exact class, without its namespace: "corvane::PickList" would give "PickList",
    // and a name without "::" stays whole. The casts further down also accept derived classes, so
    // they could not tell a ClickLabel from a QLabel.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()).section("::", -1),
             expected.kind);
    QVERIFY(control->isVisible());

    // Covers the push button, the arrow buttons and the check boxes through their common base
    // class.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QCOMPARE(button->text(), expected.caption);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), expected.caption);
    } else {
        QVERIFY(expected.caption.isEmpty());
    }

    if (expected.geometry.width() == 0) {
        // A label sized to its text: where it starts, its height, and no text cut off.
        auto* label = qobject_cast<QLabel*>(control);
        QVERIFY(label);
        QCOMPARE(control->pos(), expected.geometry.topLeft());
        QCOMPARE(control->height(), expected.geometry.height());
        // The text's width depends on the font in use, so the row cannot state a number; the label
        // only has to be at least as wide as its caption.
        QVERIFY2(control->width() >= label->fontMetrics().horizontalAdvance(expected.caption),
                 qPrintable(QStringLiteral("width %1").arg(control->width())));
    } else {
        QCOMPARE(control->geometry(), expected.geometry);
    }

    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // The count comes first because itemText() returns an empty text for a missing item, which
        // would pass for the empty first item of ComboBox8.
        QCOMPARE(combo->count(), expected.count);
        QCOMPARE(combo->itemText(0), expected.first);
        QCOMPARE(combo->itemText(combo->count() - 1), expected.last);
        QVERIFY(!combo->isEditable());
    } else if (auto* rows = qobject_cast<QListWidget*>(control)) {
        // A wrong count ends the test here, before item(0) could return null for an empty list.
        QCOMPARE(rows->count(), expected.count);
        QCOMPARE(rows->item(0)->text(), expected.first);
        QCOMPARE(rows->item(rows->count() - 1)->text(), expected.last);
    } else {
        QCOMPARE(expected.count, 0);
    }

    QCOMPARE(control->toolTip(), expected.tooltip);
    // indexOf() gives -1 for a name that Tab never reached, which is the value a label's row
    // holds.
    QCOMPARE(FTabOrder.indexOf(name), expected.tab);
    if (expected.tab < 0) {
        // Being absent from the tab order is not enough: a control that takes the focus by click
        // alone would be absent too.
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    }
}

// The window holds the 33 controls and 50 texts above and nothing else that shows.
void WindowLayoutTest::noOtherControls() {
    QStringList shown;
    // Direct children only, so the inner widgets of lists and grids, such as their viewports, are
    // not counted.
    for (QWidget* child : FWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child->isVisible()) {
            shown << child->objectName();
        }
    }
    // 33 controls, 16 labels and 34 grid numbers, 18 for the rows and 16 for the columns. A
    // control added to the window needs a row in controls_data() and a new total here.
    QCOMPARE(shown.size(), 33 + 16 + 34);
    QCOMPARE(FTabOrder.size(), 33);
}

QTEST_MAIN(WindowLayoutTest)
#include "tst_window_layout.moc"
