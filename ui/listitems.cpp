#include "ui/listitems.h"

#include "data/nametext.h"
#include "data/tables.h"

namespace corvane::ui {
namespace {

std::string PaddedHex(int value, std::size_t width) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (auto rest = static_cast<unsigned>(value); rest != 0 || text.empty(); rest >>= 4) {
        text.insert(text.begin(), kDigits[rest & 0xFU]);
    }
    if (text.size() < width) {
        text.insert(0, width - text.size(), '0');
    }
    return text;
}

std::vector<std::string> Numbered(int first, int end, std::string (*format)(int)) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(end - first));
    for (int n = first; n < end; ++n) {
        items.push_back(format(n));
    }
    return items;
}

std::vector<std::string> Names(const std::vector<std::string>& names) {
    std::vector<std::string> items;
    items.reserve(names.size());
    for (const std::string& name : names) {
        items.push_back(NameText(name));
    }
    return items;
}

std::vector<std::string> ActionItems() {
    std::vector<std::string> items = Numbered(0, 256, Hex2);
    for (std::string& item : items) {
        item += '\t';
    }
    items[0x80] = "Go to World Map";
    items[0x81] = "Go to Next Scenario\t";
    items[0x82] = "Reset Game";
    return items;
}

}  // namespace

std::string Hex2(int value) {
    return PaddedHex(value, 2);
}

std::string Hex3(int value) {
    return PaddedHex(value, 3);
}

std::string NameText(const std::string& name) {
    return NameToUtf8(name);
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
    switch (source) {
        case ItemSource::None:
            return {};
        case ItemSource::Weather:
            return {"None", "Weak", "Normal", "Strong", "Very Strong"};
        case ItemSource::DayTime:
            return {"First State", "Second State"};
        case ItemSource::AfterEvent:
            return ActionItems();
        case ItemSource::Units:
            return {"1", "2", "3", "4", "5"};
        case ItemSource::Songs:
            return Names(names.music);
        case ItemSource::Maps:
            return Names(names.maps);
        case ItemSource::Entd: {
            std::vector<std::string> items = Numbered(0, static_cast<int>(kEntdNameCount), Hex3);
            for (std::size_t n = 0; n < items.size() && n < names.entd.size(); ++n) {
                items[n] += ' ';
                items[n] += NameText(names.entd[n]);
            }
            return items;
        }
        case ItemSource::EventScripts:
            return Numbered(0, static_cast<int>(kEntdNameCount), Hex3);
        case ItemSource::Scenarios:
            return Numbered(0, kEditableScenarioCount, Hex3);
        case ItemSource::Squads: {
            std::vector<std::string> items{std::string()};
            for (int n = 1; n < static_cast<int>(kSquadRecordCount); ++n) {
                items.push_back(Hex3(n));
            }
            return items;
        }
        case ItemSource::Bytes:
            return Numbered(0, 256, Hex2);
    }
    return {};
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
        shown = LayoutOf(field).width == 1 ? Hex2(number) : Hex3(number);
    }
    return shown + " (not in list)";
}

std::string UnitsNotInListText(int units) {
    return std::to_string(units) + " (not in list)";
}

}  // namespace corvane::ui
