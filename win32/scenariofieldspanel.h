#pragma once
// The scenario fields: the scenario list, the fifteen lists and the four check boxes of the
// shown scenario record. Fills the lists' items, shows the session's values and hands each
// choice of the user to the presenter.

#include <windows.h>

#include <array>
#include <vector>

#include "panelcontext.h"
#include "ui/fieldbinding.h"
#include "ui/presenter.h"

namespace corvane {

class ScenarioFieldsPanel {
public:
    ScenarioFieldsPanel(const PanelContext& context, ui::Presenter& presenter);

    // The lists' items from the session's name lists; after a failed start-up the lists
    // filled from the folder hold nothing.
    void FillItems(const EditingSession& session);
    // Selects the session's scenario in the scenario list.
    void ShowScenarioRow(const EditingSession& session);
    void Show(const EditingSession& session);

private:
    struct FieldList {
        ScenarioField field;
        HWND list;
    };
    struct FieldBox {
        ScenarioField field;
        HWND box;
    };
    // A list whose items come from the data folder.
    struct FilledList {
        HWND list;
        ui::ItemSource items;
        ListKind kind;
    };

    void ChooseField(const FieldList& list, int item, bool continuesTypedSearch);

    Controls& controls_;
    ui::Presenter& presenter_;
    HWND scenarioList_;
    std::array<FieldList, ui::kFieldLists.size()> lists_{};
    std::array<FieldBox, ui::kFieldBoxes.size()> boxes_{};
    std::vector<FilledList> filledLists_;
};

}  // namespace corvane
