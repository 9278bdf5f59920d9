#pragma once
// The window's layout as one table, for every front end: each control's kind, object
// name, place and size, caption, items, tooltip, place in the tab order, the label that
// names it, its font and its colours; and the window's title, client size and place.
// The rows are in the order the controls are made: the tab order, each label just before
// the control it names. Sizes and places are in client pixels.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/squadpose.h"
#include "ui/listitems.h"

namespace corvane::ui {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;  // 0: as wide as the caption
    int height = 0;
};

enum class ControlKind {
    DropDownList,  // pick-only
    ListBox,
    CheckBox,
    PushButton,
    ArrowButton,    // a push button whose caption is an arrow
    Label,          // a plain text, no focus
    SlotLabel,      // a label that selects a squad slot when clicked
    AxisLabel,      // a number beside the map preview
    FormationGrid,  // the owner-drawn 5 x 5 grid
    PreviewGrid,    // the 16 x 18 text grid
};

// A font: the first of families the system has, an empty name standing for the window's
// face; when it has none, the first.
struct Font {
    std::array<std::string_view, 4> families{};
    int pixelSize = 0;
    bool bold = false;
};

// A colour: the platform's own (button face: the window's background) or a fixed one.
struct Colour {
    enum class Source : std::uint8_t { None, ButtonFace, Fixed };
    Source source = Source::None;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr bool operator==(const Colour&) const = default;
};

inline constexpr Colour kButtonFace{Colour::Source::ButtonFace};
constexpr Colour Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {Colour::Source::Fixed, red, green, blue};
}
// The platform's gradient-active-caption colour, with the usual value; no toolkit has a
// name for it.
inline constexpr Colour kGradientActiveCaption = Rgb(185, 209, 234);

// What a control paints in which colour; None: the toolkit's own.
struct Colours {
    Colour background;          // the control's own background
    Colour text;                // its text
    Colour cell;                // grids: an empty cell
    Colour markedCell;          // grids: an occupied cell
    Colour lines;               // grids: the lines between or around the cells
    Colour selectedBackground;  // a slot label while its slot is selected
    Colour selectedText;
};

struct Control {
    ControlKind kind = ControlKind::Label;
    std::string name;  // the object name
    Rect rect;
    std::string caption;  // UTF-8
    ItemSource items = ItemSource::None;
    std::string tooltip;
    int tab = -1;                // place in the tab order, -1: takes no focus
    std::string namedBy;         // the object name of the label that names it; empty: none
    std::string accessibleName;  // the name a screen reader says, where it is not namedBy's
    Font font;                   // families all empty and size 0: the window's font
    Colours colours;
};

struct WindowLayout {
    std::string name;  // the object name
    std::string title;
    int clientWidth = 0;
    int clientHeight = 0;
    int left = 0;  // the place asked for on the screen
    int top = 0;
    Font font;
    Colour background;
    // The button that offers another folder while no start-up has completed, over the empty
    // map preview; made then, not a row of the table, and gone after a completed start-up.
    Rect openFolderButton;
};

const WindowLayout& Window();

// Every control, in the order they are made.
const std::vector<Control>& Controls();

// The row of the control of that object name; throws std::out_of_range for none.
const Control& ControlNamed(std::string_view name);

// The height of every drop-down list, its rows when open and their height.
inline constexpr int kListHeight = 21;
inline constexpr int kListRowHeight = 13;
inline constexpr int kListVisibleRows = 8;

// The squad editor's arrow buttons and the move each makes, in the order of the table.
struct ArrowMove {
    std::string_view name;
    SquadMove move;
};
inline constexpr std::array<ArrowMove, 8> kArrowMoves{{
    {"TntButton1", SquadMove::FacingCounterClockwise},
    {"TntButton2", SquadMove::PlusY},
    {"TntButton3", SquadMove::FacingClockwise},
    {"TntButton4", SquadMove::MinusX},
    {"TntButton5", SquadMove::PlusX},
    {"TntButton6", SquadMove::RotateCounterClockwise},
    {"TntButton7", SquadMove::MinusY},
    {"TntButton8", SquadMove::RotateClockwise},
}};

// The formation grid paints each cell one pixel short of its 16 x 16 at the right and
// bottom: the arrow buttons meet the grid there.
inline constexpr int kFormationCellSize = 16;
inline constexpr int kFormationUnpaintedEdge = 1;
// The preview's cells are 12 x 12 with a 1-pixel line.
inline constexpr int kPreviewCellSize = 12;

}  // namespace corvane::ui
