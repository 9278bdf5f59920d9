#pragma once
// A label with a background colour of its own that reports a left click.

#include <QColor>
#include <QLabel>

namespace corvane {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);
    void setBackground(const QColor& colour);
    QColor background() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace corvane
