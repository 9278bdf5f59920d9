/*
 * Selects list items by typed keys: TypeKey returns a new search state with each key, and
 * ChooseByTyping feeds that state into the next call.
 */
#include "ui/typedsearch.h"

#include "ui/lettercase.h"

namespace corvane::ui {

TypedStep TypeKey(const TypedSearch& before, const TypedKey& key, int count,
                  const ItemTextOf& itemText) {
    TypedStep step;
    step.search.prefix = before.Pending(key.timeMs) ? before.prefix : std::string();
    // The prefix grows even when nothing matches, so while the search is pending later keys extend
    // the failed prefix as well.
    step.search.prefix += SmallLetters(key.text);
    step.search.lastKeyMs = key.timeMs;
    const std::string& prefix = step.search.prefix;
    // The scan starts at item 0, not at the current item, so the first match wins.
    for (int index = 0; index < count; ++index) {
        if (SmallLetters(itemText(index)).starts_with(prefix)) {
            step.item = index;
            step.continues = before.Pending(key.timeMs);
            return step;
        }
    }
    return step;
}

int ChooseByTyping(const std::vector<std::string>& items, int current,
                   const std::vector<TypedKey>& keys) {
    TypedSearch search;
    const auto text = [&items](int index) { return items[static_cast<std::size_t>(index)]; };
    for (const TypedKey& key : keys) {
        const TypedStep step = TypeKey(search, key, static_cast<int>(items.size()), text);
        search = step.search;
        // A key without a match leaves the earlier choice standing.
        if (step.item >= 0) {
            current = step.item;
        }
    }
    return current;
}

}  // namespace corvane::ui
