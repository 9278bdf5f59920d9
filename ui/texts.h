#pragma once
// Every text the window shows beyond its layout: the questions and their answers, the
// Open Folder offer, the words of an outside change, the window's keys and the program's
// --help. UTF-8; the front end shows them as they stand.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/tablemerge.h"

namespace corvane::ui {

// A question in a warning box: its text, a smaller text below it (empty: none), and the
// answers, each a button in this order.
struct Question {
    std::string text;
    std::string details;
    std::vector<std::string> answers;
    int defaultAnswer = 0;
    int escapeAnswer = 0;  // what Escape, or closing the box, answers
};

// The answers of the question before unsaved work is left.
enum LeaveAnswer { kLeaveSave, kLeaveDiscard, kLeaveCancel };

// Before closing, and before opening another folder, with unsaved changes; fileName is
// the data file's name and path where it is, as the user reads it.
Question CloseQuestion(const std::string& fileName, const std::string& path);
Question OpenFolderQuestion(const std::string& fileName, const std::string& path);

// Another program changed the data file while there is unsaved work.
enum ReloadAnswer { kReload, kKeepChanges };
Question ReloadQuestion(const std::string& fileName, const std::string& path);

// Save found fields that another program changed and this window changed too, to other
// values; fields are those to name (in TableMerge's order), each by the window's caption
// (ui/fieldbinding.h: FieldCaption).
enum OverwriteAnswer { kOverwrite, kOverwriteCancel };
Question OverwriteQuestion(const std::string& fileName, const std::vector<FieldPlace>& fields);

// The button a window offers after a failed start-up, and its folder dialog.
inline constexpr const char* kOpenFolderCaption = "Open Folder\u2026";
inline constexpr const char* kOpenFolderDialogCaption = "Open Folder";
// keyText: the key that does the same (Ctrl+O), as the platform writes it.
std::string OpenFolderTooltip(const std::string& keyText);

// What a screen reader says of a formation cell, a preview cell that shows an arrow
// (its direction), and a slot label.
std::string FormationCellName(bool occupied);
std::string ArrowDirectionName(char16_t arrow);
std::string SlotLabelDescription(bool selected);
// A slot label's description with what it says of its squad's use (empty: nothing):
// "selected. Squad 005 is used by this scenario only."
std::string SlotLabelDescription(bool selected, const std::string& usage);

// Where a squad is used, for a slot label: squad is the slot's squad number, others the
// other scenarios that name it, in record order. Up to three are named ("Squad 005 is also
// used by scenarios 003, 010 and 011."); of more, the first two and how many more ("... 003,
// 010 and 4 more."); none: "Squad 005 is used by this scenario only.".
std::string SquadUsageText(std::uint32_t squad, const std::vector<int>& others);

// The Find box: its title and the captions of its controls, and the field choice that matches
// either squad field.
inline constexpr const char* kFindBoxTitle = "Find";
// A copy the system's clipboard refused: another program holds it open.
inline constexpr const char* kClipboardBusyText =
    "The clipboard could not be opened: another program holds it; copy again.";
inline constexpr const char* kFindFieldCaption = "Field";
inline constexpr const char* kFindValueCaption = "Value";
inline constexpr const char* kFindMatchesCaption = "Scenarios";
inline constexpr const char* kEitherSquadCaption = "Either squad";
// The item of a slot label's context menu that opens the box on its squad.
std::string FindSquadMenuText(std::uint32_t squad);

// The text of an occupied preview cell: a tab and the facing arrow.
std::string MarkerText(char16_t arrow);

// What the window's keys do, wherever the focus is (the slot menu: of the selected slot).
enum class KeyCommand {
    Undo,
    Redo,
    Save,
    OpenFolder,
    Find,
    FindNext,
    FindPrevious,
    Copy,
    Paste,
    SlotMenu
};

// A key of the window: Ctrl (and Shift when shift) with a letter, A to Z; or, with no
// letter, the function key F1 to F12 that functionKey names (and Shift when shift).
struct KeyBinding {
    KeyCommand command;
    char letter;
    bool shift = false;
    int functionKey = 0;
};

// Every key of the window, in the order --help names them; a command may have several.
inline constexpr std::array<KeyBinding, 11> kKeyBindings{{
    {KeyCommand::Undo, 'Z'},
    {KeyCommand::Redo, 'Z', true},
    {KeyCommand::Redo, 'Y'},
    {KeyCommand::Save, 'S'},
    {KeyCommand::OpenFolder, 'O'},
    {KeyCommand::Find, 'F'},
    {KeyCommand::FindNext, 0, false, 3},
    {KeyCommand::FindPrevious, 0, true, 3},
    {KeyCommand::Copy, 'C'},
    {KeyCommand::Paste, 'V'},
    {KeyCommand::SlotMenu, 0, true, 10},
}};

// The key as the window names it: "Ctrl+Shift+Z", "Shift+F3".
std::string KeyText(const KeyBinding& binding);

// The first key of command, the one a tooltip names.
const KeyBinding& FirstKeyOf(KeyCommand command);

// The text of --help: the usage line ("Usage: " and usage, how the program is started),
// what the program does and its keys, its options (helpSpellings: the ways the front end
// takes --help, "-h, --help, -?") and its argument.
std::string HelpText(const std::string& usage, const std::string& helpSpellings);

}  // namespace corvane::ui
