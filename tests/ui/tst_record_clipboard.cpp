// Copy and paste of a record through the presenter: a squad pasted onto another is saved as
// the same bytes, one undo takes the paste back, and text that is not exactly one record of
// the kind pasted is refused with a message, changing nothing.

#include <QTest>

#include <algorithm>
#include <memory>

#include "presenterfixture.h"
#include "ui/fieldcatalog.h"
#include "ui/presenter.h"
#include "ui/recordclipboard.h"

using namespace corvane;
using namespace corvane::ui;
using namespace corvane::ui::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Cuts one record out of a whole data file: squad 5 starts five record sizes after
// kSquadTableOffset. The result is a copy, so it keeps its bytes when a later Save changes the
// file. The record must lie within the file, as nothing here checks it.
Bytes SquadBytes(const Bytes& file, int record) {
    const auto at = kSquadTableOffset + static_cast<std::size_t>(record) * kSquadRecordSize;
    return {file.begin() + static_cast<std::ptrdiff_t>(at),
            file.begin() + static_cast<std::ptrdiff_t>(at + kSquadRecordSize)};
}

// Reads the session's table in memory, not the saved file, so a paste shows here without a Save.
// Returning a copy lets a test compare the record across later edits.
Bytes ScenarioBytes(const EditingSession& session, int record) {
    const std::uint8_t* at =
        session.Scenarios().data() + static_cast<std::size_t>(record) * kScenarioRecordSize;
    return {at, at + kScenarioRecordSize};
}

// The copied text must carry this number as its "record", while the paste has to land on
// kPastedOnto, so the two must differ.
constexpr int kCopied = 5;
constexpr int kPastedOnto = 9;

}  // namespace

// Each test drives the presenter as a window would, then checks the outcome in three places: the
// file held in memory by io_, the panels and errors recorded by front_, and the session's tables
// and undo position.
class RecordClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void squadPastedOntoAnotherSavesItsBytes();
    void scenarioPasteIgnoresTheRecordNumber();
    void pastedMaskHighBitsAreSaved();
    void refusedTextChangesNothing_data();
    void refusedTextChangesNothing();

private:
    // The presenter works on io_ and front_, so both are declared before it: members are destroyed
    // in reverse order, and the presenter goes first.
    MemoryFileIo io_;
    RecordingFrontEnd front_;
    std::unique_ptr<Presenter> presenter_;
};

// Qt Test runs this before every test function and every data row, so no edit, error or undo step
// carries over. The sample must be in io_ before StartUp.
void RecordClipboardTest::init() {
    io_ = MemoryFileIo();
    PutSample(io_);
    front_ = RecordingFrontEnd();
    presenter_ = std::make_unique<Presenter>(front_, io_, StartOptions{kFolder});
    presenter_->StartUp();
}

void RecordClipboardTest::squadPastedOntoAnotherSavesItsBytes() {
    presenter_->OnFieldChosen(ScenarioField::FirstSquad, kCopied, false);
    presenter_->OnCellClicked(0, 0);  // an unsaved edit of the squad is copied too
    const std::string text = presenter_->OnCopy(true);
    QVERIFY(text.find("\"record\": 5,") != std::string::npos);
    presenter_->OnFieldChosen(ScenarioField::FirstSquad, kPastedOnto, false);
    // Saving here makes the file the baseline: the bytes and the undo position taken next describe
    // squad 9 just before the paste.
    presenter_->OnSave();
    const Bytes before = SquadBytes(*io_.Find(kDataFile), kPastedOnto);
    const std::size_t steps = presenter_->Session().Steps().Position();

    presenter_->OnPaste(true, text);
    QVERIFY(front_.errors.empty());
    // Compares the whole set of panels, so a paste that also refreshed another panel would fail.
    QCOMPARE(front_.shown.back(), kWorkingCopy);
    QCOMPARE(presenter_->Session().Steps().Position(), steps + 1);
    presenter_->OnSave();
    const Bytes& file = *io_.Find(kDataFile);
    QCOMPARE(SquadBytes(file, kPastedOnto), SquadBytes(file, kCopied));
    // Guards against an empty success: had squads 5 and 9 been equal from the start, the
    // comparison above would pass without any paste.
    QVERIFY(SquadBytes(file, kPastedOnto) != before);
    // The formation being edited must follow the paste too, not just the stored record.
    QCOMPARE(presenter_->Session().EditedFormation().Mask(),
             ReadField(presenter_->Session().Squads(), kCopied, SquadField::Formation));

    // The undo is checked twice: the position drops back by the one step the paste added, and a
    // further Save puts the earlier bytes back in the file.
    presenter_->OnUndo();
    QCOMPARE(presenter_->Session().Steps().Position(), steps);
    presenter_->OnSave();
    QCOMPARE(SquadBytes(*io_.Find(kDataFile), kPastedOnto), before);
}

// The text names scenario 3; pasted with scenario 10 shown it changes scenario 10 only.
void RecordClipboardTest::scenarioPasteIgnoresTheRecordNumber() {
    presenter_->OnScenarioChosen(3);
    const std::string text = presenter_->OnCopy(false);
    const Bytes copied = ScenarioBytes(presenter_->Session(), 3);
    presenter_->OnScenarioChosen(10);
    // Without this difference the checks below could pass with a paste that did nothing.
    QVERIFY(ScenarioBytes(presenter_->Session(), 10) != copied);
    presenter_->OnPaste(false, text);
    QVERIFY(front_.errors.empty());
    QCOMPARE(ScenarioBytes(presenter_->Session(), 10), copied);
    QCOMPARE(ScenarioBytes(presenter_->Session(), 3), copied);
    QCOMPARE(presenter_->Session().ScenarioIndex(), 10);
    // The pasted squad numbers are the slots' now.
    QCOMPARE(presenter_->Session().SquadRecord(0),
             static_cast<int>(
                 ReadField(presenter_->Session().Scenarios(), 3, ScenarioField::FirstSquad)));
}

// The window clears mask bits 25 to 31 it loaded, but bits a pasted text sets are the user's:
// they reach the file.
void RecordClipboardTest::pastedMaskHighBitsAreSaved() {
    presenter_->OnFieldChosen(ScenarioField::FirstSquad, kPastedOnto, false);
    std::string text = presenter_->OnCopy(true);
    const std::string cleared = "\"mask_high_bits\": 0,";
    const std::size_t at = text.find(cleared);
    // Must hold before the replace, which throws when given npos as its position.
    QVERIFY(at != std::string::npos);
    // 101 fits the seven bits 25 to 31, whose largest value is 127, and sets both the lowest and
    // the highest of them.
    text.replace(at, cleared.size(), "\"mask_high_bits\": 101,");
    presenter_->OnPaste(true, text);
    QVERIFY(front_.errors.empty());
    // Leaving the scenario before saving means the bits must also survive a change of record.
    presenter_->OnScenarioChosen(1);
    presenter_->OnSave();
    const Bytes squad = SquadBytes(*io_.Find(kDataFile), kPastedOnto);
    QCOMPARE(ReadField(squad.data(), LayoutOf(SquadField::MaskHighBits)), 101U);
}

// Each message is only a part of the error expected, so wording around it may change freely.
void RecordClipboardTest::refusedTextChangesNothing_data() {
    QTest::addColumn<bool>("squadEditor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("plain text") << true << "squad five"
                                << "holds no record";
    QTest::newRow("broken JSON") << true << "{\"squads\": ["
                                 << "cannot be pasted: not JSON";
    QTest::newRow("no record") << true << "{\"scenarios\": [], \"squads\": []}"
                               << "holds no squad record";
    QTest::newRow("two records")
        << true << "{\"squads\": [{\"record\": 1, \"x\": 1}, {\"record\": 2, \"x\": 2}]}"
        << "holds 2 records: paste takes one squad";
    // The text is a single squad record, but squadEditor is false, so it is refused for its kind.
    QTest::newRow("the other kind") << false << "{\"squads\": [{\"record\": 1, \"x\": 1}]}"
                                    << "holds a squad, not a scenario";
    // The expected text stops before the upper limit, so the row does not depend on that number.
    QTest::newRow("value out of range") << true << "{\"squads\": [{\"record\": 1, \"x\": 300}]}"
                                        << "x takes a whole number from 0 to";
    QTest::newRow("unknown field") << false << "{\"scenarios\": [{\"record\": 1, \"mapp\": 3}]}"
                                   << "has no field \"mapp\"";
}

void RecordClipboardTest::refusedTextChangesNothing() {
    QFETCH(bool, squadEditor);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Leaves an unsaved edit in place, so the test also shows that a refused paste neither drops
    // nor stores it.
    presenter_->OnCellClicked(1, 1);
    const TableSet before{presenter_->Session().Squads(), presenter_->Session().Scenarios()};
    const WorkingCopy copy = presenter_->Session().Working();
    const std::size_t steps = presenter_->Session().Steps().Position();
    presenter_->OnPaste(squadEditor, text.toStdString());
    QCOMPARE(front_.errors.size(), 1U);
    const std::string shown = front_.errors[0].text;
    QVERIFY2(shown.find(message.toStdString()) != std::string::npos, shown.c_str());
    QVERIFY(presenter_->Session().Squads() == before.squads);
    QVERIFY(presenter_->Session().Scenarios() == before.scenarios);
    // The clicked cell is pending in the working copy, which the table comparisons above do not
    // cover.
    QVERIFY(presenter_->Session().Working() == copy);
    QCOMPARE(presenter_->Session().Steps().Position(), steps);
}

// Runs with a QCoreApplication and no GUI, which is enough because the presenter talks to a
// recording front end.
QTEST_GUILESS_MAIN(RecordClipboardTest)
#include "tst_record_clipboard.moc"
