#include "editorwindow.h"

#include <commctrl.h>

#include <vector>

#include "errorbox.h"
#include "folderdialog.h"
#include "olestart.h"
#include "questionbox.h"
#include "resourceids.h"
#include "systemtext.h"
#include "ui/errorboxtext.h"
#include "ui/fieldbinding.h"
#include "ui/layout.h"
#include "ui/texts.h"
#include "ui/windowplace.h"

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
    }
    return 0;
}

// The keys of the table every front end reads (ui/texts.h); a letter's virtual key is its
// capital.
HACCEL CreateKeys() {
    std::vector<ACCEL> keys;
    for (const ui::KeyBinding& key : ui::kKeyBindings) {
        const BYTE modifiers = key.shift ? FVIRTKEY | FCONTROL | FSHIFT : FVIRTKEY | FCONTROL;
        keys.push_back({modifiers, static_cast<WORD>(key.letter), CommandOf(key.command)});
    }
    return ::CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

std::string WithBackslashes(std::string path) {
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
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
            if (!window.TranslateMessage(message)) {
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
    if (selectedSlotBrush_ != nullptr) {
        ::DeleteObject(selectedSlotBrush_);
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
    keys_ = CreateKeys();
    controls_ = std::make_unique<Controls>(window_, dpi_);
    controls_->Create([this](const ui::Control& row, int id, const RECT& rect) {
        return MakeGrid(row, id, rect);
    });
    for (const ui::Control& row : ui::Controls()) {
        if (row.kind == ui::ControlKind::DropDownList || row.kind == ui::ControlKind::ListBox) {
            PutProcedureInFront((*controls_)[row.name], true);
        }
    }
    ServeAccessibleObjects();
    Place();
    presenter_ = std::make_unique<ui::Presenter>(static_cast<ui::FrontEnd&>(*this), SystemFileIo(),
                                                 options_);
    presenter_->StartUp();
    return true;
}

void EditorWindow::Show() {
    if (!::IsWindowVisible(window_)) {
        ::ShowWindow(window_, show_);
        ::UpdateWindow(window_);
    }
}

bool EditorWindow::TranslateMessage(MSG& message) {
    if (keys_ != nullptr && ::TranslateAcceleratorW(window_, keys_, &message)) {
        return true;
    }
    return ::IsDialogMessageW(window_, &message) != FALSE;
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

HWND EditorWindow::MakeGrid(const ui::Control& row, int id, const RECT& rect) {
    if (row.kind == ui::ControlKind::FormationGrid) {
        formationGrid_ = std::make_unique<CellGrid>(
            window_, id, rect, dpi_, CellGridShape{5, 5, ui::kFormationCellSize, 0, true, true},
            ::GetSysColor(COLOR_BTNFACE),
            [this](HDC dc, int column, int cellRow, const RECT& cell) {
                PaintFormationCell(dc, column, cellRow, cell);
            },
            [this] { presenter_->OnCellClicked(formationGrid_->Row(), formationGrid_->Column()); });
        return formationGrid_->Handle();
    }
    const ui::Colour lines = row.colours.lines;
    previewGrid_ = std::make_unique<CellGrid>(
        window_, id, rect, dpi_,
        CellGridShape{kPreviewColumns, kPreviewRows, ui::kPreviewCellSize, 1, false, row.tab >= 0},
        RGB(lines.red, lines.green, lines.blue),
        [this](HDC dc, int column, int cellRow, const RECT& cell) {
            PaintPreviewCell(dc, column, cellRow, cell);
        },
        [] {});
    return previewGrid_->Handle();
}

void EditorWindow::ShowPanels(ui::Panels panels) {
    showing_ = true;
    if (panels & ui::kListItemsPanel) {
        FillLists();
    }
    if (panels & ui::kScenarioRowPanel) {
        ShowScenarioRow();
    }
    if (panels & ui::kScenarioFieldsPanel) {
        ShowScenarioFields();
    }
    if (panels & ui::kSquadEditorPanel) {
        ShowSquadEditor();
    }
    if (panels & ui::kMapPreviewPanel) {
        ShowMapPreview();
    }
    if (panels & ui::kStartUpResultPanel) {
        ShowStartUpResult();
    }
    showing_ = false;
}

// After a completed start-up Save is offered and the map preview has no current cell;
// after a failed one the squad editor and Save stay disabled, both grids have their first
// cell current, as before any start-up (whichever folder was shown before), and the window
// offers another folder instead, on the empty map preview.
void EditorWindow::ShowStartUpResult() {
    const bool started = Session().StartedUp();
    ::EnableWindow((*controls_)[ui::kSaveButton], started);
    if (started) {
        previewGrid_->SetCurrentCell(-1, -1);
    } else {
        previewGrid_->SetCurrentCell(0, 0);
        formationGrid_->SetCurrentCell(0, 0);
        SetSquadEditingEnabled(false);
    }
    if (started && openFolderButton_ != nullptr) {
        controls_->RemoveTooltip(openFolderButton_);
        ::DestroyWindow(openFolderButton_);
        openFolderButton_ = nullptr;
    } else if (!started && openFolderButton_ == nullptr) {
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
    // The first control of the tab order has the focus when the window opens.
    HWND focus = openFolderButton_;
    for (const ui::Control& row : ui::Controls()) {
        if (started && row.tab == 0) {
            focus = (*controls_)[row.name];
        }
    }
    ::SetFocus(focus);
}

int EditorWindow::AskQuestion(const ui::Question& question) {
    const ModalBox open(modalBoxes_);
    return corvane::AskQuestion(window_, question);
}

void EditorWindow::ShowError(const ui::ErrorReport& error) {
    Show();
    const ui::ErrorBoxText shown = ui::ComposeErrorBox(error, *this);
    const ModalBox open(modalBoxes_);
    ShowErrorBox(window_, shown.message, shown.below);
}

std::optional<std::string> EditorWindow::ChooseFolder(const std::string& caption,
                                                      const std::string& start) {
    const ModalBox open(modalBoxes_);
    const std::string folder = corvane::ChooseFolder(window_, caption, ShownPath(start));
    if (folder.empty()) {
        return std::nullopt;
    }
    return folder;
}

void EditorWindow::WatchFile(const std::string& path) {
    if (path.empty()) {
        watch_.Clear();
    } else {
        watch_.Watch(path);
    }
}

void EditorWindow::RunLater(std::function<void()> work) {
    later_.push_back(std::move(work));
    ::PostMessageW(window_, kRunLaterMessage, 0, 0);
}

std::string EditorWindow::ShownPath(const std::string& path) const {
    return WithBackslashes(path);
}

std::string EditorWindow::ShownFileName(const std::string& path) const {
    const std::string shown = ShownPath(path);
    return shown.substr(shown.find_last_of('\\') + 1);
}

void EditorWindow::OnCommand(int id, int code, HWND control) {
    switch (id) {
        case kSaveKey:
            presenter_->OnSave();
            return;
        case kUndoKey:
            presenter_->OnUndo();
            return;
        case kRedoKey:
            presenter_->OnRedo();
            return;
        case kOpenKey:
            presenter_->OnOpenFolder();
            return;
        default:
            break;
    }
    const ui::Control* row = controls_ != nullptr ? controls_->RowOf(id) : nullptr;
    if (row == nullptr || showing_ || presenter_ == nullptr) {
        return;
    }
    switch (row->kind) {
        case ui::ControlKind::DropDownList:
            // A choice is the user's when the list is closed (arrow keys) or when it closes on
            // an item other than the one shown (a click, Enter).
            if ((code == CBN_SELCHANGE && !::SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0)) ||
                code == CBN_CLOSEUP) {
                OnListChosen(id, control, false);
            }
            break;
        case ui::ControlKind::ListBox:
            if (code == LBN_SELCHANGE) {
                // The system's list box reports a click on the row already chosen too:
                // only a change of row chooses a scenario, as in the other lists.
                const auto scenario = static_cast<int>(::SendMessageW(control, LB_GETCURSEL, 0, 0));
                if (scenario >= 0 && scenario != Session().ScenarioIndex()) {
                    presenter_->OnScenarioChosen(scenario);
                }
            }
            break;
        case ui::ControlKind::CheckBox:
            if (code == BN_CLICKED) {
                OnBoxClicked(id, control);
            }
            break;
        case ui::ControlKind::PushButton:
            if (code == BN_CLICKED && row->name == ui::kSaveButton) {
                presenter_->OnSave();
            }
            break;
        case ui::ControlKind::ArrowButton:
            // An owner-drawn button reports the second click of a double click as
            // BN_DOUBLECLICKED, and no BN_CLICKED for it: each is a click of its own.
            if (code == BN_CLICKED || code == BN_DOUBLECLICKED) {
                OnArrowButton(id);
            }
            break;
        case ui::ControlKind::SlotLabel:
            if (code == STN_CLICKED) {
                presenter_->OnSlotChosen(row->name == ui::kSlots[0].label ? 0 : 1);
            }
            break;
        default:
            break;
    }
}

// The session ends (logging off, shutting down): unsaved work is asked about as when the
// window closes, and Cancel refuses the end, saying why where the system lists the
// programs that hold it up. With nothing unsaved the session ends at once. While a box or
// dialog of the window is open, the user is in the middle of an answer: unsaved work then
// refuses the end without a second question over the first.
BOOL EditorWindow::OnSessionEnding() {
    const bool unsaved = presenter_ != nullptr && Session().Unsaved();
    if (!unsaved || (modalBoxes_ == 0 && presenter_->OnCloseRequested())) {
        ::ShutdownBlockReasonDestroy(window_);
        return TRUE;
    }
    const std::string reason = "Unsaved changes to " + ShownFileName(Session().DataPath());
    ::ShutdownBlockReasonCreate(window_, SystemText(reason).c_str());
    return FALSE;
}

// The answer of every program is in: the session ends now, or goes on after all.
void EditorWindow::OnSessionEnded(bool ending) {
    ::ShutdownBlockReasonDestroy(window_);
    if (ending) {
        // The process may be ended as soon as this returns: nothing is left to do after.
        ::DestroyWindow(window_);
    }
}

void EditorWindow::OnFolderChanged() {
    watch_.Rearm();
    presenter_->OnDataFileChanged();
}

void EditorWindow::PutProcedureInFront(HWND control, bool searchesTyping) {
    auto [own, added] = ownProcedures_.try_emplace(control, OwnProcedure{nullptr, searchesTyping});
    own->second.searchesTyping = own->second.searchesTyping || searchesTyping;
    if (added) {
        own->second.procedure = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
            control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditorWindow::ControlProcedure)));
    }
}

// The editor window is found through the control's parent.
LRESULT CALLBACK EditorWindow::ControlProcedure(HWND control, UINT message, WPARAM w, LPARAM l) {
    auto* self =
        reinterpret_cast<EditorWindow*>(::GetWindowLongPtrW(::GetParent(control), GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(control, message, w, l);
    }
    const auto own = self->ownProcedures_.find(control);
    if (own == self->ownProcedures_.end()) {
        return ::DefWindowProcW(control, message, w, l);
    }
    if (message == WM_NCDESTROY) {
        // The handle may be given to another window after this one.
        const WNDPROC procedure = own->second.procedure;
        self->ownProcedures_.erase(own);
        self->accessible_.erase(control);
        return ::CallWindowProcW(procedure, control, message, w, l);
    }
    if (message == WM_GETOBJECT) {
        const auto facts = self->accessible_.find(control);
        const LRESULT answer =
            facts != self->accessible_.end() ? facts->second.Answer(control, w, l) : 0;
        if (answer != 0) {
            return answer;
        }
    } else if (own->second.searchesTyping) {
        if (message == WM_CHAR && w >= 0x20) {
            self->OnTypedKey(control, static_cast<wchar_t>(w));
            return 0;
        }
        if (message == WM_KILLFOCUS) {
            self->searchList_ = nullptr;
        }
    }
    return ::CallWindowProcW(own->second.procedure, control, message, w, l);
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
    if (!RunGuarded(window, [&] { result = self->Handle(message, w, l); })) {
        return 0;
    }
    return result;
}

LRESULT EditorWindow::Handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l));
            return 0;
        case WM_CTLCOLORSTATIC: {
            const auto label = reinterpret_cast<HWND>(l);
            if (HBRUSH brush = SlotLabelColours(label, reinterpret_cast<HDC>(w))) {
                return reinterpret_cast<LRESULT>(brush);
            }
            break;
        }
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
            // Becoming active again checks the data file for another program's changes.
            if (LOWORD(w) != WA_INACTIVE && presenter_ != nullptr) {
                presenter_->OnDataFileChanged();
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
            return OnSessionEnding();
        case WM_ENDSESSION:
            OnSessionEnded(w != FALSE);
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
