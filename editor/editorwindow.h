#pragma once
// The editor window. It shows an editing session and hands it each change the user makes
// as it is made: the controls show the session's working copy, which the session commits
// whenever other records are shown and at Save. Undo and redo, the question before closing
// with unsaved changes, and a file changed by another program are handled here too. The
// window holds no rule of its own.

#include <QCheckBox>
#include <QColor>
#include <QListWidget>
#include <QPainter>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "data/datalocation.h"
#include "data/fileio.h"
#include "model/editingsession.h"
#include "widgets/arrowbutton.h"
#include "widgets/clicklabel.h"
#include "widgets/drawgrid.h"
#include "widgets/filewatch.h"
#include "widgets/picklist.h"
#include "widgets/textgrid.h"

namespace corvane {

// The platform's gradient-active-caption colour; Qt has no role for it.
inline const QColor kGradientActiveCaption(185, 209, 234);

// Where the window finds its data: the folder (empty: the current directory) and the name
// of the data file in it.
struct StartOptions {
    std::string folder;
    std::string fileName = kDataFileName;
};

// Where the window stands: at wanted's top-left when all of wanted lies inside available,
// otherwise moved just far enough to lie inside it (to its top-left corner where it is
// larger than available).
QPoint placeInside(const QRect& wanted, const QRect& available);

// Asks the user for a folder: gets the dialog's parent, caption and the folder to start
// in; returns the folder chosen, or an empty string when the user cancelled.
using FolderChooser =
    std::function<QString(QWidget* parent, const QString& caption, const QString& start)>;

class EditorWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window and starts the session; a failed start-up shows the error box and
    // still leaves a window, with Save disabled and nothing committed, that offers to
    // start again in another folder ("Open Folder...", Ctrl+O).
    explicit EditorWindow(StartOptions options = {}, FileIo& io = SystemFileIo(),
                          QWidget* parent = nullptr);
    ~EditorWindow() override;
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // The session of the latest start-up; a new start-up replaces it.
    const EditingSession& session() const { return *session_; }
    // Replaces the folder dialog of "Open Folder..."; an empty one restores the standard one.
    void setFolderChooser(FolderChooser chooser);
    // The text written into every occupied preview cell: a tab and the facing arrow.
    const QString& markerText() const { return markerText_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Closing with unsaved changes asks first, and stays open unless they are saved or
    // given up.
    void closeEvent(QCloseEvent* event) override;
    // Becoming active again checks the data file for another program's changes.
    void changeEvent(QEvent* event) override;

private:
    // Building the window (windowlayout.cpp).
    void createControls();
    void placeWindow();
    void createLabels();
    void createScenarioControls();
    void createSquadControls();
    void createAxisLabels();
    void createTabOrder();
    void createAccessibility();
    void connectEvents();

    // Start-up, and starting again after a failed one (editorwindow.cpp).
    void startUp(const StartOptions& options);
    void showStartUpResult();
    void offerOpenFolder(bool offered);

    // The scenario controls (scenariocontrols.cpp).
    void fillLists();
    void showScenario();
    void showUnitCounts();
    void showSelectedSlot();
    void showUnitListVisibility();
    void showWorkingCopy();

    // Which control shows which field of the scenario record.
    struct FieldList {
        ScenarioField field;
        PickList* list;
    };
    struct FieldBox {
        ScenarioField field;
        QCheckBox* box;
    };
    std::array<FieldList, 15> fieldLists() const;
    std::array<FieldBox, 4> fieldBoxes() const;

    // The squad editor and the map preview (squadeditor.cpp, mappreview.cpp).
    void showSquad();
    void setSquadEditingEnabled(bool enabled);
    void paintFormationCell(QPainter* painter, int column, int row, const QRect& cell);
    void refreshPreview();
    void clearPreviewSelection();

    // What the user does.
    void onScenarioChosen();
    void onSlotChosen(int slot);
    void onSquadChosen(int slot);
    void onFieldChosen(ScenarioField field, PickList* list);
    void onBoxClicked(ScenarioField field, bool checked);
    void onUnitsChosen(int slot);
    void onSave();
    bool save();
    QString outsideChangesText() const;
    static QString outsideChangesDetails(const TableMerge& merge);
    void onFormationCellChosen();
    void onArrowButton(SquadMove move);
    void onPreviewClicked();
    void onOpenFolder();

    // Undo and redo, unsaved work and the data file's watch (unsavedwork.cpp).
    void createShortcuts();
    void onUndo();
    void onRedo();
    // Whether the user lets unsaved work go before action ("closing"): true when there is
    // none, when it was saved, or when the user discards it.
    bool mayLeaveUnsavedWork(const QString& question);
    QString shownFileName() const;
    void watchDataFile();
    void onDataFileChanged();
    void checkOutsideChanges();
    void takeInQuietly();
    void reloadQuietly();
    // While the window works on what the user did (any box it shows is open inside that
    // work), outside-change checks wait; they run once afterwards.
    class HeldChecks {
    public:
        explicit HeldChecks(EditorWindow& window);
        ~HeldChecks();
        HeldChecks(const HeldChecks&) = delete;
        HeldChecks& operator=(const HeldChecks&) = delete;

    private:
        EditorWindow& window_;
    };

    template <class Sender, class Signal, class Handler>
    void onEvent(Sender* sender, Signal signal, Handler handler);

    FileIo& io_;
    StartOptions options_;  // of the latest start-up
    std::unique_ptr<EditingSession> session_;
    FolderChooser chooseFolder_;
    QString markerText_;

    // Controls; their object names are given where they are made.
    QListWidget* scenarioList_ = nullptr;
    PickList* afterEventList_ = nullptr;
    PickList* nextScenarioList_ = nullptr;
    PickList* eventScriptList_ = nullptr;
    PickList* mapList_ = nullptr;
    std::array<PickList*, 2> unknownLists_{};
    PickList* entdList_ = nullptr;
    PickList* weatherList_ = nullptr;
    PickList* dayTimeList_ = nullptr;
    PickList* portraitList_ = nullptr;
    PickList* unitIdList_ = nullptr;
    PickList* firstSongList_ = nullptr;
    PickList* secondSongList_ = nullptr;
    std::array<QCheckBox*, 4> removeObjectBoxes_{};  // object 1 first
    std::array<ClickLabel*, 2> slotLabels_{};
    std::array<PickList*, 2> squadLists_{};
    std::array<PickList*, 2> unitLists_{};
    QPushButton* saveButton_ = nullptr;
    std::array<ArrowButton*, 8> arrowButtons_{};  // in the order of kArrowButtons
    DrawGrid* formationGrid_ = nullptr;
    TextGrid* previewGrid_ = nullptr;
    QPushButton* openFolderButton_ = nullptr;  // only while no start-up has completed
    FileWatch* watch_ = nullptr;
    // The regions of the outside change the user chose to keep the edits against.
    std::uint64_t keptAgainst_ = 0;
    int checksHeld_ = 0;
    bool checkWaiting_ = false;
    bool firstActivation_ = true;
    bool shown_ = false;
};

}  // namespace corvane
