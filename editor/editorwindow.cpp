// The window: construction, start-up and what each user event does.

#include "editor/editorwindow.h"

#include <QSignalBlocker>

#include "editor/arrowbuttons.h"
#include "editor/guard.h"

namespace corvane {

EditorWindow::EditorWindow(StartOptions options, FileIo& io, QWidget* parent)
    : QWidget(parent), session_(io) {
    createControls();
    connectEvents();
    runGuarded([this, &options] { startUp(options); });
    saveButton_->setEnabled(session_.StartedUp());
    if (!session_.StartedUp()) {
        setSquadEditingEnabled(false);
    }
    entdList_->setFocus();
}

template <class Sender, class Signal, class Handler>
void EditorWindow::onEvent(Sender* sender, Signal signal, Handler handler) {
    connect(sender, signal, this, [handler] { runGuarded(handler); });
}

void EditorWindow::connectEvents() {
    onEvent(scenarioList_, &QListWidget::currentRowChanged, [this] { onScenarioChosen(); });
    for (int slot = 0; slot < 2; ++slot) {
        const std::size_t k = static_cast<std::size_t>(slot);
        onEvent(squadLists_[k], &QComboBox::activated, [this, slot] { onSlotChosen(slot); });
        onEvent(slotLabels_[k], &ClickLabel::clicked, [this, slot] { onSlotChosen(slot); });
    }
    onEvent(saveButton_, &QPushButton::clicked, [this] { onSave(); });
    onEvent(formationGrid_, &DrawGrid::clicked, [this] { onFormationCellChosen(); });
    connect(formationGrid_, &DrawGrid::drawCell, this, &EditorWindow::paintFormationCell);
    onEvent(previewGrid_, &TextGrid::clicked, [this] { onPreviewClicked(); });
    for (std::size_t k = 0; k < kArrowButtons.size(); ++k) {
        const SquadMove move = kArrowButtons[k].move;
        onEvent(arrowButtons_[k], &QPushButton::clicked, [this, move] { onArrowButton(move); });
    }
}

// Loads the session, fills the lists and shows scenario 0 with its first squad. A failed
// load ends start-up where it failed: the lists stay empty and nothing can be saved.
void EditorWindow::startUp(const StartOptions& options) {
    session_.Start(options.folder, options.fileName);
    fillLists();
    {
        const QSignalBlocker blocker(scenarioList_);
        scenarioList_->setCurrentRow(0);
    }
    showScenario();
    showSelectedSlot();
    clearPreviewSelection();
    showSquad();
    showUnitListVisibility();
}

void EditorWindow::onScenarioChosen() {
    session_.ChooseScenario(gatherChoices());
    showScenario();
    showSelectedSlot();
    showSquad();
    showUnitListVisibility();
}

void EditorWindow::onSlotChosen(int slot) {
    if (!session_.StartedUp()) {
        return;  // no squad was loaded to switch between
    }
    session_.ChooseSlot(gatherChoices(), slot);
    showUnitCounts();
    showSelectedSlot();
    showSquad();
    showUnitListVisibility();
}

void EditorWindow::onSave() {
    session_.Commit(gatherChoices());
    showUnitCounts();
    session_.WriteFile();
}

void EditorWindow::onFormationCellChosen() {
    session_.ToggleCell(formationGrid_->row(), formationGrid_->column());
    refreshPreview();
    formationGrid_->update();
}

void EditorWindow::onArrowButton(SquadMove move) {
    session_.Move(move);
    refreshPreview();
}

void EditorWindow::onPreviewClicked() {
    clearPreviewSelection();
}

}  // namespace corvane
