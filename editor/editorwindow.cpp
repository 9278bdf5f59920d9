// The window: construction, start-up and what each user event does.

#include "editor/editorwindow.h"

#include <QDir>
#include <QFileDialog>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>

#include "editor/arrowbuttons.h"
#include "editor/guard.h"
#include "editor/hexformat.h"
#include "editor/listbinding.h"
#include "widgets/accessibility.h"
#include "widgets/filesystemname.h"
#include "widgets/questionbox.h"

namespace corvane {
namespace {

QString StandardFolderDialog(QWidget* parent, const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

}  // namespace

QPoint placeInside(const QRect& wanted, const QRect& available) {
    if (available.contains(wanted)) {
        return wanted.topLeft();
    }
    // Where the window is larger than the area, its top-left corner stays in sight.
    const int left =
        std::max(available.left(), std::min(wanted.left(), available.right() + 1 - wanted.width()));
    const int top =
        std::max(available.top(), std::min(wanted.top(), available.bottom() + 1 - wanted.height()));
    return {left, top};
}

EditorWindow::EditorWindow(StartOptions options, FileIo& io, QWidget* parent)
    : QWidget(parent),
      io_(io),
      options_(std::move(options)),
      session_(std::make_unique<EditingSession>(io)),
      chooseFolder_(StandardFolderDialog) {
    installWidgetAccessibility();
    createControls();
    connectEvents();
    createShortcuts();
    runGuarded([this] { startUp(options_); });
    showStartUpResult();
}

// The grids' cell names read the session, which goes before the grids do.
EditorWindow::~EditorWindow() {
    formationGrid_->setCellNamer({});
    previewGrid_->setCellNamer({});
}

// Placed again when first shown: only now does the window have its frame.
void EditorWindow::showEvent(QShowEvent* event) {
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        placeWindow();
    }
    QWidget::showEvent(event);
}

void EditorWindow::setFolderChooser(FolderChooser chooser) {
    chooseFolder_ = chooser ? std::move(chooser) : FolderChooser(StandardFolderDialog);
}

template <class Sender, class Signal, class Handler>
void EditorWindow::onEvent(Sender* sender, Signal signal, Handler handler) {
    connect(sender, signal, this, [this, handler] {
        const HeldChecks held(*this);
        runGuarded(handler);
    });
}

void EditorWindow::connectEvents() {
    onEvent(scenarioList_, &QListWidget::currentRowChanged, [this] { onScenarioChosen(); });
    for (const FieldList& binding : fieldLists()) {
        if (binding.field == ScenarioField::FirstSquad ||
            binding.field == ScenarioField::SecondSquad) {
            continue;
        }
        onEvent(binding.list, &QComboBox::activated,
                [this, binding] { onFieldChosen(binding.field, binding.list); });
    }
    for (const FieldBox& binding : fieldBoxes()) {
        connect(binding.box, &QCheckBox::clicked, this, [this, binding](bool checked) {
            runGuarded([&] { onBoxClicked(binding.field, checked); });
        });
    }
    for (int slot = 0; slot < 2; ++slot) {
        const std::size_t k = static_cast<std::size_t>(slot);
        onEvent(squadLists_[k], &QComboBox::activated, [this, slot] { onSquadChosen(slot); });
        onEvent(slotLabels_[k], &ClickLabel::clicked, [this, slot] { onSlotChosen(slot); });
        onEvent(unitLists_[k], &QComboBox::activated, [this, slot] { onUnitsChosen(slot); });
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
    session_->Start(options.folder, options.fileName);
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
    watchDataFile();
}

// After a completed start-up Save is offered; after a failed one the squad editor and
// Save stay disabled and the window offers another folder instead.
void EditorWindow::showStartUpResult() {
    const bool started = session_->StartedUp();
    saveButton_->setEnabled(started);
    if (!started) {
        setSquadEditingEnabled(false);
    }
    offerOpenFolder(!started);
    if (started) {
        entdList_->setFocus();
    } else {
        openFolderButton_->setFocus();
    }
}

// The button stands on the empty map preview; it exists only while it is offered, so a
// window that started up has nothing of it.
void EditorWindow::offerOpenFolder(bool offered) {
    if (!offered) {
        if (openFolderButton_) {
            openFolderButton_->hide();
            openFolderButton_->deleteLater();  // it may be the sender of the running event
            openFolderButton_ = nullptr;
        }
        return;
    }
    if (openFolderButton_) {
        return;
    }
    openFolderButton_ = new QPushButton(QStringLiteral("Open Folder\u2026"), this);
    openFolderButton_->setObjectName(QStringLiteral("OpenFolder"));
    openFolderButton_->setGeometry(408, 104, 160, 25);
    openFolderButton_->setToolTip(
        QStringLiteral("Choose the folder that holds ATTACK.OUT and the lists folder (%1)")
            .arg(QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText)));
    onEvent(openFolderButton_, &QPushButton::clicked, [this] { onOpenFolder(); });
    openFolderButton_->show();
}

// Runs start-up again in the folder the user picks, on a fresh session: nothing of the
// one before is kept, and nothing is written until this start-up completes. Unsaved work
// is saved or given up first, as the user chooses.
void EditorWindow::onOpenFolder() {
    if (!mayLeaveUnsavedWork(
            tr("Save the changes to %1 before opening another folder?").arg(shownFileName()))) {
        return;
    }
    const QString start =
        options_.folder.empty() ? QDir::currentPath() : fromFileSystemName(options_.folder);
    const QString chosen = chooseFolder_(this, QStringLiteral("Open Folder"), start);
    if (chosen.isEmpty()) {
        return;
    }
    options_.folder = fileSystemName(chosen);
    session_ = std::make_unique<EditingSession>(io_);
    watchDataFile();  // the folder before is no longer watched
    {
        const QSignalBlocker blocker(scenarioList_);
        scenarioList_->clear();
    }
    runGuarded([this] { startUp(options_); });
    showStartUpResult();
}

void EditorWindow::onScenarioChosen() {
    session_->ChooseScenario(scenarioList_->currentRow());
    showScenario();
    showSelectedSlot();
    showSquad();
    showUnitListVisibility();
}

void EditorWindow::onSlotChosen(int slot) {
    if (!session_->StartedUp()) {
        return;  // no squad was loaded to switch between
    }
    session_->ChooseSlot(slot);
    showUnitCounts();
    showSelectedSlot();
    showSquad();
    showUnitListVisibility();
}

// A new squad number commits and then edits that slot's squad.
void EditorWindow::onSquadChosen(int slot) {
    if (!session_->StartedUp()) {
        return;
    }
    PickList* list = squadLists_[static_cast<std::size_t>(slot)];
    const std::optional<std::uint32_t> chosen = chosenValue(list);
    if (chosen) {
        session_->Choose(slot == 0 ? ScenarioField::FirstSquad : ScenarioField::SecondSquad,
                         *chosen, list->continuesTypedSearch());
    }
    showUnitCounts();
    showSelectedSlot();
    showSquad();
    showUnitListVisibility();
}

void EditorWindow::onFieldChosen(ScenarioField field, PickList* list) {
    if (const std::optional<std::uint32_t> chosen = chosenValue(list)) {
        session_->Choose(field, *chosen, list->continuesTypedSearch());
    }
}

void EditorWindow::onBoxClicked(ScenarioField field, bool checked) {
    session_->Choose(field, checked ? 1U : 0U);
}

void EditorWindow::onUnitsChosen(int slot) {
    PickList* list = unitLists_[static_cast<std::size_t>(slot)];
    if (const std::optional<std::uint32_t> index = chosenValue(list)) {
        session_->ChooseUnits(slot, static_cast<int>(*index) + 1, list->continuesTypedSearch());
    }
}

void EditorWindow::onSave() {
    save();
}

// Save commits, takes in the fields other programs changed meanwhile, then writes; when
// fields that this window changed were changed there too, to other values, the user is
// asked first, and a cancel writes nothing and keeps every edit. Returns whether it wrote;
// throws IoError.
bool EditorWindow::save() {
    const bool saved = session_->Save([this](const TableMerge& merge) {
        enum Answer { Overwrite, Cancel };
        return askQuestion({outsideChangesText(),
                            outsideChangesDetails(merge),
                            {tr("Overwrite"), tr("Cancel")},
                            Cancel,
                            Cancel}) == Overwrite;
    });
    showWorkingCopy();
    return saved;
}

QString EditorWindow::outsideChangesText() const {
    return tr("%1 was changed by another program since this window loaded it.")
        .arg(shownFileName());
}

// The fields both changed, up to a few by record and name and then how many more.
QString EditorWindow::outsideChangesDetails(const TableMerge& merge) {
    constexpr int kNamed = 5;
    QStringList named;
    for (const FieldPlace& place : merge.Conflicts()) {
        named << QString::fromStdString(place.Name());
    }
    const auto total = named.size();
    QString list = QStringList(named.mid(0, kNamed)).join(QStringLiteral(", "));
    if (total > kNamed) {
        list += tr(" and %n more", nullptr, static_cast<int>(total - kNamed));
    }
    return tr("Changed there and in this window: %1. Overwrite writes what this window holds "
              "for them; Cancel writes nothing and keeps your edits. Every other field "
              "changed there is kept.")
        .arg(list);
}

void EditorWindow::onFormationCellChosen() {
    session_->ToggleCell(formationGrid_->row(), formationGrid_->column());
    refreshPreview();
    formationGrid_->updateCell(formationGrid_->column(), formationGrid_->row());
}

void EditorWindow::onArrowButton(SquadMove move) {
    session_->Move(move);
    refreshPreview();
}

void EditorWindow::onPreviewClicked() {
    clearPreviewSelection();
}

}  // namespace corvane
