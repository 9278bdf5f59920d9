#pragma once
// A push button whose caption is a tab followed by an arrow. The caption is kept as
// given; the painting leaves out the tab so the arrow sits centred in the button.

#include <QPushButton>

namespace corvane {

class TArrowButton : public QPushButton {
    Q_OBJECT
public:
    explicit TArrowButton(const QString& caption, QWidget* parent = nullptr);
    // What the button shows: the caption without its tabs.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvane
