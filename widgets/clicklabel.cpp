#include "widgets/clicklabel.h"

#include <QMouseEvent>

namespace corvane {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAutoFillBackground(true);
}

void ClickLabel::setBackground(const QColor& colour) {
    if (colour == background()) {
        return;
    }
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
}

QColor ClickLabel::background() const {
    return palette().color(QPalette::Window);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace corvane
