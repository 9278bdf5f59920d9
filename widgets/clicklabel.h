#pragma once
// A label with a background colour of its own that reports a left click.

#include <QColor>
#include <QLabel>

namespace corvane {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);
    // Shows the label on colour, its text in textColour; an invalid textColour keeps the
    // text colour of the palette the label inherits.
    void setBackground(const QColor& colour, const QColor& textColour = QColor());
    QColor background() const;
    QColor textColour() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor chosenText_;  // invalid: the inherited text colour
};

}  // namespace corvane
