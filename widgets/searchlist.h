#pragma once
// A list box whose typed keys select the first row that begins with all characters typed
// within the key interval of each other, case not counting (the search of every front end,
// ui/typedsearch.h), as the pick-only lists do. A key that no row's prefix matches, or that
// matches the current row, leaves the selection as it is and raises no change.

#include <QListWidget>

#include "keyclock.h"
#include "ui/typedsearch.h"

namespace corvane {

class SearchList : public QListWidget {
    Q_OBJECT
public:
    explicit SearchList(QWidget* parent = nullptr);

    // Replaces the clock that times the typed keys; an empty one restores the steady clock.
    void setKeyClock(KeyClock clock);

    // Called by the list's key handling with the text of each printable key typed.
    void keyboardSearch(const QString& typed) override;

private:
    KeyClock clock_;
    ui::TypedSearch search_;
};

}  // namespace corvane
