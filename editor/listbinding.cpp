#include "editor/listbinding.h"

#include <QSignalBlocker>

namespace corvane {

void ShowStored(TPickList* list, int value, const QString& shown) {
    const QSignalBlocker blocker(list);
    if (value >= 0 && value < list->count()) {
        list->setPlaceholderText(QString());
        list->setCurrentIndex(value);
    } else {
        list->setCurrentIndex(-1);
        list->setPlaceholderText(shown + QStringLiteral(" (not in list)"));
    }
}

void ShowNothing(TPickList* list) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(-1);
    list->setPlaceholderText(QString());
}

int ChosenOr(const TPickList* list, int stored) {
    const int index = list->currentIndex();
    return index >= 0 ? index : stored;
}

}  // namespace corvane
