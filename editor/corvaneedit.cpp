// Start-up and showing a scenario.

#include "editor/corvaneedit.h"

#include <QSignalBlocker>
#include <QStringList>
#include <QStringListModel>
#include <filesystem>

#include "data/namelist.h"
#include "data/tables.h"
#include "editor/datatables.h"
#include "editor/guard.h"
#include "editor/hexformat.h"
#include "editor/listbinding.h"

namespace corvane {
namespace {

// Names are 8-bit text; Latin-1 shows every byte as a character of its own.
QString NameText(const std::string& name) {
    // The length is passed, so a zero byte inside a name does not cut it short.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QStringList NameItems(const std::vector<std::string>& names) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names) {
        items << NameText(name);
    }
    return items;
}

// Lists that offer the same items share one model of plain strings: far fewer
// allocations at start-up than an item object per entry in every list.
void ShareItems(QObject* owner, std::initializer_list<TPickList*> lists, const QStringList& items) {
    auto* model = new QStringListModel(items, owner);
    for (TPickList* list : lists) {
        const QSignalBlocker blocker(list);
        list->setModel(model);
        // A non-empty model makes the box select its first item; -1 clears that, so nothing looks
        // chosen before ShowScenario.
        list->setCurrentIndex(-1);
    }
}

}  // namespace

// CreateControls comes first because the later steps use its pointers. FormCreate sets FStartedUp
// as its last step, so an error on the way leaves it false, and Save and the squad editor are then
// disabled.
TCorvaneEditor::TCorvaneEditor(FileIo& io, QWidget* parent) : QWidget(parent), FIo(io) {
    CreateControls();
    ConnectEvents();
    RunGuarded([this] { FormCreate(); });
    Button9->setEnabled(FStartedUp);
    if (!FStartedUp) {
        SetSquadEditingEnabled(false);
    }
    ComboBox2->setFocus();
}

// Wraps a handler without parameters so that it runs inside RunGuarded. The lambda takes no
// arguments, so the signal's own are dropped: ListBox1Click reads the row from the list instead.
// With the editor as context, the connection ends when the editor does.
template <class Sender, class Signal>
void TCorvaneEditor::OnEvent(Sender* sender, Signal signal, void (TCorvaneEditor::*handler)()) {
    connect(sender, signal, this,
            [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
}

void TCorvaneEditor::ConnectEvents() {
    OnEvent(ListBox1, &QListWidget::currentRowChanged, &TCorvaneEditor::ListBox1Click);
    // activated fires on a user's choice and not when code sets the index, so ShowScenario can
    // fill these lists without triggering a commit.
    OnEvent(ComboBox8, &QComboBox::activated, &TCorvaneEditor::Label8Click);
    OnEvent(ComboBox9, &QComboBox::activated, &TCorvaneEditor::Label9Click);
    OnEvent(Label8, &TClickLabel::clicked, &TCorvaneEditor::Label8Click);
    OnEvent(Label9, &TClickLabel::clicked, &TCorvaneEditor::Label9Click);
    OnEvent(Button9, &QPushButton::clicked, &TCorvaneEditor::Button9Click);
    OnEvent(TinyDrawGrid, &TTinyDrawGrid::clicked, &TCorvaneEditor::TinyDrawGridClick);
    // Connected directly, since the handler needs the signal's arguments, which OnEvent drops.
    connect(TinyDrawGrid, &TTinyDrawGrid::drawCell, this, &TCorvaneEditor::TinyDrawGridDrawCell);
    OnEvent(TntStringGrid1, &TTextGrid::clicked, &TCorvaneEditor::TntStringGrid1Click);
    // TntButton1 .. TntButton8 in order.
    const std::array<void (TCorvaneEditor::*)(), 8> arrowHandlers{
        &TCorvaneEditor::Button8Click, &TCorvaneEditor::Button3Click, &TCorvaneEditor::Button7Click,
        &TCorvaneEditor::Button2Click, &TCorvaneEditor::Button1Click, &TCorvaneEditor::Button5Click,
        &TCorvaneEditor::Button4Click, &TCorvaneEditor::Button6Click};
    // Pairing is by position, and the numbers differ: TntButton1, at index 0, runs Button8Click.
    for (std::size_t k = 0; k < arrowHandlers.size(); ++k) {
        OnEvent(FArrowButtons[k], &QPushButton::clicked, arrowHandlers[k]);
    }
}

// Each step builds on the one before: names and tables are loaded, the lists get their items, and
// ShowScenario can then select among them and set FSquadRecord for the squad steps.
void TCorvaneEditor::FormCreate() {
    DataPath = (std::filesystem::current_path() / "ATTACK.OUT").string();
    LoadData();
    FillLists();
    {
        // Unblocked, currentRowChanged would run ListBox1Click in the middle of this sequence.
        const QSignalBlocker blocker(ListBox1);
        ListBox1->setCurrentRow(0);
    }
    FScenarioIndex = 0;
    ShowScenario(0);
    SelectSquadSlot(0);
    ClearPreviewSelection();
    SquadReload();
    ShowUnitListsVisibility();
    FStartedUp = true;
}

void TCorvaneEditor::LoadData() {
    // Full-length vectors of empty names are in place before any file is read, so indexing up to
    // the counts stays valid if a load throws.
    MusicNames.assign(kMusicNameCount, {});
    EntdNames.assign(kEntdNameCount, {});
    MapNames.assign(kMapNameCount, {});
    LoadTables(DataPath, SquadTable, ScenarioTable, FIo);
    MusicNames = LoadNameList("lists/music.lst", kMusicNameCount, FIo);
    EntdNames = LoadNameList("lists/entd.lst", kEntdNameCount, FIo);
    MapNames = LoadNameList("lists/maps.lst", kMapNameCount, FIo);
}

void TCorvaneEditor::FillLists() {
    const QStringList songs = NameItems(MusicNames);
    ShareItems(this, {ComboBox5, ComboBox6}, songs);
    ShareItems(this, {ComboBox7}, NameItems(MapNames));
    QStringList entd;
    QStringList scripts;
    // In these lists the index is the stored value, so item n must stay at position n.
    for (int n = 0; n < 512; ++n) {
        entd << Hex3(n) + ' ' + NameText(EntdNames[static_cast<std::size_t>(n)]);
        scripts << Hex3(n);
    }
    ShareItems(this, {ComboBox2}, entd);
    ShareItems(this, {ComboBox1}, scripts);
    const QStringList scenarios = scripts.mid(0, 500);
    ShareItems(this, {ComboBox11}, scenarios);
    {
        const QSignalBlocker blocker(ListBox1);
        ListBox1->addItems(scenarios);
    }
    // The empty first item stands for record 0 and keeps record n at index n, up to 767.
    QStringList squads{QString()};
    for (int n = 1; n < 768; ++n) {
        squads << Hex3(n);
    }
    ShareItems(this, {ComboBox8, ComboBox9}, squads);
    QStringList bytes;
    for (int n = 0; n < 256; ++n) {
        bytes << Hex2(n);
    }
    ShareItems(this, {ComboBox14, ComboBox15, ComboBox16, ComboBox17}, bytes);
}

// The number n is not stored here: Reanchor or FormCreate sets FScenarioIndex, which decides where
// CommitScenario writes.
void TCorvaneEditor::ShowScenario(int n) {
    const auto byte = [n](int offset) { return GetByte(ScenarioTable, n, offset); };
    const auto word = [n](int offset) { return GetWord(ScenarioTable, n, offset); };
    ShowStored(ComboBox7, byte(2), Hex2(byte(2)));
    const int flags = byte(3);
    ShowStored(ComboBox3, flags & 0x0F, QString::number(flags & 0x0F));
    CheckBox1->setChecked((flags & 0x80) != 0);
    CheckBox2->setChecked((flags & 0x40) != 0);
    CheckBox3->setChecked((flags & 0x20) != 0);
    CheckBox4->setChecked((flags & 0x10) != 0);
    ShowStored(ComboBox4, byte(4), Hex2(byte(4)));
    ShowStored(ComboBox5, byte(5), Hex2(byte(5)));
    ShowStored(ComboBox6, byte(6), Hex2(byte(6)));
    ShowStored(ComboBox2, word(7), Hex3(word(7)));
    ShowStored(ComboBox8, word(9), Hex3(word(9)));
    ShowStored(ComboBox9, word(11), Hex3(word(11)));
    // Taken from the lists, not from the stored words, so -1 from a list without a selection marks
    // a slot without a record. This must precede ShowUnitCounts, which reads it.
    FSquadRecord[0] = ComboBox8->currentIndex();
    FSquadRecord[1] = ComboBox9->currentIndex();
    ShowStored(ComboBox14, byte(13), Hex2(byte(13)));
    ShowStored(ComboBox15, byte(14), Hex2(byte(14)));
    ShowStored(ComboBox16, byte(15), Hex2(byte(15)));
    ShowStored(ComboBox17, byte(16), Hex2(byte(16)));
    ShowStored(ComboBox11, word(18), Hex3(word(18)));
    ShowStored(ComboBox10, byte(20), Hex2(byte(20)));
    ShowStored(ComboBox1, word(22), Hex3(word(22)));
    ShowUnitCounts();
}

// The allowed number of units of each slot's squad record; a slot that names no
// record shows nothing.
void TCorvaneEditor::ShowUnitCounts() {
    const std::array<TPickList*, 2> lists{ComboBox12, ComboBox13};
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const int record = FSquadRecord[slot];
        // A slot that names no record has no count to choose.
        lists[slot]->setEnabled(record >= 0);
        if (record < 0) {
            ShowNothing(lists[slot]);
            continue;
        }
        const int units = GetByte(SquadTable, record, 8);
        // A count of 3 asks for index 2; a count of 0 asks for index -1 with the text 0.
        ShowStored(lists[slot], units - 1, QString::number(units));
    }
}

// Changes only the slot number and the label colours; callers follow with SquadReload to bring the
// squad editor in line.
void TCorvaneEditor::SelectSquadSlot(int slot) {
    FSquadSlot = static_cast<std::uint8_t>(slot);
    const QColor face = palette().color(QPalette::Button);
    Label8->SetBackground(slot == 0 ? QColor(Qt::yellow) : face);
    Label9->SetBackground(slot == 1 ? QColor(Qt::yellow) : face);
}

void TCorvaneEditor::ShowUnitListsVisibility() {
    // Index 0 is the empty entry. An index of -1 leaves the list visible, though ShowUnitCounts
    // disables it.
    ComboBox12->setVisible(ComboBox8->currentIndex() != 0);
    ComboBox13->setVisible(ComboBox9->currentIndex() != 0);
}

}  // namespace corvane
