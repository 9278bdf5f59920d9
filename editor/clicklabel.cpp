/*
 * A label whose fill colour lives in its own palette and which emits clicked when the left button
 * is released inside it.
 */
#include "editor/clicklabel.h"

#include <QMouseEvent>

namespace corvane {

TClickLabel::TClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAutoFillBackground(true);
}

void TClickLabel::SetBackground(const QColor& colour) {
    if (colour == Background()) {
        return;
    }
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
}

QColor TClickLabel::Background() const {
    return palette().color(QPalette::Window);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the label still ends here, so the position is checked.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace corvane
