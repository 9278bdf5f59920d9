#include "editor/listbinding.h"

#include <QSignalBlocker>

namespace corvane {

void showStored(PickList* list, int value, const QString& shown) {
    const bool inList = value >= 0 && value < list->count();
    const QString placeholder = inList ? QString() : shown + QStringLiteral(" (not in list)");
    // A list that already shows this value is left alone: a scenario change repaints
    // only the lists whose value changed.
    if (list->currentIndex() == (inList ? value : -1) && list->placeholderText() == placeholder) {
        return;
    }
    const QSignalBlocker blocker(list);
    if (inList) {
        list->setPlaceholderText(QString());
        list->setCurrentIndex(value);
    } else {
        list->setCurrentIndex(-1);
        list->setPlaceholderText(placeholder);
    }
}

void showNothing(PickList* list) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(-1);
    list->setPlaceholderText(QString());
}

std::optional<std::uint32_t> chosenValue(const PickList* list) {
    const int index = list->currentIndex();
    if (index < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(index);
}

}  // namespace corvane
