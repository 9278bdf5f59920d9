#include "editor/squadeditorpanel.h"

#include <QApplication>
#include <QMenu>
#include <algorithm>
#include <bit>

#include "editor/listbinding.h"
#include "ui/texts.h"

namespace corvane {

SquadEditorPanel::SquadEditorPanel(const WindowControls& controls, ui::Presenter& presenter,
                                   QWidget* window)
    : presenter_(presenter),
      window_(window),
      formationGrid_(controls.get<DrawGrid>(ui::kFormationGrid)),
      gridLayout_(ui::ControlNamed(ui::kFormationGrid)),
      slotLayout_(ui::ControlNamed(ui::kSlots[0].label)) {
    for (std::size_t slot = 0; slot < ui::kSlots.size(); ++slot) {
        slotLabels_[slot] = controls.get<ClickLabel>(ui::kSlots[slot].label);
        unitLists_[slot] = controls.get<PickList>(ui::kSlots[slot].unitList);
        slotLabels_[slot]->setBackground(qtColour(slotLayout_.colours.background, window_));
        const int number = static_cast<int>(slot);
        connect(slotLabels_[slot], &ClickLabel::clicked, this,
                [this, number] { presenter_.OnSlotChosen(number); });
        slotLabels_[slot]->installEventFilter(this);
        for (const ui::FieldControl& binding : ui::kFieldLists) {
            if (binding.field == ui::kSlots[slot].squadField) {
                squadLists_[slot] = controls.get<PickList>(binding.name);
            }
        }
        slotLabels_[slot]->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(slotLabels_[slot], &QWidget::customContextMenuRequested, this,
                [this, number](const QPoint& where) { openSlotMenu(number, where); });
        PickList* units = unitLists_[slot];
        connect(units, &QComboBox::activated, this, [this, number, units] {
            presenter_.OnUnitsChosen(number, chosenItem(units), units->continuesTypedSearch());
        });
    }
    for (std::size_t k = 0; k < ui::kArrowMoves.size(); ++k) {
        arrowButtons_[k] = controls.get<ArrowButton>(ui::kArrowMoves[k].name);
        connect(arrowButtons_[k], &QPushButton::clicked, this,
                [this, move = ui::kArrowMoves[k].move] { presenter_.OnArrowClicked(move); });
    }
    connect(formationGrid_, &DrawGrid::clicked, this,
            [this] { presenter_.OnCellClicked(formationGrid_->row(), formationGrid_->column()); });
    connect(formationGrid_, &DrawGrid::drawCell, this, &SquadEditorPanel::paintCell);
    formationGrid_->setCellNamer([this](int column, int row) {
        return QString::fromStdString(
            ui::FormationCellName(presenter_.Session().EditedFormation().Cell(row, column)));
    });
    QAccessible::installActivationObserver(this);
}

// The grid's cell names read the session, which goes before the grid does.
SquadEditorPanel::~SquadEditorPanel() {
    QAccessible::removeActivationObserver(this);
    formationGrid_->setCellNamer({});
}

void SquadEditorPanel::show(const EditingSession& session) {
    showUnits(session);
    showSelectedSlot(session);
    setEditingEnabled(session.SlotHasRecord());
    showFormation(session);
}

void SquadEditorPanel::setEditingEnabled(bool enabled) {
    // A grid that changes state is painted whole, from the session of now.
    if (formationGrid_->isEnabled() != enabled) {
        formationShown_ = false;
    }
    formationGrid_->setEnabled(enabled);
    for (ArrowButton* button : arrowButtons_) {
        button->setEnabled(enabled);
    }
}

// The allowed number of units of each slot's squad; a slot that names no record has no
// count to choose, and a slot without a squad shows no list for it.
void SquadEditorPanel::showUnits(const EditingSession& session) {
    for (std::size_t slot = 0; slot < ui::kSlots.size(); ++slot) {
        const int number = static_cast<int>(slot);
        PickList* list = unitLists_[slot];
        list->setEnabled(ui::UnitListEnabled(session, number));
        showChoice(list, ui::ShowUnits(session, number, list->count()));
        list->setVisible(ui::UnitListShown(session, number));
    }
}

// The selected slot's label in the table's colours whatever the palette; a screen reader
// hears which one is selected from the labels' descriptions.
void SquadEditorPanel::showSelectedSlot(const EditingSession& session) {
    const ui::Colours& colours = slotLayout_.colours;
    for (std::size_t slot = 0; slot < ui::kSlots.size(); ++slot) {
        const bool selected = static_cast<int>(slot) == session.SquadSlot();
        ClickLabel* label = slotLabels_[slot];
        if (selected) {
            label->setBackground(qtColour(colours.selectedBackground, window_),
                                 qtColour(colours.selectedText, window_));
        } else {
            label->setBackground(qtColour(colours.background, window_));
        }
        selected_[slot] = selected;
        describeSlot(static_cast<int>(slot));
    }
    selectedSlot_ = session.SquadSlot();
}

void SquadEditorPanel::usageChanged() {
    usageShown_ = false;
    if (QAccessible::isActive()) {
        showUsage();
    }
}

void SquadEditorPanel::showUsage() {
    usageShown_ = true;
    for (std::size_t slot = 0; slot < ui::kSlots.size(); ++slot) {
        const QString usage = QString::fromStdString(presenter_.SlotUsage(static_cast<int>(slot)));
        if (usage_[slot] == usage) {
            continue;
        }
        usage_[slot] = usage;
        slotLabels_[slot]->setToolTip(usage);
        squadLists_[slot]->setAccessibleDescription(usage);
        describeSlot(static_cast<int>(slot));
    }
}

// The tooltip is worked out just before it shows.
bool SquadEditorPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && !usageShown_) {
        showUsage();
    }
    return QObject::eventFilter(watched, event);
}

// A screen reader that starts listening reads the descriptions as they stand.
void SquadEditorPanel::accessibilityActiveChanged(bool active) {
    if (active && !usageShown_) {
        showUsage();
    }
}

// Whether the slot is selected, then which other scenarios use its squad.
void SquadEditorPanel::describeSlot(int slot) {
    const auto index = static_cast<std::size_t>(slot);
    const QString description = QString::fromStdString(
        ui::SlotLabelDescription(selected_[index], usage_[index].toStdString()));
    // Qt tells assistive tools of every description set, the same one too.
    ClickLabel* label = slotLabels_[index];
    if (label->accessibleDescription() != description) {
        label->setAccessibleDescription(description);
    }
}

bool SquadEditorPanel::holdsFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return false;
    }
    const auto among = [focus](const auto& controls) {
        return std::find(controls.begin(), controls.end(), focus) != controls.end();
    };
    return focus == formationGrid_ || among(slotLabels_) || among(unitLists_) ||
           among(arrowButtons_);
}

void SquadEditorPanel::openSelectedSlotMenu() {
    const int slot = selectedSlot_ >= 0 ? selectedSlot_ : 0;
    ClickLabel* label = slotLabels_[static_cast<std::size_t>(slot)];
    openSlotMenu(slot, QPoint(0, label->height()));
}

// The menu is made when it opens: a window that never shows it has none. Before a
// completed start-up there is no squad to find.
void SquadEditorPanel::openSlotMenu(int slot, const QPoint& where) {
    if (!presenter_.Session().StartedUp()) {
        return;
    }
    ClickLabel* label = slotLabels_[static_cast<std::size_t>(slot)];
    QMenu menu(label);
    menu.setObjectName(QStringLiteral("SlotMenu"));
    const ScenarioField squad = ui::kSlots[static_cast<std::size_t>(slot)].squadField;
    QAction* find = menu.addAction(
        QString::fromStdString(ui::FindSquadMenuText(presenter_.Session().Shown(squad))));
    find->setObjectName(QStringLiteral("FindSquad"));
    connect(find, &QAction::triggered, this, [this, slot] { emit findSquadAsked(slot); });
    menu.exec(label->mapToGlobal(where));
}

// Only the cells that show something else are painted again, as one rectangle around
// them: never more than the whole grid, which is what a new squad painted before. Cell n
// of a formation is bit n of its mask, so the cells that changed are the bits that differ.
void SquadEditorPanel::showFormation(const EditingSession& session) {
    const std::uint32_t mask = session.EditedFormation().Mask();
    if (!formationShown_) {
        formationGrid_->updateCells();
    } else {
        QRect changed;
        for (std::uint32_t differing = mask ^ shownMask_; differing != 0;
             differing &= differing - 1) {
            const int cell = std::countr_zero(differing);
            changed |=
                formationGrid_->cellRect(cell % DrawGrid::kColumns, cell / DrawGrid::kColumns);
        }
        if (!changed.isEmpty()) {
            const int edge = ui::kFormationUnpaintedEdge;
            formationGrid_->update(changed.adjusted(0, 0, -edge, -edge));
        }
    }
    shownMask_ = mask;
    formationShown_ = true;
}

// Each cell is a 15 x 15 square outlined at the cell's top left, in the table's colours of
// an empty and an occupied cell; the grid asks for one cell at a time.
void SquadEditorPanel::paintCell(QPainter* painter, int column, int row, const QRect& cell) {
    const bool occupied = presenter_.Session().EditedFormation().Cell(row, column);
    const ui::Colours& colours = gridLayout_.colours;
    painter->setPen(QPen(qtColour(colours.lines, window_), 1));
    painter->setBrush(qtColour(occupied ? colours.markedCell : colours.cell, window_));
    // A 1-pixel pen outlines one pixel beyond the rectangle: 15 x 15 in all.
    const int side = ui::kFormationCellSize - ui::kFormationUnpaintedEdge - 1;
    painter->drawRect(cell.left(), cell.top(), side, side);
}

}  // namespace corvane
