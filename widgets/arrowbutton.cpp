/*
 * Lets the style paint the button without a caption and then draws the caption over it, tabs
 * removed.
 */
#include "widgets/arrowbutton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace corvane {

ArrowButton::ArrowButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

QString ArrowButton::shownText() const {
    QString shown = text();
    shown.remove(QChar('\t'));
    return shown;
}

void ArrowButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Left in place, the text would be drawn by the style too, tab included, beneath the one
    // painted below.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    QRect area = rect();
    if (isDown()) {
        area.translate(1, 1);
    }
    painter.drawText(area, Qt::AlignCenter, shownText());
}

}  // namespace corvane
