// The rules both windows follow and neither writes itself: the formation grid's keys and
// wheel, the window's place on the screen, the keys and the --help text, the error box's
// text, and which fields the squad slots show.

#include <QTest>
#include <string>

#include "model/fieldtable.h"
#include "ui/errorboxtext.h"
#include "ui/fieldbinding.h"
#include "ui/gridmoves.h"
#include "ui/texts.h"
#include "ui/windowplace.h"

using namespace corvane;
using namespace corvane::ui;

namespace {

constexpr GridSize kFormation{5, 5};

// Shows paths as a Windows front end does, so a test sees which texts went through it.
class BackslashFrontEnd final : public FrontEnd {
public:
    void ShowPanels(Panels) override {}
    int AskQuestion(const Question& question) override { return question.defaultAnswer; }
    void ShowError(const ErrorReport&) override {}
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void WatchFile(const std::string&) override {}
    void RunLater(std::function<void()>) override {}
    std::string ShownPath(const std::string& path) const override {
        std::string shown = path;
        for (char& c : shown) {
            c = c == '/' ? '\\' : c;
        }
        return shown;
    }
    std::string ShownFileName(const std::string& path) const override { return path; }
};

}  // namespace

Q_DECLARE_METATYPE(GridCell)
Q_DECLARE_METATYPE(GridKey)
Q_DECLARE_METATYPE(Rect)

class WindowRulesTest : public QObject {
    Q_OBJECT

private slots:
    void gridKeys_data();
    void gridKeys();
    void gridWheel();
    void placement_data();
    void placement();
    void helpText();
    void errorBoxText();
    void squadFieldsAreTheSlots();
};

void WindowRulesTest::gridKeys_data() {
    QTest::addColumn<GridCell>("from");
    QTest::addColumn<GridKey>("key");
    QTest::addColumn<bool>("control");
    QTest::addColumn<GridCell>("to");

    QTest::newRow("left") << GridCell{2, 3} << GridKey::Left << false << GridCell{1, 3};
    QTest::newRow("right") << GridCell{2, 3} << GridKey::Right << false << GridCell{3, 3};
    QTest::newRow("up") << GridCell{2, 3} << GridKey::Up << false << GridCell{2, 2};
    QTest::newRow("down") << GridCell{2, 3} << GridKey::Down << false << GridCell{2, 4};
    QTest::newRow("left at the edge") << GridCell{0, 3} << GridKey::Left << false << GridCell{0, 3};
    QTest::newRow("down at the edge") << GridCell{2, 4} << GridKey::Down << false << GridCell{2, 4};
    QTest::newRow("home") << GridCell{2, 3} << GridKey::Home << false << GridCell{0, 3};
    QTest::newRow("ctrl+home") << GridCell{2, 3} << GridKey::Home << true << GridCell{0, 0};
    QTest::newRow("end") << GridCell{2, 3} << GridKey::End << false << GridCell{4, 3};
    QTest::newRow("ctrl+end") << GridCell{2, 1} << GridKey::End << true << GridCell{4, 4};
    QTest::newRow("ctrl+end on the last cell")
        << GridCell{4, 4} << GridKey::End << true << GridCell{4, 4};
    QTest::newRow("page up") << GridCell{2, 3} << GridKey::PageUp << false << GridCell{2, 0};
    QTest::newRow("page down") << GridCell{2, 1} << GridKey::PageDown << true << GridCell{2, 4};
    QTest::newRow("ctrl+left is left") << GridCell{2, 3} << GridKey::Left << true << GridCell{1, 3};
}

// A key toggles the cell it moves to, and only when it moves.
void WindowRulesTest::gridKeys() {
    QFETCH(GridCell, from);
    QFETCH(GridKey, key);
    QFETCH(bool, control);
    QFETCH(GridCell, to);
    const GridMove move = MoveByKey(from, key, control, kFormation);
    QVERIFY(move.cell == to);
    QCOMPARE(move.toggles, to != from);
}

// Notches add up from parts; each moves one row, away from the user upwards, and toggles
// the cell moved to; at the edge a notch toggles nothing.
void WindowRulesTest::gridWheel() {
    int pending = 0;
    QCOMPARE(TakeWheelNotches(pending, 60), 0);
    QCOMPARE(TakeWheelNotches(pending, 60), 1);
    QCOMPARE(pending, 0);
    QCOMPARE(TakeWheelNotches(pending, -250), -2);
    QCOMPARE(pending, -10);
    QCOMPARE(TakeWheelNotches(pending, 130), 1);
    QCOMPARE(pending, 0);
    QCOMPARE(TakeWheelNotches(pending, -119), 0);
    QCOMPARE(TakeWheelNotches(pending, 119), 0);
    QCOMPARE(pending, 0);

    QVERIFY((MoveByNotch({1, 2}, true, kFormation) == GridMove{{1, 1}, true}));
    QVERIFY((MoveByNotch({1, 2}, false, kFormation) == GridMove{{1, 3}, true}));
    QVERIFY((MoveByNotch({1, 0}, true, kFormation) == GridMove{{1, 0}, false}));
    QVERIFY((MoveByNotch({1, 4}, false, kFormation) == GridMove{{1, 4}, false}));
}

void WindowRulesTest::placement_data() {
    QTest::addColumn<Rect>("wanted");
    QTest::addColumn<Rect>("available");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");

    const Rect desktop{0, 0, 1280, 1024};
    QTest::newRow("fits") << Rect{305, 450, 741, 248} << desktop << 305 << 450;
    QTest::newRow("touches the right and bottom edges")
        << Rect{539, 776, 741, 248} << desktop << 539 << 776;
    QTest::newRow("one pixel over the right edge")
        << Rect{540, 450, 741, 248} << desktop << 539 << 450;
    QTest::newRow("over the bottom edge") << Rect{305, 900, 741, 248} << desktop << 305 << 776;
    QTest::newRow("a panel on the left and on top")
        << Rect{10, 5, 741, 248} << Rect{48, 32, 1232, 992} << 48 << 32;
    QTest::newRow("a screen left of the first")
        << Rect{-100, 450, 741, 248} << Rect{-1280, 0, 1280, 1024} << -741 << 450;
    QTest::newRow("larger than the area: the top-left corner in sight")
        << Rect{305, 450, 741, 248} << Rect{0, 0, 640, 200} << 0 << 0;
}

void WindowRulesTest::placement() {
    QFETCH(Rect, wanted);
    QFETCH(Rect, available);
    QFETCH(int, left);
    QFETCH(int, top);
    const ScreenPoint placed = PlaceInside(wanted, available);
    QCOMPARE(placed.left, left);
    QCOMPARE(placed.top, top);
}

// Both windows' --help, word for word: the keys from the table, paragraphs and
// descriptions wrapped to 61 columns, the options' column as wide as the widest name.
void WindowRulesTest::helpText() {
    const std::string keys =
        "Edits the scenario and squad tables of a game's ATTACK.OUT.\n"
        "Keys: Ctrl+Z undo, Ctrl+Shift+Z or Ctrl+Y redo, Ctrl+S save,\n"
        "Ctrl+O open another folder, Ctrl+F find, F3 next match,\n"
        "Shift+F3 previous match, Ctrl+C copy the shown squad (in the\n"
        "squad editor) or scenario, Ctrl+V paste one, Shift+F10 the\n"
        "selected squad slot's menu. Closing with unsaved changes asks\n"
        "whether to save them first. The first Save after opening a\n"
        "folder keeps a copy of ATTACK.OUT beside it,\n"
        "ATTACK.OUT.YYYYMMDD-HHMMSS.bak (the newest 10 are kept).\n"
        "\n"
        "Options:\n";
    QCOMPARE(
        HelpText("Corvane [options] [FOLDER]", "-h, --help, -?"),
        "Usage: Corvane [options] [FOLDER]\n" + keys +
            "  -h, --help, -?  Displays this help.\n"
            "  -v, --version   Displays version information.\n"
            "  --no-backup     Makes no backup copy of ATTACK.OUT before the first Save.\n"
            "\n"
            "Arguments:\n"
            "  FOLDER          The folder that holds ATTACK.OUT and the lists folder, or the\n"
            "                  path of the data file itself. Default: the current directory.\n");
    QCOMPARE(HelpText("Corvane.exe [options] [FOLDER]", "-h, --help, -?, /?"),
             "Usage: Corvane.exe [options] [FOLDER]\n" + keys +
                 "  -h, --help, -?, /?  Displays this help.\n"
                 "  -v, --version       Displays version information.\n"
                 "  --no-backup         Makes no backup copy of ATTACK.OUT before the first "
                 "Save.\n"
                 "\n"
                 "Arguments:\n"
                 "  FOLDER              The folder that holds ATTACK.OUT and the lists folder, "
                 "or the\n"
                 "                      path of the data file itself. Default: the current "
                 "directory.\n");
    QCOMPARE(KeyText(FirstKeyOf(KeyCommand::OpenFolder)), std::string("Ctrl+O"));
    QCOMPARE(KeyText(FirstKeyOf(KeyCommand::Redo)), std::string("Ctrl+Shift+Z"));
    QCOMPARE(KeyText(FirstKeyOf(KeyCommand::FindPrevious)), std::string("Shift+F3"));
    QCOMPARE(KeyText(FirstKeyOf(KeyCommand::SlotMenu)), std::string("Shift+F10"));
}

// The file the failed step worked on below the message, then a blank line and the
// details; both as the front end shows paths. A box of one text has it all, blank line
// after the message.
void WindowRulesTest::errorBoxText() {
    const BackslashFrontEnd front;
    const ErrorBoxText both = ComposeErrorBox(
        {"File not found.", "/game/ATTACK.OUT", "/game/attack.out and /game/Attack.out"}, front);
    QCOMPARE(both.message, std::string("File not found."));
    QCOMPARE(both.below,
             std::string("\\game\\ATTACK.OUT\n\n\\game\\attack.out and \\game\\Attack.out"));
    QCOMPARE(both.Whole(), "File not found.\n\n" + both.below);

    const ErrorBoxText pathOnly =
        ComposeErrorBox({"Access denied.", "/game/ATTACK.OUT", {}}, front);
    QCOMPARE(pathOnly.below, std::string("\\game\\ATTACK.OUT"));

    const ErrorBoxText bare = ComposeErrorBox({"Out of memory.", {}, {}}, front);
    QCOMPARE(bare.below, std::string());
    QCOMPARE(bare.Whole(), std::string("Out of memory."));
}

// A field is a squad field exactly when a slot of the squad editor shows its record.
void WindowRulesTest::squadFieldsAreTheSlots() {
    for (std::size_t k = 0; k < kScenarioFieldCount; ++k) {
        const auto field = static_cast<ScenarioField>(k);
        bool slot = false;
        for (const SlotControls& controls : kSlots) {
            slot = slot || controls.squadField == field;
        }
        QCOMPARE(IsSquadField(field), slot);
    }
}

QTEST_GUILESS_MAIN(WindowRulesTest)
#include "tst_window_rules.moc"
