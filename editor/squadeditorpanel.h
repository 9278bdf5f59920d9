#pragma once
// The squad editor: the two slot labels, each slot's allowed number of units, the
// formation grid and the eight arrow buttons, showing the squad the session edits.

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

class SquadEditorPanel : public QObject {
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

private:
    void showSelectedSlot(const EditingSession& session);
    void showUnits(const EditingSession& session);
    void paintCell(QPainter* painter, int column, int row, const QRect& cell);

    ui::Presenter& presenter_;
    QWidget* window_;
    std::array<ClickLabel*, ui::kSlots.size()> slotLabels_{};
    std::array<PickList*, ui::kSlots.size()> unitLists_{};
    DrawGrid* formationGrid_;
    std::array<ArrowButton*, ui::kArrowMoves.size()> arrowButtons_{};
    const ui::Control& gridLayout_;
    const ui::Control& slotLayout_;
    std::uint32_t shownMask_ = 0;
    bool formationShown_ = false;
};

}  // namespace corvane
