/*
 * Draws a push button in two passes: the style paints the frame without text, then the caption is
 * painted over it with its tabs removed.
 */
#include "editor/arrowbutton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace corvane {

TArrowButton::TArrowButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

QString TArrowButton::ShownText() const {
    QString shown = text();
    shown.remove(QChar('\t'));
    return shown;
}

void TArrowButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    QRect area = rect();
    // The style is not drawing the text, so the pressed shift of one pixel is made here.
    if (isDown()) {
        area.translate(1, 1);
    }
    painter.drawText(area, Qt::AlignCenter, ShownText());
}

}  // namespace corvane
