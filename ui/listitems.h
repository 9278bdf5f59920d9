#pragma once
// The texts of the lists' items, as every front end shows them, and how a stored value
// that has no item is shown. Item n of a list stands for the stored value n unless said
// otherwise.

#include <cstdint>
#include <string>
#include <vector>

#include "data/namelist.h"
#include "model/fieldtable.h"

namespace corvane::ui {

// A number in uppercase hexadecimal, zero-padded to two or three digits ("0A", "1F3").
std::string Hex2(int value);
std::string Hex3(int value);

// Where a list's items come from.
enum class ItemSource {
    None,          // no items (not a list)
    Weather,       // "None" to "Very Strong"
    DayTime,       // "First State", "Second State"
    AfterEvent,    // the 256 action items
    Units,         // "1" to "5": item n is n + 1 units
    Songs,         // the music names
    Maps,          // the map names
    Entd,          // Hex3(n), a space, the ENTD name, n = 0 to 511
    EventScripts,  // Hex3(n), n = 0 to 511
    Scenarios,     // Hex3(n), n = 0 to 499
    Squads,        // an empty item, then Hex3(n), n = 1 to 767
    Bytes,         // Hex2(n), n = 0 to 255
};

// Whether the items are the same whatever the data folder holds: such a list has them
// from the start, even after a failed start-up.
bool IsFixed(ItemSource source);

// The items of a list: the fixed ones, or those made from the name lists.
std::vector<std::string> ItemTexts(ItemSource source, const NameLists& names);
// One of them, index below ItemCount(source, names): a front end fills its lists item by
// item, with no copy of them all.
std::string ItemText(ItemSource source, const NameLists& names, int index);
int ItemCount(ItemSource source, const NameLists& names);

// How many items the list has (for the name lists: as many as the list file may hold).
int ItemCount(ItemSource source);

// A name as the lists show it: UTF-8 when its bytes are, otherwise one letter a byte in the
// system's 8-bit code page (Windows-1252 where there is none), on one row: control bytes as
// their control pictures (data/nametext.h).
std::string NameText(const std::string& name);

// What a list shows for a stored value that has no item: no selection, and this text in
// the place of one ("1FF (not in list)"): bytes in two hex digits, words in three, the
// weather nibble and the number of units in decimal.
std::string NotInListText(ScenarioField field, std::uint32_t value);
std::string UnitsNotInListText(int units);

}  // namespace corvane::ui
