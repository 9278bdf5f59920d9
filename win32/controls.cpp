// The window's controls made from the layout table (controls.h).

#include "controls.h"

#include <commctrl.h>

#include <stdexcept>

#include "systemtext.h"
#include "ui/listitems.h"

namespace corvane {
namespace {

// Faces that draw the arrows of the captions and of the preview on Windows, after those
// the table names.
constexpr const wchar_t* kArrowFaces[] = {L"Segoe UI Symbol", L"Segoe UI", L"Arial Unicode MS",
                                          L"Lucida Sans Unicode", L"DejaVu Sans"};

HINSTANCE InstanceOf(HWND window) {
    return reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

}  // namespace

std::wstring ListItemText(HWND items, UINT item) {
    const auto length = ::SendMessageW(items, LB_GETTEXTLEN, item, 0);
    // LB_ERR is -1, so an item that does not exist gives an empty text, just as an empty item
    // does.
    if (length <= 0) {
        return {};
    }
    // LB_GETTEXT also writes a terminating null. For an item of 3 characters the buffer has 4, and
    // the resize to the returned length cuts it back to 3.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageW(items, LB_GETTEXT, item, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

int ListSelection(HWND list, ListKind kind) {
    return static_cast<int>(
        ::SendMessageW(list, kind == ListKind::Box ? LB_GETCURSEL : CB_GETCURSEL, 0, 0));
}

int ListItemCount(HWND list, ListKind kind) {
    return static_cast<int>(
        ::SendMessageW(list, kind == ListKind::Box ? LB_GETCOUNT : CB_GETCOUNT, 0, 0));
}

bool IsDropDownChoice(HWND list, int code) {
    // CBN_SELCHANGE also comes while the user moves through the open list, which is no choice yet.
    // CBN_CLOSEUP gives true even when the selection is unchanged, so the caller has to compare
    // the item with the one shown.
    return (code == CBN_SELCHANGE && !::SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0)) ||
           code == CBN_CLOSEUP;
}

Controls::Controls(HWND window, int dpi) : window_(window), dpi_(dpi) {}

Controls::~Controls() {
    // Only fonts_ is walked: chosen_ holds the same handles again, or the stock font, and deleting
    // through it would delete a font twice.
    for (const auto& [face, font] : fonts_) {
        ::DeleteObject(font);
    }
}

// The right and bottom edges are scaled as positions, not as sizes, so that rectangles that touch
// in the layout touch on the screen. At 120 DPI a rectangle from 1 to 2 becomes 1 to 3, and its
// neighbour at 2 also starts at 3; a width of 1 scaled alone would end at 2 and leave a gap.
RECT Controls::ScaledRect(const ui::Rect& rect) const {
    return {Scaled(rect.left), Scaled(rect.top), Scaled(rect.left + rect.width),
            Scaled(rect.top + rect.height)};
}

// Throws for a name that is not in byName_, which includes rows Create has not reached yet. A
// caller therefore gets no null handle for a misspelt name.
HWND Controls::operator[](std::string_view name) const {
    const auto found = byName_.find(name);
    if (found == byName_.end()) {
        throw std::out_of_range("no control " + std::string(name));
    }
    return found->second;
}

int Controls::IdOf(std::string_view name) const {
    return ::GetDlgCtrlID((*this)[name]);
}

void Controls::Create(const MakeGrid& makeGrid) {
    // Made before the controls because AddTooltip sends to it inside the loop. TTS_NOPREFIX keeps
    // an ampersand in a text as it is, and TTS_ALWAYSTIP shows tips while the window is inactive
    // too.
    tooltips_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                  WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                  InstanceOf(window_), nullptr);
    const auto& rows = ui::Controls();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const HWND control = CreateControl(rows[k], IdOfRow(k), makeGrid);
        byName_.emplace(rows[k].name, control);
        if (!rows[k].tooltip.empty()) {
            AddTooltip(control, rows[k].tooltip);
        }
    }
}

// The switch picks class, styles and rectangle for the row's kind, and one CreateWindowExW after
// it makes the control; the grids leave early through makeGrid. What a list needs beyond that, its
// items window, row height and fixed items, follows once the control exists.
HWND Controls::CreateControl(const ui::Control& row, int id, const MakeGrid& makeGrid) {
    RECT rect = ScaledRect(row.rect);
    const std::wstring caption = SystemText(row.caption);
    // Tab position 0 is a real one, the first; only a negative number leaves the control out of
    // the tab order.
    const bool tabStop = row.tab >= 0;
    const wchar_t* className = WC_STATICW;
    DWORD style = WS_CHILD | WS_VISIBLE | (tabStop ? WS_TABSTOP : 0);
    DWORD exStyle = 0;
    HFONT font = WindowFont();
    if (row.font.pixelSize > 0) {
        std::wstring shown = caption;
        // The face is tested with the text DrawArrowButton paints, which has no tab. Left in, the
        // tab could rule out a face that draws the arrow well. Other kinds pass an empty text and
        // skip the glyph test.
        std::erase(shown, L'\t');
        font = Font(row.font, row.kind == ui::ControlKind::ArrowButton ? shown : std::wstring());
    }
    switch (row.kind) {
        case ui::ControlKind::DropDownList:
            className = WC_COMBOBOXW;
            // CBS_HASSTRINGS makes the owner-drawn list keep its strings; without it DrawListItem
            // and ShownText could not read them back.
            style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL;
            // A combo box's height is that of its open list; the closed one follows the font.
            rect.bottom = rect.top + Scaled(ui::kListHeight) +
                          Scaled(ui::kListRowHeight) * ui::kListVisibleRows + 2;
            break;
        case ui::ControlKind::ListBox:
            className = WC_LISTBOXW;
            // LBS_NOINTEGRALHEIGHT keeps the height of the layout table; the system would
            // otherwise shrink the box to whole rows.
            style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
            exStyle |= WS_EX_CLIENTEDGE;
            break;
        case ui::ControlKind::CheckBox:
            className = WC_BUTTONW;
            style |= BS_AUTOCHECKBOX;
            break;
        case ui::ControlKind::PushButton:
            className = WC_BUTTONW;
            style |= BS_PUSHBUTTON;
            break;
        case ui::ControlKind::ArrowButton:
            // Drawn by the window (DrawArrowButton): the system's button would draw the tab
            // before the arrow as a glyph of its own.
            className = WC_BUTTONW;
            style |= BS_OWNERDRAW;
            break;
        case ui::ControlKind::Label:
        case ui::ControlKind::SlotLabel:
        case ui::ControlKind::AxisLabel:
            style |= SS_LEFT | SS_NOPREFIX;
            if (row.kind == ui::ControlKind::SlotLabel) {
                // Without SS_NOTIFY a static control lets the mouse through to the window behind
                // it, so it would report no clicks and a tooltip on it would not show.
                style |= SS_NOTIFY;
            }
            if (row.rect.width == 0) {
                // As wide as the caption in its font.
                const HDC dc = ::GetDC(window_);
                // A DC from GetDC starts with the system font, so the label's own has to be
                // selected before measuring.
                const HGDIOBJ old = ::SelectObject(dc, font);
                SIZE size{};
                ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()),
                                        &size);
                ::SelectObject(dc, old);
                ::ReleaseDC(window_, dc);
                // The static control draws the text from its left edge; a pixel or two more
                // keeps the last letter's overhang.
                rect.right = rect.left + size.cx + Scaled(2);
            }
            break;
        case ui::ControlKind::FormationGrid:
        case ui::ControlKind::PreviewGrid: {
            // The grid gets its id and its rectangle already scaled. The return below skips the
            // list set-up and the fixed items, which are for system controls.
            const HWND grid = makeGrid(row, id, rect);
            ::SendMessageW(grid, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            return grid;
        }
    }
    // For a child window the menu parameter carries the control's id, which comes back in
    // WM_COMMAND and from IdOf.
    const HWND control = ::CreateWindowExW(
        exStyle, className, caption.c_str(), style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        InstanceOf(window_), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Only the list box has its row height set here: a drop-down list has already asked for its
    // heights through WM_MEASUREITEM while it was being made.
    if (row.kind == ui::ControlKind::DropDownList) {
        ::SendMessageW(control, CB_SETMINVISIBLE, ui::kListVisibleRows, 0);
        COMBOBOXINFO combo{};
        // GetComboBoxInfo fails unless the size is filled in first.
        combo.cbSize = sizeof combo;
        if (::GetComboBoxInfo(control, &combo) && combo.hwndList != nullptr) {
            itemsWindows_.emplace(control, combo.hwndList);
        }
    } else if (row.kind == ui::ControlKind::ListBox) {
        ::SendMessageW(control, LB_SETITEMHEIGHT, 0, Scaled(ui::kListRowHeight));
    }
    // Lists whose items are not fixed stay empty here. The fixed ones need no names, so an empty
    // NameLists is enough to get their texts.
    if (ui::IsFixed(row.items)) {
        const UINT add = row.kind == ui::ControlKind::ListBox ? LB_ADDSTRING : CB_ADDSTRING;
        for (const std::string& item : ui::ItemTexts(row.items, NameLists{})) {
            ::SendMessageW(control, add, 0, reinterpret_cast<LPARAM>(SystemText(item).c_str()));
        }
    }
    return control;
}

void Controls::AddTooltip(HWND control, const std::string& text) {
    std::wstring wide = SystemText(text);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes uId a window handle, so the tool is the whole control. TTF_SUBCLASS lets
    // the tooltip watch the control's mouse messages itself, so the message loop relays none.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = wide.data();
    ::SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Controls::AddAskedTooltip(HWND control) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    // Instead of a text this makes the tooltip send TTN_GETDISPINFOW to tool.hwnd, where
    // EditorWindow::HandleMessage passes it to the squad editor.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Controls::UpdateTooltip() {
    ::SendMessageW(tooltips_, TTM_UPDATE, 0, 0);
}

void Controls::RemoveTooltip(HWND control) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tooltip finds a tool by hwnd and uId together, so both must be the values AddTooltip
    // gave.
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    ::SendMessageW(tooltips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// CreateFontW puts a substitute in place of a face the system lacks and reports no failure, so
// ChooseFont asks here first.
bool Controls::HasFace(const std::wstring& face) const {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // At most 31 characters are copied into the zeroed array of 32, which leaves the terminating
    // null in place.
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const HDC dc = ::GetDC(window_);
    ::EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM result) -> int {
            *reinterpret_cast<bool*>(result) = true;
            // Zero ends the enumeration, as one match is enough. With no match the callback does
            // not run and found stays false.
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(window_, dc);
    return found;
}

bool Controls::DrawsAll(HFONT font, const std::wstring& text) const {
    if (text.empty()) {
        return true;
    }
    const HDC dc = ::GetDC(window_);
    const HGDIOBJ old = ::SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    const DWORD done = ::GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()),
                                          glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(dc, old);
    ::ReleaseDC(window_, dc);
    // A font that cannot be asked counts as lacking the text, and ChooseFont goes on to the next
    // face.
    if (done == GDI_ERROR) {
        return false;
    }
    for (const WORD glyph : glyphs) {
        // GGI_MARK_NONEXISTING_GLYPHS gives this index to a character the font has no glyph for.
        if (glyph == 0xFFFF) {
            return false;
        }
    }
    return true;
}

HFONT Controls::Font(const ui::Font& font, const std::wstring& text) {
    // Chosen once for each font and text: looking for faces walks the system's fonts.
    std::wstring key = std::to_wstring(font.pixelSize) + (font.bold ? L"b/" : L"/") + text;
    for (const std::string_view family : font.families) {
        key += L"/" + SystemText(std::string(family));
    }
    // A bold 14-pixel font of the family Arial with no text has the key "14b//Arial". A new key
    // starts as null, which stands for not chosen yet.
    HFONT& chosen = chosen_[key];
    if (chosen == nullptr) {
        chosen = ChooseFont(font, text);
    }
    return chosen;
}

HFONT Controls::ChooseFont(const ui::Font& font, const std::wstring& text) {
    const ui::Font& window = ui::Window().font;
    // An empty family stands for the window's face.
    std::vector<std::wstring> faces;
    // The faces are tried in the order of the table. An empty family is replaced where it stands
    // by the window's families, whose own empty entries are skipped because they would refer back
    // to themselves.
    for (const std::string_view family : font.families) {
        if (!family.empty()) {
            faces.push_back(SystemText(std::string(family)));
            continue;
        }
        for (const std::string_view windowFamily : window.families) {
            if (!windowFamily.empty()) {
                faces.push_back(SystemText(std::string(windowFamily)));
            }
        }
    }
    // The arrow faces come last and only for a text that must be drawn, so ordinary captions do
    // not end up in a symbol face.
    if (!text.empty()) {
        faces.insert(faces.end(), std::begin(kArrowFaces), std::end(kArrowFaces));
    }
    const int size = font.pixelSize > 0 ? font.pixelSize : window.pixelSize;
    for (const std::wstring& face : faces) {
        if (face.empty() || !HasFace(face)) {
            continue;
        }
        // Fonts are shared by what they are made of, as in "Arial/14b", so different fonts of the
        // table that lead to the same face use one handle.
        const std::wstring key = face + L"/" + std::to_wstring(size) + (font.bold ? L"b" : L"");
        HFONT& made = fonts_[key];
        if (made == nullptr) {
            // A negative height asks for the height of the characters rather than of the line
            // cell. Size 12 at 120 DPI becomes -15.
            made = ::CreateFontW(-Scaled(size), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                                 FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
        }
        // A font passed over for a missing glyph stays in fonts_, where another text may still use
        // it and the destructor deletes it.
        if (DrawsAll(made, text)) {
            return made;
        }
    }
    // The stock font belongs to the system and is kept out of fonts_, so the destructor does not
    // delete it.
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

HWND Controls::ItemsWindow(HWND control) const {
    const auto found = itemsWindows_.find(control);
    return found != itemsWindows_.end() ? found->second : control;
}

void Controls::KeepItemsWindow(HWND list) {
    COMBOBOXINFO combo{};
    combo.cbSize = sizeof combo;
    if (::GetComboBoxInfo(list, &combo) && combo.hwndList != nullptr) {
        // Assigned, not emplaced: entries are not removed when a list is destroyed, and a new list
        // may be given the same handle with another items window.
        itemsWindows_[list] = combo.hwndList;
    }
}

void Controls::ShowChoice(HWND list, const ui::ShownChoice& choice) {
    const std::wstring placeholder = SystemText(choice.placeholder);
    std::wstring& shown = placeholders_[list];
    // Compared before the new text is stored, and stored before the selection changes, because
    // DrawListItem reads placeholders_ when the list repaints.
    const bool changed = shown != placeholder;
    shown = placeholder;
    // CB_SETCURSEL sends no CBN_SELCHANGE, so showing a choice is not taken for one of the user's.
    // If the list has no selection before and after, only the placeholder may differ; the system
    // sees no change then, and the list is told to repaint below.
    if (static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0)) != choice.item) {
        ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(choice.item), 0);
    } else if (changed) {
        ::InvalidateRect(list, nullptr, TRUE);
    }
}

std::wstring Controls::ShownText(HWND list) const {
    const auto item = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (item >= 0) {
        return ListItemText(ItemsWindow(list), static_cast<UINT>(item));
    }
    const auto found = placeholders_.find(list);
    return found != placeholders_.end() ? found->second : std::wstring();
}

// The system gives the selection field the unsigned item number -1; EditorWindow casts it to int,
// so it arrives here as negative.
int Controls::ListItemHeight(int item) const {
    // The selection field a little taller than the open list's rows, as the system's own.
    return Scaled(item < 0 ? ui::kListRowHeight + 1 : ui::kListRowHeight);
}

void Controls::DrawListItem(const DRAWITEMSTRUCT& item) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    ::FillRect(item.hDC, &item.rcItem,
               ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    std::wstring text;
    COLORREF colour = ::GetSysColor(disabled   ? COLOR_GRAYTEXT
                                    : selected ? COLOR_HIGHLIGHTTEXT
                                               : COLOR_WINDOWTEXT);
    // The selection field is drawn with this number when nothing is selected. hwndItem is the
    // drop-down list itself, the handle ShowChoice files the placeholder under.
    if (item.itemID == static_cast<UINT>(-1)) {
        const auto found = placeholders_.find(item.hwndItem);
        if (found != placeholders_.end()) {
            text = found->second;
        }
        // The placeholder is grey to set it apart from a real item, except on the highlight, where
        // it takes the highlight's text colour.
        colour = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT);
    } else {
        text = ListItemText(ItemsWindow(item.hwndItem), item.itemID);
    }
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, colour);
    // Only this copy is moved in, so the focus rectangle below still spans the whole item.
    RECT area = item.rcItem;
    area.left += Scaled(2);
    ::DrawTextW(
        item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | DT_END_ELLIPSIS);
    // ODS_NOFOCUSRECT is set while the system hides its keyboard cues, and no focus rectangle may
    // be drawn then.
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        ::DrawFocusRect(item.hDC, &item.rcItem);
    }
}

void DrawArrowButton(const DRAWITEMSTRUCT& item) {
    RECT area = item.rcItem;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    ::DrawFrameControl(item.hDC, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    // One character more than the caption, for the null that GetWindowTextW writes but leaves out
    // of its count.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(item.hwndItem)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(item.hwndItem, text.data(), static_cast<int>(text.size()))));
    std::erase(text, L'\t');
    // The font CreateControl set with WM_SETFONT, whose face was tested for this caption. The DC
    // is the system's, so its former font goes back in after drawing.
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    const HGDIOBJ old = ::SelectObject(item.hDC, font);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    // A pushed button's caption moves one pixel right and down; the focus rectangle is taken from
    // area and stays where it is.
    RECT textArea = area;
    if (pushed) {
        ::OffsetRect(&textArea, 1, 1);
    }
    ::DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &textArea,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(item.hDC, old);
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0) {
        ::InflateRect(&area, -3, -3);
        ::DrawFocusRect(item.hDC, &area);
    }
}

}  // namespace corvane
