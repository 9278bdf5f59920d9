/*
 * Assembles the window's questions, descriptions and the --help text from the values passed in,
 * and keeps no state. Each question lists its buttons in the order of its answer enum, since the
 * default and Escape answers are indexes into that list. The key texts come from kKeyBindings, so
 * the help and KeyText name a key in the same way.
 */
#include "ui/texts.h"

#include <algorithm>
#include <string_view>

#include "ui/fieldbinding.h"
#include "ui/lettercase.h"
#include "ui/listitems.h"
#include "ui/wrappedtext.h"

namespace corvane::ui {
namespace {

Question LeaveQuestion(const std::string& text, const std::string& path) {
    // The labels must stay in the order of LeaveAnswer. Enter saves and Escape cancels, so neither
    // key discards work.
    return {text, path, {"Save", "Discard", "Cancel"}, kLeaveSave, kLeaveCancel};
}

// The fields both changed, up to a few by record and caption and then how many more.
std::string BothChanged(const std::vector<FieldPlace>& fields) {
    constexpr std::size_t kNamed = 5;
    std::vector<std::string> named;
    for (const FieldPlace& place : fields) {
        named.push_back(FieldCaption(place));
    }
    std::string list;
    for (std::size_t k = 0; k < named.size() && k < kNamed; ++k) {
        list += (k == 0 ? "" : ", ") + named[k];
    }
    // Seven fields give five captions and " and 2 more"; five give just the captions.
    if (named.size() > kNamed) {
        list += " and " + std::to_string(named.size() - kNamed) + " more";
    }
    return list;
}

// The width of a paragraph of --help and of an option's description beside the options'
// column: the 79 columns of a terminal's line beside an option column of 18.
constexpr std::size_t kHelpTextWidth = 61;

// What a command's keys do, as --help says it.
std::string_view CommandWords(KeyCommand command) {
    // There is no default case, so a compiler that warns of unhandled enumerators can point here
    // when a command is added.
    switch (command) {
        case KeyCommand::Undo:
            return "undo";
        case KeyCommand::Redo:
            return "redo";
        case KeyCommand::Save:
            return "save";
        case KeyCommand::OpenFolder:
            return "open another folder";
        case KeyCommand::Find:
            return "find";
        case KeyCommand::FindNext:
            return "next match";
        case KeyCommand::FindPrevious:
            return "previous match";
        case KeyCommand::Copy:
            return "copy the shown squad (in the squad editor) or scenario";
        case KeyCommand::Paste:
            return "paste one";
        case KeyCommand::SlotMenu:
            return "the selected squad slot's menu";
    }
    // Reached by no listed command; it covers a value outside the enum.
    return {};
}

// "Ctrl+Z undo, Ctrl+Shift+Z or Ctrl+Y redo, ...": each command once, with all its keys.
std::string KeysSentence() {
    std::string sentence;
    for (std::size_t k = 0; k < kKeyBindings.size(); ++k) {
        const KeyBinding& binding = kKeyBindings[k];
        // Compares with the neighbours only, so all keys of one command must stand next to each
        // other in kKeyBindings; otherwise the command would be named twice. For Redo,
        // Ctrl+Shift+Z is first and adds ", Ctrl+Shift+Z"; Ctrl+Y is last and adds " or Ctrl+Y"
        // and then " redo".
        const bool first = k == 0 || kKeyBindings[k - 1].command != binding.command;
        const bool last =
            k + 1 == kKeyBindings.size() || kKeyBindings[k + 1].command != binding.command;
        sentence += first ? (k == 0 ? "" : ", ") : " or ";
        sentence += KeyText(binding);
        if (last) {
            sentence += ' ';
            sentence += CommandWords(binding.command);
        }
    }
    return sentence;
}

}  // namespace

std::string KeyText(const KeyBinding& binding) {
    // A function key is named without Ctrl and its letter is ignored: shift with 10 gives
    // "Shift+F10", while 'Z' with shift gives "Ctrl+Shift+Z".
    if (binding.functionKey != 0) {
        return (binding.shift ? "Shift+F" : "F") + std::to_string(binding.functionKey);
    }
    return std::string(binding.shift ? "Ctrl+Shift+" : "Ctrl+") + binding.letter;
}

const KeyBinding& FirstKeyOf(KeyCommand command) {
    // The result is dereferenced without a test for the end, so every command needs an entry in
    // kKeyBindings. The order there decides which key is named: Redo gives Ctrl+Shift+Z, not
    // Ctrl+Y. The reference stays valid, as the array is a global constant.
    return *std::find_if(kKeyBindings.begin(), kKeyBindings.end(),
                         [command](const KeyBinding& key) { return key.command == command; });
}

std::string HelpText(const std::string& usage, const std::string& helpSpellings) {
    struct Entry {
        std::string_view name;
        std::string_view description;
    };
    constexpr std::string_view kFolderDescription =
        "The folder that holds ATTACK.OUT and the lists folder, or the path of the data file "
        "itself. Default: the current directory.";
    // The entries view helpSpellings rather than copy it, which holds as they are used within this
    // call only.
    const Entry options[] = {
        {helpSpellings, "Displays this help."},
        {"-v, --version", "Displays version information."},
        {"--no-backup", "Makes no backup copy of ATTACK.OUT before the first Save."}};
    const Entry folder{"FOLDER", kFolderDescription};
    // Starts from the argument's name, so that it shares one column with the options and no name
    // is wider than nameWidth.
    std::size_t nameWidth = folder.name.size();
    for (const Entry& option : options) {
        nameWidth = std::max(nameWidth, option.name.size());
    }
    // Two spaces before the widest name and two after it. With "-h, --help, -?", 14 characters,
    // the column is 18, and with kHelpTextWidth a line has 79.
    const std::size_t column = 2 + nameWidth + 2;
    const auto line = [&](const Entry& entry) {
        // Pads the lead to exactly column characters: FOLDER gets 10 spaces when column is 18. The
        // unsigned count cannot wrap, as nameWidth is at least as long as each name.
        const std::string lead =
            "  " + std::string(entry.name) + std::string(column - 2 - entry.name.size(), ' ');
        return Wrapped(lead, entry.description, column + kHelpTextWidth);
    };
    std::string text = "Usage: " + usage + "\n";
    text += "Edits the scenario and squad tables of a game's ATTACK.OUT.\n";
    // This paragraph has no names beside it, so its width is kHelpTextWidth without the column.
    text += Wrapped("",
                    "Keys: " + KeysSentence() +
                        ". Closing with unsaved changes asks whether to save them first. The "
                        "first Save after opening a folder keeps a copy of ATTACK.OUT beside it, "
                        "ATTACK.OUT.YYYYMMDD-HHMMSS.bak (the newest 10 are kept).",
                    kHelpTextWidth) +
            "\nOptions:\n";
    for (const Entry& option : options) {
        text += line(option);
    }
    return text + "\nArguments:\n" + line(folder);
}

Question CloseQuestion(const std::string& fileName, const std::string& path) {
    return LeaveQuestion("Save the changes to " + fileName + " before closing?", path);
}

Question OpenFolderQuestion(const std::string& fileName, const std::string& path) {
    return LeaveQuestion("Save the changes to " + fileName + " before opening another folder?",
                         path);
}

Question ReloadQuestion(const std::string& fileName, const std::string& path) {
    return {fileName + " was changed by another program. Reload it and lose your unsaved changes?",
            path,
            {"Reload", "Keep my changes"},
            kKeepChanges,
            kKeepChanges};
}

Question OverwriteQuestion(const std::string& fileName, const std::vector<FieldPlace>& fields) {
    return {fileName + " was changed by another program since this window loaded it.",
            "Changed there and in this window: " + BothChanged(fields) +
                ". Overwrite writes what this window holds for them; Cancel writes nothing "
                "and keeps your edits. Every other field changed there is kept.",
            {"Overwrite", "Cancel"},
            kOverwriteCancel,
            kOverwriteCancel};
}

std::string OpenFolderTooltip(const std::string& keyText) {
    return "Choose the folder that holds ATTACK.OUT and the lists folder (" + keyText + ")";
}

std::string FormationCellName(bool occupied) {
    return occupied ? "occupied" : "empty";
}

std::string ArrowDirectionName(char16_t arrow) {
    switch (arrow) {
        case u'\u2190':
            return "left";
        case u'\u2191':
            return "up";
        case u'\u2192':
            return "right";
        case u'\u2193':
            return "down";
        // A character without a direction name here stands for itself, so the description is not
        // left empty.
        default: {
            std::string text;
            AppendCharacter(text, arrow);
            return text;
        }
    }
}

std::string SlotLabelDescription(bool selected) {
    return selected ? "selected" : "not selected";
}

std::string SlotLabelDescription(bool selected, const std::string& usage) {
    const std::string state = SlotLabelDescription(selected);
    // Without a usage text the state stands alone, with no full stop or trailing space.
    return usage.empty() ? state : state + ". " + usage;
}

std::string SquadUsageText(std::uint32_t squad, const std::vector<int>& others) {
    const std::string subject = "Squad " + Hex3(static_cast<int>(squad));
    if (others.empty()) {
        return subject + " is used by this scenario only.";
    }
    // One scenario needs the singular, and the code below would name none before " and ".
    if (others.size() == 1) {
        return subject + " is also used by scenario " + Hex3(others[0]) + ".";
    }
    // Up to three are named; of more, two and the count of the rest, which is then at least
    // two, so "and 1 more" never stands where the one could have been named.
    constexpr std::size_t kNamedAll = 3;
    constexpr std::size_t kNamedOfMore = 2;
    // How many stand before " and ". Three others give two here and the third as last; six give
    // two here and "4 more".
    const std::size_t named = others.size() <= kNamedAll ? others.size() - 1 : kNamedOfMore;
    std::string list;
    for (std::size_t k = 0; k < named; ++k) {
        list += (k == 0 ? "" : ", ") + Hex3(others[k]);
    }
    // Completes the sentence to match named: up to three others end with the last one's number,
    // more end with the count of those not named.
    const std::string last = others.size() <= kNamedAll
                                 ? Hex3(others.back())
                                 : std::to_string(others.size() - kNamedOfMore) + " more";
    return subject + " is also used by scenarios " + list + " and " + last + ".";
}

std::string FindSquadMenuText(std::uint32_t squad) {
    return "Find the scenarios that use squad " + Hex3(static_cast<int>(squad)) + "\u2026";
}

std::string MarkerText(char16_t arrow) {
    std::string text = "\t";
    AppendCharacter(text, arrow);
    return text;
}

}  // namespace corvane::ui
