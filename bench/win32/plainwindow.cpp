// The floor of the Windows window's first frame with its controls: the editor's window
// written the plain way with the system's controls, built and linked as Corvane.exe is and
// loading the same common controls by its manifest. The same controls at the same places,
// in the same fonts and with the same tooltips, made from the layout table; the lists
// filled with the same items (the name lists read from FOLDER), each with its redraw off
// while it is filled, and their first items shown. Drop-down lists are the system's own
// (not drawn by the window), the arrows are plain push buttons and both grids are one
// small painted class; nothing answers input beyond what the controls do themselves.
//
//   plainwindow FOLDER

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <map>
#include <string>

#include "data/datalocation.h"
#include "data/namelist.h"
#include "ui/layout.h"
#include "ui/listitems.h"

namespace {

using corvane::ui::ControlKind;

constexpr wchar_t kWindowClass[] = L"PlainWindow";
constexpr wchar_t kGridClass[] = L"PlainGrid";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Control ids count up from here in table order, so the first control gets 1000 and the second
// 1001. That keeps them clear of IDOK (1) and IDCANCEL (2), which the dialog keyboard handling
// uses.
constexpr int kFirstId = 1000;

// Converts in two passes: the first call has no buffer and only returns the length needed. The
// byte count is passed explicitly, so no terminator is counted, and an empty text gives an empty
// string.
std::wstring Wide(const std::string& text) {
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          size);
    return wide;
}

std::string Utf8(const wchar_t* text) {
    // Length -1 means the text ends at its terminator, which is then counted in the result: "ab"
    // gives 3, so the string is made 2 long. A failed conversion returns 0 and yields an empty
    // string.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// A grid of cells with lines between them, painted by the window: 5 x 5 for the formation,
// 16 x 18 for the preview (the kind kept in the grid's user data).
LRESULT CALLBACK GridProcedure(HWND grid, UINT message, WPARAM w, LPARAM l) {
    if (message != WM_PAINT) {
        return ::DefWindowProcW(grid, message, w, l);
    }
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region. Without it WM_PAINT would keep coming and the
    // thread would never become idle, which is what firstframe waits for.
    const HDC dc = ::BeginPaint(grid, &paint);
    RECT client;
    ::GetClientRect(grid, &client);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // Any user data other than PreviewGrid, including the initial 0 if that is another kind, is
    // drawn as the 5 x 5 grid.
    const bool isPreview =
        ::GetWindowLongPtrW(grid, GWLP_USERDATA) == static_cast<LONG_PTR>(ControlKind::PreviewGrid);
    const int columns = isPreview ? 16 : 5;
    const int rows = isPreview ? 18 : 5;
    // The loop includes the end value because n columns need n + 1 lines. Scaling over right - 1
    // keeps the last line inside the client area: with a width of 81 and 5 columns the lines fall
    // at 0, 16, 32, 48, 64 and 80.
    for (int column = 0; column <= columns; ++column) {
        const int x = ::MulDiv(client.right - 1, column, columns);
        ::MoveToEx(dc, x, 0, nullptr);
        ::LineTo(dc, x, client.bottom);
    }
    for (int row = 0; row <= rows; ++row) {
        const int y = ::MulDiv(client.bottom - 1, row, rows);
        ::MoveToEx(dc, 0, y, nullptr);
        ::LineTo(dc, client.right, y);
    }
    ::EndPaint(grid, &paint);
    return 0;
}

// Closing the window reaches DefWindowProcW, which destroys it; the WM_DESTROY that follows posts
// the quit message that ends the loop in wWinMain.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, w, l);
}

// Builds the main window and its controls from the layout table. Create must run first and once,
// since the private helpers use window_ and tooltips_ as parent, measuring surface and message
// target.
class PlainWindow {
public:
    explicit PlainWindow(HINSTANCE instance) : instance_(instance) {}

    HWND Create(const corvane::NameLists& names) {
        const corvane::ui::WindowLayout& layout = corvane::ui::Window();
        // The rectangle starts as the client area and grows to the outer frame, so left and top
        // become negative. With 3-pixel side borders, a client width of 741 becomes -3 to 744, and
        // the width to pass is 747.
        RECT frame{0, 0, layout.clientWidth, layout.clientHeight};
        ::AdjustWindowRectEx(&frame, kWindowStyle, FALSE, WS_EX_CONTROLPARENT);
        // The style has no WS_VISIBLE, so the window stays hidden while its controls are made and
        // filled.
        window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, Wide(layout.title).c_str(),
                                    kWindowStyle, layout.left, layout.top, frame.right - frame.left,
                                    frame.bottom - frame.top, nullptr, nullptr, instance_, nullptr);
        // Owned by window_, so it is destroyed along with it. TTS_ALWAYSTIP shows tips even while
        // the window is inactive, and TTS_NOPREFIX keeps ampersands in the text.
        tooltips_ =
            ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
        int id = kFirstId;
        for (const corvane::ui::Control& row : corvane::ui::Controls()) {
            const HWND control = CreateControl(row, id++);
            if (!row.tooltip.empty()) {
                AddTooltip(control, row.tooltip);
            }
            if (row.items != corvane::ui::ItemSource::None) {
                Fill(control, row, names);
            }
        }
        return window_;
    }

private:
    // Returns one shared font for each family, size and weight. An empty first family or a size of
    // 0 or less falls back to the window's own font; families after the first are not consulted.
    HFONT FontOf(const corvane::ui::Font& font) {
        const std::string family = font.families[0].empty()
                                       ? std::string(corvane::ui::Window().font.families[0])
                                       : std::string(font.families[0]);
        const int size = font.pixelSize > 0 ? font.pixelSize : corvane::ui::Window().font.pixelSize;
        const std::wstring key =
            Wide(family) + L'/' + std::to_wstring(size) + (font.bold ? L"b" : L"");
        // The lookup inserts a null handle for a new key, such as "Arial/12b", and the reference
        // lets the new font be stored straight into that slot.
        auto& made = fonts_[key];
        if (made == nullptr) {
            // A negative height asks for the character height rather than the cell height, which
            // also includes internal leading.
            made = ::CreateFontW(-size, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                 FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH, Wide(family).c_str());
        }
        return made;
    }

    HWND CreateControl(const corvane::ui::Control& row, int id) {
        const wchar_t* className = WC_STATICW;
        // Only the sign of tab matters here: a negative value leaves the control out of Tab
        // navigation.
        DWORD style = WS_CHILD | WS_VISIBLE | (row.tab >= 0 ? WS_TABSTOP : 0);
        DWORD exStyle = 0;
        int width = row.rect.width;
        int height = row.rect.height;
        const HFONT font = FontOf(row.font);
        const std::wstring caption = Wide(row.caption);
        switch (row.kind) {
            case ControlKind::DropDownList:
                className = WC_COMBOBOXW;
                style |= CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL;
                // The height given to a combo box covers its open list as well as the closed box,
                // so the table's height is replaced. A box of 20 with 10 rows of 13 would give 20
                // + 130 + 2 = 152.
                height = corvane::ui::kListHeight +
                         corvane::ui::kListRowHeight * corvane::ui::kListVisibleRows + 2;
                break;
            case ControlKind::ListBox:
                className = WC_LISTBOXW;
                // Without LBS_NOINTEGRALHEIGHT the list box would shrink to a whole number of rows
                // and no longer match the layout's height.
                style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
                exStyle |= WS_EX_CLIENTEDGE;
                break;
            case ControlKind::CheckBox:
                className = WC_BUTTONW;
                style |= BS_AUTOCHECKBOX;
                break;
            case ControlKind::PushButton:
            case ControlKind::ArrowButton:
                className = WC_BUTTONW;
                style |= BS_PUSHBUTTON;
                break;
            case ControlKind::Label:
            case ControlKind::SlotLabel:
            case ControlKind::AxisLabel:
                style |= SS_LEFT | SS_NOPREFIX;
                // A width of 0 in the table means the label fits its text. The text is measured in
                // the label's own font, plus 2 pixels: a caption 28 wide gives 30.
                if (width == 0) {
                    const HDC dc = ::GetDC(window_);
                    const HGDIOBJ old = ::SelectObject(dc, font);
                    SIZE size{};
                    ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()),
                                            &size);
                    ::SelectObject(dc, old);
                    ::ReleaseDC(window_, dc);
                    width = size.cx + 2;
                }
                break;
            case ControlKind::FormationGrid:
            case ControlKind::PreviewGrid:
                className = kGridClass;
                break;
        }
        const HWND control = ::CreateWindowExW(
            exStyle, className, caption.c_str(), style, row.rect.left, row.rect.top, width, height,
            window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Comparing pointers is enough, because className was assigned from this same array. The
        // kind is stored before the first paint, as the parent is still hidden.
        if (className == kGridClass) {
            ::SetWindowLongPtrW(control, GWLP_USERDATA, static_cast<LONG_PTR>(row.kind));
        }
        return control;
    }

    void AddTooltip(HWND control, const std::string& text) {
        std::wstring wide = Wide(text);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // TTF_IDISHWND makes uId a window handle instead of a number. TTF_SUBCLASS lets the
        // tooltip watch the control's mouse messages itself, so the message loop need not relay
        // them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = wide.data();
        ::SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }

    // The items added one by one, the list's redraw off meanwhile; the first one shown.
    static void Fill(HWND list, const corvane::ui::Control& row, const corvane::NameLists& names) {
        // List boxes and combo boxes use different messages for the same steps, so each send below
        // picks by this flag.
        const bool isListBox = row.kind == ControlKind::ListBox;
        ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        const int count = corvane::ui::ItemCount(row.items, names);
        for (int k = 0; k < count; ++k) {
            const std::wstring item = Wide(corvane::ui::ItemText(row.items, names, k));
            ::SendMessageW(list, isListBox ? LB_ADDSTRING : CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(item.c_str()));
        }
        ::SendMessageW(list, isListBox ? LB_SETCURSEL : CB_SETCURSEL, 0, 0);
        ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
    }

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HWND tooltips_ = nullptr;
    std::map<std::wstring, HFONT> fonts_;
};

// Both classes must be registered before PlainWindow::Create, which makes windows of each.
void RegisterClasses(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassExW(&windowClass);
    windowClass.lpfnWndProc = GridProcedure;
    // No background brush: GridProcedure fills its whole client area itself, so erasing first
    // would only paint it twice. Instance and cursor carry over from the first class.
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = kGridClass;
    ::RegisterClassExW(&windowClass);
}

}  // namespace

// Names are loaded before any window exists because Create fills the lists as it goes; the window
// is shown only afterwards, so its first paint has every control and item in place.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    int count = 0;
    // The full command line is split, so entry 0 is the program and FOLDER is entry 1. Without a
    // folder the name lists keep their default state.
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    corvane::NameLists names;
    if (arguments != nullptr && count > 1) {
        // Lists that cannot be read stay empty: the window shows what it has.
        corvane::LoadNameLists(corvane::DataLocation::Of(Utf8(arguments[1])), names,
                               corvane::SystemFileIo(), corvane::OpenMode::ReadOnly,
                               [](const corvane::IoError&) {});
    }
    ::LocalFree(arguments);
    // ICC_BAR_CLASSES includes the tooltip class, which must be registered before Create makes the
    // tooltip window.
    INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&common);
    RegisterClasses(instance);
    PlainWindow plain(instance);
    const HWND window = plain.Create(names);
    ::ShowWindow(window, show);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab, arrow keys and the like between the controls. A message it has processed
        // must not be translated or dispatched again.
        if (!::IsDialogMessageW(window, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return 0;
}
