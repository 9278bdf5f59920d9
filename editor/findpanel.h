#pragma once
// The Find box (widgets/findbox.h) over the presenter's Find (ui/findbox.h): shows the
// field, the value and the matches the presenter holds, and hands each choice to it. The
// box is made when it is first opened; until then the panel costs nothing.

#include <QObject>
#include <QStringListModel>
#include <QWidget>
#include <vector>

#include "editor/windowcontrols.h"
#include "ui/presenter.h"
#include "widgets/findbox.h"

namespace corvane {

class FindPanel : public QObject {
    Q_OBJECT
public:
    FindPanel(const WindowControls& controls, ui::Presenter& presenter, QWidget* window);

    // Opens the box (made now if it was not yet) with the focus on its field list.
    void open();
    // Opens the box on "Either squad" with the squad of the slot, the focus on its matches.
    void openOnSlotSquad(int slot);
    // Shows the presenter's Find again, while the box is open; a closed box is shown again
    // when it opens.
    void show();

signals:
    // A match was chosen in the box: the window's scenario list, which did not choose it,
    // shows its row.
    void matchChosen();

private:
    void make();
    void raiseBox(QWidget* focus);
    void placeBox();
    QAbstractItemModel* valueModel(const ui::FindField& field);

    const WindowControls& controls_;
    ui::Presenter& presenter_;
    QWidget* window_;
    FindBox* box_ = nullptr;                // a child of the window, made when first opened
    QStringListModel* boxItems_ = nullptr;  // a check box's two values, made with the box
    bool placed_ = false;
    std::vector<int> matches_;  // the scenario of each row of the matches
};

}  // namespace corvane
