#pragma once
// The scenario fields: the scenario list, the fifteen lists and the four check boxes of
// the shown scenario record. Fills the lists' items, shows the session's values and hands
// each choice of the user to the presenter.

#include <QCheckBox>
#include <QListWidget>
#include <QObject>
#include <array>
#include <vector>

#include "editor/windowcontrols.h"
#include "ui/fieldbinding.h"
#include "ui/presenter.h"
#include "widgets/picklist.h"
#include "widgets/textlistmodel.h"

namespace corvane {

class ScenarioFieldsPanel : public QObject {
    Q_OBJECT
public:
    ScenarioFieldsPanel(const WindowControls& controls, ui::Presenter& presenter, QWidget* window);

    // The lists' items from the session's name lists; after a failed start-up the lists
    // filled from the folder hold nothing and the fixed ones select nothing.
    void fillItems(const EditingSession& session);
    // Selects the session's scenario in the scenario list.
    void showScenarioRow(const EditingSession& session);
    void show(const EditingSession& session);

private:
    struct FieldList {
        ScenarioField field;
        PickList* list;
        ui::ItemSource items;
    };
    struct FieldBox {
        ScenarioField field;
        QCheckBox* box;
    };

    QWidget* window_;  // owns the lists' items
    ui::Presenter& presenter_;
    QListWidget* scenarioList_;
    std::array<FieldList, ui::kFieldLists.size()> lists_;
    std::array<FieldBox, ui::kFieldBoxes.size()> boxes_;
    std::vector<TextListModel*> models_;  // the lists' items of the latest start-up
};

}  // namespace corvane
