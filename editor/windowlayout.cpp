// The window's controls: positions, sizes, captions, fixed items, fonts, colours and
// the tab order.

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeySequence>
#include <QRegion>
#include <QScreen>
#include <QStringList>

#include "editor/arrowbuttons.h"
#include "editor/editorwindow.h"
#include "editor/hexformat.h"
#include "widgets/accessibility.h"

namespace corvane {
namespace {

// The first of families that the system has (the first of all when it has none). Asked
// for a face it lacks, Qt would try substitutes and at once work out, for each font, the
// faces its missing glyphs would come from, which costs a search of every face the
// system has; asked for the face that is there, it does that only once a glyph is
// missing. The system's families are listed once for the window's three fonts.
QString installedFamily(const QStringList& families) {
    static const QStringList installed = QFontDatabase::families();
    for (const QString& family : families) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return families.front();
}

// The window's fonts are the classic bitmap faces; where they are missing, faces of
// the same widths keep every caption inside its control.
QFont WindowFont() {
    QFont font(installedFamily({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arial")}));
    font.setPixelSize(11);
    return font;
}

// Takes strip (in the parent's coordinates) out of what control paints.
void Unmask(QWidget* control, const QRect& strip) {
    const QRegion shown = control->mask().isEmpty() ? QRegion(control->rect()) : control->mask();
    control->setMask(shown - strip.translated(-control->pos()));
}

template <class Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

PickList* MakeList(QWidget* parent, const char* name, int left, int top, int width) {
    return Place(new PickList(parent), name, left, top, width, 21);
}

void MakeLabel(QWidget* parent, const char* name, const char* text, int left, int top) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->adjustSize();
    Place(label, name, left, top, label->width(), 13);
}

QStringList ActionItems() {
    QStringList items;
    for (int value = 0; value < 256; ++value) {
        items << hex2(value) + '\t';
    }
    items[0x80] = QStringLiteral("Go to World Map");
    items[0x81] = QStringLiteral("Go to Next Scenario\t");
    items[0x82] = QStringLiteral("Reset Game");
    return items;
}

// Tops of the map row labels "00" (bottom) to "17" (top).
constexpr std::array<int, 18> kRowLabelTops{220, 207, 194, 181, 168, 156, 143, 130, 117,
                                            104, 92,  79,  66,  53,  40,  26,  13,  0};

// The direction a preview arrow points, in words.
QString directionName(char16_t arrow) {
    switch (arrow) {
        case u'\u2190':
            return QStringLiteral("left");
        case u'\u2191':
            return QStringLiteral("up");
        case u'\u2192':
            return QStringLiteral("right");
        case u'\u2193':
            return QStringLiteral("down");
        default:
            return QString(QChar(arrow));
    }
}

// Some controls of the layout overlap by a pixel: each label's last row lies under the
// top row of the list below it, and each check box's last row over the first row of the
// next. Qt repaints every control that meets a repainted one, so a list showing a new
// value would repaint its label, and a check box its neighbour. The strip where two
// controls meet is taken out of the masks of those that show nothing there: the label
// (under the list, which shows its own frame there) and both check boxes (whose edge
// rows are plain background). The parent's background or the list above still shows
// there, so every pixel stays as it was; only the needless repaints go.
void MaskOverlaps(QWidget* window) {
    QList<QWidget*> controls;
    for (QObject* child : window->children()) {
        if (child->isWidgetType()) {
            controls.append(static_cast<QWidget*>(child));
        }
    }
    for (qsizetype below = 0; below < controls.size(); ++below) {
        for (qsizetype above = below + 1; above < controls.size(); ++above) {
            QWidget* lower = controls[below];
            QWidget* upper = controls[above];
            const QRect strip = lower->geometry().intersected(upper->geometry());
            if (strip.isEmpty()) {
                continue;
            }
            const bool labelUnderList = qobject_cast<QLabel*>(lower) != nullptr &&
                                        qobject_cast<PickList*>(upper) != nullptr;
            const bool boxes = qobject_cast<QCheckBox*>(lower) != nullptr &&
                               qobject_cast<QCheckBox*>(upper) != nullptr;
            if (labelUnderList || boxes) {
                Unmask(lower, strip);
            }
            if (boxes) {
                Unmask(upper, strip);
            }
        }
    }
}

}  // namespace

void EditorWindow::createControls() {
    setObjectName(QStringLiteral("CorvaneEditor"));
    setWindowTitle(QStringLiteral("Corvane Editor " CORVANE_VERSION));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(WindowFont());
    setFixedSize(741, 248);
    placeWindow();
    createLabels();
    createScenarioControls();
    createSquadControls();
    createAxisLabels();
    MaskOverlaps(this);
    createTabOrder();
    createAccessibility();
}

// The window stands at (305, 450), moved just inside the available area of the screen
// there when it would stick out of it. Its frame counts as soon as the platform knows it.
void EditorWindow::placeWindow() {
    const QPoint requested(305, 450);
    const QScreen* screen = QGuiApplication::screenAt(requested);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect wanted(requested, frameGeometry().size());
    move(screen ? placeInside(wanted, screen->availableGeometry()) : requested);
}

void EditorWindow::createLabels() {
    MakeLabel(this, "Label10", "After Event do", 56, 4);
    MakeLabel(this, "Label11", "Next Scen.", 232, 4);
    MakeLabel(this, "Label1", "Event Script", 296, 4);
    MakeLabel(this, "Label2", "Map", 56, 48);
    MakeLabel(this, "Label15", "Unknown", 256, 48);
    MakeLabel(this, "Label16", "Unknown", 304, 48);
    MakeLabel(this, "Label7", "ENTD", 56, 92);
    MakeLabel(this, "Label3", "Weather Strength", 56, 136);
    MakeLabel(this, "Label4", "Day Time", 168, 136);
    MakeLabel(this, "Label13", "Portrait", 256, 136);
    MakeLabel(this, "Label14", "Unit ID", 304, 136);
    MakeLabel(this, "Label5", "First Song", 168, 176);
    MakeLabel(this, "Label6", "Second Song", 168, 212);
    MakeLabel(this, "Label12", "Allowed number of units", 616, 176);
}

void EditorWindow::createScenarioControls() {
    entdList_ = MakeList(this, "ComboBox2", 56, 104, 297);
    scenarioList_ = Place(new QListWidget(this), "ListBox1", 0, 0, 49, 248);
    // Every row is one line of one face: the list need not measure its 500 rows to lay
    // them out.
    scenarioList_->setUniformItemSizes(true);
    weatherList_ = MakeList(this, "ComboBox3", 56, 148, 105);
    weatherList_->addItems({"None", "Weak", "Normal", "Strong", "Very Strong"});
    dayTimeList_ = MakeList(this, "ComboBox4", 168, 148, 81);
    dayTimeList_->addItems({"First State", "Second State"});
    firstSongList_ = MakeList(this, "ComboBox5", 168, 188, 185);
    secondSongList_ = MakeList(this, "ComboBox6", 168, 224, 185);
    mapList_ = MakeList(this, "ComboBox7", 56, 60, 193);
    squadLists_[0] = MakeList(this, "ComboBox8", 608, 152, 65);
    squadLists_[1] = MakeList(this, "ComboBox9", 672, 152, 65);
    afterEventList_ = MakeList(this, "ComboBox10", 56, 16, 169);
    afterEventList_->addItems(ActionItems());
    nextScenarioList_ = MakeList(this, "ComboBox11", 232, 16, 57);
    saveButton_ =
        Place(new QPushButton(QStringLiteral("Save"), this), "Button9", 608, 220, 129, 25);
    saveButton_->setShortcut(QKeySequence::Save);
    unitLists_[0] = MakeList(this, "ComboBox12", 622, 192, 37);
    unitLists_[1] = MakeList(this, "ComboBox13", 686, 192, 37);
    for (PickList* units : {unitLists_[0], unitLists_[1]}) {
        units->addItems({"1", "2", "3", "4", "5"});
    }
    portraitList_ = MakeList(this, "ComboBox14", 256, 148, 49);
    unitIdList_ = MakeList(this, "ComboBox15", 304, 148, 49);
    unknownLists_[0] = MakeList(this, "ComboBox16", 256, 60, 49);
    unknownLists_[1] = MakeList(this, "ComboBox17", 304, 60, 49);
    eventScriptList_ = MakeList(this, "ComboBox1", 296, 16, 57);
    removeObjectBoxes_[3] = Place(new QCheckBox(QStringLiteral("Remove object 4"), this),
                                  "CheckBox1", 56, 228, 105, 17);
    removeObjectBoxes_[2] = Place(new QCheckBox(QStringLiteral("Remove object 3"), this),
                                  "CheckBox2", 56, 212, 105, 17);
    removeObjectBoxes_[1] = Place(new QCheckBox(QStringLiteral("Remove object 2"), this),
                                  "CheckBox3", 56, 196, 105, 17);
    removeObjectBoxes_[0] = Place(new QCheckBox(QStringLiteral("Remove object 1"), this),
                                  "CheckBox4", 56, 180, 105, 17);
    for (PickList* fixed :
         {weatherList_, dayTimeList_, afterEventList_, unitLists_[0], unitLists_[1]}) {
        fixed->setCurrentIndex(-1);
    }
}

void EditorWindow::createSquadControls() {
    slotLabels_[0] =
        Place(new ClickLabel(QStringLiteral("1st Squad"), this), "Label8", 612, 136, 0, 13);
    slotLabels_[1] =
        Place(new ClickLabel(QStringLiteral("2nd Squad"), this), "Label9", 678, 136, 0, 13);
    for (ClickLabel* slot : {slotLabels_[0], slotLabels_[1]}) {
        slot->resize(slot->sizeHint().width(), 13);
        slot->setBackground(palette().color(QPalette::Button));
    }
    formationGrid_ = Place(new DrawGrid(this), "TinyDrawGrid", 633, 25, 80, 80);
    // Each cell is painted 15 x 15: its last column and row, which the arrow buttons
    // overlap at the grid's edge, are background.
    formationGrid_->setUnpaintedEdge(1);
    // The window's face has no arrows: Qt would search the faces for them at the first
    // paint. DejaVu Sans, which that search ends at, holds all of U+21A4 to U+21BB.
    QFont arrowFont(installedFamily({QStringLiteral("DejaVu Sans"), font().family()}));
    arrowFont.setPixelSize(24);
    arrowFont.setBold(true);
    for (std::size_t k = 0; k < kArrowButtons.size(); ++k) {
        const ArrowButtonSpec& layout = kArrowButtons[k];
        const QString caption = QChar('\t') + QString(QChar(layout.arrow));
        auto* button = Place(new ArrowButton(caption, this), layout.objectName, layout.left,
                             layout.top, kArrowButtonSize, kArrowButtonSize);
        button->setFont(arrowFont);
        button->setToolTip(QString::fromLatin1(layout.tooltip));
        arrowButtons_[k] = button;
    }
    previewGrid_ = Place(new TextGrid(16, 18, 12, this), "TntStringGrid1", 384, 0, 208, 233);
    previewGrid_->setLineColour(QColor(192, 192, 192));
    previewGrid_->setCellColour(kGradientActiveCaption);
    // The preview shows arrows only: a face whose arrows fill the cell.
    QFont previewFont(
        installedFamily({QStringLiteral("MS Serif"), QStringLiteral("DejaVu Serif"),
                         QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")}));
    previewFont.setPixelSize(11);
    previewFont.setBold(true);  // thin arrows are hard to tell apart at this size
    previewGrid_->setFont(previewFont);
}

void EditorWindow::createAxisLabels() {
    QFont columnFont = font();
    columnFont.setPixelSize(7);
    for (int k = 0; k < 18; ++k) {
        const int number = k < 15 ? k + 1 : k + 3;  // StaticText1..15, then 18..20
        auto* label = new QLabel(QStringLiteral("%1").arg(k, 2, 10, QChar('0')), this);
        Place(label, qPrintable(QStringLiteral("StaticText%1").arg(number)), 368,
              kRowLabelTops[static_cast<std::size_t>(k)], 16, 12);
    }
    for (int k = 0; k < 16; ++k) {
        const int number = k < 2 ? k + 16 : k + 19;  // StaticText16, 17, then 21..34
        auto* label = new QLabel(QStringLiteral("%1").arg(k, 2, 10, QChar('0')), this);
        label->setFont(columnFont);
        Place(label, qPrintable(QStringLiteral("StaticText%1").arg(number)), 384 + 13 * k, 236, 16,
              12);
    }
}

void EditorWindow::createTabOrder() {
    const std::array<QWidget*, 33> order{entdList_,
                                         scenarioList_,
                                         weatherList_,
                                         dayTimeList_,
                                         firstSongList_,
                                         secondSongList_,
                                         mapList_,
                                         squadLists_[0],
                                         squadLists_[1],
                                         afterEventList_,
                                         nextScenarioList_,
                                         saveButton_,
                                         formationGrid_,
                                         arrowButtons_[0],
                                         arrowButtons_[1],
                                         arrowButtons_[2],
                                         arrowButtons_[3],
                                         arrowButtons_[4],
                                         arrowButtons_[5],
                                         arrowButtons_[6],
                                         arrowButtons_[7],
                                         previewGrid_,
                                         unitLists_[0],
                                         unitLists_[1],
                                         portraitList_,
                                         unitIdList_,
                                         unknownLists_[0],
                                         unknownLists_[1],
                                         eventScriptList_,
                                         removeObjectBoxes_[3],
                                         removeObjectBoxes_[2],
                                         removeObjectBoxes_[1],
                                         removeObjectBoxes_[0]};
    for (std::size_t k = 1; k < order.size(); ++k) {
        setTabOrder(order[k - 1], order[k]);
    }
}

// What a screen reader says for each control: a list is announced with the label above
// it (its buddy), an arrow button by its tooltip, the grids by what they show.
void EditorWindow::createAccessibility() {
    const std::pair<const char*, QWidget*> labelled[] = {
        {"Label10", afterEventList_}, {"Label11", nextScenarioList_}, {"Label1", eventScriptList_},
        {"Label2", mapList_},         {"Label15", unknownLists_[0]},  {"Label16", unknownLists_[1]},
        {"Label7", entdList_},        {"Label3", weatherList_},       {"Label4", dayTimeList_},
        {"Label13", portraitList_},   {"Label14", unitIdList_},       {"Label5", firstSongList_},
        {"Label6", secondSongList_},  {"Label12", unitLists_[0]},     {"Label8", squadLists_[0]},
        {"Label9", squadLists_[1]},
    };
    for (const auto& [name, list] : labelled) {
        findChild<QLabel*>(QLatin1String(name), Qt::FindDirectChildrenOnly)->setBuddy(list);
    }
    // One label names both unit lists; each also says whose squad it counts.
    for (std::size_t slot = 0; slot < 2; ++slot) {
        unitLists_[slot]->setAccessibleName(
            QStringLiteral("Allowed number of units (%1)").arg(slotLabels_[slot]->text()));
    }
    scenarioList_->setAccessibleName(QStringLiteral("Scenario"));
    announceCurrentItemOnFocus(scenarioList_);
    for (ArrowButton* button : arrowButtons_) {
        button->setAccessibleName(button->toolTip());
    }
    formationGrid_->setAccessibleName(QStringLiteral("Formation"));
    formationGrid_->setCellNamer([this](int column, int row) {
        return session_->EditedFormation().Cell(row, column) ? QStringLiteral("occupied")
                                                             : QStringLiteral("empty");
    });
    previewGrid_->setAccessibleName(QStringLiteral("Map preview"));
    previewGrid_->setCellNamer([this](int column, int row) {
        return previewGrid_->cell(column, row).isEmpty() ? QString()
                                                         : directionName(session_->Arrow());
    });
}

}  // namespace corvane
