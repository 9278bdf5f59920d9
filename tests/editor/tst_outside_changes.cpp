// Another program changes the data file while the window is open: Save keeps the fields
// only the other program changed and asks before it overwrites those both changed to other
// values (Cancel writes nothing and keeps every edit); the window takes the change in
// quietly, keeping the history, when nothing is unsaved and asks once otherwise (later
// changes are merged at Save), also after the file was replaced by a rename; no question opens
// while another is open; changes outside the tables are no reason to ask. The four cases with
// corvane-tables as the other program.

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "data/tables.h"
#include "model/editingsession.h"
#include "widgets/filewatch.h"
#include "widgets/questionbox.h"
#include "windowfixture.h"

#include <QApplication>

using namespace corvane;
using namespace corvane::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Answers Save's question as told and remembers what it was asked; any other question (the
// reload question) gets its default answer and is counted apart.
class ScriptedAnswers {
public:
    explicit ScriptedAnswers(bool overwrite) : overwrite_(overwrite) {
        setChoiceSink([this](const QString&, const Question& question) {
            if (!question.answers.contains(QStringLiteral("Overwrite"))) {
                ++others_;
                return question.defaultAnswer;
            }
            texts_ << question.text + '\n' + question.details;
            const bool escapeIsCancel =
                question.answers.value(question.escapeAnswer) == QStringLiteral("Cancel") &&
                question.answers.value(question.defaultAnswer) == QStringLiteral("Cancel");
            QTest::qVerify(escapeIsCancel, "Cancel is the default", "", __FILE__, __LINE__);
            return static_cast<int>(question.answers.indexOf(overwrite_ ? "Overwrite" : "Cancel"));
        });
    }
    ~ScriptedAnswers() { setChoiceSink({}); }
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    void Answer(bool overwrite) { overwrite_ = overwrite; }
    const QStringList& Asked() const { return texts_; }
    int OtherQuestions() const { return others_; }

private:
    bool overwrite_;
    QStringList texts_;
    int others_ = 0;
};

// Another program's edit: a session of its own on the folder that changes one field and saves.
void OtherProgramSets(const QString& folder, int scenario, ScenarioField field,
                      std::uint32_t value) {
    EditingSession other;
    other.Start(folder.toStdString());
    other.ChooseScenario(scenario);
    other.Choose(field, value);
    other.Save([](const std::vector<FieldPlace>&) { return true; });
}

constexpr std::size_t ScenarioByte(int scenario, ScenarioField field) {
    return kScenarioTableOffset + static_cast<std::size_t>(scenario) * kScenarioRecordSize +
           static_cast<std::size_t>(kScenarioFields[static_cast<std::size_t>(field)].offset);
}

// corvane-tables run on the folder: "set s squad 1 x 11" sets, "get" answers.
QString Tables(const QString& folder, QString command) {
    QStringList arguments = command.split(' ');
    arguments.insert(1, folder);
    QProcess tool;
    tool.start(QStringLiteral(CORVANE_TABLES), arguments);
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0) {
        QTest::qFail(qPrintable("corvane-tables " + command + ": " + tool.readAllStandardError()),
                     __FILE__, __LINE__);
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

void RunTables(const QString& folder, const QString& commands) {
    for (const QString& command : commands.split(';', Qt::SkipEmptyParts)) {
        Tables(folder, command.trimmed());
    }
}

bool RegionsHold(const Bytes& file, const EditingSession& session) {
    return std::equal(session.Squads().begin(), session.Squads().end(),
                      file.begin() + kSquadTableOffset) &&
           std::equal(session.Scenarios().begin(), session.Scenarios().end(),
                      file.begin() + kScenarioTableOffset);
}

}  // namespace

class OutsideChangesTest : public SampleWindowTest {
    Q_OBJECT
private slots:
    void init();
    void asksBeforeOverwritingTheSameRecord();
    void saveKeepsRecordsOnlyTheOtherChanged();
    void namesAFewRecordsAndCountsTheRest();
    void changesOutsideTheTablesAskNothing();
    void reloadsQuietlyWithNothingUnsaved();
    void asksOnceWithUnsavedWork();
    void seesTheFileAfterItWasReplacedByARename();
    void checksWhenTheWindowBecomesActive();
    void saysNothingOfAFileThatCannotBeRead();
    void keepsBothSidesWork_data();
    void keepsBothSidesWork();

private:
    void ClickCell(int row, int column);
    void ClickSave();
    int ShownMap();
};

void OutsideChangesTest::init() {
    SampleWindowTest::init();
    Window() = std::make_unique<EditorWindow>();
    Window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window().get()));
}

void OutsideChangesTest::ClickCell(int row, int column) {
    QTest::mouseClick(Child<QWidget>(Window().get(), "TinyDrawGrid"), Qt::LeftButton, {},
                      QPoint(16 * column + 7, 16 * row + 7));
}

void OutsideChangesTest::ClickSave() {
    QTest::mouseClick(Child<QPushButton>(Window().get(), "Button9"), Qt::LeftButton);
}

int OutsideChangesTest::ShownMap() {
    return Child<QComboBox>(Window().get(), "ComboBox7")->currentIndex();
}

void OutsideChangesTest::asksBeforeOverwritingTheSameRecord() {
    ScriptedAnswers answers(false);  // the outside change is kept against: the default
    const int map = ShownMap();
    ChooseItem(Child<QComboBox>(Window().get(), "ComboBox7"), map ^ 1);
    ClickCell(0, 0);
    const bool cell = Window()->session().EditedFormation().Cell(0, 0);

    // Another program changes scenario 0's map as well.
    OtherProgramSets(FFolder->Path(), 0, ScenarioField::Map, static_cast<std::uint32_t>(map ^ 2));
    const Bytes afterOther = FFolder->ReadFile("ATTACK.OUT");

    ClickSave();
    QCOMPARE(answers.Asked().size(), 1);
    QVERIFY2(answers.Asked()[0].contains("ATTACK.OUT") &&
                 answers.Asked()[0].contains("scenario 000") &&
                 !answers.Asked()[0].contains("squad "),
             qPrintable(answers.Asked()[0]));
    // Cancel: nothing written, the edits still there.
    QVERIFY(FFolder->ReadFile("ATTACK.OUT") == afterOther);
    QCOMPARE(Window()->session().EditedFormation().Cell(0, 0), cell);
    QCOMPARE(ShownMap(), map ^ 1);

    // Overwrite: the file holds exactly the window's tables, the rest as it was.
    answers.Answer(true);
    ClickSave();
    QCOMPARE(answers.Asked().size(), 2);
    const Bytes saved = FFolder->ReadFile("ATTACK.OUT");
    QVERIFY(RegionsHold(saved, Window()->session()));
    QCOMPARE(saved[ScenarioByte(0, ScenarioField::Map)], std::uint8_t(map ^ 1));
    QVERIFY(std::equal(saved.begin(), saved.begin() + kSquadTableOffset, afterOther.begin()));
    QCOMPARE(saved.size(), afterOther.size());

    // Once saved, the window's own tables are what the file holds: no question.
    ClickCell(1, 1);
    ClickSave();
    QCOMPARE(answers.Asked().size(), 2);
    QVERIFY(RegionsHold(FFolder->ReadFile("ATTACK.OUT"), Window()->session()));
}

// Seven scenarios and a squad changed by both: five are named (in order), the rest counted.
void OutsideChangesTest::namesAFewRecordsAndCountsTheRest() {
    ScriptedAnswers answers(false);
    auto* scenarios = Child<QListWidget>(Window().get(), "ListBox1");
    Bytes file = FFolder->ReadFile("ATTACK.OUT");
    for (const int scenario : {0x1F, 3, 10, 4, 5, 6, 7}) {
        ClickRow(scenarios, scenario);
        const int map = ShownMap();
        ChooseItem(Child<QComboBox>(Window().get(), "ComboBox7"), map == 0 ? 1 : 0);
        file[ScenarioByte(scenario, ScenarioField::Map)] = 2;
    }
    ClickCell(0, 0);  // the squad in scenario 7's first slot
    const int squad = Window()->session().SquadRecord(0);
    file[kSquadTableOffset + static_cast<std::size_t>(squad) * kSquadRecordSize] ^= 0x80;
    FFolder->WriteFile("ATTACK.OUT", file);
    ClickSave();
    QCOMPARE(answers.Asked().size(), 1);
    const QString expected = QStringLiteral(
        "scenario 003 Map, scenario 004 Map, scenario 005 Map, scenario 006 Map, "
        "scenario 007 Map and 3 more");
    QVERIFY2(answers.Asked()[0].contains(expected), qPrintable(answers.Asked()[0]));
    QVERIFY(FFolder->ReadFile("ATTACK.OUT") == file);
}

// The other program sets scenario 100's map and squad 500's X; the window edits scenario 5
// and saves: no question, and the file holds both programs' edits and nothing else new.
void OutsideChangesTest::saveKeepsRecordsOnlyTheOtherChanged() {
    ScriptedAnswers answers(false);
    ClickRow(Child<QListWidget>(Window().get(), "ListBox1"), 5);
    const int map = ShownMap();
    ChooseItem(Child<QComboBox>(Window().get(), "ComboBox7"), map ^ 1);

    OtherProgramSets(FFolder->Path(), 100, ScenarioField::Map, 7);
    Bytes expected = FFolder->ReadFile("ATTACK.OUT");
    {
        Bytes file = expected;
        const std::size_t x = kSquadTableOffset + 500 * kSquadRecordSize + 4;
        file[x] = static_cast<std::uint8_t>(file[x] ^ 3);
        FFolder->WriteFile("ATTACK.OUT", file);
        expected = file;
    }
    expected[ScenarioByte(5, ScenarioField::Map)] = static_cast<std::uint8_t>(map ^ 1);

    ClickSave();
    QVERIFY(answers.Asked().isEmpty());
    const Bytes saved = FFolder->ReadFile("ATTACK.OUT");
    QVERIFY(saved == expected);
    QVERIFY(RegionsHold(saved, Window()->session()));
    QCOMPARE(ShownMap(), map ^ 1);
}

void OutsideChangesTest::changesOutsideTheTablesAskNothing() {
    ScriptedAnswers answers(false);
    Bytes file = FFolder->ReadFile("ATTACK.OUT");
    file[10] ^= 0x5A;
    file[kSquadTableOffset + kSquadTableSize + 7] ^= 0x5A;  // between the two tables
    file.back() ^= 0x5A;
    FFolder->WriteFile("ATTACK.OUT", file);
    ClickCell(2, 2);
    ClickSave();
    QVERIFY(answers.Asked().isEmpty());
    const Bytes saved = FFolder->ReadFile("ATTACK.OUT");
    QVERIFY(RegionsHold(saved, Window()->session()));
    QCOMPARE(saved[10], file[10]);
    QCOMPARE(saved.back(), file.back());
}

// Scenario 7's second slot shown, nothing edited: another program's change is taken in
// without a word, with the same scenario and slot shown and no history to undo.
void OutsideChangesTest::reloadsQuietlyWithNothingUnsaved() {
    CapturedQuestions questions;
    ClickRow(Child<QListWidget>(Window().get(), "ListBox1"), 7);
    QTest::mouseClick(Child<QWidget>(Window().get(), "Label9"), Qt::LeftButton);
    const int map = ShownMap();
    OtherProgramSets(FFolder->Path(), 7, ScenarioField::Map, static_cast<std::uint32_t>(map ^ 1));
    QTRY_COMPARE(ShownMap(), map ^ 1);
    QVERIFY(questions.Asked().empty());
    QCOMPARE(Child<QListWidget>(Window().get(), "ListBox1")->currentRow(), 7);
    QCOMPARE(Window()->session().ScenarioIndex(), 7);
    QCOMPARE(Window()->session().SquadSlot(), 1);
    QVERIFY(!Window()->session().Unsaved());
    QTest::keyClick(Window().get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ShownMap(), map ^ 1);
}

// Saved, undone and edited anew: unsaved work. A second change while the question is open
// asks nothing more, nor does the next change after the answer: Save merges them all.
void OutsideChangesTest::asksOnceWithUnsavedWork() {
    Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window().get()));
    ClickCell(1, 1);
    ClickSave();
    QTest::keyClick(Window()->focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    ClickCell(0, 0);
    QVERIFY(Window()->session().Unsaved());
    const Formation edited = Window()->session().EditedFormation();
    const int map = ShownMap();
    std::vector<Question> asked;
    QStringList answers{QStringLiteral("Keep my changes"), QStringLiteral("Reload")};
    setChoiceSink([&](const QString&, const Question& question) {
        asked.push_back(question);
        if (asked.size() == 1) {
            // Another change reaches the watch while the question is open.
            OtherProgramSets(FFolder->Path(), 3, ScenarioField::Map, 5);
            QTest::qWait(300);
        }
        return static_cast<int>(question.answers.indexOf(answers.takeFirst()));
    });
    OtherProgramSets(FFolder->Path(), 0, ScenarioField::Map, static_cast<std::uint32_t>(map ^ 1));
    QTRY_COMPARE(asked.size(), std::size_t{1});
    QCOMPARE(asked[0].text, QStringLiteral("ATTACK.OUT was changed by another program. Reload it "
                                           "and lose your unsaved changes?"));
    QCOMPARE(asked[0].details,
             QDir::toNativeSeparators(QString::fromStdString(FFolder->FilePath("ATTACK.OUT"))));
    QCOMPARE(asked[0].answers, (QStringList{"Reload", "Keep my changes"}));
    QCOMPARE(asked[0].answers[asked[0].defaultAnswer], QStringLiteral("Keep my changes"));
    QCOMPARE(asked[0].answers[asked[0].escapeAnswer], QStringLiteral("Keep my changes"));
    QCOMPARE(Window()->session().EditedFormation(), edited);
    QCOMPARE(ShownMap(), map);

    // Neither change is asked about again, not even when the window becomes active.
    QTest::qWait(300);
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(Window().get(), &activation);
    QTest::qWait(300);
    QCOMPARE(asked.size(), std::size_t{1});

    // Nor is the next change; Save takes in all three and writes the edit.
    OtherProgramSets(FFolder->Path(), 0, ScenarioField::Map, static_cast<std::uint32_t>(map ^ 2));
    QTest::qWait(300);
    QApplication::sendEvent(Window().get(), &activation);
    QTest::qWait(300);
    QCOMPARE(asked.size(), std::size_t{1});
    QCOMPARE(ShownMap(), map);
    ClickSave();
    QCOMPARE(asked.size(), std::size_t{1});
    setChoiceSink({});
    QCOMPARE(ShownMap(), map ^ 2);
    QVERIFY(!Window()->session().Unsaved());
    QCOMPARE(Window()->session().EditedFormation(), edited);
    const Bytes saved = FFolder->ReadFile("ATTACK.OUT");
    QCOMPARE(int{saved[ScenarioByte(3, ScenarioField::Map)]}, 5);
    QVERIFY(RegionsHold(saved, Window()->session()));
}

// An editor that writes a new file and renames it over the old one: the window sees that
// change, and the next one made in place, and one made after the file was removed.
void OutsideChangesTest::seesTheFileAfterItWasReplacedByARename() {
    CapturedQuestions questions;
    const int map = ShownMap();
    Bytes file = FFolder->ReadFile("ATTACK.OUT");
    file[ScenarioByte(0, ScenarioField::Map)] = static_cast<std::uint8_t>(map ^ 1);
    FFolder->WriteFile("ATTACK.OUT.new", file);
    QCOMPARE(std::rename(FFolder->FilePath("ATTACK.OUT.new").c_str(),
                         FFolder->FilePath("ATTACK.OUT").c_str()),
             0);
    QTRY_COMPARE(ShownMap(), map ^ 1);
    file[ScenarioByte(0, ScenarioField::Map)] = static_cast<std::uint8_t>(map ^ 2);
    FFolder->WriteFile("ATTACK.OUT", file);
    QTRY_COMPARE(ShownMap(), map ^ 2);
    // Removed and written anew a while later.
    QVERIFY(QFile::remove(QString::fromStdString(FFolder->FilePath("ATTACK.OUT"))));
    QTest::qWait(200);
    file[ScenarioByte(0, ScenarioField::Map)] = static_cast<std::uint8_t>(map ^ 3);
    FFolder->WriteFile("ATTACK.OUT", file);
    QTRY_COMPARE(ShownMap(), map ^ 3);
    // Removed, then another file renamed onto its name.
    QVERIFY(QFile::remove(QString::fromStdString(FFolder->FilePath("ATTACK.OUT"))));
    QTest::qWait(200);
    file[ScenarioByte(0, ScenarioField::Map)] = static_cast<std::uint8_t>(map ^ 4);
    FFolder->WriteFile("other.out", file);
    QCOMPARE(std::rename(FFolder->FilePath("other.out").c_str(),
                         FFolder->FilePath("ATTACK.OUT").c_str()),
             0);
    QTRY_COMPARE(ShownMap(), map ^ 4);
    QVERIFY(questions.Asked().empty());
}

// With the watch deaf (as on a file system that reports nothing), the window sees the change
// when it becomes active again.
void OutsideChangesTest::checksWhenTheWindowBecomesActive() {
    CapturedQuestions questions;
    Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window().get()));
    auto* watcher = Window()->findChild<FileWatch*>();
    QVERIFY(watcher);
    watcher->blockSignals(true);
    const int map = ShownMap();
    OtherProgramSets(FFolder->Path(), 0, ScenarioField::Map, static_cast<std::uint32_t>(map ^ 1));
    QTest::qWait(200);
    QCOMPARE(ShownMap(), map);

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window().get()));
    QTRY_COMPARE(ShownMap(), map ^ 1);
    QVERIFY(questions.Asked().empty());
}

// Removed or cut short, the file is nothing to ask about (cleanup checks that no error box
// was shown either); the edits stay for a Save.
void OutsideChangesTest::saysNothingOfAFileThatCannotBeRead() {
    CapturedQuestions questions;
    ClickCell(0, 0);
    const Bytes file = FFolder->ReadFile("ATTACK.OUT");
    FFolder->WriteFile("ATTACK.OUT", Bytes(file.begin(), file.begin() + 1000));
    QTest::qWait(300);
    QVERIFY(QFile::remove(QString::fromStdString(FFolder->FilePath("ATTACK.OUT"))));
    QTest::qWait(300);
    QVERIFY(questions.Asked().empty());
    QVERIFY(Window()->session().Unsaved());
}

void OutsideChangesTest::keepsBothSidesWork_data() {
    QTest::addColumn<QString>("before");  // corvane-tables before the window opens
    QTest::addColumn<QString>("mine");    // keys and clicks
    QTest::addColumn<QString>("theirs");  // corvane-tables while the window is open
    QTest::addColumn<QString>("during");  // corvane-tables while Save's question is open
    QTest::addColumn<QString>("then");    // keys and clicks after that
    QTest::addColumn<int>("saveAsked");   // Save's questions
    QTest::addColumn<QString>("file");    // "get" arguments and the value they answer
    QTest::newRow("an edit beside a squad whose mask bits the commit clears")
        << "set squad 1 mask_high_bits 3"
        << "CheckBox3"
        << "set squad 1 x 11"
        << ""
        << "Button9" << 0 << "squad 1 x=11;squad 1 mask_high_bits=0;scenario 0 remove_object_2=1";
    QTest::newRow("undo after a quiet reload")
        << ""
        << "cell:0:0 cell:1:1 ctrl+s"
        << "set scenario 100 map 1"
        << ""
        << "ctrl+z ctrl+s" << 0 << "scenario 100 map=1;squad 1 formation=1010001010101010000000000";
    QTest::newRow("two outside changes, then Save")
        << ""
        << "cell:0:0"
        << "set squad 1 x 9;set scenario 7 map 21"
        << ""
        << "Button9" << 0
        << "squad 1 x=9;scenario 7 map=21;squad 1 formation=1010001010101010000000000";
    QTest::newRow("two flags of one scenario")
        << ""
        << "CheckBox4"
        << "set scenario 0 remove_object_2 1"
        << ""
        << "Button9" << 0 << "scenario 0 remove_object_1=0;scenario 0 remove_object_2=1";
    QTest::newRow("a change while Save asks")
        << ""
        << "map:3"
        << "set scenario 0 map 9"
        << "set scenario 7 map 21"
        << "Button9" << 1 << "scenario 0 map=3;scenario 7 map=21";
}

// The four ways two programs' work on one file met, and one more: every field changed on
// one side only is kept, only a field changed on both sides to different values is asked
// about, and no other question opens while Save's is open.
void OutsideChangesTest::keepsBothSidesWork() {
    QFETCH(QString, before);
    QFETCH(QString, mine);
    QFETCH(QString, theirs);
    QFETCH(QString, during);
    QFETCH(QString, then);
    QFETCH(int, saveAsked);
    QFETCH(QString, file);
    const QString folder = FFolder->Path();
    Window().reset();
    RunTables(folder, before);
    Window() = std::make_unique<EditorWindow>();
    Window()->show();
    Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window().get()));  // for the keys

    int reloadAsked = 0;
    int overwriteAsked = 0;
    int reloadAskedDuringSave = 0;
    setChoiceSink([&](const QString&, const Question& question) {
        if (!question.answers.contains(QStringLiteral("Overwrite"))) {
            ++reloadAsked;
            return static_cast<int>(question.answers.indexOf("Keep my changes"));
        }
        ++overwriteAsked;
        const int reloadsBefore = reloadAsked;
        RunTables(folder, during);
        QTest::qWait(300);  // the watch reports the change while the question is open
        reloadAskedDuringSave += reloadAsked - reloadsBefore;
        return static_cast<int>(question.answers.indexOf("Overwrite"));
    });
    const auto act = [&](const QString& actions) {
        for (const QString& action : actions.split(' ', Qt::SkipEmptyParts)) {
            if (action.startsWith("cell:")) {
                ClickCell(action.section(':', 1, 1).toInt(), action.section(':', 2, 2).toInt());
            } else if (action.startsWith("map:")) {
                ChooseItem(Child<QComboBox>(Window().get(), "ComboBox7"),
                           action.section(':', 1, 1).toInt());
            } else if (action == "ctrl+s" || action == "ctrl+z") {
                QWidget* focus = Window()->focusWidget();
                QTest::keyClick(focus ? focus : Window().get(),
                                action == "ctrl+s" ? Qt::Key_S : Qt::Key_Z, Qt::ControlModifier);
                if (action == "ctrl+s") {
                    // The key clicks the button a moment later, as a shortcut of a button does.
                    QTRY_VERIFY(!Window()->session().Unsaved());
                }
            } else {
                QTest::mouseClick(Child<QWidget>(Window().get(), qPrintable(action)),
                                  Qt::LeftButton);
            }
        }
    };
    act(mine);
    const bool unsaved = Window()->session().Unsaved();
    RunTables(folder, theirs);
    // Unsaved work is asked about ("Keep my changes"); without, the change is taken in.
    QTRY_VERIFY(unsaved ? reloadAsked > 0 : Window()->session().CheckFile() == FileState::Same);
    act(then);
    setChoiceSink({});
    QCOMPARE(overwriteAsked, saveAsked);
    QCOMPARE(reloadAskedDuringSave, 0);
    QVERIFY(!Window()->session().Unsaved());
    for (const QString& check : file.split(';')) {
        QCOMPARE(Tables(folder, "get " + check.section('=', 0, 0)), check.section('=', 1, 1));
    }
    // The file as saved is the window's: nothing is asked once the watch has reported it.
    QTest::qWait(200);
    QCOMPARE(Window()->session().CheckFile(), FileState::Same);
}

QTEST_MAIN(OutsideChangesTest)
#include "tst_outside_changes.moc"
