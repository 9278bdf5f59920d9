// winprobe: what the window tests under Wine ask of a running Corvane.exe, read through
// Win32 as another program on the desktop (a screen reader, a test tool) reads it. One
// command a line on standard input, one answer a line (JSON) on standard output:
//
//   window CLASS MS       waits up to MS for a visible top-level window of CLASS; its title,
//                         styles, client rectangle on the screen, and for every child
//                         control in z-order: id, class, rectangle in the client area,
//                         text, visibility, check state, the selected item and item count
//                         of a list (and a list box's first row shown), and its name,
//                         value, role and description as oleacc gives them
//   box MS                waits up to MS for a dialog box (class #32770) shown by the
//                         program: its caption, text and buttons
//   press ID MS           presses the button ID of the dialog box, waits up to MS for it to go
//   folder MS PATH        waits up to MS for a dialog box with an edit box (the folder
//                         dialog), types PATH into it as the user would, presses OK, and waits
//                         up to MS for the box to go
//   hold PATH             opens PATH for reading and writing without sharing, until release
//   release               closes it
//   readonly PATH 0|1     clears or gives PATH the read-only attribute
//   close CLASS           asks the top-level window of CLASS to close (as its close box does)
//   gone CLASS MS         waits up to MS until no window of CLASS is left
//   pixel X Y             the colour of the screen at X, Y: [red, green, blue]
//   pixels X Y W H        what the screen shows in that rectangle, as one hexadecimal
//                         digest of its pixels: equal pictures give equal digests
//   at X Y                the id of the control the screen's point X, Y lies in (0: none)
//   queryend CLASS        asks the top-level window of CLASS, as the system does when the
//                         session ends, whether it may end (WM_QUERYENDSESSION), from a
//                         thread of its own, as the window may ask the user first
//   queryanswer MS        waits up to MS for that answer: true, false, or null (none yet)
//   endsession CLASS 0|1  tells the window whether the session ends (WM_ENDSESSION)
//   modules CLASS MS      waits up to MS for a visible top-level window of CLASS, asking it
//                         nothing, and lists the file names of the modules its process has
//                         loaded, in lowercase
//   rows CLASS ID         the texts of the rows of the list box ID in the top-level window
//                         of CLASS, as a list
//   tip MS                waits up to MS for a tooltip on the screen; the text it shows
//   clipboard             the clipboard's text (CF_UNICODETEXT), or null
//   putclipboard JSON     puts the text JSON (a JSON string) on the clipboard; true when done
//   quit

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/win32system.h"
#include "tests/support/jsonstring.h"

namespace {

std::string Utf8(const std::wstring& text) {
    return corvane::Utf8FromWide(text);
}

std::wstring Wide(const std::string& text) {
    std::wstring wide;
    corvane::WideFromUtf8(text, wide);
    return wide;
}

std::string Json(const std::string& text) {
    return corvane::JsonString(text);
}

std::string Json(const std::wstring& text) {
    return Json(Utf8(text));
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The text as the control itself gives it (WM_GETTEXT): GetWindowText of another program's
// window reads only the caption it was made with.
std::wstring ControlText(HWND window) {
    const auto length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

// Waits up to ms for found to give a window.
template <class Find>
HWND WaitFor(int ms, Find found) {
    for (int waited = 0;; waited += 50) {
        if (HWND window = found()) {
            return window;
        }
        if (waited >= ms) {
            return nullptr;
        }
        ::Sleep(50);
    }
}

HWND TopLevel(const std::wstring& className) {
    HWND window = ::FindWindowW(className.c_str(), nullptr);
    return window != nullptr && ::IsWindowVisible(window) ? window : nullptr;
}

// The first visible window of className among parent's children and theirs, or among the
// top-level windows when parent is null.
HWND FirstShown(HWND parent, const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        HWND found;
    } wanted{className, nullptr};
    const WNDENUMPROC look = [](HWND window, LPARAM data) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(data);
        if (ClassName(window) == search.className && ::IsWindowVisible(window)) {
            search.found = window;
            return FALSE;
        }
        return TRUE;
    };
    if (parent != nullptr) {
        ::EnumChildWindows(parent, look, reinterpret_cast<LPARAM>(&wanted));
    } else {
        ::EnumWindows(look, reinterpret_cast<LPARAM>(&wanted));
    }
    return wanted.found;
}

// The dialog box the program shows, owned by its window or by none.
HWND ShownDialog() {
    return FirstShown(nullptr, L"#32770");
}

std::string AnswerFolderDialog(int ms, const std::wstring& path) {
    HWND box = nullptr;
    const HWND edit = WaitFor(ms, [&box]() -> HWND {
        box = ShownDialog();
        return box != nullptr ? FirstShown(box, L"Edit") : nullptr;
    });
    if (edit == nullptr) {
        return "false";
    }
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
    const HWND gone = WaitFor(ms, [box]() -> HWND { return ::IsWindow(box) ? nullptr : box; });
    return gone != nullptr ? "true" : "false";
}

// FNV-1a over the 32-bit pixels of the screen's rectangle, row by row.
std::string ScreenDigest(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        return "null";
    }
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, x, y, SRCCOPY);
    ::GdiFlush();
    std::uint64_t digest = 14695981039346656037ull;
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    for (int k = 0; k < width * height; ++k) {
        digest = (digest ^ (pixel[k] & 0xFFFFFFu)) * 1099511628211ull;
    }
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    char text[24];
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(digest));
    return text;
}

std::string Rect(const RECT& r) {
    std::ostringstream out;
    out << "[" << r.left << "," << r.top << "," << r.right - r.left << "," << r.bottom - r.top
        << "]";
    return out.str();
}

RECT ClientRect(HWND parent, HWND child) {
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Name, value and role of a window's client object, as a screen reader reads them.
std::string Accessible(HWND window) {
    IAccessible* object = nullptr;
    // By __uuidof: the IID_IAccessible of MinGW's import library reads wrong in a static link.
    const HRESULT found =
        ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                     __uuidof(IAccessible), reinterpret_cast<void**>(&object));
    if (FAILED(found) || object == nullptr) {
        return "{\"error\":" + std::to_string(static_cast<unsigned long>(found)) + "}";
    }
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // Each text read in a statement of its own: the string is there only after the call.
    const auto text = [object,
                       &self](HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*)) {
        BSTR value = nullptr;
        const HRESULT result = (object->*read)(self, &value);
        std::string json =
            SUCCEEDED(result) && value != nullptr ? Json(std::wstring(value)) : "null";
        ::SysFreeString(value);
        return json;
    };
    const std::string nameJson = text(&IAccessible::get_accName);
    const std::string valueJson = text(&IAccessible::get_accValue);
    const std::string descriptionJson = text(&IAccessible::get_accDescription);
    VARIANT role;
    ::VariantInit(&role);
    long roleNumber = -1;
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) {
        roleNumber = role.lVal;
    }
    object->Release();
    return "{\"name\":" + nameJson + ",\"value\":" + valueJson +
           ",\"role\":" + std::to_string(roleNumber) + ",\"description\":" + descriptionJson + "}";
}

std::string Control(HWND parent, HWND child) {
    const std::wstring className = ClassName(child);
    std::ostringstream out;
    out << "{\"id\":" << ::GetDlgCtrlID(child) << ",\"class\":" << Json(className)
        << ",\"rect\":" << Rect(ClientRect(parent, child))
        << ",\"text\":" << Json(ControlText(child))
        << ",\"visible\":" << (::IsWindowVisible(child) ? "true" : "false")
        << ",\"enabled\":" << (::IsWindowEnabled(child) ? "true" : "false")
        << ",\"style\":" << ::GetWindowLongW(child, GWL_STYLE);
    if (className == L"Button") {
        out << ",\"checked\":" << ::SendMessageW(child, BM_GETCHECK, 0, 0);
    } else if (className == L"ComboBox") {
        out << ",\"count\":" << ::SendMessageW(child, CB_GETCOUNT, 0, 0)
            << ",\"selected\":" << ::SendMessageW(child, CB_GETCURSEL, 0, 0);
    } else if (className == L"ListBox") {
        out << ",\"count\":" << ::SendMessageW(child, LB_GETCOUNT, 0, 0)
            << ",\"selected\":" << ::SendMessageW(child, LB_GETCURSEL, 0, 0)
            << ",\"top\":" << ::SendMessageW(child, LB_GETTOPINDEX, 0, 0);
    }
    out << ",\"accessible\":" << Accessible(child) << "}";
    return out.str();
}

std::string LoadedModules(const std::wstring& className, int ms) {
    HWND window = WaitFor(ms, [&] { return TopLevel(className); });
    if (window == nullptr) {
        return "null";
    }
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    const HANDLE snapshot =
        ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, process);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return "null";
    }
    std::string out = "[";
    MODULEENTRY32W module{};
    module.dwSize = sizeof module;
    for (BOOL more = ::Module32FirstW(snapshot, &module); more;
         more = ::Module32NextW(snapshot, &module)) {
        std::wstring name = module.szModule;
        for (wchar_t& c : name) {
            c = static_cast<wchar_t>(std::towlower(c));
        }
        out += (out.size() > 1 ? "," : "") + Json(name);
    }
    ::CloseHandle(snapshot);
    return out + "]";
}

std::string Window(const std::wstring& className, int ms) {
    HWND window = WaitFor(ms, [&] { return TopLevel(className); });
    if (window == nullptr) {
        return "null";
    }
    RECT client;
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    std::ostringstream out;
    out << "{\"title\":" << Json(WindowText(window))
        << ",\"style\":" << ::GetWindowLongW(window, GWL_STYLE) << ",\"client\":" << Rect(client)
        << ",\"focus\":";
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &thread);
    out << (thread.hwndFocus != nullptr ? ::GetDlgCtrlID(thread.hwndFocus) : 0)
        << ",\"controls\":[";
    bool first = true;
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        out << (first ? "" : ",") << Control(window, child);
        first = false;
    }
    out << "]}";
    return out.str();
}

std::string Box(int ms) {
    HWND box = WaitFor(ms, ShownDialog);
    if (box == nullptr) {
        return "null";
    }
    std::ostringstream out;
    out << "{\"caption\":" << Json(WindowText(box)) << ",\"text\":";
    // A message box holds its text in a static control of id 0xFFFF; a task dialog in
    // static texts of its own, joined here by blank lines.
    std::wstring text;
    if (HWND message = ::GetDlgItem(box, 0xFFFF)) {
        text = ControlText(message);
    } else {
        for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            const std::wstring part = ControlText(child);
            if (ClassName(child) == L"Static" && ::IsWindowVisible(child) && !part.empty()) {
                text += (text.empty() ? L"" : L"\n\n") + part;
            }
        }
    }
    out << Json(text) << ",\"buttons\":[";
    bool first = true;
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child) == L"Button" && ::IsWindowVisible(child)) {
            out << (first ? "" : ",") << "[" << ::GetDlgCtrlID(child) << ","
                << Json(WindowText(child)) << "]";
            first = false;
        }
    }
    out << "]}";
    return out.str();
}

std::string Press(int id, int ms) {
    HWND box = ShownDialog();
    HWND button = box != nullptr ? ::GetDlgItem(box, id) : nullptr;
    if (button == nullptr) {
        return "false";
    }
    ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    const HWND gone = WaitFor(ms, [box]() -> HWND { return ::IsWindow(box) ? nullptr : box; });
    return gone != nullptr ? "true" : "false";
}

// The answer to the last WM_QUERYENDSESSION sent: -1 while there is none yet.
LONG queryAnswer = -1;

DWORD WINAPI AskEnd(void* window) {
    const LRESULT answer =
        ::SendMessageW(static_cast<HWND>(window), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    ::InterlockedExchange(&queryAnswer, answer != FALSE ? 1 : 0);
    return 0;
}

std::string QueryEnd(const std::wstring& className) {
    HWND window = ::FindWindowW(className.c_str(), nullptr);
    if (window == nullptr) {
        return "false";
    }
    ::InterlockedExchange(&queryAnswer, -1);
    const HANDLE thread = ::CreateThread(nullptr, 0, AskEnd, window, 0, nullptr);
    if (thread == nullptr) {
        return "false";
    }
    ::CloseHandle(thread);
    return "true";
}

std::string QueryAnswer(int ms) {
    const HWND answered =
        WaitFor(ms, []() -> HWND { return queryAnswer >= 0 ? ::GetDesktopWindow() : nullptr; });
    if (answered == nullptr) {
        return "null";
    }
    return queryAnswer == 1 ? "true" : "false";
}

}  // namespace

std::string ListRows(const std::wstring& className, int id) {
    const HWND window = TopLevel(className);
    const HWND list = window != nullptr ? ::GetDlgItem(window, id) : nullptr;
    if (list == nullptr) {
        return "null";
    }
    std::string out = "[";
    const auto count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        const auto length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
        std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            std::max<LRESULT>(::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row),
                                             reinterpret_cast<LPARAM>(text.data())),
                              0)));
        out += (row > 0 ? "," : "") + Json(text);
    }
    return out + "]";
}

std::string ShownTip(int ms) {
    std::wstring text;
    const HWND tip = WaitFor(ms, [&text]() -> HWND {
        const HWND shown = FirstShown(nullptr, TOOLTIPS_CLASSW);
        text = shown != nullptr ? ControlText(shown) : std::wstring();
        return text.empty() ? nullptr : shown;
    });
    return tip != nullptr ? Json(text) : "null";
}

std::string ClipboardText() {
    if (!::OpenClipboard(nullptr)) {
        return "null";
    }
    std::string answer = "null";
    if (const HANDLE memory = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(::GlobalLock(memory))) {
            answer = Json(std::wstring(text));
            ::GlobalUnlock(memory);
        }
    }
    ::CloseClipboard();
    return answer;
}

bool PutClipboardText(const std::wstring& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return false;
    }
    std::memcpy(::GlobalLock(memory), text.c_str(), bytes);
    ::GlobalUnlock(memory);
    if (!::OpenClipboard(nullptr)) {
        ::GlobalFree(memory);
        return false;
    }
    const bool put = ::EmptyClipboard() && ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    ::CloseClipboard();
    if (!put) {
        ::GlobalFree(memory);
    }
    return put;
}

// The text of a JSON string as the test writes it: the escapes \n, \r, \", \\ and \uXXXX.
std::wstring FromJsonString(const std::string& json) {
    std::wstring text;
    for (std::size_t k = 1; k + 1 < json.size(); ++k) {
        if (json[k] != '\\') {
            text += static_cast<wchar_t>(static_cast<unsigned char>(json[k]));
            continue;
        }
        const char escaped = json[++k];
        if (escaped == 'n') {
            text += L'\n';
        } else if (escaped == 'r') {
            text += L'\r';
        } else if (escaped == 't') {
            text += L'\t';
        } else if (escaped == 'u' && k + 4 < json.size()) {
            text += static_cast<wchar_t>(std::stoi(json.substr(k + 1, 4), nullptr, 16));
            k += 4;
        } else {
            text += static_cast<wchar_t>(escaped);
        }
    }
    return text;
}

int wmain() {
    ::CoInitialize(nullptr);
    HANDLE held = INVALID_HANDLE_VALUE;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream words(line);
        std::string command;
        words >> command;
        std::string answer;
        if (command == "window") {
            std::string className;
            int ms = 0;
            words >> className >> ms;
            answer = Window(Wide(className), ms);
        } else if (command == "box") {
            int ms = 0;
            words >> ms;
            answer = Box(ms);
        } else if (command == "press") {
            int id = 0;
            int ms = 0;
            words >> id >> ms;
            answer = Press(id, ms);
        } else if (command == "folder") {
            int ms = 0;
            std::string path;
            words >> ms;
            std::getline(words >> std::ws, path);
            answer = AnswerFolderDialog(ms, Wide(path));
        } else if (command == "hold") {
            std::string path;
            std::getline(words >> std::ws, path);
            held = ::CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            answer = held != INVALID_HANDLE_VALUE ? "true" : "false";
        } else if (command == "release") {
            answer = held != INVALID_HANDLE_VALUE && ::CloseHandle(held) ? "true" : "false";
            held = INVALID_HANDLE_VALUE;
        } else if (command == "readonly") {
            int on = 0;
            std::string path;
            words >> on;
            std::getline(words >> std::ws, path);
            answer = ::SetFileAttributesW(Wide(path).c_str(),
                                          on ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL)
                         ? "true"
                         : "false";
        } else if (command == "close") {
            std::string className;
            words >> className;
            HWND window = ::FindWindowW(Wide(className).c_str(), nullptr);
            answer = window != nullptr && ::PostMessageW(window, WM_CLOSE, 0, 0) ? "true" : "false";
        } else if (command == "gone") {
            std::string className;
            int ms = 0;
            words >> className >> ms;
            const std::wstring wide = Wide(className);
            const HWND gone = WaitFor(ms, [&]() -> HWND {
                return ::FindWindowW(wide.c_str(), nullptr) == nullptr ? ::GetDesktopWindow()
                                                                       : nullptr;
            });
            answer = gone != nullptr ? "true" : "false";
        } else if (command == "pixel") {
            int x = 0;
            int y = 0;
            words >> x >> y;
            const HDC screen = ::GetDC(nullptr);
            const COLORREF colour = ::GetPixel(screen, x, y);
            ::ReleaseDC(nullptr, screen);
            answer = "[" + std::to_string(GetRValue(colour)) + "," +
                     std::to_string(GetGValue(colour)) + "," + std::to_string(GetBValue(colour)) +
                     "]";
        } else if (command == "pixels") {
            int x = 0;
            int y = 0;
            int width = 0;
            int height = 0;
            words >> x >> y >> width >> height;
            answer = ScreenDigest(x, y, width, height);
        } else if (command == "at") {
            POINT point{};
            words >> point.x >> point.y;
            const HWND found = ::WindowFromPoint(point);
            answer = std::to_string(found != nullptr ? ::GetDlgCtrlID(found) : 0);
        } else if (command == "queryend") {
            std::string className;
            words >> className;
            answer = QueryEnd(Wide(className));
        } else if (command == "queryanswer") {
            int ms = 0;
            words >> ms;
            answer = QueryAnswer(ms);
        } else if (command == "endsession") {
            std::string className;
            int ending = 0;
            words >> className >> ending;
            HWND window = ::FindWindowW(Wide(className).c_str(), nullptr);
            DWORD_PTR result = 0;
            answer = window != nullptr &&
                             ::SendMessageTimeoutW(window, WM_ENDSESSION, ending != 0,
                                                   ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &result)
                         ? "true"
                         : "false";
        } else if (command == "modules") {
            std::string className;
            int ms = 0;
            words >> className >> ms;
            answer = LoadedModules(Wide(className), ms);
        } else if (command == "rows") {
            std::string className;
            int id = 0;
            words >> className >> id;
            answer = ListRows(Wide(className), id);
        } else if (command == "tip") {
            int ms = 0;
            words >> ms;
            answer = ShownTip(ms);
        } else if (command == "clipboard") {
            answer = ClipboardText();
        } else if (command == "putclipboard") {
            std::string json;
            std::getline(words >> std::ws, json);
            answer = PutClipboardText(FromJsonString(json)) ? "true" : "false";
        } else if (command == "quit") {
            break;
        } else {
            answer = "\"unknown command\"";
        }
        std::cout << answer << std::endl;
    }
    ::CoUninitialize();
    return 0;
}
