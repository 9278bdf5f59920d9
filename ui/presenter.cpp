#include "ui/presenter.h"

#include <exception>

#include "data/ioerror.h"
#include "ui/fieldbinding.h"
#include "ui/messagetext.h"

namespace corvane::ui {

Presenter::Presenter(FrontEnd& frontEnd, FileIo& io, StartOptions options)
    : frontEnd_(frontEnd),
      io_(io),
      options_(std::move(options)),
      session_(std::make_unique<EditingSession>(io)) {}

// An I/O error shows its message with the file it happened on and its details; any other
// failure its message alone. The action ends there.
template <class Work>
bool Presenter::Guarded(Work&& work) {
    try {
        work();
        return true;
    } catch (const IoError& error) {
        frontEnd_.ShowError({WithFullStop(error.message()), error.path(), error.details()});
    } catch (const std::exception& error) {
        frontEnd_.ShowError({WithFullStop(error.what()), {}, {}});
    }
    return false;
}

// A session that has not started up has no working copy to show.
void Presenter::Show(Panels panels) {
    if (!session_->StartedUp()) {
        panels &= ~kWorkingCopy;
    }
    frontEnd_.ShowPanels(panels);
}

std::string Presenter::FileName() const {
    return frontEnd_.ShownFileName(session_->DataPath());
}

std::string Presenter::Path() const {
    return frontEnd_.ShownPath(session_->DataPath());
}

void Presenter::StartUp() {
    Start();
}

// A failed load ends start-up where it failed: the lists hold nothing the folder gave and
// nothing can be saved; only the data file of a session that started up is watched.
void Presenter::Start() {
    Guarded([this] { session_->Start(options_.folder, options_.fileName); });
    frontEnd_.WatchFile(session_->StartedUp() ? session_->DataPath() : std::string());
    Show(kListItemsPanel | kWorkingCopy | kStartUpResultPanel);
}

void Presenter::OnScenarioChosen(int scenario) {
    Guarded([&] {
        session_->ChooseScenario(scenario);
        Show(kScenarioFieldsPanel | kSquadEditorPanel | kMapPreviewPanel);
    });
}

void Presenter::OnSlotChosen(int slot) {
    if (!session_->StartedUp()) {
        return;  // no squad was loaded to switch between
    }
    Guarded([&] {
        session_->ChooseSlot(slot);
        Show(kSquadEditorPanel | kMapPreviewPanel);
    });
}

// A new squad number commits and then edits that slot's squad.
void Presenter::OnSquadChosen(int slot, int item, bool continues) {
    if (!session_->StartedUp()) {
        return;
    }
    Guarded([&] {
        if (item >= 0) {
            session_->Choose(kSlots[static_cast<std::size_t>(slot)].squadField, ChosenValue(item),
                             continues);
        }
        Show(kSquadEditorPanel | kMapPreviewPanel);
    });
}

void Presenter::OnFieldChosen(ScenarioField field, int item, bool continues) {
    Guarded([&] {
        if (item >= 0) {
            session_->Choose(field, ChosenValue(item), continues);
        }
        Show(kScenarioFieldsPanel);
    });
}

void Presenter::OnBoxClicked(ScenarioField field, bool checked) {
    Guarded([&] {
        session_->Choose(field, checked ? 1U : 0U);
        Show(kScenarioFieldsPanel);
    });
}

void Presenter::OnUnitsChosen(int slot, int item, bool continues) {
    Guarded([&] {
        if (item >= 0) {
            session_->ChooseUnits(slot, ChosenUnits(item), continues);
        }
        Show(kSquadEditorPanel);
    });
}

void Presenter::OnCellClicked(int row, int column) {
    Guarded([&] {
        session_->ToggleCell(row, column);
        Show(kSquadEditorPanel | kMapPreviewPanel);
    });
}

void Presenter::OnArrowClicked(SquadMove move) {
    Guarded([&] {
        session_->Move(move);
        Show(kMapPreviewPanel);
    });
}

void Presenter::OnSave() {
    Guarded([this] { Save(); });
}

// Save commits, takes in what other programs changed meanwhile, then writes; when records
// that this window changed were changed there too, the user is asked first, and a cancel
// writes nothing and keeps every edit. Returns whether it wrote; throws IoError.
bool Presenter::Save() {
    const bool saved = session_->Save([this](const OutsideChanges& changes) {
        return frontEnd_.AskQuestion(OverwriteQuestion(FileName(), changes)) == kOverwrite;
    });
    Show(kWorkingCopy);
    return saved;
}

void Presenter::OnUndo() {
    Guarded([this] {
        if (session_->Undo()) {
            Show(kWorkingCopy);
        }
    });
}

void Presenter::OnRedo() {
    Guarded([this] {
        if (session_->Redo()) {
            Show(kWorkingCopy);
        }
    });
}

// Start-up runs again on a fresh session: nothing of the one before is kept, and nothing
// is written until this start-up completes.
void Presenter::OnOpenFolder() {
    if (!MayLeaveUnsavedWork(OpenFolderQuestion(FileName(), Path()))) {
        return;
    }
    const std::optional<std::string> chosen =
        frontEnd_.ChooseFolder(kOpenFolderDialogCaption, options_.folder);
    if (!chosen || chosen->empty()) {
        return;
    }
    options_.folder = *chosen;
    session_ = std::make_unique<EditingSession>(io_);
    frontEnd_.WatchFile({});  // the folder before is no longer watched
    Start();
}

bool Presenter::OnCloseRequested() {
    return MayLeaveUnsavedWork(CloseQuestion(FileName(), Path()));
}

// True when there is no unsaved work, when it was saved, or when the user gives it up. A
// Save that fails has shown its error box; the work stays.
bool Presenter::MayLeaveUnsavedWork(const Question& question) {
    if (!session_->StartedUp() || !session_->Unsaved()) {
        return true;
    }
    const int answer = frontEnd_.AskQuestion(question);
    if (answer == kLeaveDiscard) {
        return true;
    }
    if (answer != kLeaveSave) {
        return false;
    }
    bool saved = false;
    Guarded([this, &saved] { saved = Save(); });
    return saved;
}

void Presenter::OnDataFileChanged() {
    Guarded([this] { CheckOutsideChanges(); });
}

// Another program changed the regions: with nothing unsaved the window takes the file's
// tables quietly; with unsaved work it asks, once for each change, and keeping the work is
// the default. A file that cannot be read says nothing here: Save reports it.
void Presenter::CheckOutsideChanges() {
    if (checking_ || !session_->StartedUp()) {
        return;
    }
    // The question runs an event loop, in which the window may become active again.
    struct Checking {
        bool& flag;
        explicit Checking(bool& f) : flag(f) { flag = true; }
        ~Checking() { flag = false; }
        Checking(const Checking&) = delete;
        Checking& operator=(const Checking&) = delete;
    } checking(checking_);
    std::uint64_t digest = 0;
    const FileState state = session_->CheckFile(&digest);
    if (state == FileState::Changed && !session_->Unsaved()) {
        ReloadQuietly();
    } else if (state == FileState::Changed && digest != keptAgainst_) {
        if (frontEnd_.AskQuestion(ReloadQuestion(FileName(), Path())) == kReload) {
            ReloadQuietly();
        } else {
            keptAgainst_ = digest;
        }
    }
}

void Presenter::ReloadQuietly() {
    try {
        session_->Reload();
    } catch (const IoError&) {
        return;  // gone again meanwhile: Save will tell
    }
    keptAgainst_ = 0;
    Show(kWorkingCopy);
}

}  // namespace corvane::ui
