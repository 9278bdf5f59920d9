/*
 * Builds the fixed description of the window that front ends read: one WindowLayout and one vector
 * of Control rows. Small helpers fill in what controls of a kind share, MakeControls lists the
 * rows in order, and AddAxisLabels adds the numbers round the preview in loops. Both tables are
 * made at the first call of Window or Controls and stay unchanged after that. The object names tie
 * the rows to the binding tables in ui/fieldbinding.h and to kArrowMoves, so a name changed here
 * has to change there too.
 */
#include "ui/layout.h"

#include <stdexcept>
#include <utility>

namespace corvane::ui {
namespace {

constexpr Font kWindowFont{{"MS Sans Serif", "Liberation Sans", "Arial"}, 11, false};
// The window's face has no arrows; DejaVu Sans holds all of U+21A4 to U+21BB.
constexpr Font kArrowFont{{"DejaVu Sans", ""}, 24, true};
// The preview shows arrows only, bold: thin arrows are hard to tell apart at this size.
constexpr Font kPreviewFont{
    {"MS Serif", "DejaVu Serif", "Liberation Serif", "Times New Roman"}, 11, true};
constexpr Font kColumnAxisFont{{""}, 7, false};

// The height in rect is ignored in favour of kListHeight, which is why the callers give only left,
// top and width.
Control List(const char* name, Rect rect, ItemSource items, int tab, const char* namedBy) {
    Control control;
    control.kind = ControlKind::DropDownList;
    control.name = name;
    control.rect = {rect.left, rect.top, rect.width, kListHeight};
    control.items = items;
    control.tab = tab;
    control.namedBy = namedBy;
    return control;
}

Control Text(ControlKind kind, const char* name, const char* caption, Rect rect) {
    Control control;
    control.kind = kind;
    control.name = name;
    control.rect = rect;
    control.caption = caption;
    return control;
}

// Width 0 means as wide as the caption. The tab place stays at its default of -1, so a label takes
// no focus.
Control Label(const char* name, const char* caption, int left, int top) {
    return Text(ControlKind::Label, name, caption, {left, top, 0, 13});
}

// Both slot labels share top 136, above their squad lists at 152. Unselected, the label has the
// window's own background colour; selected, it turns yellow with black text.
Control SlotLabel(const char* name, const char* caption, int left) {
    Control control = Text(ControlKind::SlotLabel, name, caption, {left, 136, 0, 13});
    control.colours.background = kButtonFace;
    control.colours.selectedBackground = Rgb(255, 255, 0);
    control.colours.selectedText = Rgb(0, 0, 0);
    return control;
}

Control Box(const char* name, const char* caption, int top, int tab) {
    Control control = Text(ControlKind::CheckBox, name, caption, {56, top, 105, 17});
    control.tab = tab;
    return control;
}

// The tooltip doubles as the accessible name, because the caption holds only a tab and an arrow
// and tells a screen reader nothing useful.
Control Arrow(const char* name, int left, int top, const char* arrow, const char* tooltip,
              int tab) {
    Control control = Text(ControlKind::ArrowButton, name, "", {left, top, 25, 25});
    control.caption = std::string("\t") + arrow;
    control.tooltip = tooltip;
    control.accessibleName = tooltip;
    control.tab = tab;
    control.font = kArrowFont;
    return control;
}

// Holds for 0 to 99: 7 gives "07" and 17 gives "17". From 100 on, the first character would no
// longer be a digit.
std::string TwoDigits(int number) {
    return std::string(1, static_cast<char>('0' + number / 10)) +
           static_cast<char>('0' + number % 10);
}

// One label for each row and column of the 16 x 18 preview. These counts also enter kTableRows.
// Raising the row count without adding to kRowTops would leave the new entries 0, putting those
// labels at the top edge.
constexpr int kRowAxisLabels = 18;
constexpr int kColumnAxisLabels = 16;

// Row labels "00" (bottom) to "17" (top) left of the preview, StaticText1 to 15 and then
// 18 to 20; column labels "00" to "15" below it, StaticText16 and 17 and then 21 to 34,
// in a 5-pixel face.
void AddAxisLabels(std::vector<Control>& controls) {
    // Listed from the bottom row up, as label "00" stands at 220. The steps vary between 12 and 14
    // pixels, so a single multiplication would not give these places.
    constexpr std::array<int, kRowAxisLabels> kRowTops{220, 207, 194, 181, 168, 156, 143, 130, 117,
                                                       104, 92,  79,  66,  53,  40,  26,  13,  0};
    for (int k = 0; k < kRowAxisLabels; ++k) {
        // Skips 16 and 17, which the column labels use: k = 14 gives 15, k = 15 gives 18 and k =
        // 17 gives 20.
        const int number = k < 15 ? k + 1 : k + 3;
        controls.push_back(Text(ControlKind::AxisLabel, "", "",
                                {368, kRowTops[static_cast<std::size_t>(k)], 16, 12}));
        controls.back().name = "StaticText" + std::to_string(number);
        controls.back().caption = TwoDigits(k);
    }
    for (int k = 0; k < kColumnAxisLabels; ++k) {
        // Takes the two numbers the rows left out, then goes on after their last: k = 1 gives 17,
        // k = 2 gives 21 and k = 15 gives 34.
        const int number = k < 2 ? k + 16 : k + 19;
        // The step of 13 is a 12-pixel preview cell and its line, and 384 is the preview's left
        // edge, so each label starts at its column; the last is at 384 + 13 * 15 = 579.
        controls.push_back(Text(ControlKind::AxisLabel, "", "", {384 + 13 * k, 236, 16, 12}));
        controls.back().name = "StaticText" + std::to_string(number);
        controls.back().caption = TwoDigits(k);
        controls.back().font = kColumnAxisFont;
    }
}

// The table is made once and kept: room for exactly its rows (the controls below and the
// axis labels) spares the spare capacity a growing vector would keep, a third of the table.
constexpr std::size_t kTableRows = 49 + kRowAxisLabels + kColumnAxisLabels;

std::vector<Control> MakeControls() {
    std::vector<Control> c;
    // The 49 in kTableRows counts the rows pushed in this function, which makes 49 + 18 + 16 = 83
    // with the axis labels. A row added or removed here needs that number changed as well, or the
    // capacity no longer fits.
    c.reserve(kTableRows);
    c.push_back(Label("Label7", "ENTD", 56, 92));
    c.push_back(List("ComboBox2", {56, 104, 297}, ItemSource::Entd, 0, "Label7"));
    Control scenarios = Text(ControlKind::ListBox, "ListBox1", "", {0, 0, 49, 248});
    scenarios.items = ItemSource::Scenarios;
    scenarios.tab = 1;
    scenarios.accessibleName = "Scenario";
    c.push_back(std::move(scenarios));
    c.push_back(Label("Label3", "Weather Strength", 56, 136));
    c.push_back(List("ComboBox3", {56, 148, 105}, ItemSource::Weather, 2, "Label3"));
    c.push_back(Label("Label4", "Day Time", 168, 136));
    c.push_back(List("ComboBox4", {168, 148, 81}, ItemSource::DayTime, 3, "Label4"));
    c.push_back(Label("Label5", "First Song", 168, 176));
    c.push_back(List("ComboBox5", {168, 188, 185}, ItemSource::Songs, 4, "Label5"));
    c.push_back(Label("Label6", "Second Song", 168, 212));
    c.push_back(List("ComboBox6", {168, 224, 185}, ItemSource::Songs, 5, "Label6"));
    c.push_back(Label("Label2", "Map", 56, 48));
    c.push_back(List("ComboBox7", {56, 60, 193}, ItemSource::Maps, 6, "Label2"));
    // kSlots finds this label and the lists of its slot by name; the 1st squad has Label8 and
    // ComboBox12, the 2nd Label9 and ComboBox13.
    c.push_back(SlotLabel("Label8", "1st Squad", 612));
    c.push_back(List("ComboBox8", {608, 152, 65}, ItemSource::Squads, 7, "Label8"));
    c.push_back(SlotLabel("Label9", "2nd Squad", 678));
    c.push_back(List("ComboBox9", {672, 152, 65}, ItemSource::Squads, 8, "Label9"));
    c.push_back(Label("Label10", "After Event do", 56, 4));
    c.push_back(List("ComboBox10", {56, 16, 169}, ItemSource::AfterEvent, 9, "Label10"));
    c.push_back(Label("Label11", "Next Scen.", 232, 4));
    c.push_back(List("ComboBox11", {232, 16, 57}, ItemSource::Scenarios, 10, "Label11"));
    Control save = Text(ControlKind::PushButton, "Button9", "Save", {608, 220, 129, 25});
    save.tab = 11;
    c.push_back(std::move(save));
    // 80 is 5 cells of 16 pixels. The grid covers x 633 to 712 and y 25 to 104, so its last column
    // and row of pixels lie under the arrow buttons at 712 and 104; that is the edge
    // kFormationUnpaintedEdge leaves out.
    Control formation = Text(ControlKind::FormationGrid, "TinyDrawGrid", "", {633, 25, 80, 80});
    formation.tab = 12;
    formation.accessibleName = "Formation";
    formation.colours.cell = Rgb(0, 0, 255);
    formation.colours.markedCell = kGradientActiveCaption;
    formation.colours.lines = Rgb(0, 0, 0);
    c.push_back(std::move(formation));
    // kArrowMoves pairs these names with the moves, so the tooltip and arrow given here must agree
    // with the move listed there.
    c.push_back(Arrow("TntButton1", 608, 0, "\u21B0", "Rotate Facing (Counter Clockwise)", 13));
    c.push_back(Arrow("TntButton2", 660, 0, "\u21A5", "Move Squad +Y", 14));
    c.push_back(Arrow("TntButton3", 712, 0, "\u21B1", "Rotate Facing (Clockwise)", 15));
    c.push_back(Arrow("TntButton4", 608, 52, "\u21A4", "Move Squad -X", 16));
    c.push_back(Arrow("TntButton5", 712, 52, "\u21A6", "Move Squad +X", 17));
    c.push_back(Arrow("TntButton6", 608, 104, "\u21BA", "Rotate Squad (Counter Clockwise)", 18));
    c.push_back(Arrow("TntButton7", 660, 104, "\u21A7", "Move Squad -Y", 19));
    c.push_back(Arrow("TntButton8", 712, 104, "\u21BB", "Rotate Squad (Clockwise)", 20));
    // 16 columns of 13 pixels make the width 208. 18 rows of 13 make 234, less the line after the
    // last row: 233.
    Control preview = Text(ControlKind::PreviewGrid, "TntStringGrid1", "", {384, 0, 208, 233});
    preview.tab = 21;
    preview.accessibleName = "Map preview";
    preview.font = kPreviewFont;
    preview.colours.cell = kGradientActiveCaption;
    preview.colours.lines = Rgb(192, 192, 192);
    c.push_back(std::move(preview));
    AddAxisLabels(c);
    c.push_back(Label("Label12", "Allowed number of units", 616, 176));
    c.push_back(List("ComboBox12", {622, 192, 37}, ItemSource::Units, 22, "Label12"));
    // back() is the row just pushed, so this line has to follow its push directly, before another
    // row is added.
    c.back().accessibleName = "Allowed number of units (1st Squad)";
    // The one label names both unit lists; each also says whose squad it counts.
    c.push_back(List("ComboBox13", {686, 192, 37}, ItemSource::Units, 23, ""));
    c.back().accessibleName = "Allowed number of units (2nd Squad)";
    c.push_back(Label("Label13", "Portrait", 256, 136));
    c.push_back(List("ComboBox14", {256, 148, 49}, ItemSource::Bytes, 24, "Label13"));
    c.push_back(Label("Label14", "Unit ID", 304, 136));
    c.push_back(List("ComboBox15", {304, 148, 49}, ItemSource::Bytes, 25, "Label14"));
    c.push_back(Label("Label15", "Unknown", 256, 48));
    c.push_back(List("ComboBox16", {256, 60, 49}, ItemSource::Bytes, 26, "Label15"));
    c.push_back(Label("Label16", "Unknown", 304, 48));
    c.push_back(List("ComboBox17", {304, 60, 49}, ItemSource::Bytes, 27, "Label16"));
    c.push_back(Label("Label1", "Event Script", 296, 4));
    c.push_back(List("ComboBox1", {296, 16, 57}, ItemSource::EventScripts, 28, "Label1"));
    // Names and captions run in opposite directions: CheckBox1 is object 4, as kFieldBoxes also
    // has it. The tab places rise from the bottom box at 228 to the top one at 180.
    c.push_back(Box("CheckBox1", "Remove object 4", 228, 29));
    c.push_back(Box("CheckBox2", "Remove object 3", 212, 30));
    c.push_back(Box("CheckBox3", "Remove object 2", 196, 31));
    c.push_back(Box("CheckBox4", "Remove object 1", 180, 32));
    return c;
}

}  // namespace

const WindowLayout& Window() {
    // The open-folder button is centred on the preview: 408 + 160 / 2 and 384 + 208 / 2 are both
    // 488, and 104 + 25 / 2 and 233 / 2 are both 116.5. Moving or resizing the preview means
    // working this out again.
    static const WindowLayout window{.name = "CorvaneEditor",
                                     .title = "Corvane Editor " CORVANE_VERSION,
                                     .clientWidth = 741,
                                     .clientHeight = 248,
                                     .left = 305,
                                     .top = 450,
                                     .font = kWindowFont,
                                     .background = kButtonFace,
                                     .openFolderButton = {408, 104, 160, 25}};
    return window;
}

const std::vector<Control>& Controls() {
    // The vector is const and lives until the program ends, so references and pointers to its rows
    // stay valid and front ends can hold on to them.
    static const std::vector<Control> controls = MakeControls();
    return controls;
}

// Goes through the rows in order and compares whole names, case included. The result refers to the
// shared table and is not a copy.
const Control& ControlNamed(std::string_view name) {
    for (const Control& control : Controls()) {
        if (control.name == name) {
            return control;
        }
    }
    throw std::out_of_range("no control " + std::string(name));
}

}  // namespace corvane::ui
