// The shell of the editor window on Windows (editorwindow.h): the window, its keys and
// start-up, the presenter's front end and the message loop.

#include "editorwindow.h"

#include <commctrl.h>

#include <vector>

#include "clipboardtext.h"
#include "errorbox.h"
#include "findpanel.h"
#include "folderdialog.h"
#include "mappreviewpanel.h"
#include "olestart.h"
#include "questionbox.h"
#include "resourceids.h"
#include "scenariofieldspanel.h"
#include "sessionendpanel.h"
#include "shownpath.h"
#include "squadeditorpanel.h"
#include "systemtext.h"
#include "ui/errorboxtext.h"
#include "ui/layout.h"
#include "ui/messagetext.h"
#include "ui/texts.h"
#include "ui/windowplace.h"
#include "unsavedworkpanel.h"

namespace corvane {
namespace {

constexpr wchar_t kWindowClass[] = L"CorvaneEditor";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

// Posted to run the work left for later, after the event being handled.
constexpr UINT kRunLaterMessage = WM_APP + 1;

// The commands of the window's keys. None is IDOK (1) or IDCANCEL (2): the dialog navigation
// sends those for Enter and Escape, which neither save nor undo.
enum KeyCommand : WORD { kSaveKey = 100, kUndoKey, kRedoKey, kOpenKey };
// The keys of the helpers: Find, the next and the previous match, copy, paste, and the
// selected slot's menu from the keyboard.
enum HelperKey : WORD {
    kFindKey = 110,
    kFindNextKey,
    kFindPreviousKey,
    kCopyKey,
    kPasteKey,
    kSlotMenuKey
};

WORD CommandOf(ui::KeyCommand command) {
    switch (command) {
        case ui::KeyCommand::Save:
            return kSaveKey;
        case ui::KeyCommand::Undo:
            return kUndoKey;
        case ui::KeyCommand::Redo:
            return kRedoKey;
        case ui::KeyCommand::OpenFolder:
            return kOpenKey;
        case ui::KeyCommand::Find:
            return kFindKey;
        case ui::KeyCommand::FindNext:
            return kFindNextKey;
        case ui::KeyCommand::FindPrevious:
            return kFindPreviousKey;
        case ui::KeyCommand::Copy:
            return kCopyKey;
        case ui::KeyCommand::Paste:
            return kPasteKey;
        case ui::KeyCommand::SlotMenu:
            return kSlotMenuKey;
    }
    return 0;
}

// A key of the table as an accelerator: a letter's virtual key is its capital.
ACCEL AcceleratorOf(const ui::KeyBinding& key) {
    const BYTE shift = key.shift ? FSHIFT : 0;
    if (key.functionKey != 0) {
        return {static_cast<BYTE>(FVIRTKEY | shift), static_cast<WORD>(VK_F1 + key.functionKey - 1),
                CommandOf(key.command)};
    }
    return {static_cast<BYTE>(FVIRTKEY | FCONTROL | shift), static_cast<WORD>(key.letter),
            CommandOf(key.command)};
}

}  // namespace

int RunEditorWindow(HINSTANCE instance, int show, const ui::StartOptions& options) {
    CellGrid::Register(instance);
    EditorWindow window(instance, options);
    if (!window.Create(show)) {
        ShowErrorBox(nullptr, "The window could not be created (error " +
                                  std::to_string(::GetLastError()) + ")");
        return 1;
    }
    window.Show();
    // Messages, and the data folder's change notification beside them.
    for (;;) {
        const HANDLE watch = window.WatchHandle();
        const DWORD count = watch != nullptr ? 1 : 0;
        const DWORD woken = ::MsgWaitForMultipleObjectsEx(count, &watch, INFINITE, QS_ALLINPUT,
                                                          MWMO_INPUTAVAILABLE);
        if (count == 1 && woken == WAIT_OBJECT_0) {
            window.OnFolderChanged();
            continue;
        }
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                EndOle();
                return static_cast<int>(message.wParam);
            }
            if (!window.TakeKeyOrNavigation(message)) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
        }
    }
}

EditorWindow::EditorWindow(HINSTANCE instance, ui::StartOptions options)
    : instance_(instance), options_(std::move(options)) {}

EditorWindow::~EditorWindow() {
    if (window_ != nullptr) {
        ::DestroyWindow(window_);
    }
    if (keys_ != nullptr) {
        ::DestroyAcceleratorTable(keys_);
    }
}

bool EditorWindow::Create(int show) {
    show_ = show;
    const ui::WindowLayout& layout = ui::Window();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance_;
    windowClass.hIcon = ::LoadIconW(instance_, MAKEINTRESOURCEW(CORVANE_ICON_ID));
    windowClass.hIconSm = static_cast<HICON>(::LoadImageW(
        instance_, MAKEINTRESOURCEW(CORVANE_ICON_ID), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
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
    RECT frame{0, 0, ::MulDiv(layout.clientWidth, dpi_, 96),
               ::MulDiv(layout.clientHeight, dpi_, 96)};
    ::AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    window_ =
        ::CreateWindowExW(kWindowExStyle, kWindowClass, SystemText(layout.title).c_str(),
                          kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                          frame.bottom - frame.top, nullptr, nullptr, instance_, this);
    if (window_ == nullptr) {
        return false;
    }
    CreateKeys();
    CreateControlsAndPanels();
    Place();
    presenter_->StartUp();
    return true;
}

// The controls in the order of the layout table, the grids among them made for the panels
// that show them; then the presenter and the panels, which take their controls.
void EditorWindow::CreateControlsAndPanels() {
    controls_ = std::make_unique<Controls>(window_, dpi_);
    std::unique_ptr<CellGrid> formationGrid;
    std::unique_ptr<CellGrid> previewGrid;
    controls_->Create([&](const ui::Control& row, int id, const RECT& rect) {
        if (row.kind == ui::ControlKind::FormationGrid) {
            formationGrid = SquadEditorPanel::MakeFormationGrid(window_, id, rect, dpi_);
            return formationGrid->Window();
        }
        previewGrid = MapPreviewPanel::MakeGrid(window_, row, id, rect, dpi_);
        return previewGrid->Window();
    });
    typedSearch_ = std::make_unique<TypedListSearch>(*controls_, procedures_);
    presenter_ = std::make_unique<ui::Presenter>(static_cast<ui::FrontEnd&>(*this), SystemFileIo(),
                                                 options_);
    const PanelContext context{window_, *controls_, commands_, procedures_, *typedSearch_};
    scenarioFields_ = std::make_unique<ScenarioFieldsPanel>(context, *presenter_);
    squadEditor_ =
        std::make_unique<SquadEditorPanel>(context, *presenter_, std::move(formationGrid),
                                           [this](int slot) { find_->OpenOnSlotSquad(slot); });
    mapPreview_ = std::make_unique<MapPreviewPanel>(context, *presenter_, std::move(previewGrid));
    unsavedWork_ = std::make_unique<UnsavedWorkPanel>(*presenter_);
    sessionEnd_ = std::make_unique<SessionEndPanel>(window_, *presenter_);
    find_ =
        std::make_unique<FindPanel>(window_, *controls_, procedures_, *typedSearch_, *presenter_);
    commands_.OnUserCommand(controls_->IdOf(ui::kSaveButton), [this](int code, HWND) {
        if (code == BN_CLICKED) {
            presenter_->OnSave();
        }
    });
}

// The keys of the table every front end reads (ui/texts.h), a letter's virtual key its
// capital, and what their commands do; Open Folder... (OfferOpenFolder) sends the command
// of its key.
void EditorWindow::CreateKeys() {
    std::vector<ACCEL> keys;
    for (const ui::KeyBinding& key : ui::kKeyBindings) {
        keys.push_back(AcceleratorOf(key));
    }
    keys_ = ::CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
    commands_.OnKeyCommand(kSaveKey, [this](int, HWND) { presenter_->OnSave(); });
    commands_.OnKeyCommand(kUndoKey, [this](int, HWND) { presenter_->OnUndo(); });
    commands_.OnKeyCommand(kRedoKey, [this](int, HWND) { presenter_->OnRedo(); });
    commands_.OnKeyCommand(kOpenKey, [this](int, HWND) { presenter_->OnOpenFolder(); });
    OnHelperKeys();
}

// What the helpers' keys do: Find, the next and the previous match (also from the Find box,
// whose messages go through the same keys), copy and paste of the record the focus is on,
// the selected slot's menu; the keyboard's menu key comes as WM_CONTEXTMENU.
void EditorWindow::OnHelperKeys() {
    commands_.OnKeyCommand(kFindKey, [this](int, HWND) { find_->Open(); });
    commands_.OnKeyCommand(kFindNextKey, [this](int, HWND) { FindNext(true); });
    commands_.OnKeyCommand(kFindPreviousKey, [this](int, HWND) { FindNext(false); });
    commands_.OnKeyCommand(kCopyKey, [this](int, HWND) { CopyRecord(); });
    commands_.OnKeyCommand(kPasteKey, [this](int, HWND) { PasteRecord(); });
    commands_.OnKeyCommand(kSlotMenuKey, [this](int, HWND) {
        squadEditor_->OpenSlotMenu(nullptr, {-1, -1});
    });
}

void EditorWindow::FindNext(bool forward) {
    presenter_->OnFindNext(forward);
}

void EditorWindow::CopyRecord() {
    const std::string copied = presenter_->OnCopy(squadEditor_->HoldsFocus());
    if (!copied.empty() && !PutClipboardText(window_, copied)) {
        ShowErrorBox(window_, ui::kClipboardBusyText);
    }
}

// A clipboard without text pastes as an empty text, which the presenter refuses with its
// message.
void EditorWindow::PasteRecord() {
    presenter_->OnPaste(squadEditor_->HoldsFocus(), ClipboardText(window_).value_or(std::string()));
}

void EditorWindow::Show() {
    if (!::IsWindowVisible(window_)) {
        ::ShowWindow(window_, show_);
        ::UpdateWindow(window_);
    }
}

bool EditorWindow::TakeKeyOrNavigation(MSG& message) {
    if (keys_ != nullptr && ::TranslateAcceleratorW(window_, keys_, &message)) {
        return true;
    }
    if (find_ != nullptr && find_->TakeNavigation(message)) {
        return true;
    }
    return ::IsDialogMessageW(window_, &message) != FALSE;
}

HANDLE EditorWindow::WatchHandle() const {
    return unsavedWork_ != nullptr ? unsavedWork_->WatchHandle() : nullptr;
}

void EditorWindow::OnFolderChanged() {
    unsavedWork_->OnFolderChanged();
}

// At the layout's place on the screen when all of the window fits in the work area there,
// otherwise moved just far enough to lie inside it.
void EditorWindow::Place() {
    RECT frame;
    ::GetWindowRect(window_, &frame);
    const POINT wanted{controls_->Scaled(ui::Window().left), controls_->Scaled(ui::Window().top)};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromPoint(wanted, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    const ui::ScreenPoint placed =
        ui::PlaceInside({wanted.x, wanted.y, frame.right - frame.left, frame.bottom - frame.top},
                        {area.left, area.top, area.right - area.left, area.bottom - area.top});
    ::SetWindowPos(window_, nullptr, placed.left, placed.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void EditorWindow::ShowPanels(ui::Panels panels) {
    showing_ = true;
    const EditingSession& session = presenter_->Session();
    if (panels & ui::kListItemsPanel) {
        scenarioFields_->FillItems(session);
    }
    if (panels & ui::kScenarioRowPanel) {
        scenarioFields_->ShowScenarioRow(session);
    }
    if (panels & ui::kScenarioFieldsPanel) {
        scenarioFields_->Show(session);
    }
    if (panels & ui::kSquadEditorPanel) {
        squadEditor_->Show(session);
    }
    if (panels & ui::kMapPreviewPanel) {
        mapPreview_->Show();
    }
    if (panels & ui::kStartUpResultPanel) {
        ShowStartUpResult();
    }
    if (panels & ui::kSquadUsagePanel) {
        squadEditor_->ShowUsage();
    }
    if (panels & ui::kFindPanel) {
        find_->Show();
    }
    showing_ = false;
}

// After a completed start-up Save is offered and the map preview has no current cell;
// after a failed one the squad editor and Save stay disabled, both grids have their first
// cell current, as before any start-up (whichever folder was shown before), and the window
// offers another folder instead, on the empty map preview.
void EditorWindow::ShowStartUpResult() {
    const bool started = presenter_->Session().StartedUp();
    ::EnableWindow((*controls_)[ui::kSaveButton], started);
    if (started) {
        mapPreview_->ClearSelection();
    } else {
        mapPreview_->SelectFirstCell();
        squadEditor_->SelectFirstCell();
        squadEditor_->SetEditingEnabled(false);
    }
    OfferOpenFolder(!started);
    // The first control of the tab order has the focus when the window opens.
    HWND focus = openFolderButton_;
    for (const ui::Control& row : ui::Controls()) {
        if (started && row.tab == 0) {
            focus = (*controls_)[row.name];
        }
    }
    ::SetFocus(focus);
}

// The button stands on the empty map preview; it exists only while it is offered.
void EditorWindow::OfferOpenFolder(bool offered) {
    if (!offered && openFolderButton_ != nullptr) {
        controls_->RemoveTooltip(openFolderButton_);
        ::DestroyWindow(openFolderButton_);
        openFolderButton_ = nullptr;
    } else if (offered && openFolderButton_ == nullptr) {
        const RECT rect = controls_->ScaledRect(ui::Window().openFolderButton);
        openFolderButton_ = ::CreateWindowExW(
            0, WC_BUTTONW, SystemText(ui::kOpenFolderCaption).c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rect.left, rect.top,
            rect.right - rect.left, rect.bottom - rect.top, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kOpenKey)), instance_, nullptr);
        ::SendMessageW(openFolderButton_, WM_SETFONT,
                       reinterpret_cast<WPARAM>(controls_->WindowFont()), FALSE);
        controls_->AddTooltip(
            openFolderButton_,
            ui::OpenFolderTooltip(ui::KeyText(ui::FirstKeyOf(ui::KeyCommand::OpenFolder))));
        // Above the preview, which was made before it.
        ::SetWindowPos(openFolderButton_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

int EditorWindow::AskQuestion(const ui::Question& question) {
    const SessionEndPanel::OpenBox open(*sessionEnd_);
    return corvane::AskQuestion(window_, question);
}

void EditorWindow::ShowError(const ui::ErrorReport& error) {
    Show();
    const ui::ErrorBoxText shown = ui::ComposeErrorBox(error, *this);
    const SessionEndPanel::OpenBox open(*sessionEnd_);
    ShowErrorBox(window_, shown.message, shown.below);
}

std::optional<std::string> EditorWindow::ChooseFolder(const std::string& caption,
                                                      const std::string& start) {
    const SessionEndPanel::OpenBox open(*sessionEnd_);
    const std::string folder = corvane::ChooseFolder(window_, caption, ShownPath(start));
    if (folder.empty()) {
        return std::nullopt;
    }
    return folder;
}

void EditorWindow::WatchFile(const std::string& path) {
    unsavedWork_->Watch(path);
}

void EditorWindow::RunLater(std::function<void()> work) {
    // One message is posted for each piece of work, and each message runs the oldest one, so the
    // work is done in the order it was left.
    later_.push_back(std::move(work));
    ::PostMessageW(window_, kRunLaterMessage, 0, 0);
}

std::string EditorWindow::ShownPath(const std::string& path) const {
    return corvane::ShownPath(path);
}

std::string EditorWindow::ShownFileName(const std::string& path) const {
    return corvane::ShownFileName(path);
}

LRESULT CALLBACK EditorWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<EditorWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<EditorWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, w, l);
    }
    // No exception crosses the window procedure.
    LRESULT result = 0;
    if (!RunGuarded(window, [&] { result = self->HandleMessage(message, w, l); })) {
        return 0;
    }
    return result;
}

LRESULT EditorWindow::HandleMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND:
            commands_.Run(LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l), showing_);
            return 0;
        case WM_CTLCOLORSTATIC: {
            const auto label = reinterpret_cast<HWND>(l);
            if (HBRUSH brush = squadEditor_ != nullptr
                                   ? squadEditor_->SlotLabelColours(label, reinterpret_cast<HDC>(w))
                                   : nullptr) {
                return reinterpret_cast<LRESULT>(brush);
            }
            break;
        }
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(l);
            if (header->code == TTN_GETDISPINFOW && squadEditor_ != nullptr &&
                squadEditor_->GiveUsageTip(*reinterpret_cast<NMTTDISPINFOW*>(l))) {
                return 0;
            }
            break;
        }
        case WM_CONTEXTMENU:
            if (squadEditor_ != nullptr &&
                squadEditor_->OpenSlotMenu(
                    reinterpret_cast<HWND>(w),
                    {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))})) {
                return 0;
            }
            break;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(l);
            if (item.CtlType == ODT_BUTTON) {
                DrawArrowButton(item);
                return TRUE;
            }
            if (item.CtlType == ODT_COMBOBOX && controls_ != nullptr) {
                controls_->DrawListItem(item);
                return TRUE;
            }
            break;
        }
        case WM_MEASUREITEM: {
            // Asked while each drop-down list is made.
            auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(l);
            if (item.CtlType == ODT_COMBOBOX && controls_ != nullptr) {
                item.itemHeight =
                    static_cast<UINT>(controls_->ListItemHeight(static_cast<int>(item.itemID)));
                return TRUE;
            }
            break;
        }
        case WM_ACTIVATE:
            if (unsavedWork_ != nullptr) {
                unsavedWork_->ActivationChanged(LOWORD(w) != WA_INACTIVE);
            }
            break;
        case kRunLaterMessage:
            if (!later_.empty()) {
                const std::function<void()> work = std::move(later_.front());
                later_.pop_front();
                work();
            }
            return 0;
        case WM_CLOSE:
            if (presenter_ == nullptr || presenter_->OnCloseRequested()) {
                ::DestroyWindow(window_);
            }
            return 0;
        case WM_QUERYENDSESSION:
            return sessionEnd_ != nullptr ? sessionEnd_->Answer() : TRUE;
        case WM_ENDSESSION:
            if (sessionEnd_ != nullptr) {
                sessionEnd_->Ended(w != FALSE);
            }
            return 0;
        case WM_DESTROY:
            window_ = nullptr;
            ::PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(window_, message, w, l);
}

}  // namespace corvane
