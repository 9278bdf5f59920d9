#include "editor/scenariofieldspanel.h"

#include <QAnyStringView>
#include <QSignalBlocker>
#include <QStringList>
#include <QUtf8StringView>
#include <string>
#include <utility>

#include "editor/listbinding.h"
#include "widgets/accessibility.h"
#include "widgets/textlistmodel.h"

namespace corvane {
namespace {

// Item n of one list is often item n of another as well (the scenario numbers are the
// first event script numbers, and the scenario list shows them too; a squad number is the
// script number of its value): such a text is made once, and the lists share it.
QStringList itemTexts(ui::ItemSource source, const NameLists& names,
                      const std::vector<QStringList>& made) {
    const int count = ui::ItemCount(source, names);
    QStringList items;
    items.reserve(count);
    for (int index = 0; index < count; ++index) {
        const std::string text = ui::ItemText(source, names, index);
        const QString* same = nullptr;
        for (const QStringList& other : made) {
            // Texts of different lengths are not compared (a text outside ASCII may then
            // be made twice, which costs only its copy).
            if (index < other.size() && other[index].size() == std::ssize(text) &&
                QAnyStringView::equal(other[index], QUtf8StringView(text))) {
                same = &other[index];
                break;
            }
        }
        items << (same ? *same : QString::fromStdString(text));
    }
    return items;
}

}  // namespace

ScenarioFieldsPanel::ScenarioFieldsPanel(const WindowControls& controls, ui::Presenter& presenter,
                                         QWidget* window)
    : window_(window),
      presenter_(presenter),
      scenarioList_(controls.get<QListWidget>(ui::kScenarioList)) {
    for (std::size_t k = 0; k < lists_.size(); ++k) {
        const ui::FieldControl& binding = ui::kFieldLists[k];
        lists_[k] = {binding.field, controls.get<PickList>(binding.name),
                     ui::ControlNamed(binding.name).items};
    }
    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        boxes_[k] = {ui::kFieldBoxes[k].field, controls.get<QCheckBox>(ui::kFieldBoxes[k].name)};
    }
    announceCurrentItemOnFocus(scenarioList_);

    connect(scenarioList_, &QListWidget::currentRowChanged, this,
            [this](int row) { presenter_.OnScenarioChosen(row); });
    for (const FieldList& binding : lists_) {
        PickList* list = binding.list;
        connect(list, &QComboBox::activated, this, [this, list, field = binding.field] {
            presenter_.OnFieldChosen(field, chosenItem(list), list->continuesTypedSearch());
        });
    }
    for (const FieldBox& binding : boxes_) {
        connect(binding.box, &QCheckBox::clicked, this,
                [this, field = binding.field](bool checked) {
                    presenter_.OnBoxClicked(field, checked);
                });
    }
}

// Lists that offer the same items share one model of plain strings: far fewer allocations
// at start-up than an item object per entry in every list.
void ScenarioFieldsPanel::fillItems(const EditingSession& session) {
    const bool started = session.StartedUp();
    const NameLists& names = session.Names();
    std::vector<std::pair<ui::ItemSource, TextListModel*>> models;
    std::vector<QStringList> made;
    const std::vector<TextListModel*> before = std::exchange(models_, {});
    for (const FieldList& binding : lists_) {
        const QSignalBlocker blocker(binding.list);
        if (ui::IsFixed(binding.items)) {
            binding.list->setCurrentIndex(-1);
            continue;
        }
        TextListModel* model = nullptr;
        for (const auto& [source, shared] : models) {
            if (source == binding.items) {
                model = shared;
            }
        }
        if (!model) {
            if (started) {
                made.push_back(itemTexts(binding.items, names, made));
            }
            model = new TextListModel(started ? made.back() : QStringList(), window_);
            models.emplace_back(binding.items, model);
            models_.push_back(model);
        }
        binding.list->setModel(model);
        binding.list->setCurrentIndex(-1);
    }
    for (TextListModel* unused : before) {
        delete unused;
    }
    const QSignalBlocker blocker(scenarioList_);
    scenarioList_->clear();
    if (started) {
        scenarioList_->addItems(itemTexts(ui::ItemSource::Scenarios, names, made));
    }
}

void ScenarioFieldsPanel::showScenarioRow(const EditingSession& session) {
    if (scenarioList_->currentRow() != session.ScenarioIndex()) {
        const QSignalBlocker blocker(scenarioList_);
        scenarioList_->setCurrentRow(session.ScenarioIndex());
    }
}

void ScenarioFieldsPanel::show(const EditingSession& session) {
    for (const FieldList& binding : lists_) {
        showChoice(binding.list, ui::ShowField(session, binding.field, binding.list->count()));
    }
    for (const FieldBox& binding : boxes_) {
        binding.box->setChecked(session.Shown(binding.field) != 0);
    }
}

}  // namespace corvane
