#include "ui/presenter.h"

#include <exception>
#include <utility>

#include "data/ioerror.h"
#include "ui/fieldbinding.h"
#include "ui/messagetext.h"
#include "ui/recordclipboard.h"
#include "ui/squadusage.h"

namespace corvane::ui {

Presenter::Presenter(FrontEnd& frontEnd, FileIo& io, StartOptions options)
    : frontEnd_(frontEnd), io_(io), options_(std::move(options)), session_(NewSession()) {}

std::unique_ptr<EditingSession> Presenter::NewSession() const {
    auto session = std::make_unique<EditingSession>(io_);
    session->SetBackups(options_.backup);
    return session;
}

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

template <class Work>
bool Presenter::Act(Work&& work) {
    const HeldChecks held(*this);
    return Guarded(std::forward<Work>(work));
}

Presenter::HeldChecks::HeldChecks(Presenter& presenter) : presenter_(presenter) {
    ++presenter_.checksHeld_;
}

// The last hold gone, a check that waited runs once, after the work that held it has
// returned to the front end's event loop.
Presenter::HeldChecks::~HeldChecks() {
    Presenter& presenter = presenter_;
    if (--presenter.checksHeld_ == 0 && presenter.checkWaiting_) {
        presenter.checkWaiting_ = false;
        presenter.frontEnd_.RunLater([&presenter] { presenter.OnDataFileChanged(); });
    }
}

// A session that has not started up has no working copy to show.
void Presenter::Show(Panels panels) {
    if (!session_->StartedUp()) {
        panels &= ~kWorkingCopy;
    }
    frontEnd_.ShowPanels(panels);
}

// A list's items are the values from 0 up, so the item shown is the session's value; a value
// beyond the list's items shows none, and no item equals it.
bool Presenter::ShowsItem(ScenarioField field, int item) const {
    return session_->StartedUp() && session_->Shown(field) == ChosenValue(item);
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

// A failed load ends start-up where it failed: the lists hold nothing the folder gave,
// every panel shows the blank working copy (as after a failed first start-up, so nothing
// of a folder shown before stays) and nothing can be saved; only the data file of a
// session that started up is watched.
void Presenter::Start() {
    outsideChangeAsked_ = false;
    Guarded([this] { session_->Start(options_.folder, options_.fileName); });
    frontEnd_.WatchFile(session_->StartedUp() ? session_->DataPath() : std::string());
    frontEnd_.ShowPanels(kListItemsPanel | kWorkingCopy | kStartUpResultPanel);
}

void Presenter::OnScenarioChosen(int scenario) {
    ShowChosenScenario(scenario, 0);
}

void Presenter::ShowChosenScenario(int scenario, Panels also) {
    Act([&] {
        session_->ChooseScenario(scenario);
        Show(kScenarioFieldsPanel | kSquadEditorPanel | kMapPreviewPanel | kSquadUsagePanel |
             kFindPanel | also);
    });
}

void Presenter::OnSlotChosen(int slot) {
    if (!session_->StartedUp()) {
        return;  // no squad was loaded to switch between
    }
    Act([&] {
        session_->ChooseSlot(slot);
        Show(kSquadEditorPanel | kMapPreviewPanel);
    });
}

// A new squad number commits and then edits that slot's squad; a squad list does nothing
// before a start-up, since no squad was loaded. The item the list shows, chosen again (a
// click on it in the open list, Return on it), is no choice: nothing changes, not even the
// slot being edited, and no panel is shown again.
void Presenter::OnFieldChosen(ScenarioField field, int item, bool continues) {
    const bool squad = IsSquadField(field);
    if (squad && !session_->StartedUp()) {
        return;
    }
    if (item >= 0 && ShowsItem(field, item)) {
        return;
    }
    Act([&] {
        if (item >= 0) {
            session_->Choose(field, ChosenValue(item), continues);
        }
        // A squad number changes where the slots' squads are used; any field, the matches.
        Show(squad ? kSquadEditorPanel | kMapPreviewPanel | kSquadUsagePanel | kFindPanel
                   : kScenarioFieldsPanel | kFindPanel);
    });
}

void Presenter::OnBoxClicked(ScenarioField field, bool checked) {
    Act([&] {
        session_->Choose(field, checked ? 1U : 0U);
        Show(kScenarioFieldsPanel | kFindPanel);
    });
}

// The shown number of units chosen again is no choice, as for the other lists.
void Presenter::OnUnitsChosen(int slot, int item, bool continues) {
    if (item >= 0 && session_->ShownUnits(slot) == ChosenUnits(item)) {
        return;
    }
    Act([&] {
        if (item >= 0) {
            session_->ChooseUnits(slot, ChosenUnits(item), continues);
        }
        Show(kSquadEditorPanel);
    });
}

void Presenter::OnCellClicked(int row, int column) {
    Act([&] {
        session_->ToggleCell(row, column);
        Show(kFormationPanel | kMapPreviewPanel);
    });
}

void Presenter::OnArrowClicked(SquadMove move) {
    Act([&] {
        session_->Move(move);
        Show(kMapPreviewPanel);
    });
}

void Presenter::OnSave() {
    Act([this] { Save(); });
}

// Save commits, takes in the fields other programs changed meanwhile, then writes; when
// fields that this window changed were changed there too, to other values, the user is
// asked first, and a cancel writes nothing and keeps every edit. That question is the
// one about other programs' changes until the work is saved. Returns whether it wrote;
// throws IoError.
bool Presenter::Save() {
    const bool saved = session_->Save([this](const std::vector<FieldPlace>& fields) {
        outsideChangeAsked_ = true;
        return frontEnd_.AskQuestion(OverwriteQuestion(FileName(), fields)) == kOverwrite;
    });
    if (saved) {
        outsideChangeAsked_ = false;
    }
    Show(kWorkingCopy);
    return saved;
}

void Presenter::OnUndo() {
    Act([this] {
        if (session_->Undo()) {
            Show(kWorkingCopy);
        }
    });
}

void Presenter::OnRedo() {
    Act([this] {
        if (session_->Redo()) {
            Show(kWorkingCopy);
        }
    });
}

// Start-up runs again on a fresh session: nothing of the one before is kept, and nothing
// is written until this start-up completes.
void Presenter::OnOpenFolder() {
    const HeldChecks held(*this);
    if (!MayLeaveUnsavedWork(OpenFolderQuestion(FileName(), Path()))) {
        return;
    }
    const std::optional<std::string> chosen =
        frontEnd_.ChooseFolder(kOpenFolderDialogCaption, options_.folder);
    if (!chosen || chosen->empty()) {
        return;
    }
    options_.folder = *chosen;
    session_ = NewSession();
    frontEnd_.WatchFile({});  // the folder before is no longer watched
    Start();
}

bool Presenter::OnCloseRequested() {
    const HeldChecks held(*this);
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

// Another program changed the regions: with nothing unsaved the window takes its fields in
// quietly, keeping the history; with unsaved work it asks once whether to reload, keeping
// the work being the default, and says nothing of later changes, which the next Save
// merges. A file that cannot be read says nothing here: Save reports it. While a box is
// open or an action runs, the check waits (HeldChecks).
void Presenter::CheckOutsideChanges() {
    if (!session_->StartedUp()) {
        return;
    }
    if (checksHeld_ > 0) {
        checkWaiting_ = true;
        return;
    }
    const HeldChecks held(*this);
    const FileState state = session_->CheckFile();
    if (!session_->Unsaved()) {
        outsideChangeAsked_ = false;  // the next unsaved work is asked about anew
        if (state == FileState::Changed) {
            TakeInQuietly();
        }
        return;
    }
    if (state != FileState::Changed || outsideChangeAsked_) {
        return;
    }
    outsideChangeAsked_ = true;
    if (frontEnd_.AskQuestion(ReloadQuestion(FileName(), Path())) == kReload) {
        ReloadQuietly();
    }
}

void Presenter::TakeInQuietly() {
    try {
        session_->TakeInOutsideChanges();
    } catch (const IoError&) {
        return;  // gone again meanwhile: the next check or Save tries again
    }
    Show(kWorkingCopy);
}

// The user chose to give up the edits: a later change is asked about again, also when the
// reload could not read the file (gone again meanwhile: Save will tell).
void Presenter::ReloadQuietly() {
    outsideChangeAsked_ = false;
    try {
        session_->Reload();
    } catch (const IoError&) {
        return;
    }
    Show(kWorkingCopy);
}

std::string Presenter::SlotUsage(int slot) const {
    return SlotSquadUsage(*session_, slot);
}

void Presenter::OnFindFieldChosen(int field) {
    find_ = {field, -1};
    Show(kFindPanel);
}

void Presenter::OnFindValueChosen(int item) {
    find_.value = item;
    Show(kFindPanel);
}

// As a click in the scenario list, which then shows the chosen row too: the choice was
// not made there.
void Presenter::OnFindMatchChosen(int scenario) {
    ShowChosenScenario(scenario, kScenarioRowPanel);
}

void Presenter::OnFindNext(bool forward) {
    const std::optional<int> next =
        NextMatch(FindMatches(*session_, find_), session_->ScenarioIndex(), forward);
    if (next) {
        OnFindMatchChosen(*next);
    }
}

// A squad number beyond the squad list's items has no item to choose: the box is then on
// "Either squad" with no value.
void Presenter::OnFindSlotSquad(int slot) {
    if (slot != 0 && slot != 1) {
        return;
    }
    const std::uint32_t squad =
        session_->Shown(kSlots.at(static_cast<std::size_t>(slot)).squadField);
    const int items = ItemCount(ItemSource::Squads);
    find_ = {EitherSquadChoice(),
             squad < static_cast<std::uint32_t>(items) ? static_cast<int>(squad) : -1};
    Show(kFindPanel);
}

// The record is copied as the window shows it: the working copy is committed first.
std::string Presenter::OnCopy(bool squadEditorHasFocus) {
    std::string text;
    Act([&] {
        if (!session_->StartedUp()) {
            return;
        }
        session_->Commit();
        const TableKind table = squadEditorHasFocus ? TableKind::Squads : TableKind::Scenarios;
        const int record = squadEditorHasFocus ? session_->SquadRecord(session_->SquadSlot())
                                               : session_->ScenarioIndex();
        if (record == kNoSquadRecord) {
            return;
        }
        const TableSet tables{session_->Squads(), session_->Scenarios()};
        text = RecordClipboardText(tables, session_->Names(), table, record);
    });
    return text;
}

void Presenter::OnPaste(bool squadEditorHasFocus, const std::string& text) {
    Act([&] {
        if (!session_->StartedUp()) {
            return;
        }
        const TableKind table = squadEditorHasFocus ? TableKind::Squads : TableKind::Scenarios;
        if (table == TableKind::Squads && !session_->SlotHasRecord()) {
            frontEnd_.ShowError(
                {WithFullStop("The slot names no squad record to paste into"), {}, {}});
            return;
        }
        auto pasted = ReadPastedRecord(text, table);
        if (const std::string* error = std::get_if<std::string>(&pasted)) {
            frontEnd_.ShowError({*error, {}, {}});
            return;
        }
        session_->WriteRecord(table, std::get<PastedValues>(pasted));
        Show(kWorkingCopy);
    });
}

}  // namespace corvane::ui
