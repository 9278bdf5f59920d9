#pragma once
// A pick-only drop-down list. Typed characters, in the closed list and in the open one,
// select the first item that begins with all characters typed within the key interval of
// each other (case does not matter); Space opens the closed list unless it continues a
// typed prefix. The user's event (activated) is raised only when the selection changes:
// picking the item that is already selected again raises nothing. The open list shows
// up to the given number of rows of the given height below the box, whatever the style
// prefers. The wheel turns the list only while it has the focus; otherwise it passes the
// wheel on. A text wider than the box is shown cut short with an ellipsis. When the
// selection changes while the closed list has the focus (a key, the wheel, or the
// program through tellChoice), a screen reader is told the chosen item as the open list
// tells it: as the focused item.

#include <QComboBox>
#include <QString>
#include <QStyleOptionComboBox>

#include "keyclock.h"
#include "ui/typedsearch.h"

namespace corvane {

class PickList : public QComboBox {
    Q_OBJECT
public:
    using KeyClock = corvane::KeyClock;

    // rowHeight: the height in pixels of a row of the open list; visibleRows: how many rows
    // it shows at most.
    PickList(int rowHeight, int visibleRows, QWidget* parent = nullptr);

    // Replaces the clock that times the typed keys; an empty one restores the steady clock.
    void setKeyClock(KeyClock clock);

    // The text the closed list shows: the selected item or the placeholder, cut short with
    // an ellipsis when it is wider than the box's text field.
    QString shownText() const;

    // True while the user's event (activated) is raised by a typed key that continues a
    // typed prefix, so that one typed search can count as one change.
    bool continuesTypedSearch() const { return continuing_; }

    void showPopup() override;

    // Tells a screen reader the item the list shows, when the list has the focus, as a
    // key's change is told. For a change made with the list's signals blocked (the
    // program showing a stored value: undo, another program's change): the reader still
    // holds the item told last, and a later key back onto that item would be taken as no
    // move and go unheard.
    void tellChoice();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The typed text, if the key event types one character that may take part in a search.
    static QString typedCharacter(const QKeyEvent* event);
    bool prefixPending() const;
    // Adds typed to the prefix (or starts a new one) and selects the first item that
    // begins with it (the search of every front end, ui/typedsearch.h); returns whether an
    // item matched.
    bool searchTyped(const QString& typed);
    void choose(int index);
    bool filterOpenListKey(QKeyEvent* event);
    bool filterOpenListRelease(QMouseEvent* event);
    // shownText() for the box as option describes it, made for painting it.
    QString shownText(const QStyleOptionComboBox& option) const;
    void preparePopup();

    int rowHeight_;
    KeyClock clock_;
    ui::TypedSearch search_;
    bool continuing_ = false;
    bool popupPrepared_ = false;
};

}  // namespace corvane
