#pragma once
// What each user action asks of the editing session and which panels then show it again,
// and the decisions about unsaved work (closing, Open Folder, another program's change),
// for every front end. Every action runs guarded: an error is shown through the front end
// and ends that action only, so no exception reaches the front end's event loop. While an
// action of the user runs (and any box it shows is open), checks for another program's
// change wait; one that came meanwhile runs once afterwards. With unsaved work the user is
// asked about other programs' changes once (whether to reload, or Save's question about
// the fields both changed); later changes are merged at the next Save.

#include <memory>
#include <string>

#include "data/datalocation.h"
#include "data/fileio.h"
#include "model/editingsession.h"
#include "ui/frontend.h"

namespace corvane::ui {

// Where the window finds its data: the folder (empty: the current directory) and the name
// of the data file in it.
struct StartOptions {
    std::string folder;
    std::string fileName = kDataFileName;
};

class Presenter {
public:
    Presenter(FrontEnd& frontEnd, FileIo& io, StartOptions options);

    // The session of the latest start-up; a new start-up replaces it.
    const EditingSession& Session() const { return *session_; }

    // Loads the session, and shows it: a failed load shows the error and leaves a window
    // with nothing to save, that offers another folder; every panel then shows the blank
    // session, whatever the window showed before.
    void StartUp();

    // The user's actions. An item of -1 is a list with no selection: nothing chosen; the
    // item a list shows already is no choice either, and nothing happens.
    // continues: the key that chose it continues a typed search (one step of the history).
    void OnScenarioChosen(int scenario);
    void OnSlotChosen(int slot);
    void OnFieldChosen(ScenarioField field, int item, bool continues);
    void OnBoxClicked(ScenarioField field, bool checked);
    void OnUnitsChosen(int slot, int item, bool continues);
    void OnCellClicked(int row, int column);
    void OnArrowClicked(SquadMove move);
    void OnSave();
    void OnUndo();
    void OnRedo();
    // Starts again in a folder the user chooses, after unsaved work is saved or given up.
    void OnOpenFolder();
    // Whether the window may close: no unsaved work, or saved, or given up.
    bool OnCloseRequested();
    // The data file may have been changed by another program (its watch, or the window
    // became active again).
    void OnDataFileChanged();

private:
    // Holds the checks for another program's change while it lives.
    class HeldChecks {
    public:
        explicit HeldChecks(Presenter& presenter);
        ~HeldChecks();
        HeldChecks(const HeldChecks&) = delete;
        HeldChecks& operator=(const HeldChecks&) = delete;

    private:
        Presenter& presenter_;
    };

    // A user's action: guarded, with the checks held.
    template <class Work>
    bool Act(Work&& work);
    template <class Work>
    bool Guarded(Work&& work);
    void Show(Panels panels);
    void Start();
    bool Save();
    bool MayLeaveUnsavedWork(const Question& question);
    void CheckOutsideChanges();
    void TakeInQuietly();
    void ReloadQuietly();
    bool ShowsItem(ScenarioField field, int item) const;
    std::string FileName() const;
    std::string Path() const;

    FrontEnd& frontEnd_;
    FileIo& io_;
    StartOptions options_;  // of the latest start-up
    std::unique_ptr<EditingSession> session_;
    // The user was asked about another program's change (Reload, or Save's question) since
    // the work was last saved or given up: later changes are merged at Save, not asked about.
    bool outsideChangeAsked_ = false;
    int checksHeld_ = 0;
    bool checkWaiting_ = false;
};

}  // namespace corvane::ui
