#pragma once
// What the presenter asks of a front end: show panels of the window again, ask a
// question, show an error, let the user choose a folder, watch the data file, run a
// step after the event being handled. Each front
// end (the Qt window, the Windows window) implements it.

#include <functional>
#include <optional>
#include <string>

#include "ui/texts.h"

namespace corvane::ui {

// The parts of the window that show the session, as a set of flags.
enum Panel : unsigned {
    kListItemsPanel = 1U << 0,       // the lists' items from the session's name lists
    kScenarioRowPanel = 1U << 1,     // which scenario the scenario list selects
    kScenarioFieldsPanel = 1U << 2,  // the fields of the shown scenario
    kSquadSlotsPanel = 1U << 3,      // the slots, their unit counts, whether the squad takes edits
    kMapPreviewPanel = 1U << 4,      // the shown squad on the map
    kStartUpResultPanel = 1U << 5,   // Save, or the offer of another folder after a failed start-up
    kFormationPanel = 1U << 6,       // the cells of the edited formation
    // What each slot label says of where its squad is used (tooltip and accessible
    // description, Presenter::SlotUsage): shown again when the shown scenario or a squad
    // number changes.
    kSquadUsagePanel = 1U << 10,
    // The Find box's field, value and matches (Presenter::Find), while the box is open: shown
    // again when the shown scenario, a scenario field or the box's own choices change.
    kFindPanel = 1U << 11,
};
using Panels = unsigned;
// The squad editor whole. A front end may show all of it when either part is asked for;
// one that shows the formation alone saves a cell click the rest, which it cannot change.
inline constexpr Panels kSquadEditorPanel = kSquadSlotsPanel | kFormationPanel;
// Everything the session holds, as after an undo or a reload.
inline constexpr Panels kWorkingCopy = kScenarioRowPanel | kScenarioFieldsPanel |
                                       kSquadEditorPanel | kMapPreviewPanel | kSquadUsagePanel |
                                       kFindPanel;

// An error to show: the text (worded by the rules of messagetext.h), and the file the
// failed step worked on and the error's details, both as the file layer names them
// (empty: none).
struct ErrorReport {
    std::string text;
    std::string path;
    std::string details;
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Shows panels of the session again; the presenter calls it once after each event.
    virtual void ShowPanels(Panels panels) = 0;
    // Asks in a warning box; returns the index of the answer chosen.
    virtual int AskQuestion(const Question& question) = 0;
    virtual void ShowError(const ErrorReport& error) = 0;
    // Lets the user choose a folder, starting at start (empty: the current directory);
    // none when the user cancelled. Folders as the file layer names them.
    virtual std::optional<std::string> ChooseFolder(const std::string& caption,
                                                    const std::string& start) = 0;
    // Watches the data file at path for other programs' changes (empty: watches nothing).
    virtual void WatchFile(const std::string& path) = 0;
    // Runs work once the event being handled has ended and the front end's event loop
    // runs again; not at all when the window is gone by then.
    virtual void RunLater(std::function<void()> work) = 0;
    // A path of the file layer as the user reads it, and the name of its file alone.
    virtual std::string ShownPath(const std::string& path) const = 0;
    virtual std::string ShownFileName(const std::string& path) const = 0;

protected:
    FrontEnd() = default;
    FrontEnd(const FrontEnd&) = default;
    FrontEnd& operator=(const FrontEnd&) = default;
};

}  // namespace corvane::ui
