#include "widgets/clicklabel.h"

#include <QMouseEvent>

namespace corvane {

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAutoFillBackground(true);
}

void ClickLabel::setBackground(const QColor& colour, const QColor& textColour) {
    if (colour == background() && textColour == chosenText_) {
        return;
    }
    chosenText_ = textColour;
    // A palette of the roles set here alone: every other role, and the text colour when
    // none is given, still follows the palette the label inherits.
    QPalette colours;
    colours.setColor(QPalette::Window, colour);
    if (textColour.isValid()) {
        colours.setColor(QPalette::WindowText, textColour);
    }
    setPalette(colours);
}

QColor ClickLabel::background() const {
    return palette().color(QPalette::Window);
}

QColor ClickLabel::textColour() const {
    return palette().color(QPalette::WindowText);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace corvane
