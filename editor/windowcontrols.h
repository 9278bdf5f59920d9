#pragma once
// The window's controls, made from the layout table (ui/layout.h) as direct children of
// the window: object names, places, captions, fixed items, tooltips, fonts, colours, the
// tab order and the labels that name them. The panels find their controls here by object
// name.

#include <QColor>
#include <QFont>
#include <QWidget>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/layout.h"

namespace corvane {

// A colour of the table in the window's palette (button face: the window's own).
QColor qtColour(const ui::Colour& colour, const QWidget* window);

// The window's own font, from the table.
QFont windowFont();

class WindowControls {
public:
    // Makes every control of the table on window, in the table's order (the formation grid
    // then raised on top of the others), and sets the tab order; the window has its font
    // already.
    explicit WindowControls(QWidget* window);

    // The control of that object name, as made for its kind.
    template <class Control>
    Control* get(std::string_view name) const {
        return static_cast<Control*>(find(name));
    }

    // The control that takes the focus first.
    QWidget* first() const { return first_; }

private:
    QWidget* find(std::string_view name) const;

    std::vector<std::pair<std::string_view, QWidget*>> controls_;
    QWidget* first_ = nullptr;
};

}  // namespace corvane
