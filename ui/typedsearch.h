#pragma once
// The typed search of a pick-only list: characters typed within the key interval of each
// other make one prefix, and the list selects the first item that begins with it, case
// not counting. A key after a longer pause starts a new prefix. When no item begins with
// the prefix the selection stays. Pure functions: the front end feeds keys and times.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvane::ui {

inline constexpr std::int64_t kTypedKeyIntervalMs = 500;

// One typed character (UTF-8) and when it came, in milliseconds on a clock that never
// goes back; only differences count.
struct TypedKey {
    std::string text;
    std::int64_t timeMs = 0;
};

// The prefix typed so far, in small letters, and when its last key came.
struct TypedSearch {
    std::string prefix;
    std::int64_t lastKeyMs = 0;

    // Whether a key at nowMs adds to the prefix rather than starting a new one.
    bool Pending(std::int64_t nowMs) const {
        return !prefix.empty() && nowMs - lastKeyMs < kTypedKeyIntervalMs;
    }
};

// What one key does: the search after it, the item it selects (-1: none begins with the
// prefix, the selection stays) and whether it continues a prefix of more than one key.
struct TypedStep {
    TypedSearch search;
    int item = -1;
    bool continues = false;
};

// The item texts of the list, by index; count items in all.
using ItemTextOf = std::function<std::string(int index)>;

TypedStep TypeKey(const TypedSearch& before, const TypedKey& key, int count,
                  const ItemTextOf& itemText);

// The item chosen after keys, starting from the list selecting current (-1: none).
int ChooseByTyping(const std::vector<std::string>& items, int current,
                   const std::vector<TypedKey>& keys);

}  // namespace corvane::ui
