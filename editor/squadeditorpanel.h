#pragma once
// The squad editor: the two slot labels, each slot's allowed number of units, the
// formation grid and the eight arrow buttons, showing the squad the session edits.

#include <QAccessible>
#include <QObject>
#include <QPainter>
#include <array>

#include "editor/windowcontrols.h"
#include "model/formation.h"
#include "ui/fieldbinding.h"
#include "ui/layout.h"
#include "ui/presenter.h"
#include "widgets/arrowbutton.h"
#include "widgets/clicklabel.h"
#include "widgets/drawgrid.h"
#include "widgets/picklist.h"

namespace corvane {

class SquadEditorPanel : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    SquadEditorPanel(const WindowControls& controls, ui::Presenter& presenter, QWidget* window);
    ~SquadEditorPanel() override;
    SquadEditorPanel(const SquadEditorPanel&) = delete;
    SquadEditorPanel& operator=(const SquadEditorPanel&) = delete;

    // The whole panel, the formation included.
    void show(const EditingSession& session);
    // The formation alone, as a cell click changes it.
    void showFormation(const EditingSession& session);
    // The formation grid and the arrow buttons take input only while enabled.
    void setEditingEnabled(bool enabled);
    // Whether the keyboard focus is on a control of the squad editor: a slot label, a unit
    // list, the formation grid or an arrow button.
    bool holdsFocus() const;
    // Where the slots' squads are used may have changed. Each slot's label tells it in its
    // tooltip and, after whether it is selected, its description, and the slot's squad list
    // in its description. It is worked out only when asked for: when a tooltip is about to
    // show, and at once while a screen reader (or another assistive tool) is listening.
    void usageChanged();
    // Opens the selected slot's menu at its label, as Shift+F10 does.
    void openSelectedSlotMenu();

signals:
    // The user asked, from a slot label's menu, for the scenarios that use its squad.
    void findSquadAsked(int slot);

private:
    void showSelectedSlot(const EditingSession& session);
    void showUnits(const EditingSession& session);
    void paintCell(QPainter* painter, int column, int row, const QRect& cell);
    void describeSlot(int slot);
    void showUsage();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void accessibilityActiveChanged(bool active) override;
    void openSlotMenu(int slot, const QPoint& where);

    ui::Presenter& presenter_;
    QWidget* window_;
    std::array<ClickLabel*, ui::kSlots.size()> slotLabels_{};
    std::array<PickList*, ui::kSlots.size()> unitLists_{};
    std::array<PickList*, ui::kSlots.size()> squadLists_{};
    DrawGrid* formationGrid_;
    std::array<ArrowButton*, ui::kArrowMoves.size()> arrowButtons_{};
    const ui::Control& gridLayout_;
    const ui::Control& slotLayout_;
    std::array<bool, ui::kSlots.size()> selected_{};
    std::array<QString, ui::kSlots.size()> usage_;
    int selectedSlot_ = 0;
    bool usageShown_ = true;  // nothing to tell before the first start-up
    std::uint32_t shownMask_ = 0;
    bool formationShown_ = false;
};

}  // namespace corvane
