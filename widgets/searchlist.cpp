/*
 * Feeds each typed key, with its time, to the shared prefix search and moves the current row to
 * the match.
 */
#include "searchlist.h"

#include <utility>

namespace corvane {

SearchList::SearchList(QWidget* parent) : QListWidget(parent), clock_(SteadyMilliseconds) {}

void SearchList::setKeyClock(KeyClock clock) {
    clock_ = clock ? std::move(clock) : KeyClock(SteadyMilliseconds);
}

void SearchList::keyboardSearch(const QString& typed) {
    const ui::TypedStep step =
        ui::TypeKey(search_, {typed.toStdString(), clock_()}, count(),
                    [this](int row) { return item(row)->text().toStdString(); });
    search_ = step.search;
    // A negative item means no row matched; the search state above is stored even then.
    if (step.item >= 0 && step.item != currentRow()) {
        setCurrentRow(step.item);
    }
}

}  // namespace corvane
