// The undo history of the editing session: edit scripts with undo and redo between the
// steps, what a commit made of the tables coming back on undo, a typed search as one step,
// what is unsaved across Save, undo and redo, the bound on the steps kept, and the
// three-way cases of Save, undo and redo with another program writing the same file.

#include <QStringList>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "data/ioerror.h"
#include "faultyfileio.h"
#include "memoryfileio.h"
#include "model/editingsession.h"
#include "samplegen.h"
#include "sessionstate.h"

using namespace corvane;

namespace {

const std::string kFolder = "/game";
const std::string kDataFile = "/game/ATTACK.OUT";
using Bytes = std::vector<std::uint8_t>;

// Where a state first differs, for the failure message.
QString Difference(const SessionState& a, const SessionState& b) {
    for (std::size_t k = 0; k < a.squads.size(); ++k) {
        if (a.squads[k] != b.squads[k]) {
            return QStringLiteral("squad %1 byte %2")
                .arg(k / kSquadRecordSize)
                .arg(k % kSquadRecordSize);
        }
    }
    for (std::size_t k = 0; k < a.scenarios.size(); ++k) {
        if (a.scenarios[k] != b.scenarios[k]) {
            return QStringLiteral("scenario %1 byte %2")
                .arg(k / kScenarioRecordSize)
                .arg(k % kScenarioRecordSize);
        }
    }
    return a.copy == b.copy ? QString() : QStringLiteral("the working copy");
}

void PutSample(MemoryFileIo& io, Bytes file = sample::MakeSampleFile()) {
    io.Put(kDataFile, std::move(file));
    io.Put("/game/lists/music.lst", sample::NameListBytes(sample::MakeMusicNames()));
    io.Put("/game/lists/entd.lst", sample::NameListBytes(sample::MakeEntdNames()));
    io.Put("/game/lists/maps.lst", sample::NameListBytes(sample::MakeMapNames()));
}

// Showing records and saving are no edits.
bool IsEdit(const QString& action) {
    const QString name = action.section(':', 0, 0);
    return name != "scenario" && name != "slot" && name != "save" && name != "undo" &&
           name != "redo";
}

// One action of a script, "name:a:b". Returns whether the action is an edit (a step).
bool Run(EditingSession& session, const QString& action) {
    const QStringList part = action.split(':');
    const auto arg = [&](int k) { return part.value(k).toInt(nullptr, 0); };
    const QString& name = part[0];
    if (name == "scenario") {
        session.ChooseScenario(arg(1));
    } else if (name == "slot") {
        session.ChooseSlot(arg(1));
    } else if (name == "save") {
        session.Save();
    } else if (name == "cell") {
        session.ToggleCell(arg(1), arg(2));
    } else if (name == "move") {
        session.Move(static_cast<SquadMove>(arg(1)));
    } else if (name == "units") {
        session.ChooseUnits(arg(1), arg(2));
    } else if (name == "squad") {
        session.Choose(arg(1) == 0 ? ScenarioField::FirstSquad : ScenarioField::SecondSquad,
                       static_cast<std::uint32_t>(arg(2)));
    } else if (name == "field") {
        session.Choose(static_cast<ScenarioField>(arg(1)), static_cast<std::uint32_t>(arg(2)));
    } else if (name == "undo") {
        session.Undo();
    } else if (name == "redo") {
        session.Redo();
    } else {
        qFatal("unknown action %s", qPrintable(action));
    }
    return IsEdit(action);
}

// A field of a record of the data file, "squad:1:x" or "scenario:0:preserved_17".
struct FilePlace {
    TableKind table;
    int record;
    const FieldLayout* layout;
};

FilePlace PlaceNamed(const QStringList& part) {
    const TableKind table = part[0] == "squad" ? TableKind::Squads : TableKind::Scenarios;
    for (const FieldLayout& layout : RecordFields(table)) {
        if (layout.name == part[2].toStdString()) {
            return {table, part[1].toInt(nullptr, 0), &layout};
        }
    }
    qFatal("unknown field %s", qPrintable(part.join(':')));
}

std::uint8_t* InFile(Bytes& file, const FilePlace& place) {
    const std::size_t at =
        place.table == TableKind::Squads
            ? kSquadTableOffset + static_cast<std::size_t>(place.record) * kSquadRecordSize
            : kScenarioTableOffset + static_cast<std::size_t>(place.record) * kScenarioRecordSize;
    return file.data() + at;
}

// What another program writes: "squad:1:x:11 scenario:0:map:20", each straight into the file.
void OtherProgramWrites(MemoryFileIo& io, const QString& edits) {
    Bytes file = *io.Find(kDataFile);
    for (const QString& edit : edits.split(' ', Qt::SkipEmptyParts)) {
        const QStringList part = edit.split(':');
        WriteField(InFile(file, PlaceNamed(part)), *PlaceNamed(part).layout,
                   part[3].toUInt(nullptr, 0));
    }
    io.Put(kDataFile, file);
}

// The field's value in the file: "squad:1:x".
std::uint32_t FileValue(MemoryFileIo& io, const QString& where) {
    Bytes file = *io.Find(kDataFile);
    const FilePlace place = PlaceNamed(where.split(':'));
    return ReadField(InFile(file, place), *place.layout);
}

}  // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void undoAndRedoWalkTheScript_data();
    void undoAndRedoWalkTheScript();
    void undoBringsBackWhatACommitRewrote();
    void onlyMaskBitsOfShownSquadsAreRewrittenWithoutAnEdit();
    void typedSearchIsOneStep();
    void newEditDropsTheRedoSteps();
    void unsavedAcrossSaveUndoAndRedo();
    void oldestStepsGoPastTheBound();
    void savedStateBeyondTheBound_data();
    void savedStateBeyondTheBound();
    void outsideChangesAreSeenAndReloaded();
    void undoKeepsWhatSaveTookIn();
    void bothSidesWorkIsKept_data();
    void bothSidesWorkIsKept();

private:
    MemoryFileIo io_;
    std::unique_ptr<EditingSession> session_;
};

void HistoryTest::init() {
    io_ = MemoryFileIo();
    PutSample(io_);
    session_ = std::make_unique<EditingSession>(io_);
    session_->Start(kFolder);
}

void HistoryTest::undoAndRedoWalkTheScript_data() {
    QTest::addColumn<QString>("script");
    QTest::newRow("one scenario") << "field:0:7 cell:0:0 move:0 move:4 field:2:1 units:0:3";
    QTest::newRow("edits across scenarios and slots")
        << "field:0:7 scenario:5 field:7:3 cell:1:1 slot:1 cell:2:2 move:6 scenario:0 "
           "units:1:4 field:18:9";
    QTest::newRow("squad choices commit")
        << "cell:0:0 squad:0:10 cell:4:4 squad:1:1 units:0:2 units:1:5 squad:0:0 move:2";
    QTest::newRow("records shown twice")
        << "squad:1:1 cell:3:3 slot:0 cell:3:3 units:1:1 units:0:4";
    QTest::newRow("saves between") << "field:0:7 save cell:0:0 scenario:3 field:9:5 save move:1";
    QTest::newRow("high mask bits") << "scenario:16 cell:0:0 slot:1 move:5 scenario:0 cell:1:1";
}

// Undo walks back through the state before each step to the load; redo walks forward
// through the state after each step to where the undos began.
void HistoryTest::undoAndRedoWalkTheScript() {
    QFETCH(QString, script);
    EditingSession& session = *session_;
    const SessionState loaded = StateOf(session);
    std::vector<SessionState> before;
    std::vector<SessionState> after;
    for (const QString& action : script.split(' ')) {
        const SessionState was = StateOf(session);
        // An edit that changes nothing (the value shown chosen again) is no step.
        if (Run(session, action) && !(StateOf(session) == was)) {
            before.push_back(was);
            after.push_back(StateOf(session));
        }
    }
    const SessionState end = StateOf(session);
    QCOMPARE(session.Steps().StepCount(), before.size());

    for (std::size_t k = before.size(); k-- > 0;) {
        QVERIFY(session.Undo());
        QVERIFY2(StateOf(session) == before[k],
                 qPrintable(Difference(StateOf(session), before[k])));
    }
    QVERIFY(!session.Undo());
    // The tables of the load; the working copy too, unless other records were shown before
    // the first step, which then are shown where it was made.
    SessionState expected = loaded;
    if (!IsEdit(script.section(' ', 0, 0))) {
        expected.copy = session.Working();
    }
    QVERIFY2(StateOf(session) == expected, qPrintable(Difference(StateOf(session), expected)));
    QVERIFY(!session.Unsaved() || script.contains("save"));

    for (std::size_t k = 0; k < after.size(); ++k) {
        QVERIFY(session.Redo());
        QVERIFY2(StateOf(session) == after[k], qPrintable(Difference(StateOf(session), after[k])));
    }
    QVERIFY(!session.Redo());
    QVERIFY2(StateOf(session) == end, qPrintable(Difference(StateOf(session), end)));

    // What Save then writes is what the tables hold after the commit.
    session.Save();
    const Bytes& file = *io_.Find(kDataFile);
    QVERIFY(std::equal(session.Squads().begin(), session.Squads().end(),
                       file.begin() + kSquadTableOffset));
    QVERIFY(std::equal(session.Scenarios().begin(), session.Scenarios().end(),
                       file.begin() + kScenarioTableOffset));
}

// Mask bits 25 to 31 that a commit cleared, and a position above its limit that a move
// brought down, come back with the undo of the step.
void HistoryTest::undoBringsBackWhatACommitRewrote() {
    Bytes file = sample::MakeSampleFile();
    const std::size_t squad1 = kSquadTableOffset + kSquadRecordSize;
    file[squad1 + 4] = 30;  // X above its limit
    io_ = MemoryFileIo();
    PutSample(io_, file);
    session_ = std::make_unique<EditingSession>(io_);
    EditingSession& session = *session_;
    session.Start(kFolder);
    const SessionState loaded = StateOf(session);

    session.Move(SquadMove::PlusX);  // only comes down: no move, no step
    QVERIFY(!session.CanUndo());
    session.Move(SquadMove::MinusX);
    session.ChooseScenario(sample::kScenarioHighMaskBits);
    session.ToggleCell(0, 0);
    session.ChooseSlot(1);
    session.ChooseScenario(0);
    const auto x = [&] { return ReadField(session.Squads(), 1, SquadField::X); };
    const auto high = [&](int squad) {
        return ReadField(session.Squads(), squad, SquadField::MaskHighBits);
    };
    QCOMPARE(x(), 29U);
    QCOMPARE(high(sample::kSquadHighMaskBits), 0U);
    QCOMPARE(high(sample::kSquadHighMaskBit25), 0U);

    QVERIFY(session.Undo());
    QCOMPARE(session.ScenarioIndex(), sample::kScenarioHighMaskBits);
    QCOMPARE(session.SquadSlot(), 0);
    QCOMPARE(high(sample::kSquadHighMaskBits), 0x7FU);
    QCOMPARE(session.FormationBits().substr(25), std::string("1111111"));
    QCOMPARE(high(sample::kSquadHighMaskBit25), 1U);  // the other slot, shown after the step
    QCOMPARE(x(), 29U);
    QVERIFY(session.Undo());
    QCOMPARE(session.ScenarioIndex(), 0);
    QCOMPARE(session.EditedPose().x, 30);
    QVERIFY2(StateOf(session) == loaded, qPrintable(Difference(StateOf(session), loaded)));
}

// The promise of the README: showing every scenario and slot, and saving, writes only mask
// bits 25 to 31 of the squads shown, and leaves nothing unsaved.
void HistoryTest::onlyMaskBitsOfShownSquadsAreRewrittenWithoutAnEdit() {
    EditingSession& session = *session_;
    const SessionState loaded = StateOf(session);
    for (int scenario = 0; scenario < kEditableScenarioCount; ++scenario) {
        session.ChooseScenario(scenario);
        session.ChooseSlot(1);
    }
    session.Save();
    QVERIFY(!session.Unsaved());
    QVERIFY(!session.CanUndo());
    QVERIFY(session.Scenarios() == loaded.scenarios);
    for (int squad = 0; squad < static_cast<int>(kSquadRecordCount); ++squad) {
        for (std::size_t k = 0; k < kSquadRecordSize; ++k) {
            const std::size_t at = static_cast<std::size_t>(squad) * kSquadRecordSize + k;
            const bool mayChange = k == 3 && (squad == sample::kSquadHighMaskBits ||
                                              squad == sample::kSquadHighMaskBit25);
            if (!mayChange) {
                QVERIFY2(session.Squads()[at] == loaded.squads[at],
                         qPrintable(QStringLiteral("squad %1 byte %2").arg(squad).arg(k)));
            }
        }
    }
    QCOMPARE(ReadField(session.Squads(), sample::kSquadHighMaskBits, SquadField::MaskHighBits), 0U);
}

// The keys of one typed search in one list are one step, whether the list only holds a
// value or, for a squad number, commits; a key in another list is a step of its own.
void HistoryTest::typedSearchIsOneStep() {
    EditingSession& session = *session_;
    const SessionState loaded = StateOf(session);
    session.Choose(ScenarioField::Entd, 1);
    session.Choose(ScenarioField::Entd, 0x1F, true);
    session.Choose(ScenarioField::Entd, 0x1F3, true);
    QCOMPARE(session.Steps().StepCount(), std::size_t{1});
    QCOMPARE(session.Shown(ScenarioField::Entd), 0x1F3U);
    session.Choose(ScenarioField::Map, 3, true);  // another list: a step of its own
    QCOMPARE(session.Steps().StepCount(), std::size_t{2});

    session.ToggleCell(0, 0);
    const SessionState beforeSquad = StateOf(session);
    session.Choose(ScenarioField::FirstSquad, 1);
    session.Choose(ScenarioField::FirstSquad, 0xA, true);
    QCOMPARE(session.SquadRecord(0), 0xA);
    QCOMPARE(session.Steps().StepCount(), std::size_t{4});
    const SessionState afterSquad = StateOf(session);
    QVERIFY(session.Undo());
    QVERIFY2(StateOf(session) == beforeSquad,
             qPrintable(Difference(StateOf(session), beforeSquad)));
    QVERIFY(session.Redo());
    QVERIFY(StateOf(session) == afterSquad);

    // A step in between, or a commit, ends the search.
    session.Choose(ScenarioField::Portrait, 1);
    session.ChooseSlot(1);
    session.Choose(ScenarioField::Portrait, 0x12, true);
    QCOMPARE(session.Steps().StepCount(), std::size_t{6});

    // So does an undo: the next key of the search is a step of its own, which an undo takes
    // back to the state the undo left.
    session.Choose(ScenarioField::UnitId, 1);
    session.Choose(ScenarioField::UnitId, 0x12, true);
    QVERIFY(session.Undo());
    const SessionState undone = StateOf(session);
    session.Choose(ScenarioField::UnitId, 0x13, true);
    QCOMPARE(session.Steps().StepCount(), std::size_t{7});
    QVERIFY(!session.CanRedo());
    QVERIFY(session.Undo());
    QVERIFY2(StateOf(session) == undone, qPrintable(Difference(StateOf(session), undone)));
    while (session.Undo()) {
    }
    QVERIFY(StateOf(session) == loaded);
}

void HistoryTest::newEditDropsTheRedoSteps() {
    EditingSession& session = *session_;
    Formation expected = session.EditedFormation();
    session.ToggleCell(0, 0);
    session.ToggleCell(1, 1);
    QVERIFY(session.Undo());
    QVERIFY(session.CanRedo());
    session.ToggleCell(2, 2);
    QVERIFY(!session.CanRedo());
    QVERIFY(!session.Redo());
    expected.Toggle(0, 0);
    expected.Toggle(2, 2);
    QCOMPARE(session.EditedFormation(), expected);
    QCOMPARE(session.Steps().StepCount(), std::size_t{2});
}

void HistoryTest::unsavedAcrossSaveUndoAndRedo() {
    EditingSession& session = *session_;
    QVERIFY(!session.Unsaved());
    session.ChooseScenario(4);
    session.ChooseSlot(1);
    QVERIFY(!session.Unsaved());  // showing records is no edit
    session.Choose(ScenarioField::Map, 9);
    QVERIFY(session.Unsaved());
    session.Save();
    QVERIFY(!session.Unsaved());
    QVERIFY(session.CanUndo());  // Save keeps the history
    session.Move(SquadMove::PlusY);
    QVERIFY(session.Unsaved());
    QVERIFY(session.Undo());
    QVERIFY(!session.Unsaved());  // back where it was saved
    QVERIFY(session.Undo());
    QVERIFY(session.Unsaved());  // the saved edit undone
    QVERIFY(session.Redo());
    QVERIFY(!session.Unsaved());
    QVERIFY(session.Undo());
    session.ToggleCell(0, 0);  // the saved state can no longer be reached
    QVERIFY(session.Unsaved());
    QVERIFY(session.Undo());
    QVERIFY(session.Unsaved());
}

void HistoryTest::oldestStepsGoPastTheBound() {
    EditingSession& session = *session_;
    const std::size_t steps = History::kLimit + 5;
    for (std::size_t k = 0; k < steps; ++k) {
        session.ToggleCell(static_cast<int>(k % 5), static_cast<int>(k / 5 % 5));
    }
    QCOMPARE(session.Steps().StepCount(), History::kLimit);
    // Saved at the bound and edited on: undoing back to the save, still kept, reads as saved.
    session.Save();
    for (int k = 0; k < 3; ++k) {
        session.Move(SquadMove::PlusX);
    }
    QCOMPARE(session.Steps().StepCount(), History::kLimit);
    for (int k = 0; k < 3; ++k) {
        QVERIFY(session.Unsaved());
        QVERIFY(session.Undo());
    }
    QVERIFY(!session.Unsaved());
    std::size_t undone = 3;
    while (session.Undo()) {
        ++undone;
    }
    QCOMPARE(undone, History::kLimit);
    QVERIFY(session.Unsaved());  // the load is beyond the oldest step kept
    // The 5 oldest toggles stay: cells (0,0) to (4,0) are toggled once.
    const Formation loaded =
        Formation::FromMask(ReadField(session.Squads(), 1, SquadField::Formation));
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(session.EditedFormation().Cell(row, 0), !loaded.Cell(row, 0));
    }
}

void HistoryTest::savedStateBeyondTheBound_data() {
    QTest::addColumn<int>("stepsAfterSave");
    QTest::addColumn<bool>("reachedAsSaved");
    QTest::newRow("as many steps as the history keeps")
        << static_cast<int>(History::kLimit) << true;
    QTest::newRow("one step more") << static_cast<int>(History::kLimit) + 1 << false;
}

// Saved past the bound, then edited on: undoing every step kept gets back to the save
// only while the save is not older than the oldest step kept.
void HistoryTest::savedStateBeyondTheBound() {
    QFETCH(int, stepsAfterSave);
    QFETCH(bool, reachedAsSaved);
    EditingSession& session = *session_;
    const auto toggle = [&](int k) { session.ToggleCell(k % 5, k / 5 % 5); };
    for (int k = 0; k < static_cast<int>(History::kLimit) + 3; ++k) {
        toggle(k);
    }
    session.Save();
    for (int k = 0; k < stepsAfterSave; ++k) {
        toggle(k + 7);
    }
    QVERIFY(session.Unsaved());
    while (session.Undo()) {
    }
    QCOMPARE(session.Unsaved(), !reachedAsSaved);
    QCOMPARE(session.Steps().StepCount(), History::kLimit);
}

// The file's regions against what was last loaded or saved; a reload keeps the scenario and
// slot shown and starts the history afresh.
void HistoryTest::outsideChangesAreSeenAndReloaded() {
    EditingSession& session = *session_;
    QCOMPARE(session.CheckFile(), FileState::Same);
    Bytes file = *io_.Find(kDataFile);
    file[10] ^= 0xFF;  // outside the regions
    io_.Put(kDataFile, file);
    QCOMPARE(session.CheckFile(), FileState::Same);
    file[kScenarioTableOffset + 7 * kScenarioRecordSize + 2] ^= 0x01;  // scenario 7's map
    io_.Put(kDataFile, file);
    QCOMPARE(session.CheckFile(), FileState::Changed);

    session.ChooseScenario(7);
    session.ChooseSlot(1);
    session.ToggleCell(0, 0);
    session.Reload();
    QCOMPARE(session.CheckFile(), FileState::Same);
    QVERIFY(!session.Unsaved() && !session.CanUndo());
    QCOMPARE(session.ScenarioIndex(), 7);
    QCOMPARE(session.SquadSlot(), 1);
    QCOMPARE(session.Shown(ScenarioField::Map),
             std::uint32_t{file[kScenarioTableOffset + 7 * kScenarioRecordSize + 2]});
    QVERIFY(std::equal(session.Squads().begin(), session.Squads().end(),
                       file.begin() + kSquadTableOffset));

    io_.Put(kDataFile, Bytes(file.begin(), file.begin() + 60000));
    QCOMPARE(session.CheckFile(), FileState::Unreadable);
    io_.Remove(kDataFile);
    QCOMPARE(session.CheckFile(), FileState::Unreadable);
}

// Save takes in a record another program changed; undoing the steps from before it never
// puts back the record's old bytes, so the next Save keeps the other program's work.
void HistoryTest::undoKeepsWhatSaveTookIn() {
    EditingSession& session = *session_;
    session.ToggleCell(0, 0);
    session.ChooseScenario(100);
    session.ChooseScenario(0);  // commits scenario 100 unchanged
    session.ToggleCell(1, 1);

    Bytes file = *io_.Find(kDataFile);
    const std::size_t map100 = kScenarioTableOffset + 100 * kScenarioRecordSize + 2;
    file[map100] ^= 0x01;
    io_.Put(kDataFile, file);
    QVERIFY(session.Save());
    QCOMPARE(ReadField(session.Scenarios(), 100, ScenarioField::Map), std::uint32_t{file[map100]});

    while (session.Undo()) {
    }
    QCOMPARE(ReadField(session.Scenarios(), 100, ScenarioField::Map), std::uint32_t{file[map100]});
    while (session.Redo()) {
    }
    QCOMPARE(ReadField(session.Scenarios(), 100, ScenarioField::Map), std::uint32_t{file[map100]});
    QVERIFY(session.Save());
    QCOMPARE((*io_.Find(kDataFile))[map100], file[map100]);
}

void HistoryTest::bothSidesWorkIsKept_data() {
    QTest::addColumn<QString>("before");  // what another program wrote before the start
    QTest::addColumn<QString>("mine");    // this session's actions
    QTest::addColumn<QString>("theirs");  // what another program writes meanwhile
    QTest::addColumn<QString>("then");    // this session's actions after that (Save last)
    QTest::addColumn<bool>("overwrite");  // the answer to the question, when asked
    QTest::addColumn<QString>("asked");   // the fields named, apart by ", "
    QTest::addColumn<QString>("file");    // what the file then holds, "place=value ..."
    QTest::addColumn<bool>("unsaved");    // whether the edits are still unsaved

    // Remove object 1 is field 2, remove object 2 field 3, the map field 0.
    QTest::newRow("changed there only") << ""
                                        << "cell:0:0"
                                        << "scenario:7:map:21"
                                        << "save" << false << ""
                                        << "scenario:7:map=21" << false;
    QTest::newRow("changed here and there, the same value") << ""
                                                            << "field:0:7"
                                                            << "scenario:0:map:7"
                                                            << "save" << false << ""
                                                            << "scenario:0:map=7" << false;
    QTest::newRow("changed here and there, overwritten") << ""
                                                         << "field:0:7"
                                                         << "scenario:0:map:9"
                                                         << "save" << true << "scenario 000 map"
                                                         << "scenario:0:map=7" << false;
    QTest::newRow("changed here and there, cancelled")
        << ""
        << "field:0:7"
        << "scenario:0:map:9 scenario:5:map:3"
        << "save" << false << "scenario 000 map"
        << "scenario:0:map=9 scenario:5:map=3" << true;
    QTest::newRow("overwriting keeps the other fields changed there")
        << ""
        << "field:0:7"
        << "scenario:0:map:9 scenario:0:day_time:3 squad:1:y:2"
        << "save" << true << "scenario 000 map"
        << "scenario:0:map=7 scenario:0:day_time=3 squad:1:y=2" << false;
    QTest::newRow("two flags of one byte")
        << ""
        << "field:2:0"
        << "scenario:0:remove_object_2:1"
        << "save" << false << ""
        << "scenario:0:remove_object_1=0 scenario:0:remove_object_2=1" << false;
    QTest::newRow("a preserved byte beside an edit")
        << ""
        << "field:0:7"
        << "scenario:0:preserved_17:85 scenario:0:preserved_0:1"
        << "save" << false << ""
        << "scenario:0:map=7 scenario:0:preserved_17=85 scenario:0:preserved_0=1" << false;
    QTest::newRow("the mask-bit rewrite is no edit")
        << "squad:1:mask_high_bits:3"
        << "field:3:1"
        << "squad:1:x:11"
        << "save" << false << ""
        << "squad:1:x=11 squad:1:mask_high_bits=0 scenario:0:remove_object_2=1" << false;
    QTest::newRow("mask bits changed there while rewritten here")
        << "squad:1:mask_high_bits:3"
        << "cell:0:0"
        << "squad:1:mask_high_bits:5"
        << "save" << false << ""
        << "squad:1:mask_high_bits=5 squad:1:formation=21829" << false;
    QTest::newRow("squad named by both slots") << ""
                                               << "squad:0:5 squad:1:5 units:1:2"
                                               << "squad:5:units:1 squad:5:x:3"
                                               << "save" << true << "squad 005 units"
                                               << "squad:5:units=2 squad:5:x=3" << false;
    QTest::newRow("slot 1's squad changed there") << ""
                                                  << "slot:1 cell:0:0"
                                                  << "squad:2:x:4"
                                                  << "save" << false << ""
                                                  << "squad:2:x=4 squad:2:formation=15361" << false;
    QTest::newRow("redo puts back only the fields of the step")
        << ""
        << "squad:0:10 undo"
        << "scenario:0:map:20"
        << "save redo save" << false << ""
        << "scenario:0:map=20 scenario:0:first_squad=10" << false;
    QTest::newRow("undo after a quiet take-in keeps the field changed there")
        << ""
        << "field:0:7 save"
        << "scenario:0:map:9"
        << "takein undo save" << false << ""
        << "scenario:0:map=9" << false;
    QTest::newRow("undo of a move after the squad's X was taken in")
        << ""
        << "move:1 save"
        << "squad:1:x:11"
        << "takein undo save" << false << ""
        << "squad:1:x=11" << false;
    QTest::newRow("undo unseen by the other program's change asks")
        << ""
        << "field:0:7 save"
        << "scenario:0:map:9"
        << "undo save" << true << "scenario 000 map"
        << "scenario:0:map=104" << false;
    QTest::newRow("a quiet take-in keeps the history")
        << ""
        << "cell:0:0 field:0:7 save"
        << "scenario:100:map:1"
        << "takein undo undo save" << false << ""
        << "scenario:100:map=1 scenario:0:map=104 squad:1:formation=21828" << false;
    QTest::newRow("save, undo, save") << ""
                                      << "field:0:7 save undo"
                                      << ""
                                      << "save" << false << ""
                                      << "scenario:0:map=104" << false;
    QTest::newRow("a squad shown between undo and redo") << ""
                                                         << "move:1 undo scenario:3 slot:1"
                                                         << ""
                                                         << "redo save" << false << ""
                                                         << "squad:1:x=5 squad:1:y=9" << false;
    QTest::newRow("the last records are compared like the others")
        << ""
        << "cell:0:0"
        << "scenario:680:map:5 squad:767:x:3"
        << "save" << false << ""
        << "scenario:680:map=5 squad:767:x=3" << false;
    QTest::newRow("the last squad changed on both sides")
        << ""
        << "squad:0:767 cell:0:0"
        << "squad:767:formation:7"
        << "save" << false << "squad 2FF formation"
        << "squad:767:formation=7 scenario:0:first_squad=1" << true;
    QTest::newRow("records named in hexadecimal") << ""
                                                  << "scenario:16 field:0:7"
                                                  << "scenario:16:map:9"
                                                  << "save" << true << "scenario 010 map"
                                                  << "scenario:16:map=7" << false;
    QTest::newRow("a Save refused by a read-only file, then changed there")
        << ""
        << "field:0:7 readonlysave"
        << "scenario:0:map:9"
        << "save" << false << "scenario 000 map"
        << "scenario:0:map=9" << true;
    QTest::newRow("taken in quietly, set back here, changed there again")
        << ""
        << ""
        << "scenario:0:map:9"
        << "takein field:0:104 outside:scenario:0:map:20 save" << false << "scenario 000 map"
        << "scenario:0:map=20" << true;
    QTest::newRow("an undone step on a squad with high mask bits keeps its other fields")
        << "squad:1:mask_high_bits:3"
        << "cell:0:0 save"
        << "squad:1:x:11 squad:1:units:2"
        << "takein undo redo save" << false << ""
        << "squad:1:x=11 squad:1:units=2 squad:1:formation=21829 squad:1:mask_high_bits=0" << false;
    // Bits 25 to 31 another program wrote stay its own at every later Save; only an edit of
    // the formation here writes them clear.
    QTest::newRow("high mask bits taken in quietly stay")
        << ""
        << ""
        << "squad:1:mask_high_bits:5"
        << "takein save scenario:3 scenario:0 slot:1 slot:0 move:1 save" << false << ""
        << "squad:1:mask_high_bits=5 squad:1:x=5" << false;
    QTest::newRow("high mask bits taken in by Save stay")
        << ""
        << "move:1"
        << "squad:1:mask_high_bits:5"
        << "save scenario:3 scenario:0 save" << false << ""
        << "squad:1:mask_high_bits=5" << false;
    QTest::newRow("high mask bits taken in by Reload stay")
        << ""
        << "cell:0:0"
        << "squad:1:mask_high_bits:5"
        << "reload scenario:3 scenario:0 save" << false << ""
        << "squad:1:mask_high_bits=5 squad:1:formation=21828" << false;
    QTest::newRow("a formation edit after the take-in clears high mask bits")
        << ""
        << ""
        << "squad:1:mask_high_bits:5"
        << "takein cell:0:0 save" << false << ""
        << "squad:1:mask_high_bits=0 squad:1:formation=21829" << false;
    QTest::newRow("undoing that edit brings them back")
        << ""
        << ""
        << "squad:1:mask_high_bits:5"
        << "takein cell:0:0 save undo save" << false << ""
        << "squad:1:mask_high_bits=5 squad:1:formation=21828" << false;
    QTest::newRow("redoing an edit made before the take-in keeps them")
        << ""
        << "cell:0:0 save undo save"
        << "squad:1:mask_high_bits:5"
        << "takein redo save" << false << ""
        << "squad:1:mask_high_bits=5 squad:1:formation=21829" << false;
    QTest::newRow("a Save that stopped half-way")
        << ""
        << "cell:0:0 halfsave cell:1:1"
        << "scenario:9:map:2"
        << "save" << false << ""
        << "squad:1:formation=21765 scenario:9:map=2" << false;
}

// The four cases of two programs on one file and their neighbours: each field changed only
// there is taken in, only here is written, and only one changed on both sides to different
// values is asked about; undo and redo keep the other program's fields.
void HistoryTest::bothSidesWorkIsKept() {
    QFETCH(QString, before);
    QFETCH(QString, mine);
    QFETCH(QString, theirs);
    QFETCH(QString, then);
    QFETCH(bool, overwrite);
    QFETCH(QString, asked);
    QFETCH(QString, file);
    QFETCH(bool, unsaved);
    OtherProgramWrites(io_, before);
    FaultyFileIo faulty(io_);
    EditingSession session(faulty);
    session.Start(kFolder);
    QStringList named;
    const auto answer = [&](const std::vector<FieldPlace>& fields) {
        for (const FieldPlace& place : fields) {
            named << QString::fromStdString(place.Name());
        }
        return overwrite;
    };
    const auto run = [&](const QString& actions) {
        for (const QString& action : actions.split(' ', Qt::SkipEmptyParts)) {
            if (action == "save") {
                session.Save(answer);
            } else if (action == "takein") {
                QVERIFY(session.TakeInOutsideChanges());
            } else if (action == "reload") {
                session.Reload();
            } else if (action.startsWith("outside:")) {
                OtherProgramWrites(io_, action.mid(8));
            } else if (action == "readonlysave") {
                // A file nobody may write, made writable again once the Save has failed.
                const Bytes bytes = *io_.Find(kDataFile);
                io_.Put(kDataFile, bytes, true);
                QVERIFY_THROWS_EXCEPTION(IoError, session.Save(answer));
                io_.Put(kDataFile, bytes);
            } else if (action == "halfsave") {
                // The squad region reaches the file, the scenario region does not.
                faulty.Arm(FileStep::Write, 1, IoStatus::Failed(IoErrorKind::DiskFull));
                QVERIFY_THROWS_EXCEPTION(IoError, session.Save(answer));
                faulty.Reset();
            } else {
                Run(session, action);
            }
        }
    };
    run(mine);
    OtherProgramWrites(io_, theirs);
    run(then);
    QCOMPARE(named.join(", "), asked);
    for (const QString& expected : file.split(' ')) {
        const QStringList part = expected.split('=');
        QVERIFY2(FileValue(io_, part[0]) == part[1].toUInt(),
                 qPrintable(part[0] + " = " + QString::number(FileValue(io_, part[0]))));
    }
    QCOMPARE(session.Unsaved(), unsaved);
    // Nothing the file holds is foreign to the session any more, unless a Cancel kept it so.
    QCOMPARE(session.CheckFile() == FileState::Changed, unsaved);
}

QTEST_APPLESS_MAIN(HistoryTest)
#include "tst_history.moc"
