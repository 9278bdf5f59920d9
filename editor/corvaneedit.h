#pragma once
// The editor window. Its controls and the squad editor's fields are a working copy of
// three records: scenario FScenarioIndex and the squad records FSquadRecord[0..1].
// CompileGrid commits that copy into the tables; every event that changes which
// records are shown commits first, and Save commits and then writes the file.

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

#include "data/fileio.h"
#include "editor/arrowbutton.h"
#include "editor/clicklabel.h"
#include "editor/picklist.h"
#include "editor/textgrid.h"
#include "editor/tinydrawgrid.h"

namespace corvane {

// The platform's gradient-active-caption colour; Qt has no role for it.
inline const QColor kGradientActiveCaption(185, 209, 234);

class TCorvaneEditor : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs the start-up sequence; a failed start-up shows the
    // error box and still leaves a window, with Save disabled and nothing committed.
    explicit TCorvaneEditor(FileIo& io = SystemFileIo(), QWidget* parent = nullptr);

    // The squad editor's state, for display and tests.
    std::uint8_t FormationCell(int row, int column) const { return FFormation[row][column]; }
    std::uint8_t PlacedCell(int row, int column) const { return FPlaced[row][column]; }
    int PosX() const { return FPosX; }
    int PosY() const { return FPosY; }
    int Rotation() const { return FRotation; }
    int Facing() const { return FFacing; }
    int SquadSlot() const { return FSquadSlot; }
    int SquadRecord(int slot) const { return FSquadRecord[static_cast<std::size_t>(slot)]; }
    int ScenarioIndex() const { return FScenarioIndex; }
    const QString& FormationBits() const { return FFormationBits; }
    const QString& MarkerText() const { return FMarkerText; }
    bool StartedUp() const { return FStartedUp; }

    static QString ByteToBitString(std::uint8_t value);

private:
    // Start-up and display.
    void CreateControls();
    void CreateLabels();
    void CreateScenarioLists();
    void CreateSquadControls();
    void CreateAxisLabels();
    void SetTabOrder();
    void ConnectEvents();
    void FormCreate();
    void LoadData();
    void FillLists();
    void ShowScenario(int n);
    void ShowUnitCounts();
    void SelectSquadSlot(int slot);
    void ShowUnitListsVisibility();

    // Squad editor.
    void SquadReload();
    void ClearSquadEditor();
    void SetSquadEditingEnabled(bool enabled);
    void TGridDraw(QPainter& canvas);
    void TinyDrawGridDrawCell(QPainter* canvas, int column, int row, const QRect& rect);
    void TinyDrawGridClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();

    // Map preview.
    void GridDraw();
    void PlaceFormation();
    void TntStringGrid1Click();
    void ClearPreviewSelection();

    // Commit, navigation and saving.
    void CompileGrid();
    void CommitSquadEditor();
    void CommitScenario();
    void CommitUnitCounts();
    void Reanchor();
    void ListBox1Click();
    void Label8Click();
    void Label9Click();
    void Button9Click();

    template <class Sender, class Signal>
    void OnEvent(Sender* sender, Signal signal, void (TCorvaneEditor::*handler)());

    FileIo& FIo;
    bool FStartedUp = false;

    // Squad editor fields.
    std::uint8_t FFormation[5][5]{};
    std::uint8_t FPosX = 0;
    std::uint8_t FPosY = 0;
    std::uint8_t FRotation = 0;
    std::uint8_t FFacing = 0;
    std::uint8_t FSquadSlot = 0;
    std::array<std::int32_t, 2> FSquadRecord{};
    QString FFormationBits;

    // Map preview fields.
    std::uint8_t FPlaced[5][5]{};
    QString FMarkerText;

    std::int32_t FScenarioIndex = 0;

    // Controls, named as their object names.
    TPickList* ComboBox1 = nullptr;
    TPickList* ComboBox2 = nullptr;
    TPickList* ComboBox3 = nullptr;
    TPickList* ComboBox4 = nullptr;
    TPickList* ComboBox5 = nullptr;
    TPickList* ComboBox6 = nullptr;
    TPickList* ComboBox7 = nullptr;
    TPickList* ComboBox8 = nullptr;
    TPickList* ComboBox9 = nullptr;
    TPickList* ComboBox10 = nullptr;
    TPickList* ComboBox11 = nullptr;
    TPickList* ComboBox12 = nullptr;
    TPickList* ComboBox13 = nullptr;
    TPickList* ComboBox14 = nullptr;
    TPickList* ComboBox15 = nullptr;
    TPickList* ComboBox16 = nullptr;
    TPickList* ComboBox17 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    TClickLabel* Label8 = nullptr;
    TClickLabel* Label9 = nullptr;
    QPushButton* Button9 = nullptr;
    std::array<TArrowButton*, 8> FArrowButtons{};  // TntButton1 .. TntButton8
    TTinyDrawGrid* TinyDrawGrid = nullptr;
    TTextGrid* TntStringGrid1 = nullptr;
};

}  // namespace corvane
