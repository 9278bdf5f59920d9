#pragma once
// The window's controls, made from the layout table (ui/layout.h) as the system's own
// controls: each row at its rectangle (scaled to the screen's DPI), with its caption, fixed
// items, tooltip and font, in the order of the table, which is the tab order with each label
// made right before the control it names (Windows names a control after the static text
// before it). Knows nothing of the session.

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/fieldbinding.h"
#include "ui/layout.h"

namespace corvane {

// An item of a list box, or of a drop-down list read from its list window
// (Controls::ItemsWindow).
std::wstring ListItemText(HWND items, UINT item);

// The two kinds of list the window has, which take different messages.
enum class ListKind { DropDown, Box };
// The selected item of a list (-1: none) and the number of its items.
int ListSelection(HWND list, ListKind kind);
int ListItemCount(HWND list, ListKind kind);
// Whether a drop-down list's notification is a choice of the user's: a change of selection
// while the list is closed (arrow keys), or the open list closing (a click, Enter), which
// is a choice only when it closes on an item other than the one shown.
bool IsDropDownChoice(HWND list, int code);

class Controls {
public:
    // Makes a control of a kind the system has no class for (the grids); returns its window.
    using MakeGrid = std::function<HWND(const ui::Control& row, int id, const RECT& rect)>;

    Controls(HWND window, int dpi);
    ~Controls();
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    void Create(const MakeGrid& makeGrid);

    // Layout pixels at 96 DPI in the screen's pixels.
    int Scaled(int pixels) const { return ::MulDiv(pixels, dpi_, 96); }
    RECT ScaledRect(const ui::Rect& rect) const;

    HWND operator[](std::string_view name) const;
    int IdOf(std::string_view name) const;
    static int IdOfRow(std::size_t row) { return kFirstId + static_cast<int>(row); }

    // A font of the table as the system has it: the first family it knows, or the window's
    // face; sizes in pixels at 96 DPI. text, when given, must be drawn by the face: one
    // that lacks a glyph of it is passed over for a face that has them all.
    HFONT Font(const ui::Font& font, const std::wstring& text = {});
    HFONT WindowFont() { return Font(ui::Window().font); }

    // The window that holds a drop-down list's items (the control itself for other
    // controls). Messages to it skip the drop-down list's subclass procedures, whose window
    // property lookups are calls to the window server under Wine (about 0.1 ms each):
    // filling, reading and drawing the items go there.
    HWND ItemsWindow(HWND control) const;
    // Keeps the items window of a drop-down list made elsewhere (the Find box's).
    void KeepItemsWindow(HWND list);

    // Shows choice in a drop-down list: its item, or no selection and the placeholder text
    // in its place. Notifies nothing.
    void ShowChoice(HWND list, const ui::ShownChoice& choice);
    // What a drop-down list shows: its selected item, or the placeholder in its place.
    std::wstring ShownText(HWND list) const;
    // Paints one item of a drop-down list, or its selection field: the drop-down lists are
    // drawn by the window, so that a list without a selection shows its placeholder (a cue
    // banner is not drawn in every version of the system).
    void DrawListItem(const DRAWITEMSTRUCT& item) const;
    // The height of a drop-down list's items (item -1: of its selection field).
    int ListItemHeight(int item) const;
    // Shows text as the control's tooltip; RemoveTooltip before the control is destroyed.
    void AddTooltip(HWND control, const std::string& text);
    void RemoveTooltip(HWND control);
    // A tooltip whose text the window gives each time it shows (TTN_GETDISPINFOW to the
    // window, from the control); an empty text shows none.
    void AddAskedTooltip(HWND control);
    // A tooltip on show asks its text again.
    void UpdateTooltip();

private:
    static constexpr int kFirstId = 1000;
    HWND CreateControl(const ui::Control& row, int id, const MakeGrid& makeGrid);
    HFONT ChooseFont(const ui::Font& font, const std::wstring& text);
    bool HasFace(const std::wstring& face) const;
    bool DrawsAll(HFONT font, const std::wstring& text) const;

    HWND window_;
    int dpi_;
    HWND tooltips_ = nullptr;
    std::map<std::string, HWND, std::less<>> byName_;
    std::map<std::wstring, HFONT> fonts_;   // by face, size and weight; owned
    std::map<std::wstring, HFONT> chosen_;  // by the table's font and the text it must draw
    std::map<HWND, std::wstring> placeholders_;
    std::map<HWND, HWND> itemsWindows_;  // of the drop-down lists
};

// Paints an arrow button: the system's push button, its caption without the tab.
void DrawArrowButton(const DRAWITEMSTRUCT& item);

}  // namespace corvane
