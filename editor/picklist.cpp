/*
 * A combo box searched by typing: printable keys build up a prefix, and the first item starting
 * with it is selected.
 */
#include "editor/picklist.h"

#include <QKeyEvent>

namespace corvane {

TPickList::TPickList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setMaxVisibleItems(8);
}

void TPickList::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && typed.size() == 1 && typed.at(0).isPrint()) {
        SearchTyped(typed);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool TPickList::SearchTyped(const QString& typed) {
    if (!FLastKey.isValid() || FLastKey.elapsed() >= kKeyIntervalMs) {
        FPrefix.clear();
    }
    // Restarted on each key, so the interval counts from the previous key, not the first.
    FLastKey.start();
    FPrefix += typed;
    for (int index = 0; index < count(); ++index) {
        if (itemText(index).startsWith(FPrefix, Qt::CaseInsensitive)) {
            if (index != currentIndex()) {
                setCurrentIndex(index);
                // setCurrentIndex does not emit activated, which reports a user's choice.
                emit activated(index);
            }
            return true;
        }
    }
    // The unmatched prefix is kept, so further keys miss too until a pause clears it.
    return false;
}

}  // namespace corvane
