#pragma once
// The Find box as the presenter keeps it, so that a front end only shows it: a field, a value
// of that field, and the scenarios whose field holds the value (the matches), from the
// working copy (unsaved edits included).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/editingsession.h"
#include "ui/listitems.h"

namespace corvane::ui {

// The box and its controls by object name, the same in every front end, for tests and
// users' scripts; a screen reader names them by their captions (kFind...Caption in
// ui/texts.h).
inline constexpr std::string_view kFindBoxName = "FindBox";
inline constexpr std::string_view kFindFieldList = "FindField";
inline constexpr std::string_view kFindValueList = "FindValue";
inline constexpr std::string_view kFindMatchList = "FindMatches";

// A field the box can search: its caption in the box's field list, the scenario field
// (none: "Either squad", which matches either squad field) and where the items of its value
// list come from (the window's own list of the field; ItemSource::None: a check box, whose
// items are kFindBoxItems).
struct FindField {
    std::string caption;
    std::optional<ScenarioField> field;
    ItemSource items = ItemSource::None;
};

// Every scenario field the window shows, in the order of the window's lists, with "Either
// squad" after the two squad fields, then the check boxes. A front end fills the box's field
// list with their captions, once.
std::span<const FindField> FindFields();
// The place of "Either squad" in FindFields.
int EitherSquadChoice();
// The value items of a check box's field: item 0 not checked, item 1 checked.
inline constexpr std::string_view kFindBoxItems[] = {"Not checked", "Checked"};

// What the box holds: the place of the field in FindFields and the item chosen in its value
// list (item n is the stored value n; -1: none chosen, which matches nothing).
struct FindQuery {
    int field = 0;
    int value = -1;

    bool operator==(const FindQuery&) const = default;
};

// The items of the value list of FindFields()[field]: the same texts as the window's list of
// that field (ui/listitems.h). A front end fills the value list with them when the field
// changes and offers the window's typed search in it.
std::vector<std::string> FindValueItems(const EditingSession& session, int field);

// The scenarios the window offers whose field holds the value, in record order: the shown
// scenario by what it shows, every other by what the table holds. Empty for no value, and
// before a completed start-up.
std::vector<int> FindMatches(const EditingSession& session, const FindQuery& query);

// A match as the box's list shows it: the scenario's number as the scenario list shows it,
// two spaces and the name of its map ("005  Willow Quay"); the number alone when the map
// list names no map for its value.
std::string FindMatchText(const EditingSession& session, int scenario);

// The match after (forward) or before the scenario from, wrapping round; from need not be a
// match. None when there is no match.
std::optional<int> NextMatch(const std::vector<int>& matches, int from, bool forward);

}  // namespace corvane::ui
