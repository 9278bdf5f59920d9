// Filling the lists at start-up and showing the session's working copy in the controls.

#include <QSignalBlocker>
#include <QStringList>

#include "data/namelist.h"
#include "data/nametext.h"
#include "editor/editorwindow.h"
#include "editor/hexformat.h"
#include "editor/listbinding.h"
#include "widgets/textlistmodel.h"

namespace corvane {
namespace {

// Names are 8-bit text: UTF-8 when their bytes are, otherwise one Latin-1 letter a byte.
QString nameText(const std::string& name) {
    return QString::fromStdString(NameToUtf8(name));
}

QStringList nameItems(const std::vector<std::string>& names) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) {
        items << nameText(name);
    }
    return items;
}

// Lists that offer the same items share one model of plain strings: far fewer
// allocations at start-up than an item object per entry in every list.
void shareItems(QObject* owner, std::initializer_list<PickList*> lists, const QStringList& items) {
    auto* model = new TextListModel(items, owner);
    for (PickList* list : lists) {
        const QSignalBlocker blocker(list);
        list->setModel(model);
        list->setCurrentIndex(-1);
    }
}

// How a stored value without an item is shown: bytes in two hex digits, words in three,
// the weather nibble in decimal.
QString shownValue(ScenarioField field, std::uint32_t value) {
    const int number = static_cast<int>(value);
    if (field == ScenarioField::Weather) {
        return QString::number(number);
    }
    return LayoutOf(field).width == 1 ? hex2(number) : hex3(number);
}

}  // namespace

void EditorWindow::fillLists() {
    const NameLists& names = session_->Names();
    shareItems(this, {firstSongList_, secondSongList_}, nameItems(names.music));
    shareItems(this, {mapList_}, nameItems(names.maps));
    QStringList entd;
    QStringList scripts;
    for (int n = 0; n < static_cast<int>(kEntdNameCount); ++n) {
        entd << hex3(n) + ' ' + nameText(names.entd[static_cast<std::size_t>(n)]);
        scripts << hex3(n);
    }
    shareItems(this, {entdList_}, entd);
    shareItems(this, {eventScriptList_}, scripts);
    const QStringList scenarios = scripts.mid(0, kEditableScenarioCount);
    shareItems(this, {nextScenarioList_}, scenarios);
    {
        const QSignalBlocker blocker(scenarioList_);
        scenarioList_->addItems(scenarios);
    }
    QStringList squads{QString()};
    for (int n = 1; n < static_cast<int>(kSquadRecordCount); ++n) {
        squads << hex3(n);
    }
    shareItems(this, {squadLists_[0], squadLists_[1]}, squads);
    QStringList bytes;
    for (int n = 0; n < 256; ++n) {
        bytes << hex2(n);
    }
    shareItems(this, {portraitList_, unitIdList_, unknownLists_[0], unknownLists_[1]}, bytes);
}

std::array<EditorWindow::FieldList, 15> EditorWindow::fieldLists() const {
    return {{
        {ScenarioField::Map, mapList_},
        {ScenarioField::Weather, weatherList_},
        {ScenarioField::DayTime, dayTimeList_},
        {ScenarioField::FirstSong, firstSongList_},
        {ScenarioField::SecondSong, secondSongList_},
        {ScenarioField::Entd, entdList_},
        {ScenarioField::FirstSquad, squadLists_[0]},
        {ScenarioField::SecondSquad, squadLists_[1]},
        {ScenarioField::Portrait, portraitList_},
        {ScenarioField::UnitId, unitIdList_},
        {ScenarioField::Unknown1, unknownLists_[0]},
        {ScenarioField::Unknown2, unknownLists_[1]},
        {ScenarioField::NextScenario, nextScenarioList_},
        {ScenarioField::AfterEvent, afterEventList_},
        {ScenarioField::EventScript, eventScriptList_},
    }};
}

std::array<EditorWindow::FieldBox, 4> EditorWindow::fieldBoxes() const {
    return {{
        {ScenarioField::RemoveObject1, removeObjectBoxes_[0]},
        {ScenarioField::RemoveObject2, removeObjectBoxes_[1]},
        {ScenarioField::RemoveObject3, removeObjectBoxes_[2]},
        {ScenarioField::RemoveObject4, removeObjectBoxes_[3]},
    }};
}

void EditorWindow::showScenario() {
    for (const FieldList& binding : fieldLists()) {
        const std::uint32_t shown = session_->Shown(binding.field);
        showStored(binding.list, static_cast<int>(shown), shownValue(binding.field, shown));
    }
    for (const FieldBox& binding : fieldBoxes()) {
        binding.box->setChecked(session_->Shown(binding.field) != 0);
    }
    showUnitCounts();
}

// The allowed number of units of each slot's squad; a slot that names no record has no
// count to choose.
void EditorWindow::showUnitCounts() {
    for (std::size_t slot = 0; slot < 2; ++slot) {
        PickList* list = unitLists_[slot];
        const std::optional<int> units = session_->ShownUnits(static_cast<int>(slot));
        list->setEnabled(units.has_value());
        if (units) {
            showStored(list, *units - 1, QString::number(*units));
        } else {
            showNothing(list);
        }
    }
}

// The selected slot's label is yellow with black text whatever the palette; a screen
// reader hears which one is selected from the labels' descriptions.
void EditorWindow::showSelectedSlot() {
    const QColor face = palette().color(QPalette::Button);
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const bool selected = static_cast<int>(slot) == session_->SquadSlot();
        ClickLabel* label = slotLabels_[slot];
        if (selected) {
            label->setBackground(Qt::yellow, Qt::black);
        } else {
            label->setBackground(face);
        }
        label->setAccessibleDescription(selected ? QStringLiteral("selected")
                                                 : QStringLiteral("not selected"));
    }
}

void EditorWindow::showUnitListVisibility() {
    for (std::size_t slot = 0; slot < 2; ++slot) {
        unitLists_[slot]->setVisible(squadLists_[slot]->currentIndex() != 0);
    }
}

// Everything the session holds, after an undo, a redo or a reload: which scenario the
// list box selects too.
void EditorWindow::showWorkingCopy() {
    if (!session_->StartedUp()) {
        return;
    }
    if (scenarioList_->currentRow() != session_->ScenarioIndex()) {
        const QSignalBlocker blocker(scenarioList_);
        scenarioList_->setCurrentRow(session_->ScenarioIndex());
    }
    showScenario();
    showSelectedSlot();
    showSquad();
    showUnitListVisibility();
}

}  // namespace corvane
