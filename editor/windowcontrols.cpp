#include "editor/windowcontrols.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegion>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include "widgets/arrowbutton.h"
#include "widgets/clicklabel.h"
#include "widgets/drawgrid.h"
#include "widgets/picklist.h"
#include "widgets/searchlist.h"
#include "widgets/textgrid.h"

namespace corvane {
namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The first of families that the system has (the first of all when it has none), an
// empty name standing for windowFace. Asked for a face it lacks, Qt would try substitutes
// and at once work out, for each font, the faces its missing glyphs would come from, which
// costs a search of every face the system has; asked for the face that is there, it does
// that only once a glyph is missing. The system's families are listed once for all fonts.
QString installedFamily(const ui::Font& font, const QString& windowFace) {
    static const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const std::string_view family : font.families) {
        if (family.empty()) {
            if (!windowFace.isEmpty()) {
                families << windowFace;
            }
        } else {
            families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
        }
    }
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return families.value(0);
}

bool usesWindowFont(const ui::Font& font) {
    return font.pixelSize == 0;
}

QFont qtFont(const ui::Font& font, const QString& windowFace) {
    QFont made(installedFamily(font, windowFace));
    made.setPixelSize(font.pixelSize);
    if (font.bold) {
        made.setBold(true);
    }
    return made;
}

QWidget* make(const ui::Control& row, QWidget* window) {
    const QString caption = text(row.caption);
    switch (row.kind) {
        case ui::ControlKind::DropDownList: {
            auto* list = new PickList(ui::kListRowHeight, ui::kListVisibleRows, window);
            if (ui::IsFixed(row.items)) {
                QStringList items;
                for (int index = 0; index < ui::ItemCount(row.items); ++index) {
                    items << text(ui::ItemText(row.items, {}, index));
                }
                list->addItems(items);
                list->setCurrentIndex(-1);
            }
            return list;
        }
        case ui::ControlKind::ListBox: {
            auto* list = new SearchList(window);
            // Every row is one line of one face: the list need not measure its 500 rows to
            // lay them out.
            list->setUniformItemSizes(true);
            return list;
        }
        case ui::ControlKind::CheckBox:
            return new QCheckBox(caption, window);
        case ui::ControlKind::PushButton:
            return new QPushButton(caption, window);
        case ui::ControlKind::ArrowButton:
            return new ArrowButton(caption, window);
        case ui::ControlKind::Label:
        case ui::ControlKind::AxisLabel:
            return new QLabel(caption, window);
        case ui::ControlKind::SlotLabel:
            return new ClickLabel(caption, window);
        case ui::ControlKind::FormationGrid: {
            auto* grid = new DrawGrid(window);
            grid->setUnpaintedEdge(ui::kFormationUnpaintedEdge);
            return grid;
        }
        case ui::ControlKind::PreviewGrid: {
            auto* grid = new TextGrid(16, 18, ui::kPreviewCellSize, window);
            grid->setLineColour(qtColour(row.colours.lines, window));
            grid->setCellColour(qtColour(row.colours.cell, window));
            return grid;
        }
    }
    throw std::logic_error("a control of no kind");
}

// Places the control; one as wide as its caption is measured in its own font.
void place(QWidget* control, const ui::Control& row) {
    control->setObjectName(text(row.name));
    const ui::Rect& r = row.rect;
    if (r.width != 0) {
        control->setGeometry(r.left, r.top, r.width, r.height);
    } else if (row.kind == ui::ControlKind::SlotLabel) {
        control->setGeometry(r.left, r.top, 0, r.height);
        control->resize(control->sizeHint().width(), r.height);
    } else {
        control->adjustSize();
        control->setGeometry(r.left, r.top, control->width(), r.height);
    }
}

// Takes strip (in the parent's coordinates) out of what control paints.
void unmask(QWidget* control, const QRect& strip) {
    const QRegion shown = control->mask().isEmpty() ? QRegion(control->rect()) : control->mask();
    control->setMask(shown - strip.translated(-control->pos()));
}

// Whether strip (in the parent's coordinates) lies in the last pixel columns or rows of
// the formation grid's cells, which the grid leaves unpainted.
bool inUnpaintedEdge(const QWidget* grid, const QRect& strip) {
    const QRect inner =
        grid->geometry().adjusted(0, 0, -ui::kFormationUnpaintedEdge, -ui::kFormationUnpaintedEdge);
    return !strip.intersects(inner);
}

// Some controls of the layout overlap by a pixel: each label's last row lies under the
// top row of the list below it, each check box's last row over the first row of the
// next, and the formation grid's last column and row over the arrow buttons beside and
// below it. Qt repaints every control that meets a repainted one, so a list showing a new
// value would repaint its label, a check box its neighbour and a pressed arrow the grid.
// The strip where two controls meet is taken out of the masks of those that show nothing
// there: the label (under the list, which shows its own frame there), both check boxes
// (whose edge rows are plain background) and the grid (which paints nothing in its
// cells' last column and row). The parent's background or the control below or above
// still shows there, so every pixel stays as it was; only the needless repaints go, and a
// click in the strip reaches the arrow as before.
void maskOverlaps(QWidget* window) {
    QList<QWidget*> controls;
    for (QObject* child : window->children()) {
        if (child->isWidgetType()) {
            controls.append(static_cast<QWidget*>(child));
        }
    }
    for (qsizetype below = 0; below < controls.size(); ++below) {
        for (qsizetype above = below + 1; above < controls.size(); ++above) {
            QWidget* lower = controls[below];
            QWidget* upper = controls[above];
            const QRect strip = lower->geometry().intersected(upper->geometry());
            if (strip.isEmpty()) {
                continue;
            }
            const bool labelUnderList = qobject_cast<QLabel*>(lower) != nullptr &&
                                        qobject_cast<PickList*>(upper) != nullptr;
            const bool boxes = qobject_cast<QCheckBox*>(lower) != nullptr &&
                               qobject_cast<QCheckBox*>(upper) != nullptr;
            const bool gridEdge =
                qobject_cast<DrawGrid*>(upper) != nullptr && inUnpaintedEdge(upper, strip);
            if (labelUnderList || boxes) {
                unmask(lower, strip);
            }
            if (boxes || gridEdge) {
                unmask(upper, strip);
            }
        }
    }
}

}  // namespace

QColor qtColour(const ui::Colour& colour, const QWidget* window) {
    switch (colour.source) {
        case ui::Colour::Source::None:
            return {};
        case ui::Colour::Source::ButtonFace:
            return window->palette().color(QPalette::Button);
        case ui::Colour::Source::Fixed:
            return {colour.red, colour.green, colour.blue};
    }
    return {};
}

// The window's fonts are the classic bitmap faces; where they are missing, faces of the
// same widths keep every caption inside its control.
QFont windowFont() {
    return qtFont(ui::Window().font, QString());
}

WindowControls::WindowControls(QWidget* window) {
    const QString windowFace = window->font().family();
    std::vector<std::pair<int, QWidget*>> tabOrder;
    QWidget* formation = nullptr;
    for (const ui::Control& row : ui::Controls()) {
        QWidget* control = make(row, window);
        if (!usesWindowFont(row.font)) {
            control->setFont(qtFont(row.font, windowFace));
        }
        place(control, row);
        if (!row.tooltip.empty()) {
            control->setToolTip(text(row.tooltip));
        }
        if (!row.accessibleName.empty()) {
            control->setAccessibleName(text(row.accessibleName));
        }
        if (row.tab >= 0) {
            tabOrder.emplace_back(row.tab, control);
        }
        controls_.emplace_back(row.name, control);
        if (row.kind == ui::ControlKind::FormationGrid) {
            formation = control;
        }
    }
    // Qt finds the control under the pointer for every mouse event by walking the window's
    // controls from the top of their stacking order down. The formation grid is where the
    // mouse does most of its work (a click for each cell, a drag across several), so it is
    // put on top, where that walk begins; it overlaps its neighbours only where it paints
    // nothing, which maskOverlaps leaves to them.
    if (formation != nullptr) {
        formation->raise();
    }
    maskOverlaps(window);
    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 1; k < tabOrder.size(); ++k) {
        QWidget::setTabOrder(tabOrder[k - 1].second, tabOrder[k].second);
    }
    first_ = tabOrder.empty() ? nullptr : tabOrder.front().second;
    // A list is announced with the label above it (its buddy).
    for (const ui::Control& row : ui::Controls()) {
        if (!row.namedBy.empty()) {
            get<QLabel>(row.namedBy)->setBuddy(find(row.name));
        }
    }
}

QWidget* WindowControls::find(std::string_view name) const {
    for (const auto& [controlName, control] : controls_) {
        if (controlName == name) {
            return control;
        }
    }
    throw std::out_of_range("no control " + std::string(name));
}

}  // namespace corvane
