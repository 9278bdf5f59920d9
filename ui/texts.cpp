#include "ui/texts.h"

#include "ui/fieldbinding.h"
#include "ui/lettercase.h"
#include "ui/listitems.h"

namespace corvane::ui {
namespace {

Question LeaveQuestion(const std::string& text, const std::string& path) {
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
    if (named.size() > kNamed) {
        list += " and " + std::to_string(named.size() - kNamed) + " more";
    }
    return list;
}

}  // namespace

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

std::string SquadUsageText(std::uint32_t squad, const std::vector<int>& others) {
    const std::string subject = "Squad " + Hex3(static_cast<int>(squad));
    if (others.empty()) {
        return subject + " is used by this scenario only.";
    }
    if (others.size() == 1) {
        return subject + " is also used by scenario " + Hex3(others[0]) + ".";
    }
    // Up to three are named; of more, two and the count of the rest, which is then at least
    // two, so "and 1 more" never stands where the one could have been named.
    constexpr std::size_t kNamedAll = 3;
    constexpr std::size_t kNamedOfMore = 2;
    const std::size_t named = others.size() <= kNamedAll ? others.size() - 1 : kNamedOfMore;
    std::string list;
    for (std::size_t k = 0; k < named; ++k) {
        list += (k == 0 ? "" : ", ") + Hex3(others[k]);
    }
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
