// The Find box on Windows (findpanel.h).

#include "findpanel.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <string_view>

#include "errorbox.h"
#include "systemtext.h"
#include "ui/findbox.h"
#include "ui/layout.h"
#include "ui/texts.h"

namespace corvane {
namespace {

// The box's layout in pixels at 96 DPI: a caption column, then the two lists; the matches
// below their caption, as many rows as the window's lists show.
constexpr int kMargin = 8;
constexpr int kCaptionWidth = 64;
// Works out to 80, so the lists end at 300 and the client area is 308 wide. These are 96 DPI
// figures: MakeControl and Make scale them, so a scaled value must not be put here.
constexpr int kListLeft = kMargin + kCaptionWidth + 8;
constexpr int kListWidth = 220;
constexpr int kRowStep = 30;
// Works out to 86: two rows of 30 under the margin, then 18 for the matches' caption, which Make
// places at 68 to 84.
constexpr int kMatchesTop = kMargin + 2 * kRowStep + 18;
constexpr int kMatchRows = 14;
constexpr int kClientWidth = kListLeft + kListWidth + kMargin;
constexpr int kGap = 8;  // between the window and the box

constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kBoxExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// The selection is asked of the list, but the text is read from items: for a drop-down that is the
// separate window holding its rows, for a plain list box the list itself. Empty when nothing is
// selected.
std::wstring SelectedText(HWND list, ListKind kind, HWND items) {
    const int selected = ListSelection(list, kind);
    return selected >= 0 ? ListItemText(items, static_cast<UINT>(selected)) : std::wstring();
}

// Replaces all rows with drawing off, so the list repaints once at the end instead of per row. The
// reset also drops the selection, so Show calls Select after each fill.
void Fill(HWND list, ListKind kind, const std::vector<std::string>& items) {
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, kind == ListKind::Box ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
    const UINT add = kind == ListKind::Box ? LB_ADDSTRING : CB_ADDSTRING;
    for (const std::string& item : items) {
        ::SendMessageW(list, add, 0, reinterpret_cast<LPARAM>(SystemText(item).c_str()));
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

// An item of -1 clears the selection. A list already on the item is left alone, so showing an
// unchanged session does not scroll or redraw it.
void Select(HWND list, ListKind kind, int item) {
    if (ListSelection(list, kind) != item) {
        ::SendMessageW(list, kind == ListKind::Box ? LB_SETCURSEL : CB_SETCURSEL,
                       static_cast<WPARAM>(item), 0);
    }
}

}  // namespace

// Keeps references only, so the four objects must outlive the panel; the box itself is made by
// Make when it is first opened.
FindPanel::FindPanel(HWND window, Controls& controls, ControlProcedures& procedures,
                     TypedListSearch& typedSearch, ui::Presenter& presenter)
    : window_(window),
      controls_(controls),
      procedures_(procedures),
      typedSearch_(typedSearch),
      presenter_(presenter) {}

// The box is owned by the window and is destroyed with it; WM_NCDESTROY has then cleared box_ and
// nothing is left to do here.
FindPanel::~FindPanel() {
    if (box_ != nullptr) {
        ::DestroyWindow(box_);
    }
}

void FindPanel::Open() {
    if (Make()) {
        Raise(fieldList_);
    }
}

// The presenter gets the slot before Raise, whose Show then fills the box from the new query. The
// keyboard goes to the matches, as field and value are already chosen.
void FindPanel::OpenOnSlotSquad(int slot) {
    if (Make()) {
        presenter_.OnFindSlotSquad(slot);
        Raise(matchList_);
    }
}

// Messages for other windows are refused, so the caller can go on with them. The dialog navigation
// is also what turns Escape into the IDCANCEL command that closes the box.
bool FindPanel::TakeNavigation(MSG& message) {
    if (box_ == nullptr || (message.hwnd != box_ && !::IsChild(box_, message.hwnd))) {
        return false;
    }
    return ::IsDialogMessageW(box_, &message) != FALSE;
}

// Needs a box, so callers run Make first. The focus is noted only when it lies in the window:
// raising the box again while the keyboard is in it keeps the earlier control for Close to return
// to.
void FindPanel::Raise(HWND focus) {
    const HWND windowFocus = ::GetFocus();
    if (windowFocus != nullptr && ::IsChild(window_, windowFocus)) {
        windowFocus_ = windowFocus;
    }
    if (!placed_) {
        Place();
    }
    ::ShowWindow(box_, SW_SHOW);
    // Has to follow ShowWindow, since Show does nothing while the box is hidden.
    Show();
    ::SetForegroundWindow(box_);
    ::SetFocus(focus);
}

// Closed, the box gives the keyboard back to the window, to the control that had it, with
// or without a window manager to do it.
void FindPanel::Close() {
    ::SetForegroundWindow(window_);
    ::SetActiveWindow(window_);
    ::SetFocus(windowFocus_ != nullptr && ::IsWindow(windowFocus_) ? windowFocus_ : window_);
    ::ShowWindow(box_, SW_HIDE);
}

// The box first stands beside the window, on its right where the work area has room, else
// on its left, so that it hides none of the fields it searches; where neither side has
// room, over the window's right edge. Moved by the user, it stays where it was put.
void FindPanel::Place() {
    placed_ = true;
    RECT frame;
    RECT box;
    ::GetWindowRect(window_, &frame);
    ::GetWindowRect(box_, &box);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    const int gap = controls_.Scaled(kGap);
    int left = frame.right + gap;
    // With a work area of 0 to 1920, a box 320 wide and a gap of 8, a window ending at 1500 puts
    // the box at 1508. One from 700 to 1700 has no room on its right (2028), so the box goes to
    // 372; one from 200 to 1700 has none on either side, so it goes to 1600.
    if (left + width > area.right) {
        left = frame.left - gap - width >= area.left ? frame.left - gap - width
                                                     : std::max(area.left, area.right - width);
    }
    // Level with the window's top, moved up as far as needed to fit: in a work area of 0 to 1040,
    // a box 500 high beside a window at 700 stands at 540. The inner max keeps the upper bound
    // from falling below the lower, which std::clamp requires; a box taller than the area starts
    // at its top.
    const int top =
        std::clamp(static_cast<int>(frame.top), static_cast<int>(area.top),
                   std::max(static_cast<int>(area.top), static_cast<int>(area.bottom) - height));
    ::SetWindowPos(box_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND FindPanel::MakeControl(const wchar_t* className, DWORD style, const std::string& text, int id,
                            const RECT& rect) {
    // Style bits mean different things per class: CBS_DROPDOWNLIST contains the bit of LBS_NOTIFY,
    // so the class name is compared too, or the drop-downs would get the sunken edge as well.
    const HWND control = ::CreateWindowExW(
        (style & LBS_NOTIFY) != 0 && std::wstring_view(className) == WC_LISTBOXW ? WS_EX_CLIENTEDGE
                                                                                 : 0,
        className, SystemText(text).c_str(), WS_CHILD | WS_VISIBLE | style,
        controls_.Scaled(rect.left), controls_.Scaled(rect.top),
        controls_.Scaled(rect.right - rect.left), controls_.Scaled(rect.bottom - rect.top), box_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(controls_.WindowFont()), FALSE);
    return control;
}

// The box and its controls, in the tab order: each caption right before the list it names.
bool FindPanel::Make() {
    // Closing only hides the box, so later openings find it here with its place and contents.
    if (box_ != nullptr) {
        return true;
    }
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW boxClass{};
    boxClass.cbSize = sizeof boxClass;
    boxClass.lpfnWndProc = Procedure;
    boxClass.hInstance = instance;
    boxClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    boxClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    boxClass.lpszClassName = kFindBoxClass;
    ::RegisterClassExW(&boxClass);  // fails only as already registered
    const int rowHeight = ui::kListRowHeight;
    const int matchesHeight = rowHeight * kMatchRows + 4;
    // Grown from the client area to the whole frame, which makes left and top negative; hence the
    // size below is taken as differences.
    RECT frame{0, 0, controls_.Scaled(kClientWidth),
               controls_.Scaled(kMatchesTop + matchesHeight + kMargin)};
    ::AdjustWindowRectEx(&frame, kBoxStyle, FALSE, kBoxExStyle);
    // The last argument hands this to Procedure, which sets box_ during WM_NCCREATE, before this
    // call returns, because messages sent during creation already use it.
    box_ = ::CreateWindowExW(kBoxExStyle, kFindBoxClass, SystemText(ui::kFindBoxTitle).c_str(),
                             kBoxStyle, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                             frame.bottom - frame.top, window_, nullptr, instance, this);
    if (box_ == nullptr) {
        return false;
    }
    // A drop-down's height at creation includes its opened list: the closed field, the visible
    // rows and 2 for the border.
    const int dropHeight = ui::kListHeight + rowHeight * ui::kListVisibleRows + 2;
    const auto listRect = [](int top, int height) {
        return RECT{kListLeft, top, kListLeft + kListWidth, top + height};
    };
    const auto captionRect = [](int top) {
        return RECT{kMargin, top + 3, kMargin + kCaptionWidth, top + 3 + 16};
    };
    constexpr DWORD kDropDown = CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;
    MakeControl(WC_STATICW, SS_LEFT, ui::kFindFieldCaption, -1, captionRect(kMargin));
    fieldList_ =
        MakeControl(WC_COMBOBOXW, kDropDown, {}, kFindFieldId, listRect(kMargin, dropHeight));
    MakeControl(WC_STATICW, SS_LEFT, ui::kFindValueCaption, -1, captionRect(kMargin + kRowStep));
    valueList_ = MakeControl(WC_COMBOBOXW, kDropDown, {}, kFindValueId,
                             listRect(kMargin + kRowStep, dropHeight));
    MakeControl(WC_STATICW, SS_LEFT, ui::kFindMatchesCaption, -1,
                RECT{kMargin, kMatchesTop - 18, kClientWidth - kMargin, kMatchesTop - 2});
    matchList_ = MakeControl(
        WC_LISTBOXW, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, {},
        kFindMatchesId,
        RECT{kMargin, kMatchesTop, kClientWidth - kMargin, kMatchesTop + matchesHeight});
    ::SendMessageW(matchList_, LB_SETITEMHEIGHT, 0, controls_.Scaled(rowHeight));
    for (const HWND list : {fieldList_, valueList_}) {
        ::SendMessageW(list, CB_SETMINVISIBLE, ui::kListVisibleRows, 0);
        controls_.KeepItemsWindow(list);
    }
    // Filled once, as the fields do not depend on the session. A row's index is the field number
    // that Show selects and HandleMessage passes on.
    std::vector<std::string> fields;
    for (const ui::FindField& field : ui::FindFields()) {
        fields.push_back(field.caption);
    }
    Fill(fieldList_, ListKind::DropDown, fields);
    typedSearch_.Add(valueList_, ListKind::DropDown, [this](int item, bool) {
        if (!showing_) {
            presenter_.OnFindValueChosen(item);
        }
    });
    // The text functions given here read the selection when called, so they need no update when
    // Show changes a list.
    procedures_.ServeNamed(fieldList_, ui::kFindFieldCaption, ROLE_SYSTEM_COMBOBOX, [this] {
        return SelectedText(fieldList_, ListKind::DropDown, controls_.ItemsWindow(fieldList_));
    });
    procedures_.ServeNamed(valueList_, ui::kFindValueCaption, ROLE_SYSTEM_COMBOBOX, [this] {
        return SelectedText(valueList_, ListKind::DropDown, controls_.ItemsWindow(valueList_));
    });
    procedures_.ServeNamed(matchList_, ui::kFindMatchesCaption, ROLE_SYSTEM_LIST,
                           [this] { return SelectedText(matchList_, ListKind::Box, matchList_); });
    return true;
}

void FindPanel::Show() {
    if (box_ == nullptr || !::IsWindowVisible(box_)) {
        return;  // closed: shown again when it opens
    }
    // While set, HandleMessage and the typed search's callback pass nothing to the presenter, so
    // showing its query cannot come back as a new choice.
    showing_ = true;
    const EditingSession& session = presenter_.Session();
    const ui::FindQuery& query = presenter_.Find();
    Select(fieldList_, ListKind::DropDown, query.field);
    // The values depend on the field, and refilling them loses the selection, so the value is
    // selected after this.
    ShowValues(query.field);
    Select(valueList_, ListKind::DropDown, query.value);
    std::vector<int> matches = ui::FindMatches(session, query);
    std::vector<std::string> rows;
    rows.reserve(matches.size());
    for (const int scenario : matches) {
        rows.push_back(ui::FindMatchText(session, scenario));
    }
    // Both are compared: a scenario's text can change while the matches stay the same, and
    // different scenarios can read alike. Unchanged rows are not refilled, which keeps the user's
    // scroll position.
    if (matches != matches_ || rows != rows_) {
        Fill(matchList_, ListKind::Box, rows);
        matches_ = std::move(matches);
        rows_ = std::move(rows);
    }
    // Marks the session's current scenario among the matches: with matches 3, 7 and 12 and
    // scenario 7 current, row 1 is selected; with scenario 5, none is.
    const auto shown = std::find(matches_.begin(), matches_.end(), session.ScenarioIndex());
    Select(matchList_, ListKind::Box,
           shown == matches_.end() ? -1 : static_cast<int>(shown - matches_.begin()));
    showing_ = false;
}

// The value list holds the items of the field's own list in the window.
void FindPanel::ShowValues(int field) {
    std::vector<std::string> items = ui::FindValueItems(presenter_.Session(), field);
    if (items != valueItems_) {
        Fill(valueList_, ListKind::DropDown, items);
        valueItems_ = std::move(items);
    }
}

LRESULT CALLBACK FindPanel::Procedure(HWND box, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<FindPanel*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->box_ = box;
        ::SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Null for messages that arrive before WM_NCCREATE has stored the panel; those get the default
    // handling.
    auto* self = reinterpret_cast<FindPanel*>(::GetWindowLongPtrW(box, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(box, message, w, l);
    }
    LRESULT result = 0;
    // An exception must not pass through the system's code that called this procedure, so it ends
    // here in an error box and the message returns 0.
    if (!RunGuarded(box, [&] { result = self->HandleMessage(message, w, l); })) {
        return 0;
    }
    return result;
}

LRESULT FindPanel::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(w);
            const int code = HIWORD(w);
            if (id == IDCANCEL) {  // Escape, from the dialog navigation
                Close();
            } else if (showing_) {
                break;  // the box showing the presenter's Find
            } else if (id == kFindFieldId && IsDropDownChoice(fieldList_, code)) {
                const int field = ListSelection(fieldList_, ListKind::DropDown);
                // Picking the field already in use is no change, so the presenter is not told.
                if (field >= 0 && field != presenter_.Find().field) {
                    presenter_.OnFindFieldChosen(field);
                }
            } else if (id == kFindValueId && IsDropDownChoice(valueList_, code)) {
                presenter_.OnFindValueChosen(ListSelection(valueList_, ListKind::DropDown));
            } else if (id == kFindMatchesId && code == LBN_SELCHANGE) {
                // Rows stand in the order of matches_, which Show replaces together with them, so
                // the row number leads to the scenario's index.
                const int row = ListSelection(matchList_, ListKind::Box);
                if (row >= 0 && row < static_cast<int>(matches_.size())) {
                    presenter_.OnFindMatchChosen(matches_[static_cast<std::size_t>(row)]);
                }
            }
            return 0;
        }
        // Hides the box where the default handling would destroy it.
        case WM_CLOSE:
            Close();
            return 0;
        // The last message of the box. Clearing box_ keeps the destructor and TakeNavigation off a
        // dead handle; the copy is kept because the default handling still needs it.
        case WM_NCDESTROY: {
            const HWND box = box_;
            box_ = nullptr;
            return ::DefWindowProcW(box, message, w, l);
        }
        default:
            break;
    }
    return ::DefWindowProcW(box_, message, w, l);
}

}  // namespace corvane
