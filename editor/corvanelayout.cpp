// The window's controls: positions, sizes, captions, fixed items, fonts, colours and
// the tab order.

#include <QFont>
#include <QStringList>

#include "editor/corvaneedit.h"
#include "editor/hexformat.h"

namespace corvane {
namespace {

// The window's fonts are the classic bitmap faces; where they are missing, faces of
// the same widths keep every caption inside its control.
void SubstituteMissingFonts() {
    // The static initialiser runs the lambda once, on the first call. Qt tries the substitutes in
    // the order given. WindowFont triggers this before the child controls are made, so the MS
    // Serif preview font set later is covered too.
    static const bool done = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        // The preview shows arrows only: a face whose arrows fill the cell.
        QFont::insertSubstitutions(QStringLiteral("MS Serif"), {QStringLiteral("DejaVu Serif"),
                                                                QStringLiteral("Liberation Serif"),
                                                                QStringLiteral("Times New Roman")});
        return true;
    }();
    (void)done;
}

QFont WindowFont() {
    SubstituteMissingFonts();
    QFont font("MS Sans Serif");
    // A pixel size, not a point size, keeps the text in step with the fixed pixel geometry of the
    // controls.
    font.setPixelSize(11);
    return font;
}

// Returns the control with its own type, so creating, naming, placing and assigning fit in one
// expression. The name is copied into a QString, so a temporary such as the result of qPrintable
// is enough.
template <class Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

TPickList* MakeList(QWidget* parent, const char* name, int left, int top, int width) {
    return Place(new TPickList(parent), name, left, top, width, 21);
}

void MakeLabel(QWidget* parent, const char* name, const char* text, int left, int top) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    // Measured in the font inherited from the parent, so the window's font must be set before
    // labels are made. Place then keeps the width and fixes the height at 13.
    label->adjustSize();
    Place(label, name, left, top, label->width(), 13);
}

// One item for each byte value, so the index equals the byte stored at offset 20.
QStringList ActionItems() {
    QStringList items;
    for (int value = 0; value < 256; ++value) {
        items << Hex2(value) + '\t';
    }
    // These replace texts in place: 0x81 stays at index 129 and the list keeps 256 items.
    // Inserting or removing an item would shift what the later entries store.
    items[0x80] = QStringLiteral("Go to World Map");
    items[0x81] = QStringLiteral("Go to Next Scenario\t");
    items[0x82] = QStringLiteral("Reset Game");
    return items;
}

struct ArrowButtonLayout {
    const char* name;
    int left;
    int top;
    char16_t arrow;
    const char* tooltip;
};

// The buttons form a three by three ring at steps of 52 pixels, with the centre left for
// TinyDrawGrid. The order counts: the index becomes the position in FArrowButtons, which
// ConnectEvents matches with its handlers and SetTabOrder follows.
constexpr std::array<ArrowButtonLayout, 8> kArrowButtons{{
    {"TntButton1", 608, 0, u'\u21B0', "Rotate Facing (Counter Clockwise)"},
    {"TntButton2", 660, 0, u'\u21A5', "Move Squad +Y"},
    {"TntButton3", 712, 0, u'\u21B1', "Rotate Facing (Clockwise)"},
    {"TntButton4", 608, 52, u'\u21A4', "Move Squad -X"},
    {"TntButton5", 712, 52, u'\u21A6', "Move Squad +X"},
    {"TntButton6", 608, 104, u'\u21BA', "Rotate Squad (Counter Clockwise)"},
    {"TntButton7", 660, 104, u'\u21A7', "Move Squad -Y"},
    {"TntButton8", 712, 104, u'\u21BB', "Rotate Squad (Clockwise)"},
}};

// Tops of the map row labels "00" (bottom) to "17" (top).
constexpr std::array<int, 18> kRowLabelTops{220, 207, 194, 181, 168, 156, 143, 130, 117,
                                            104, 92,  79,  66,  53,  40,  26,  13,  0};

}  // namespace

// The font is set before the labels, since they measure their text with it. SetTabOrder goes last,
// since it needs the control pointers set.
void TCorvaneEditor::CreateControls() {
    setObjectName(QStringLiteral("CorvaneEditor"));
    setWindowTitle(QStringLiteral("Corvane Editor 1.02"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    // Room for the lowest and rightmost controls: the column labels end at 236 + 12 = 248, the
    // right-hand arrow buttons at 712 + 25 = 737.
    setFixedSize(741, 248);
    move(305, 450);
    CreateLabels();
    CreateScenarioLists();
    CreateSquadControls();
    CreateAxisLabels();
    SetTabOrder();
}

void TCorvaneEditor::CreateLabels() {
    MakeLabel(this, "Label10", "After Event do", 56, 4);
    MakeLabel(this, "Label11", "Next Scen.", 232, 4);
    MakeLabel(this, "Label1", "Event Script", 296, 4);
    MakeLabel(this, "Label2", "Map", 56, 48);
    MakeLabel(this, "Label15", "Unknown", 256, 48);
    MakeLabel(this, "Label16", "Unknown", 304, 48);
    MakeLabel(this, "Label7", "ENTD", 56, 92);
    MakeLabel(this, "Label3", "Weather Strength", 56, 136);
    MakeLabel(this, "Label4", "Day Time", 168, 136);
    MakeLabel(this, "Label13", "Portrait", 256, 136);
    MakeLabel(this, "Label14", "Unit ID", 304, 136);
    MakeLabel(this, "Label5", "First Song", 168, 176);
    MakeLabel(this, "Label6", "Second Song", 168, 212);
    MakeLabel(this, "Label12", "Allowed number of units", 616, 176);
}

void TCorvaneEditor::CreateScenarioLists() {
    ComboBox2 = MakeList(this, "ComboBox2", 56, 104, 297);
    ListBox1 = Place(new QListWidget(this), "ListBox1", 0, 0, 49, 248);
    ComboBox3 = MakeList(this, "ComboBox3", 56, 148, 105);
    // The order is part of the data: the index is the weather value in the low four bits of byte
    // 3.
    ComboBox3->addItems({"None", "Weak", "Normal", "Strong", "Very Strong"});
    ComboBox4 = MakeList(this, "ComboBox4", 168, 148, 81);
    ComboBox4->addItems({"First State", "Second State"});
    ComboBox5 = MakeList(this, "ComboBox5", 168, 188, 185);
    ComboBox6 = MakeList(this, "ComboBox6", 168, 224, 185);
    ComboBox7 = MakeList(this, "ComboBox7", 56, 60, 193);
    ComboBox8 = MakeList(this, "ComboBox8", 608, 152, 65);
    ComboBox9 = MakeList(this, "ComboBox9", 672, 152, 65);
    ComboBox10 = MakeList(this, "ComboBox10", 56, 16, 169);
    ComboBox10->addItems(ActionItems());
    ComboBox11 = MakeList(this, "ComboBox11", 232, 16, 57);
    Button9 = Place(new QPushButton(QStringLiteral("Save"), this), "Button9", 608, 220, 129, 25);
    ComboBox12 = MakeList(this, "ComboBox12", 622, 192, 37);
    ComboBox13 = MakeList(this, "ComboBox13", 686, 192, 37);
    // The index is the count less one, as CommitUnitCounts and ShowUnitCounts expect.
    for (TPickList* units : {ComboBox12, ComboBox13}) {
        units->addItems({"1", "2", "3", "4", "5"});
    }
    ComboBox14 = MakeList(this, "ComboBox14", 256, 148, 49);
    ComboBox15 = MakeList(this, "ComboBox15", 304, 148, 49);
    ComboBox16 = MakeList(this, "ComboBox16", 256, 60, 49);
    ComboBox17 = MakeList(this, "ComboBox17", 304, 60, 49);
    ComboBox1 = MakeList(this, "ComboBox1", 296, 16, 57);
    // The boxes count upwards from the bottom: CheckBox1 is the lowest, for object 4 and bit 0x80;
    // CheckBox4 is the highest, for object 1 and bit 0x10.
    CheckBox1 = Place(new QCheckBox(QStringLiteral("Remove object 4"), this), "CheckBox1", 56, 228,
                      105, 17);
    CheckBox2 = Place(new QCheckBox(QStringLiteral("Remove object 3"), this), "CheckBox2", 56, 212,
                      105, 17);
    CheckBox3 = Place(new QCheckBox(QStringLiteral("Remove object 2"), this), "CheckBox3", 56, 196,
                      105, 17);
    CheckBox4 = Place(new QCheckBox(QStringLiteral("Remove object 1"), this), "CheckBox4", 56, 180,
                      105, 17);
    // Adding items to an empty box selects the first one. Clearing that leaves these blank like
    // the lists ShareItems fills, also when start-up fails before ShowScenario.
    for (TPickList* fixed : {ComboBox3, ComboBox4, ComboBox10, ComboBox12, ComboBox13}) {
        fixed->setCurrentIndex(-1);
    }
}

void TCorvaneEditor::CreateSquadControls() {
    Label8 = Place(new TClickLabel(QStringLiteral("1st Squad"), this), "Label8", 612, 136, 0, 13);
    Label9 = Place(new TClickLabel(QStringLiteral("2nd Squad"), this), "Label9", 678, 136, 0, 13);
    for (TClickLabel* slot : {Label8, Label9}) {
        // The zero width given above is replaced by the caption's own, so the clickable area ends
        // with the text.
        slot->resize(slot->sizeHint().width(), 13);
        slot->SetBackground(palette().color(QPalette::Button));
    }
    TinyDrawGrid = Place(new TTinyDrawGrid(this), "TinyDrawGrid", 633, 25, 80, 80);
    QFont arrowFont("MS Sans Serif");
    arrowFont.setPixelSize(24);
    arrowFont.setBold(true);
    for (std::size_t k = 0; k < kArrowButtons.size(); ++k) {
        const ArrowButtonLayout& layout = kArrowButtons[k];
        const QString caption = QChar('\t') + QString(QChar(layout.arrow));
        auto* button =
            Place(new TArrowButton(caption, this), layout.name, layout.left, layout.top, 25, 25);
        button->setFont(arrowFont);
        button->setToolTip(QString::fromLatin1(layout.tooltip));
        FArrowButtons[k] = button;
    }
    // The 16 and 18 equal the numbers of column and row labels in CreateAxisLabels; the width of
    // 208 is 16 times the 13 pixel step of the column labels.
    TntStringGrid1 = Place(new TTextGrid(16, 18, 12, this), "TntStringGrid1", 384, 0, 208, 233);
    TntStringGrid1->SetLineColour(QColor(192, 192, 192));
    TntStringGrid1->SetCellColour(kGradientActiveCaption);
    QFont previewFont("MS Serif");
    previewFont.setPixelSize(11);
    previewFont.setBold(true);  // thin arrows are hard to tell apart at this size
    TntStringGrid1->setFont(previewFont);
}

void TCorvaneEditor::CreateAxisLabels() {
    QFont columnFont = font();
    columnFont.setPixelSize(7);
    for (int k = 0; k < 18; ++k) {
        // The names skip 16 and 17, which the first two column labels take: k = 14 gives
        // StaticText15, k = 15 gives StaticText18. The text is k padded to two digits, so 7 shows
        // as 07.
        const int number = k < 15 ? k + 1 : k + 3;  // StaticText1..15, then 18..20
        auto* label = new QLabel(QStringLiteral("%1").arg(k, 2, 10, QChar('0')), this);
        Place(label, qPrintable(QStringLiteral("StaticText%1").arg(number)), 368,
              kRowLabelTops[static_cast<std::size_t>(k)], 16, 12);
    }
    for (int k = 0; k < 16; ++k) {
        // Here k = 1 gives 17, k = 2 gives 21 and k = 15 gives 34, so no name repeats that of a
        // row label.
        const int number = k < 2 ? k + 16 : k + 19;  // StaticText16, 17, then 21..34
        auto* label = new QLabel(QStringLiteral("%1").arg(k, 2, 10, QChar('0')), this);
        label->setFont(columnFont);
        Place(label, qPrintable(QStringLiteral("StaticText%1").arg(number)), 384 + 13 * k, 236, 16,
              12);
    }
}

void TCorvaneEditor::SetTabOrder() {
    const std::array<QWidget*, 33> order{
        ComboBox2,        ListBox1,         ComboBox3,        ComboBox4,        ComboBox5,
        ComboBox6,        ComboBox7,        ComboBox8,        ComboBox9,        ComboBox10,
        ComboBox11,       Button9,          TinyDrawGrid,     FArrowButtons[0], FArrowButtons[1],
        FArrowButtons[2], FArrowButtons[3], FArrowButtons[4], FArrowButtons[5], FArrowButtons[6],
        FArrowButtons[7], TntStringGrid1,   ComboBox12,       ComboBox13,       ComboBox14,
        ComboBox15,       ComboBox16,       ComboBox17,       ComboBox1,        CheckBox1,
        CheckBox2,        CheckBox3,        CheckBox4};
    // setTabOrder takes pairs, so the chain is built by linking each control to the one before it.
    // It starts at ComboBox2, which the constructor also gives the focus.
    for (std::size_t k = 1; k < order.size(); ++k) {
        setTabOrder(order[k - 1], order[k]);
    }
}

}  // namespace corvane
