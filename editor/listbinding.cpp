#include "editor/listbinding.h"

#include <QSignalBlocker>

namespace corvane {

void showChoice(PickList* list, const ui::ShownChoice& shown) {
    const QString placeholder =
        shown.placeholder.empty() ? QString() : QString::fromStdString(shown.placeholder);
    if (list->currentIndex() == shown.item && list->placeholderText() == placeholder) {
        return;
    }
    {
        const QSignalBlocker blocker(list);
        if (shown.item >= 0) {
            list->setPlaceholderText(QString());
            list->setCurrentIndex(shown.item);
        } else {
            list->setCurrentIndex(-1);
            list->setPlaceholderText(placeholder);
        }
    }
    // Not the user's change, but one a reader on the list must hear all the same.
    list->tellChoice();
}

}  // namespace corvane
