#pragma once
// A label with a background colour of its own that reports a left click.

#include <QColor>
#include <QLabel>

namespace corvane {

class TClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TClickLabel(const QString& text, QWidget* parent = nullptr);
    void SetBackground(const QColor& colour);
    QColor Background() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace corvane
