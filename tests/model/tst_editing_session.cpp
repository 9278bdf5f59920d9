// The editing session on an in-memory copy of the sample folder: start-up, the commit and
// its re-anchoring across scenario, slot and squad changes, the stored values it keeps, and
// a failed start-up that commits and saves nothing.

#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/ioerror.h"
#include "data/namelist.h"
#include "memoryfileio.h"
#include "model/editingsession.h"
#include "samplegen.h"

using namespace corvane;

namespace {

const std::string kFolder = "/game";
const std::string kDataFile = "/game/ATTACK.OUT";
using Bytes = std::vector<std::uint8_t>;

void PutSample(MemoryFileIo& io) {
    io.Put(kDataFile, sample::MakeSampleFile());
    io.Put("/game/lists/music.lst", sample::NameListBytes(sample::MakeMusicNames()));
    io.Put("/game/lists/entd.lst", sample::NameListBytes(sample::MakeEntdNames()));
    io.Put("/game/lists/maps.lst", sample::NameListBytes(sample::MakeMapNames()));
}

std::uint32_t SquadValue(const EditingSession& session, int record, SquadField field) {
    return ReadField(session.Squads(), record, field);
}

std::uint32_t ScenarioValue(const EditingSession& session, int record, ScenarioField field) {
    return ReadField(session.Scenarios(), record, field);
}

// The data file as a Save of these tables leaves it.
Bytes FileWith(const Bytes& original, const SquadTableBytes& squads,
               const ScenarioTableBytes& scenarios) {
    Bytes file = original;
    std::copy(squads.begin(), squads.end(), file.begin() + kSquadTableOffset);
    std::copy(scenarios.begin(), scenarios.end(), file.begin() + kScenarioTableOffset);
    return file;
}

}  // namespace

class EditingSessionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void startShowsScenarioZero();
    void commitKeepsEveryChoice_data();
    void commitKeepsEveryChoice();
    void slotEditsStayWithTheirRecord();
    void scenarioChangeCommitsTheSlotBeingEdited();
    void bothSlotsOnOneRecord();
    void squadZeroIsARecordLikeAnyOther();
    void slotWithoutRecordTouchesNoSquad();
    void valuesWithoutItemAreKept();
    void commitClearsHighMaskBitsOfTheEditedSquadOnly();
    void saveWritesOnlyTheRegions();
    void outsideChangesAreCounted();
    void failedStartUpCommitsAndSavesNothing_data();
    void failedStartUpCommitsAndSavesNothing();

private:
    MemoryFileIo io_;
    std::unique_ptr<EditingSession> session_;
};

void EditingSessionTest::init() {
    io_ = MemoryFileIo();
    PutSample(io_);
    session_ = std::make_unique<EditingSession>(io_);
    session_->Start(kFolder);
}

void EditingSessionTest::startShowsScenarioZero() {
    const EditingSession& session = *session_;
    QVERIFY(session.StartedUp());
    QCOMPARE(session.DataPath(), kDataFile);
    QCOMPARE(session.ScenarioIndex(), 0);
    QCOMPARE(session.SquadSlot(), 0);
    QCOMPARE(session.SquadRecord(0), 1);
    QCOMPARE(session.SquadRecord(1), 2);
    const std::uint32_t mask = SquadValue(session, 1, SquadField::Formation);
    QCOMPARE(session.EditedFormation(), Formation::FromMask(mask));
    QCOMPARE(session.FormationBits(), MaskBitString(mask));
    QCOMPARE(session.EditedPose(),
             (SquadPose{6, 9, static_cast<int>(SquadValue(session, 1, SquadField::Rotation)),
                        static_cast<int>(SquadValue(session, 1, SquadField::Facing))}));
    QCOMPARE(session.Names().maps, sample::MakeMapNames());
    QCOMPARE(session.Names().entd.size(), kEntdNameCount);
}

void EditingSessionTest::commitKeepsEveryChoice_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<unsigned>("value");
    for (std::size_t k = 0; k < kScenarioFieldCount; ++k) {
        const auto field = static_cast<ScenarioField>(k);
        if (field == ScenarioField::FirstSquad || field == ScenarioField::SecondSquad) {
            continue;  // choosing a squad also re-anchors: see the slot tests
        }
        const unsigned value = field == ScenarioField::Weather                                ? 3U
                               : LayoutOf(field).mask <= 0x80 && LayoutOf(field).mask >= 0x10 ? 1U
                                                                                              : 77U;
        QTest::newRow(kScenarioFields[k].name.data()) << static_cast<int>(k) << value;
    }
}

// A choice reaches the table at the commit that runs before another scenario is shown;
// coming back shows it, and Save writes exactly it.
void EditingSessionTest::commitKeepsEveryChoice() {
    QFETCH(int, field);
    QFETCH(unsigned, value);
    const auto id = static_cast<ScenarioField>(field);
    const Bytes original = *io_.Find(kDataFile);
    SquadTableBytes squads = session_->Squads();
    ScenarioTableBytes scenarios = session_->Scenarios();
    // Flip the value when the sample happens to hold it.
    const unsigned chosen = ScenarioValue(*session_, 0, id) == value ? value ^ 1U : value;
    WriteField(scenarios, 0, id, chosen);

    session_->Choose(id, chosen);
    session_->ChooseScenario(1);
    QCOMPARE(session_->ScenarioIndex(), 1);
    session_->ChooseScenario(0);
    QCOMPARE(session_->Stored(id), chosen);
    session_->Save();
    QVERIFY(*io_.Find(kDataFile) == FileWith(original, squads, scenarios));
}

// Drawing in slot 1, then choosing another squad for slot 0: the drawing goes into slot 1's
// record, slot 0 now stands for the chosen squad and is the one being edited.
void EditingSessionTest::slotEditsStayWithTheirRecord() {
    EditingSession& session = *session_;
    session.ChooseSlot(1);
    QCOMPARE(session.SquadSlot(), 1);
    QCOMPARE(session.EditedFormation(),
             Formation::FromMask(SquadValue(session, 2, SquadField::Formation)));
    const std::uint32_t before = SquadValue(session, 2, SquadField::Formation);
    session.ToggleCell(0, 0);
    session.Move(SquadMove::PlusY);
    const int y = session.EditedPose().y;

    session.Choose(ScenarioField::FirstSquad, 10);
    QCOMPARE(SquadValue(session, 2, SquadField::Formation), before ^ 1U);
    QCOMPARE(static_cast<int>(SquadValue(session, 2, SquadField::Y)), y);
    QCOMPARE(ScenarioValue(session, 0, ScenarioField::FirstSquad), 10U);
    QCOMPARE(session.SquadRecord(0), 10);
    QCOMPARE(session.SquadSlot(), 0);
    QCOMPARE(session.EditedFormation(),
             Formation::FromMask(SquadValue(session, 10, SquadField::Formation)));
    // Back to slot 1: the drawing is still there.
    session.ChooseSlot(1);
    QCOMPARE(session.EditedFormation(), Formation::FromMask(before ^ 1U));
    // Choosing again the squad a slot stands for edits that slot, as any squad chosen does.
    session.ChooseSlot(0);
    session.Choose(ScenarioField::SecondSquad, static_cast<std::uint32_t>(session.SquadRecord(1)));
    QCOMPARE(session.SquadSlot(), 1);
    QCOMPARE(session.EditedFormation(), Formation::FromMask(before ^ 1U));
    // A unit count that is shown already is no step.
    const std::size_t steps = session.Steps().StepCount();
    session.Save();
    session.ChooseUnits(0, *session.ShownUnits(0));
    session.ChooseUnits(1, *session.ShownUnits(1));
    QCOMPARE(session.Steps().StepCount(), steps);
    QVERIFY(!session.Unsaved());
}

void EditingSessionTest::scenarioChangeCommitsTheSlotBeingEdited() {
    EditingSession& session = *session_;
    session.ChooseSlot(1);
    session.Move(SquadMove::MinusX);
    const int x = session.EditedPose().x;
    const std::uint32_t squad1X = SquadValue(session, 1, SquadField::X);
    session.ChooseScenario(1);
    QCOMPARE(static_cast<int>(SquadValue(session, 2, SquadField::X)), x);
    QCOMPARE(SquadValue(session, 1, SquadField::X), squad1X);
    QCOMPARE(session.ScenarioIndex(), 1);
    QCOMPARE(session.SquadSlot(), 0);
    QCOMPARE(session.SquadRecord(0), 3);
    QCOMPARE(session.SquadRecord(1), 0);
}

// Both lists on one record: the second slot's count is the one stored.
void EditingSessionTest::bothSlotsOnOneRecord() {
    EditingSession& session = *session_;
    session.Choose(ScenarioField::FirstSquad, 5);
    session.Choose(ScenarioField::SecondSquad, 5);
    QCOMPARE(session.SquadRecord(0), 5);
    QCOMPARE(session.SquadRecord(1), 5);
    session.ChooseUnits(0, 2);
    session.ChooseUnits(1, 4);
    session.Commit();
    QCOMPARE(SquadValue(session, 5, SquadField::Units), 4U);
    QCOMPARE(session.StoredUnits(0), std::optional<int>(4));
}

// Scenario 1's second slot holds 0: squad record 0 is loaded, edited and written back.
void EditingSessionTest::squadZeroIsARecordLikeAnyOther() {
    EditingSession& session = *session_;
    session.ChooseScenario(1);
    session.ChooseSlot(1);
    QCOMPARE(session.SquadRecord(1), 0);
    QVERIFY(session.SlotHasRecord());
    const std::uint32_t before = SquadValue(session, 0, SquadField::Formation);
    session.ToggleCell(4, 4);
    session.ChooseUnits(1, 3);
    session.Commit();
    QCOMPARE(SquadValue(session, 0, SquadField::Formation), before ^ (1U << 24));
    QCOMPARE(SquadValue(session, 0, SquadField::Units), 3U);
}

// A squad number the table does not hold (900) names no record: the slot edits nothing,
// the commit touches no squad and the scenario keeps its stored number.
void EditingSessionTest::slotWithoutRecordTouchesNoSquad() {
    EditingSession& session = *session_;
    session.ChooseScenario(sample::kScenarioUnlistedSquad);
    QCOMPARE(session.SquadRecord(0), kNoSquadRecord);
    QVERIFY(!session.SlotHasRecord());
    QVERIFY(!session.StoredUnits(0));
    QVERIFY(session.EditedFormation().Empty());
    QCOMPARE(session.EditedPose(), SquadPose{});
    QVERIFY(session.FormationBits().empty());
    const SquadTableBytes squads = session.Squads();
    session.ToggleCell(2, 2);
    session.Move(SquadMove::PlusX);
    QVERIFY(session.EditedFormation().Empty());
    QCOMPARE(session.EditedPose(), SquadPose{});

    // The list shows no item for 900, so no squad number is chosen; no count either.
    session.ChooseUnits(0, 5);
    session.Commit();
    QVERIFY(session.Squads() == squads);
    QCOMPARE(ScenarioValue(session, sample::kScenarioUnlistedSquad, ScenarioField::FirstSquad),
             static_cast<std::uint32_t>(sample::kUnlistedSquad));
    QCOMPARE(session.SquadRecord(0), kNoSquadRecord);
}

// A list without a selection keeps the stored value; the weather keeps its nibble while the
// flags follow the check boxes.
void EditingSessionTest::valuesWithoutItemAreKept() {
    EditingSession& session = *session_;
    session.ChooseScenario(sample::kScenarioUnlistedMap);
    session.Commit();
    QCOMPARE(session.Stored(ScenarioField::Map), static_cast<std::uint32_t>(sample::kUnlistedMap));

    session.ChooseScenario(sample::kScenarioUnlistedWeather);
    session.Choose(ScenarioField::RemoveObject1, 0U);
    session.Choose(ScenarioField::RemoveObject4, 1U);
    session.Commit();
    const std::size_t at =
        static_cast<std::size_t>(sample::kScenarioUnlistedWeather) * kScenarioRecordSize + 3;
    // 0x57: weather 7, flags 1 and 3; now flags 3 and 4.
    QCOMPARE(int{session.Scenarios()[at]}, 0xC7);
}

// Scenario 16 names squads 24 and 25, both with bits above 24 set: the commit clears them in
// the squad being edited and leaves the other slot's record as it was, but for its count.
void EditingSessionTest::commitClearsHighMaskBitsOfTheEditedSquadOnly() {
    EditingSession& session = *session_;
    session.ChooseScenario(sample::kScenarioHighMaskBits);
    session.Commit();
    QCOMPARE(SquadValue(session, sample::kSquadHighMaskBits, SquadField::MaskHighBits), 0U);
    QCOMPARE(SquadValue(session, sample::kSquadHighMaskBits, SquadField::Formation),
             sample::kHighMaskBitsMask & 0x01FFFFFFU);
    QCOMPARE(SquadValue(session, sample::kSquadHighMaskBit25, SquadField::MaskHighBits), 1U);
}

// Everything outside the two regions stays, the preserved bytes and records 500 to 680 too.
void EditingSessionTest::saveWritesOnlyTheRegions() {
    const Bytes original = *io_.Find(kDataFile);
    session_->ToggleCell(1, 1);
    session_->Choose(ScenarioField::Portrait, 0x42);
    session_->Save();
    const Bytes saved = *io_.Find(kDataFile);
    QCOMPARE(saved.size(), original.size());
    std::vector<std::size_t> changed;
    for (std::size_t at = 0; at < saved.size(); ++at) {
        if (saved[at] != original[at]) {
            changed.push_back(at);
        }
    }
    const std::size_t mask = kSquadTableOffset + 1 * kSquadRecordSize;  // squad 1, cell 6
    const std::size_t portrait = kScenarioTableOffset + 13;
    std::vector<std::size_t> expected{mask};
    if (original[portrait] != 0x42) {
        expected.push_back(portrait);
    }
    QCOMPARE(changed, expected);
    QCOMPARE(int(saved[mask] ^ original[mask]), 1 << 6);
}

// Another session saves between this one's load and its Save: the fields it changed are
// seen, this session's own edits and bytes outside the regions are not; Save takes in the
// fields only the other changed and asks only about those both changed.
void EditingSessionTest::outsideChangesAreCounted() {
    EditingSession& session = *session_;
    session.ToggleCell(0, 0);
    session.Choose(ScenarioField::Portrait, 1);
    session.Commit();
    QCOMPARE(session.CompareWithFile().Any(), false);

    MemoryFileIo::Bytes file = *io_.Find(kDataFile);
    file[100] ^= 0xFF;               // before the squad region
    file[kMinimumFileSize] ^= 0xFF;  // after the scenario region
    io_.Put(kDataFile, file);
    QCOMPARE(session.CompareWithFile().Any(), false);

    EditingSession other(io_);
    other.Start(kFolder);
    other.ChooseScenario(3);
    other.Choose(ScenarioField::Map, other.Stored(ScenarioField::Map) ^ 1U);
    other.Move(SquadMove::RotateClockwise);
    other.Save();
    const int turned = other.SquadRecord(0);
    const TableMerge changes = session.CompareWithFile();
    QCOMPARE(changes.Outside(),
             (std::vector<FieldPlace>{
                 {TableKind::Scenarios, 3, static_cast<std::size_t>(ScenarioField::Map)},
                 {TableKind::Squads, turned, static_cast<std::size_t>(SquadField::Rotation)}}));
    QVERIFY(changes.Conflicts().empty());

    // Fields that only the other session changed are taken in without a question: the
    // file then holds both sessions' edits, and nothing is foreign any more.
    int asked = 0;
    std::vector<FieldPlace> seen;
    const auto confirm = [&](bool answer) {
        return [&, answer](const std::vector<FieldPlace>& fields) {
            ++asked;
            seen = fields;
            return answer;
        };
    };
    QVERIFY(session.WriteFile(confirm(false)));
    QCOMPARE(asked, 0);
    QCOMPARE(session.CompareWithFile().Any(), false);
    MemoryFileIo::Bytes saved = *io_.Find(kDataFile);
    QVERIFY(std::equal(session.Scenarios().begin(), session.Scenarios().end(),
                       saved.begin() + kScenarioTableOffset));
    QVERIFY(std::equal(session.Squads().begin(), session.Squads().end(),
                       saved.begin() + kSquadTableOffset));
    QCOMPARE(ScenarioValue(session, 3, ScenarioField::Map),
             ScenarioValue(other, 3, ScenarioField::Map));
    QCOMPARE(ScenarioValue(session, 0, ScenarioField::Portrait), 1U);
    QCOMPARE(saved[100], file[100]);

    // A field that both changed is named; without a yes nothing is written nor taken in,
    // and overwriting writes this session's value and takes in the rest.
    saved[kScenarioTableOffset + 13] = 7;                            // scenario 0's portrait
    saved[kScenarioTableOffset + 5 * kScenarioRecordSize + 2] ^= 1;  // scenario 5's map
    io_.Put(kDataFile, saved);
    session.Choose(ScenarioField::Portrait, 5);
    session.Commit();
    QVERIFY(!session.WriteFile());
    QVERIFY(!session.WriteFile(confirm(false)));
    QCOMPARE(asked, 1);
    QCOMPARE(seen, (std::vector<FieldPlace>{{TableKind::Scenarios, 0,
                                             static_cast<std::size_t>(ScenarioField::Portrait)}}));
    QCOMPARE(seen[0].Name(), std::string("scenario 000 portrait"));
    QVERIFY(*io_.Find(kDataFile) == saved);
    QCOMPARE(ScenarioValue(session, 5, ScenarioField::Map),
             uint32_t(saved[kScenarioTableOffset + 5 * kScenarioRecordSize + 2] ^ 1));
    QVERIFY(session.WriteFile(confirm(true)));
    QCOMPARE(asked, 2);
    saved = *io_.Find(kDataFile);
    QCOMPARE(saved[kScenarioTableOffset + 13], std::uint8_t{5});
    QCOMPARE(ScenarioValue(session, 5, ScenarioField::Map),
             std::uint32_t{saved[kScenarioTableOffset + 5 * kScenarioRecordSize + 2]});

    // A file cut short cannot be checked, nor written: it is refused with a message that
    // says why, and nothing is written.
    const MemoryFileIo::Bytes cut(saved.begin(), saved.begin() + 60000);
    io_.Put(kDataFile, cut);
    try {
        session.CompareWithFile();
        QFAIL("a cut file was checked");
    } catch (const IoError& error) {
        QCOMPARE(error.kind(), IoErrorKind::FileTooShort);
        QCOMPARE(error.path(), kDataFile);
    }
    QVERIFY(*io_.Find(kDataFile) == cut);
}

void EditingSessionTest::failedStartUpCommitsAndSavesNothing_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("tablesLoaded");
    QTest::newRow("no data file") << "/game/ATTACK.OUT"
                                  << "File not found" << false;
    QTest::newRow("no map list") << "/game/lists/maps.lst"
                                 << "File not found" << true;
}

void EditingSessionTest::failedStartUpCommitsAndSavesNothing() {
    QFETCH(QString, missing);
    QFETCH(QString, message);
    QFETCH(bool, tablesLoaded);
    MemoryFileIo io;
    PutSample(io);
    io.Remove(missing.toStdString());
    const Bytes original = io.Find(kDataFile) ? *io.Find(kDataFile) : Bytes{};
    EditingSession session(io);
    try {
        session.Start(kFolder);
        QFAIL("start-up went through");
    } catch (const IoError& error) {
        QCOMPARE(QString::fromStdString(error.message()), message);
    }
    QVERIFY(!session.StartedUp());
    QCOMPARE(session.Names().music == sample::MakeMusicNames(), tablesLoaded);
    QVERIFY(std::all_of(session.Names().maps.begin(), session.Names().maps.end(),
                        [](const std::string& name) { return name.empty(); }));
    const SquadTableBytes squads = session.Squads();
    const ScenarioTableBytes scenarios = session.Scenarios();

    session.Choose(ScenarioField::Map, 3);
    session.Choose(ScenarioField::FirstSquad, 7);
    session.ChooseUnits(0, 2);
    session.ChooseUnits(1, 2);
    session.ToggleCell(0, 0);
    session.Move(SquadMove::PlusX);
    session.Commit();
    session.ChooseSlot(1);
    session.ChooseScenario(0);
    session.Save();
    session.WriteFile();
    QVERIFY(!session.TakeInOutsideChanges());
    QVERIFY(session.Squads() == squads);
    QVERIFY(session.Scenarios() == scenarios);
    QCOMPARE(session.SquadSlot(), -1);
    const Bytes after = io.Find(kDataFile) ? *io.Find(kDataFile) : Bytes{};
    QVERIFY(after == original);
}

QTEST_APPLESS_MAIN(EditingSessionTest)
#include "tst_editing_session.moc"
