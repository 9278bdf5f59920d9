#pragma once
// Which control shows which field, and what a list shows for the value the session holds.

#include <array>
#include <string>
#include <string_view>

#include "model/editingsession.h"
#include "model/fieldtable.h"

namespace corvane::ui {

// A control of the layout (by object name) and the field of the shown scenario record it
// shows: a list's item n is the value n, a check box is checked when its bit is set.
struct FieldControl {
    ScenarioField field;
    std::string_view name;
};

inline constexpr std::array<FieldControl, 15> kFieldLists{{
    {ScenarioField::Map, "ComboBox7"},
    {ScenarioField::Weather, "ComboBox3"},
    {ScenarioField::DayTime, "ComboBox4"},
    {ScenarioField::FirstSong, "ComboBox5"},
    {ScenarioField::SecondSong, "ComboBox6"},
    {ScenarioField::Entd, "ComboBox2"},
    {ScenarioField::FirstSquad, "ComboBox8"},
    {ScenarioField::SecondSquad, "ComboBox9"},
    {ScenarioField::Portrait, "ComboBox14"},
    {ScenarioField::UnitId, "ComboBox15"},
    {ScenarioField::Unknown1, "ComboBox16"},
    {ScenarioField::Unknown2, "ComboBox17"},
    {ScenarioField::NextScenario, "ComboBox11"},
    {ScenarioField::AfterEvent, "ComboBox10"},
    {ScenarioField::EventScript, "ComboBox1"},
}};

inline constexpr std::array<FieldControl, 4> kFieldBoxes{{
    {ScenarioField::RemoveObject1, "CheckBox4"},
    {ScenarioField::RemoveObject2, "CheckBox3"},
    {ScenarioField::RemoveObject3, "CheckBox2"},
    {ScenarioField::RemoveObject4, "CheckBox1"},
}};

// The controls of each squad slot: the label that selects it and the list of its squad's
// allowed number of units (item n: n + 1 units); and the field of the slot's squad number,
// which a list of kFieldLists shows.
struct SlotControls {
    std::string_view label;
    std::string_view unitList;
    ScenarioField squadField;
};

inline constexpr std::array<SlotControls, 2> kSlots{{
    {"Label8", "ComboBox12", ScenarioField::FirstSquad},
    {"Label9", "ComboBox13", ScenarioField::SecondSquad},
}};

inline constexpr std::string_view kScenarioList = "ListBox1";
inline constexpr std::string_view kSaveButton = "Button9";
inline constexpr std::string_view kFormationGrid = "TinyDrawGrid";
inline constexpr std::string_view kPreviewGrid = "TntStringGrid1";

// What a list shows: the item selected (-1: none) and, with none, the text shown in
// its place (empty: nothing).
struct ShownChoice {
    int item = -1;
    std::string placeholder;

    bool operator==(const ShownChoice&) const = default;
};

// The session's value of field in a list of itemCount items; none before a completed
// start-up, which shows nothing.
ShownChoice ShowField(const EditingSession& session, ScenarioField field, int itemCount);

// A slot's allowed number of units in a list of itemCount items; nothing when the slot
// names no squad record.
ShownChoice ShowUnits(const EditingSession& session, int slot, int itemCount);

// Whether the slot's unit list can be chosen in: only while its slot names a record.
bool UnitListEnabled(const EditingSession& session, int slot);

// Whether the slot's unit list is shown at all: not while its squad list shows the empty
// item (squad 0).
bool UnitListShown(const EditingSession& session, int slot);

// A scenario field by the caption of the control that shows it ("Map", "Unknown 1").
std::string ScenarioFieldCaption(ScenarioField field);

// A field of a record as the window names it: the record in hexadecimal, then the caption
// of the control that shows the field, from the layout ("scenario 005 Map", "squad 1F4
// Allowed number of units"). Two controls of one caption ("Unknown") are told apart by
// their number ("Unknown 1"); the squad's place and turns, which no label names, are "X",
// "Y", "Rotation" and "Facing".
std::string FieldCaption(const FieldPlace& place);

// The value a choice of item stands for in the list of field (or of the units).
inline std::uint32_t ChosenValue(int item) {
    return static_cast<std::uint32_t>(item);
}
inline int ChosenUnits(int item) {
    return item + 1;
}

}  // namespace corvane::ui
