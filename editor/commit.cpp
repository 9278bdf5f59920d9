// The commit of the working copy into the tables, navigation between records, Save.

#include "data/tables.h"
#include "editor/corvaneedit.h"
#include "editor/datatables.h"
#include "editor/listbinding.h"

namespace corvane {

// The order matters: the three commits write to the old anchors, FSquadRecord and FScenarioIndex,
// and Reanchor moves those last. If slot 0 shows record 3 and the user picks 5 in ComboBox8, the
// formation goes to record 3, the scenario's word at offset 9 becomes 5, and only then does slot 0
// stand for record 5.
void TCorvaneEditor::CompileGrid() {
    // After a failed start-up the controls hold nothing that came from the file.
    if (!FStartedUp) {
        return;
    }
    CommitSquadEditor();
    CommitScenario();
    CommitUnitCounts();
    Reanchor();
}

void TCorvaneEditor::CommitSquadEditor() {
    const int q = FSquadRecord[FSquadSlot];
    if (q < 0) {
        return;
    }
    std::uint32_t mask = 0;
    for (int n = 0; n < 25; ++n) {
        // Bit n is row n / 5, column n % 5: row 1, column 2 is bit 7, which lands in the first
        // byte as 128. Bit 24 lands in the fourth byte as 1.
        if (FFormation[n / 5][n % 5] == 1) {
            mask |= std::uint32_t{1} << n;
        }
    }
    for (int offset = 0; offset < 4; ++offset) {
        SetByte(SquadTable, q, offset, static_cast<std::uint8_t>(mask >> (8 * offset)));
    }
    SetByte(SquadTable, q, 4, FPosX);
    SetByte(SquadTable, q, 5, FPosY);
    SetByte(SquadTable, q, 7, static_cast<std::uint8_t>(FRotation * 16 + FFacing));
}

// Offsets 0, 1, 17 and 21 are not written, so those bytes keep their values.
void TCorvaneEditor::CommitScenario() {
    const int n = FScenarioIndex;
    const auto putByte = [n](const TPickList* list, int offset) {
        const int value = ChosenOr(list, GetByte(ScenarioTable, n, offset));
        SetByte(ScenarioTable, n, offset, static_cast<std::uint8_t>(value));
    };
    const auto putWord = [n](const TPickList* list, int offset) {
        const int value = ChosenOr(list, GetWord(ScenarioTable, n, offset));
        SetWord(ScenarioTable, n, offset, static_cast<std::uint16_t>(value));
    };
    putByte(ComboBox7, 2);
    const int weather = ChosenOr(ComboBox3, GetByte(ScenarioTable, n, 3) & 0x0F);
    // The low four bits hold the weather, the high four the check boxes; while the weather stays
    // below 16, adding works as an OR. Weather 3 with CheckBox1 and CheckBox4 gives 3 + 128 + 16 =
    // 147.
    const int flags = (CheckBox1->isChecked() ? 128 : 0) + (CheckBox2->isChecked() ? 64 : 0) +
                      (CheckBox3->isChecked() ? 32 : 0) + (CheckBox4->isChecked() ? 16 : 0);
    SetByte(ScenarioTable, n, 3, static_cast<std::uint8_t>(weather + flags));
    putByte(ComboBox4, 4);
    putByte(ComboBox5, 5);
    putByte(ComboBox6, 6);
    putWord(ComboBox2, 7);
    putWord(ComboBox8, 9);
    putWord(ComboBox9, 11);
    putByte(ComboBox14, 13);
    putByte(ComboBox15, 14);
    putByte(ComboBox16, 15);
    putByte(ComboBox17, 16);
    putWord(ComboBox11, 18);
    putByte(ComboBox10, 20);
    putWord(ComboBox1, 22);
}

// Slot 0 first, then slot 1: when both name one record, the second slot's count stays.
void TCorvaneEditor::CommitUnitCounts() {
    const std::array<const TPickList*, 2> lists{ComboBox12, ComboBox13};
    for (std::size_t slot = 0; slot < 2; ++slot) {
        const int record = FSquadRecord[slot];
        const int index = lists[slot]->currentIndex();
        // The list's first item means 1, so index 4 stores 5; with nothing chosen the byte keeps
        // its value.
        if (record >= 0 && index >= 0) {
            SetByte(SquadTable, record, 8, static_cast<std::uint8_t>(index + 1));
        }
    }
}

// The working copy now stands for the records the lists name.
void TCorvaneEditor::Reanchor() {
    FSquadRecord[0] = ComboBox8->currentIndex();
    FSquadRecord[1] = ComboBox9->currentIndex();
    ShowUnitCounts();
    FScenarioIndex = ListBox1->currentRow();
}

void TCorvaneEditor::ListBox1Click() {
    CompileGrid();
    ShowScenario(ListBox1->currentRow());
    SelectSquadSlot(0);
    SquadReload();
    ShowUnitListsVisibility();
}

void TCorvaneEditor::Label8Click() {
    if (!FStartedUp) {
        return;  // no squad was loaded to switch between
    }
    CompileGrid();
    SelectSquadSlot(0);
    SquadReload();
    ShowUnitListsVisibility();
}

void TCorvaneEditor::Label9Click() {
    if (!FStartedUp) {
        return;  // no squad was loaded to switch between
    }
    // Commit before the slot changes: CommitSquadEditor finds its record through FSquadSlot and
    // would otherwise write this formation into the other squad.
    CompileGrid();
    SelectSquadSlot(1);
    SquadReload();
    ShowUnitListsVisibility();
}

void TCorvaneEditor::Button9Click() {
    CompileGrid();
    // CompileGrid returns early after a failed start-up without telling the caller, so this check
    // is what keeps the file from being written.
    if (!FStartedUp) {
        return;
    }
    SaveTables(DataPath, SquadTable, ScenarioTable, FIo);
}

}  // namespace corvane
