/*
 * Makes the texts of the lists' rows on demand from a source and an index. ItemTexts asks
 * ItemCount for the number of rows and ItemText for each one, so the two must agree on every
 * source. Stored values without a row get their text from the two functions at the end, which use
 * the same number formats as the rows.
 */
#include "ui/listitems.h"

#include "data/nametext.h"
#include "data/tables.h"

#include <array>

namespace corvane::ui {
namespace {

// Takes the lowest four bits each round and puts their digit in front: 0x1F3 gives "3", "F3",
// "1F3". Width is a minimum, so a longer number keeps all its digits. The unsigned copy makes the
// shift bring in zeros, so the loop ends for a negative value too.
std::string PaddedHex(int value, std::size_t width) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // The test for an empty text lets 0 through once, giving "0" before the padding.
    for (auto rest = static_cast<unsigned>(value); rest != 0 || text.empty(); rest >>= 4) {
        text.insert(text.begin(), kDigits[rest & 0xFU]);
    }
    if (text.size() < width) {
        text.insert(0, width - text.size(), '0');
    }
    return text;
}

// The tab is part of the item's text: value 5 gives "05" and a tab, while 0x80 and 0x82 have none.
std::string ActionItem(int value) {
    switch (value) {
        case 0x80:
            return "Go to World Map";
        case 0x81:
            return "Go to Next Scenario\t";
        case 0x82:
            return "Reset Game";
        default:
            return Hex2(value) + '\t';
    }
}

}  // namespace

std::string Hex2(int value) {
    return PaddedHex(value, 2);
}

std::string Hex3(int value) {
    return PaddedHex(value, 3);
}

std::string NameText(const std::string& name) {
    return OnOneRow(NameToUtf8InSystemCodePage(name));
}

bool IsFixed(ItemSource source) {
    switch (source) {
        case ItemSource::Weather:
        case ItemSource::DayTime:
        case ItemSource::AfterEvent:
        case ItemSource::Units:
            return true;
        default:
            return false;
    }
}

std::vector<std::string> ItemTexts(ItemSource source, const NameLists& names) {
    const int count = ItemCount(source, names);
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        items.push_back(ItemText(source, names, index));
    }
    return items;
}

// The index is not checked here: the arrays and name lists are read with plain indexing, so a
// caller must keep it from 0 to below ItemCount(source, names).
std::string ItemText(ItemSource source, const NameLists& names, int index) {
    static const std::array<const char*, 5> kWeather{"None", "Weak", "Normal", "Strong",
                                                     "Very Strong"};
    static const std::array<const char*, 2> kDayTime{"First State", "Second State"};
    const auto at = static_cast<std::size_t>(index);
    switch (source) {
        case ItemSource::None:
            return {};
        case ItemSource::Weather:
            return kWeather[at];
        case ItemSource::DayTime:
            return kDayTime[at];
        case ItemSource::AfterEvent:
            return ActionItem(index);
        case ItemSource::Units:
            return std::to_string(index + 1);
        case ItemSource::Songs:
            return NameText(names.music[at]);
        case ItemSource::Maps:
            return NameText(names.maps[at]);
        case ItemSource::Entd:
            // The row count here is fixed, not taken from names.entd, so a shorter name list
            // leaves the later rows with their number and a space only.
            return Hex3(index) + ' ' + (at < names.entd.size() ? NameText(names.entd[at]) : "");
        case ItemSource::EventScripts:
        case ItemSource::Scenarios:
            return Hex3(index);
        case ItemSource::Squads:
            // Row 0 is blank but still takes a place, which keeps row n equal to squad number n.
            return index == 0 ? std::string() : Hex3(index);
        case ItemSource::Bytes:
            return Hex2(index);
    }
    return {};
}

// Songs and maps count the names actually loaded, since ItemText indexes those lists directly; the
// other sources have the same count with or without names.
int ItemCount(ItemSource source, const NameLists& names) {
    switch (source) {
        case ItemSource::Songs:
            return static_cast<int>(names.music.size());
        case ItemSource::Maps:
            return static_cast<int>(names.maps.size());
        default:
            return ItemCount(source);
    }
}

int ItemCount(ItemSource source) {
    switch (source) {
        case ItemSource::None:
            return 0;
        case ItemSource::Weather:
        case ItemSource::Units:
            return 5;
        case ItemSource::DayTime:
            return 2;
        case ItemSource::AfterEvent:
        case ItemSource::Bytes:
            return 256;
        case ItemSource::Songs:
            return static_cast<int>(kMusicNameCount);
        case ItemSource::Maps:
            return static_cast<int>(kMapNameCount);
        case ItemSource::Entd:
        case ItemSource::EventScripts:
            return static_cast<int>(kEntdNameCount);
        case ItemSource::Scenarios:
            return kEditableScenarioCount;
        case ItemSource::Squads:
            return static_cast<int>(kSquadRecordCount);
    }
    return 0;
}

std::string NotInListText(ScenarioField field, std::uint32_t value) {
    const int number = static_cast<int>(value);
    std::string shown;
    if (field == ScenarioField::Weather) {
        shown = std::to_string(number);
    } else {
        // The field's stored width picks the digits: 0x1FF in a two-byte field shows "1FF", 0x0A
        // in a one-byte field "0A".
        shown = LayoutOf(field).width == 1 ? Hex2(number) : Hex3(number);
    }
    return shown + " (not in list)";
}

// Takes the number of units itself, not an item index, so nothing is added: 6 gives "6 (not in
// list)".
std::string UnitsNotInListText(int units) {
    return std::to_string(units) + " (not in list)";
}

}  // namespace corvane::ui
