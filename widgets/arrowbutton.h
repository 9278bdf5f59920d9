#pragma once
// A push button whose caption is a tab followed by an arrow. The caption is kept as
// given; the painting leaves out the tab so the arrow sits centred in the button.

#include <QPushButton>

namespace corvane {

class ArrowButton : public QPushButton {
    Q_OBJECT
public:
    explicit ArrowButton(const QString& caption, QWidget* parent = nullptr);
    // What the button shows: the caption without its tabs.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvane
