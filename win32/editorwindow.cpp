#include "editorwindow.h"

#include "errorbox.h"
#include "systemtext.h"

namespace corvane {
namespace {

constexpr wchar_t kWindowClass[] = L"CorvaneEditor";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
constexpr char kTitle[] = "Corvane Editor 1.02";
constexpr int kClientWidth = 741;
constexpr int kClientHeight = 248;
constexpr POINT kWindowPosition{305, 450};

}  // namespace

int RunEditorWindow(HINSTANCE instance, int show, const StartOptions& options) {
    EditorWindow window(instance, options);
    if (!window.Create()) {
        ShowErrorBox(nullptr, "The window could not be created (error " +
                                  std::to_string(::GetLastError()) + ")");
        return 1;
    }
    ::ShowWindow(window.Handle(), show);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!window.TranslateMessage(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

EditorWindow::EditorWindow(HINSTANCE instance, StartOptions options)
    : instance_(instance), options_(std::move(options)) {}

EditorWindow::~EditorWindow() {
    if (window_ != nullptr) {
        ::DestroyWindow(window_);
    }
}

bool EditorWindow::Create() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance_;
    windowClass.hIcon = ::LoadIconW(instance_, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = static_cast<HICON>(::LoadImageW(
        instance_, MAKEINTRESOURCEW(1), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
        ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kWindowClass;
    if (::RegisterClassExW(&windowClass) == 0) {
        return false;
    }
    const HDC screen = ::GetDC(nullptr);
    dpi_ = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    RECT frame{0, 0, Scaled(kClientWidth), Scaled(kClientHeight)};
    ::AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    window_ = ::CreateWindowExW(kWindowExStyle, kWindowClass, SystemText(kTitle).c_str(),
                                kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, instance_, this);
    if (window_ == nullptr) {
        return false;
    }
    Place();
    StartUp();
    return true;
}

bool EditorWindow::TranslateMessage(MSG& message) {
    return ::IsDialogMessageW(window_, &message) != FALSE;
}

int EditorWindow::Scaled(int pixels) const {
    return ::MulDiv(pixels, dpi_, 96);
}

// At the layout's place on the screen when all of the window fits in the work area there,
// otherwise moved just far enough to lie inside it.
void EditorWindow::Place() {
    RECT frame;
    ::GetWindowRect(window_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const POINT wanted{Scaled(kWindowPosition.x), Scaled(kWindowPosition.y)};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromPoint(wanted, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    const auto inside = [](LONG at, int size, LONG low, LONG high) {
        return at + size > high ? std::max<LONG>(low, high - size) : std::max(at, low);
    };
    ::SetWindowPos(window_, nullptr, inside(wanted.x, width, area.left, area.right),
                   inside(wanted.y, height, area.top, area.bottom), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void EditorWindow::StartUp() {
    session_ = std::make_unique<EditingSession>();
    RunGuarded(window_, [this] { session_->Start(options_.folder, options_.fileName); });
}

LRESULT CALLBACK EditorWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<EditorWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<EditorWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, w, l);
    }
    return self->Handle(message, w, l);
}

LRESULT EditorWindow::Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_DESTROY:
            window_ = nullptr;
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window_, message, w, l);
    }
}

}  // namespace corvane
