// Save when another program changed the file's tables after the window loaded them: the
// window asks before it overwrites; Cancel writes nothing and keeps every edit; changes
// outside the tables are no reason to ask.

#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "data/tables.h"
#include "model/editingsession.h"
#include "widgets/questionbox.h"
#include "windowfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Answers the question box as told and remembers what it was asked.
class ScriptedAnswers {
public:
    explicit ScriptedAnswers(bool overwrite) : overwrite_(overwrite) {
        setQuestionSink([this](const QString&, const QString& text, const QString& details) {
            texts_ << text + '\n' + details;
            return overwrite_;
        });
    }
    ~ScriptedAnswers() { setQuestionSink({}); }
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    void Answer(bool overwrite) { overwrite_ = overwrite; }
    const QStringList& Asked() const { return texts_; }

private:
    bool overwrite_;
    QStringList texts_;
};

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
    void asksBeforeOverwritingAnotherSave();
    void changesOutsideTheTablesAskNothing();

private:
    void ClickCell(int row, int column);
    void ClickSave();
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

void OutsideChangesTest::asksBeforeOverwritingAnotherSave() {
    ScriptedAnswers answers(false);
    ClickCell(0, 0);
    const bool cell = Window()->session().EditedFormation().Cell(0, 0);

    // A second editor on the same folder changes scenario 3's map and saves.
    EditingSession other;
    other.Start(FFolder->Path().toStdString());
    ScenarioChoices theirs;
    theirs[ScenarioField::Map] = other.Stored(ScenarioField::Map) ^ 1U;
    other.Save(theirs);
    const Bytes afterOther = FFolder->ReadFile("ATTACK.OUT");

    ClickSave();
    QCOMPARE(answers.Asked().size(), 1);
    QVERIFY2(answers.Asked()[0].contains("ATTACK.OUT") &&
                 answers.Asked()[0].contains("1 scenario record") &&
                 !answers.Asked()[0].contains("squad record"),
             qPrintable(answers.Asked()[0]));
    // Cancel: nothing written, the edit still there.
    QVERIFY(FFolder->ReadFile("ATTACK.OUT") == afterOther);
    QCOMPARE(Window()->session().EditedFormation().Cell(0, 0), cell);

    // Overwrite: the file holds exactly the window's tables, the rest as it was.
    answers.Answer(true);
    ClickSave();
    QCOMPARE(answers.Asked().size(), 2);
    const Bytes saved = FFolder->ReadFile("ATTACK.OUT");
    QVERIFY(RegionsHold(saved, Window()->session()));
    QVERIFY(std::equal(saved.begin(), saved.begin() + kSquadTableOffset, afterOther.begin()));
    QCOMPARE(saved.size(), afterOther.size());

    // Once saved, the window's own tables are what the file holds: no question.
    ClickCell(1, 1);
    ClickSave();
    QCOMPARE(answers.Asked().size(), 2);
    QVERIFY(RegionsHold(FFolder->ReadFile("ATTACK.OUT"), Window()->session()));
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

QTEST_MAIN(OutsideChangesTest)
#include "tst_outside_changes.moc"
