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
#include "ui/findbox.h"
#include "ui/frontend.h"

namespace corvane::ui {

// Where the window finds its data: the folder (empty: the current directory) and the name
// of the data file in it; and whether each session backs the file up before its first
// Save (EditingSession::SetBackups), which --no-backup turns off.
struct StartOptions {
    std::string folder;
    std::string fileName = kDataFileName;
    bool backup = true;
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

    // Where the squad of slot 0 or 1 is used (ui/squadusage.h: SlotSquadUsage): the front end
    // sets it as the slot label's tooltip and accessible description whenever it shows
    // kSquadUsagePanel; empty: no tooltip.
    std::string SlotUsage(int slot) const;

    // The Find box (ui/findbox.h). A front end shows, whenever it is asked to show kFindPanel
    // and its box is open: Find().field selected in the list of FindFields(), the items of
    // FindValueItems for it with Find().value selected, and FindMatches as rows of
    // FindMatchText, the row of the shown scenario selected when it is one.
    const FindQuery& Find() const { return find_; }
    // A field chosen in the box's field list (its place in FindFields): no value is chosen.
    void OnFindFieldChosen(int field);
    // A value chosen in the box's value list (-1: none).
    void OnFindValueChosen(int item);
    // A match chosen in the box's list: shows that scenario, as a click in the scenario list
    // does (OnScenarioChosen), and that list's row too.
    void OnFindMatchChosen(int scenario);
    // F3 (forward) and Shift+F3 in the window: shows the next or the previous match from the
    // shown scenario, wrapping round; nothing without a match.
    void OnFindNext(bool forward);
    // A slot label's context menu (or Shift+F10 on it): the box on "Either squad" with the
    // slot's squad as its value. The front end then opens its box, which shows kFindPanel.
    void OnFindSlotSquad(int slot);

    // Ctrl+C: the text to put on the clipboard (ui/recordclipboard.h): the edited squad's
    // record when the focus is in the squad editor (the grid, the slots, the arrows, the unit
    // lists), else the shown scenario's, as the window shows them (committed first, which is
    // no step). Empty when there is nothing to copy: before a start-up, or a slot that names
    // no squad record; the front end then leaves the clipboard as it is.
    std::string OnCopy(bool squadEditorHasFocus);
    // Ctrl+V with the clipboard's text: one record of the same kind written into the edited
    // squad or the shown scenario as one step of the history (its record number is not
    // used). Any other text shows an error and changes nothing.
    void OnPaste(bool squadEditorHasFocus, const std::string& text);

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
    // Chooses scenario and shows what it changes, and also.
    void ShowChosenScenario(int scenario, Panels also);
    void Start();
    std::unique_ptr<EditingSession> NewSession() const;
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
    FindQuery find_;
};

}  // namespace corvane::ui
