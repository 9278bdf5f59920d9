#include "editor/listbinding.h"

#include <QSignalBlocker>

namespace corvane {

void showStored(PickList* list, int value, const QString& shown) {
    const QSignalBlocker blocker(list);
    if (value >= 0 && value < list->count()) {
        list->setPlaceholderText(QString());
        list->setCurrentIndex(value);
    } else {
        list->setCurrentIndex(-1);
        list->setPlaceholderText(shown + QStringLiteral(" (not in list)"));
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
