#include "widgets/picklist.h"

#include <QKeyEvent>

namespace corvane {

PickList::PickList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setMaxVisibleItems(8);
}

void PickList::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && typed.size() == 1 && typed.at(0).isPrint()) {
        searchTyped(typed);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool PickList::searchTyped(const QString& typed) {
    if (!lastKey_.isValid() || lastKey_.elapsed() >= kKeyIntervalMs) {
        prefix_.clear();
    }
    lastKey_.start();
    prefix_ += typed;
    for (int index = 0; index < count(); ++index) {
        if (itemText(index).startsWith(prefix_, Qt::CaseInsensitive)) {
            if (index != currentIndex()) {
                setCurrentIndex(index);
                emit activated(index);
            }
            return true;
        }
    }
    return false;
}

}  // namespace corvane
