// The presenter with a front end that records what it is asked to do, on a session in
// memory: one refresh after each event with the panels the event changed, start-up and
// its failure, and the decisions about unsaved work.

#include <QTest>
#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "memoryfileio.h"
#include "presenterfixture.h"
#include "samplegen.h"
#include "ui/fieldbinding.h"
#include "ui/presenter.h"

using namespace corvane;
using namespace corvane::ui;
using namespace corvane::ui::testing;

namespace {

// Where a record of the table of Field lies in the data file.
template <class Field>
std::size_t RecordAt(int record) {
    const auto index = static_cast<std::size_t>(record);
    return std::is_same_v<Field, SquadField> ? kSquadTableOffset + index * kSquadRecordSize
                                             : kScenarioTableOffset + index * kScenarioRecordSize;
}

// Another program writes one field of a record straight into the data file.
template <class Field>
void OtherProgramSets(MemoryFileIo& io, int record, Field field, std::uint32_t value) {
    MemoryFileIo::Bytes file = *io.Find(kDataFile);
    WriteField(file.data() + RecordAt<Field>(record), LayoutOf(field), value);
    io.Put(kDataFile, file);
}

template <class Field>
std::uint32_t FileValue(const MemoryFileIo& io, int record, Field field) {
    return ReadField(io.Find(kDataFile)->data() + RecordAt<Field>(record), LayoutOf(field));
}

// Everything the panels show of a session, one line a control, in the words of ui/.
std::vector<std::string> PanelsOf(const EditingSession& session) {
    std::vector<std::string> lines;
    const auto choice = [](const ShownChoice& shown) {
        return std::to_string(shown.item) + " '" + shown.placeholder + "'";
    };
    for (const FieldControl& list : kFieldLists) {
        lines.push_back(std::string(list.name) + " " + choice(ShowField(session, list.field, 9)));
    }
    for (const FieldControl& box : kFieldBoxes) {
        lines.push_back(std::string(box.name) + " " + std::to_string(session.Shown(box.field)));
    }
    for (int slot = 0; slot < 2; ++slot) {
        lines.push_back("units " + choice(ShowUnits(session, slot, 5)) + " enabled " +
                        std::to_string(UnitListEnabled(session, slot)) + " shown " +
                        std::to_string(UnitListShown(session, slot)));
    }
    lines.push_back("slot " + std::to_string(session.SquadSlot()) + " editable " +
                    std::to_string(session.SlotHasRecord()) + " formation " +
                    std::to_string(session.EditedFormation().Mask()));
    std::string preview;
    for (const auto& row : session.Preview()) {
        for (const bool cell : row) {
            preview += cell ? '#' : '.';
        }
    }
    lines.push_back("preview " + preview);
    return lines;
}

// An event as a test row: what the user does to a started window.
enum class Event { Scenario, Slot, Squad, Field, Box, Units, Cell, Arrow, Undo };

}  // namespace

// Needed for Event to be a column type and to be fetched; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Event)

class PresenterTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void startUp();
    void failedStartUp();
    void oneRefreshForEachEvent_data();
    void oneRefreshForEachEvent();
    void choosingTheShownItemIsNoChoice_data();
    void choosingTheShownItemIsNoChoice();
    void closingAsksAboutUnsavedWork();
    void aSaveThatFailsKeepsTheWindowOpen();
    void failedOpenFolderShowsWhatAFailedStartUpShows();
    void outsideChangeAskedOnce();
    void afterReloadAChangeIsAskedAboutAgain();
    void quietTakeInShowsTheSquadAtOnce();
    void checksWaitWhileABoxIsOpen();
    void cancelOfSaveQuestionAsksNothingMore_data();
    void cancelOfSaveQuestionAsksNothingMore();
    void followUpNamesOnlyFieldsNotAnswered();

private:
    MemoryFileIo io_;
    RecordingFrontEnd front_;
    // Declared last and so destroyed first, while the files and the front end it was given still
    // exist.
    std::unique_ptr<Presenter> presenter_;
};

void PresenterTest::init() {
    // The files and the front end are assigned in place, so their addresses stay the same while
    // the presenter of the previous test still exists; it goes only when the new one takes its
    // place below.
    io_ = MemoryFileIo();
    PutSample(io_);
    front_ = RecordingFrontEnd();
    presenter_ = std::make_unique<Presenter>(front_, io_, StartOptions{kFolder});
    presenter_->StartUp();
}

void PresenterTest::startUp() {
    QVERIFY(presenter_->Session().StartedUp());
    QVERIFY(front_.errors.empty());
    QCOMPARE(front_.shown,
             std::vector<Panels>{kListItemsPanel | kWorkingCopy | kStartUpResultPanel});
    QCOMPARE(front_.watched, std::vector<std::string>{kDataFile});
}

// The error names the file; the window shows the lists' items (none), the blank working
// copy and the offer of another folder, and watches nothing.
void PresenterTest::failedStartUp() {
    io_.Remove(kDataFile);
    RecordingFrontEnd front;
    Presenter presenter(front, io_, StartOptions{kFolder});
    presenter.StartUp();
    QVERIFY(!presenter.Session().StartedUp());
    QCOMPARE(front.errors.size(), std::size_t{1});
    QCOMPARE(front.errors[0].text, std::string("File not found."));
    QCOMPARE(front.errors[0].path, kDataFile);
    QCOMPARE(front.shown,
             std::vector<Panels>{kListItemsPanel | kWorkingCopy | kStartUpResultPanel});
    QCOMPARE(front.watched, std::vector<std::string>{std::string()});
    // Nothing to close for, and a choice in a list shows nothing of the empty session.
    QVERIFY(presenter.OnCloseRequested());
    presenter.OnFieldChosen(ScenarioField::Map, 3, false);
    QCOMPARE(front.shown.back(), static_cast<Panels>(0));
    QVERIFY(front.asked.empty());
}

void PresenterTest::oneRefreshForEachEvent_data() {
    QTest::addColumn<Event>("event");
    QTest::addColumn<Panels>("panels");
    QTest::newRow("scenario") << Event::Scenario
                              << static_cast<Panels>(kScenarioFieldsPanel | kSquadEditorPanel |
                                                     kMapPreviewPanel | kSquadUsagePanel |
                                                     kFindPanel);
    QTest::newRow("slot label") << Event::Slot
                                << static_cast<Panels>(kSquadEditorPanel | kMapPreviewPanel);
    QTest::newRow("squad number") << Event::Squad
                                  << static_cast<Panels>(kSquadEditorPanel | kMapPreviewPanel |
                                                         kSquadUsagePanel | kFindPanel);
    QTest::newRow("field") << Event::Field
                           << static_cast<Panels>(kScenarioFieldsPanel | kFindPanel);
    QTest::newRow("check box") << Event::Box
                               << static_cast<Panels>(kScenarioFieldsPanel | kFindPanel);
    QTest::newRow("units") << Event::Units << static_cast<Panels>(kSquadEditorPanel);
    QTest::newRow("formation cell")
        << Event::Cell << static_cast<Panels>(kFormationPanel | kMapPreviewPanel);
    QTest::newRow("arrow button") << Event::Arrow << static_cast<Panels>(kMapPreviewPanel);
    QTest::newRow("undo of an edit") << Event::Undo << static_cast<Panels>(kWorkingCopy);
}

void PresenterTest::oneRefreshForEachEvent() {
    QFETCH(Event, event);
    QFETCH(Panels, panels);
    if (event == Event::Undo) {
        // Undo needs an edit to take back. It is made before the count below is taken, so its own
        // refresh is not counted.
        presenter_->OnCellClicked(2, 2);
    }
    const std::size_t before = front_.shown.size();
    switch (event) {
        case Event::Scenario:
            presenter_->OnScenarioChosen(5);
            break;
        case Event::Slot:
            presenter_->OnSlotChosen(1);
            break;
        case Event::Squad:
            presenter_->OnFieldChosen(ScenarioField::FirstSquad, 7, false);
            break;
        case Event::Field:
            presenter_->OnFieldChosen(ScenarioField::Map, 3, false);
            break;
        case Event::Box:
            presenter_->OnBoxClicked(ScenarioField::RemoveObject2, true);
            break;
        case Event::Units:
            presenter_->OnUnitsChosen(0, 2, false);
            break;
        case Event::Cell:
            presenter_->OnCellClicked(1, 3);
            break;
        case Event::Arrow:
            presenter_->OnArrowClicked(SquadMove::PlusX);
            break;
        case Event::Undo:
            presenter_->OnUndo();
            break;
    }
    QCOMPARE(front_.shown.size(), before + 1);
    QCOMPARE(front_.shown.back(), panels);
    QVERIFY(front_.errors.empty());
    // Nothing left to undo: nothing changed, nothing shown again.
    while (presenter_->Session().CanUndo()) {
        // Events that left something in the history are taken back here, so that the next OnUndo()
        // meets an empty one in every row.
        presenter_->OnUndo();
    }
    const std::size_t settled = front_.shown.size();
    presenter_->OnUndo();
    QCOMPARE(front_.shown.size(), settled);
}

void PresenterTest::choosingTheShownItemIsNoChoice_data() {
    QTest::addColumn<int>("list");  // a field of kFieldLists by its index, or -1: slot 0's units
    for (std::size_t k = 0; k < kFieldLists.size(); ++k) {
        QTest::addRow("%s", std::string(kFieldLists[k].name).c_str()) << static_cast<int>(k);
    }
    QTest::newRow("units") << -1;
}

// The item a list shows, chosen again, changes nothing: no step, nothing unsaved, no
// panel shown again, and a squad list leaves the second slot the one being edited.
void PresenterTest::choosingTheShownItemIsNoChoice() {
    QFETCH(int, list);
    presenter_->OnSlotChosen(1);
    const EditingSession& session = presenter_->Session();
    const std::size_t before = front_.shown.size();
    if (list < 0) {
        const std::optional<int> units = session.ShownUnits(0);
        QVERIFY(units.has_value());
        presenter_->OnUnitsChosen(0, *units - 1, false);
    } else {
        const ScenarioField field = kFieldLists[static_cast<std::size_t>(list)].field;
        presenter_->OnFieldChosen(field, static_cast<int>(session.Shown(field)), false);
    }
    QCOMPARE(front_.shown.size(), before);
    QVERIFY(!session.CanUndo());
    QVERIFY(!session.Unsaved());
    QCOMPARE(session.SquadSlot(), 1);
    // Another item is a choice.
    if (list < 0) {
        presenter_->OnUnitsChosen(0, *session.ShownUnits(0) % 5, false);
    } else {
        const ScenarioField field = kFieldLists[static_cast<std::size_t>(list)].field;
        presenter_->OnFieldChosen(field, static_cast<int>(session.Shown(field) ^ 1U), false);
    }
    QCOMPARE(front_.shown.size(), before + 1);
    QVERIFY(session.CanUndo());
}

void PresenterTest::closingAsksAboutUnsavedWork() {
    // A copy of the bytes, not the pointer, so that later comparisons are with the content before
    // any save.
    const MemoryFileIo::Bytes original = *io_.Find(kDataFile);
    QVERIFY(presenter_->OnCloseRequested());
    QVERIFY(front_.asked.empty());

    presenter_->OnCellClicked(0, 0);
    front_.answers = {kLeaveCancel};
    QVERIFY(!presenter_->OnCloseRequested());
    QCOMPARE(front_.asked.size(), std::size_t{1});
    // Refers into the vector of questions, which may move when another is recorded, so it is used
    // only before the next close request.
    const Question& question = front_.asked[0];
    QCOMPARE(question.text, std::string("Save the changes to ATTACK.OUT before closing?"));
    QCOMPARE(question.details, kDataFile);
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(question.answers, (std::vector<std::string>{"Save", "Discard", "Cancel"}));
    QCOMPARE(question.defaultAnswer, int{kLeaveSave});
    QCOMPARE(question.escapeAnswer, int{kLeaveCancel});
    QVERIFY(*io_.Find(kDataFile) == original);

    // Discard allows closing but leaves the edit in the session: the next request asks again, and
    // Save then has something to write.
    front_.answers = {kLeaveDiscard};
    QVERIFY(presenter_->OnCloseRequested());
    QVERIFY(*io_.Find(kDataFile) == original);

    front_.answers = {kLeaveSave};
    QVERIFY(presenter_->OnCloseRequested());
    QVERIFY(*io_.Find(kDataFile) != original);
    QVERIFY(!presenter_->Session().Unsaved());
    QVERIFY(front_.errors.empty());
}

void PresenterTest::aSaveThatFailsKeepsTheWindowOpen() {
    presenter_->OnCellClicked(0, 0);
    // The same bytes go back, so the content is no outside change; the third argument is what
    // makes the save end in "File access denied."
    io_.Put(kDataFile, *io_.Find(kDataFile), true);
    front_.answers = {kLeaveSave};
    QVERIFY(!presenter_->OnCloseRequested());
    QCOMPARE(front_.errors.size(), std::size_t{1});
    QCOMPARE(front_.errors[0].text, std::string("File access denied."));
    QVERIFY(presenter_->Session().Unsaved());
}

// From a window that shows squad 002 with a cell drawn, Open Folder to a folder without
// its lists: every panel is shown again, of a session as blank as one whose first start-up
// failed there.
void PresenterTest::failedOpenFolderShowsWhatAFailedStartUpShows() {
    io_.Put("/other/ATTACK.OUT", sample::MakeSampleFile());
    presenter_->OnSlotChosen(1);
    presenter_->OnCellClicked(2, 2);
    presenter_->OnSave();
    const std::vector<std::string> before = PanelsOf(presenter_->Session());
    front_.folder = "/other";
    front_.shown.clear();
    presenter_->OnOpenFolder();
    QCOMPARE(front_.errors.size(), std::size_t{1});
    QVERIFY(!presenter_->Session().StartedUp());
    const std::vector<Panels> every{kListItemsPanel | kWorkingCopy | kStartUpResultPanel};
    QCOMPARE(front_.shown, every);

    RecordingFrontEnd front;
    Presenter failed(front, io_, StartOptions{"/other"});
    failed.StartUp();
    QCOMPARE(front.shown, every);
    const std::vector<std::string> blank = PanelsOf(failed.Session());
    QCOMPARE(PanelsOf(presenter_->Session()), blank);
    QVERIFY(blank != before);
    // Blank: no item, no count, no slot, nothing checked, drawn or placed.
    QCOMPARE(blank.front(), std::string("ComboBox7 -1 ''"));
    QCOMPARE(blank[kFieldLists.size()], std::string("CheckBox4 0"));
    QCOMPARE(blank[blank.size() - 4], std::string("units -1 '' enabled 0 shown 1"));
    QCOMPARE(blank[blank.size() - 2], std::string("slot -1 editable 0 formation 0"));
    QCOMPARE(blank.back().find('#'), std::string::npos);
}

// With unsaved work another program's change is asked about once; keeping the work is the
// default, and neither that change nor a later one is asked about again: Save merges them.
// Without unsaved work the file is taken in quietly.
void PresenterTest::outsideChangeAskedOnce() {
    presenter_->OnCellClicked(0, 0);
    OtherProgramSets(io_, 0, ScenarioField::Map, 9);
    presenter_->OnDataFileChanged();
    presenter_->OnDataFileChanged();
    QCOMPARE(front_.asked.size(), std::size_t{1});
    QCOMPARE(front_.asked[0].answers, (std::vector<std::string>{"Reload", "Keep my changes"}));
    QVERIFY(presenter_->Session().Unsaved());

    OtherProgramSets(io_, 3, ScenarioField::Map, 5);
    presenter_->OnDataFileChanged();
    QCOMPARE(front_.asked.size(), std::size_t{1});
    presenter_->OnSave();
    QCOMPARE(front_.asked.size(), std::size_t{1});
    QVERIFY(!presenter_->Session().Unsaved());
    QCOMPARE(FileValue(io_, 0, ScenarioField::Map), 9U);
    QCOMPARE(FileValue(io_, 3, ScenarioField::Map), 5U);
    QCOMPARE(presenter_->Session().Shown(ScenarioField::Map), 9U);

    // Saved: taken in quietly. New work is asked about anew.
    OtherProgramSets(io_, 0, ScenarioField::Map, 11);
    presenter_->OnDataFileChanged();
    QCOMPARE(front_.asked.size(), std::size_t{1});
    QCOMPARE(front_.shown.back(), kWorkingCopy);
    QCOMPARE(presenter_->Session().Shown(ScenarioField::Map), 11U);
    presenter_->OnCellClicked(0, 0);
    OtherProgramSets(io_, 0, ScenarioField::Map, 12);
    presenter_->OnDataFileChanged();
    QCOMPARE(front_.asked.size(), std::size_t{2});
}

// "Reload" gives up the work: once there is new work, another program's change is asked
// about again, the bytes it wrote the first time too.
void PresenterTest::afterReloadAChangeIsAskedAboutAgain() {
    const MemoryFileIo::Bytes original = *io_.Find(kDataFile);
    presenter_->OnCellClicked(0, 0);
    OtherProgramSets(io_, 0, ScenarioField::Map, 9);
    const MemoryFileIo::Bytes changed = *io_.Find(kDataFile);
    front_.answers = {kReload};
    presenter_->OnDataFileChanged();
    QCOMPARE(front_.asked.size(), std::size_t{1});
    QVERIFY(!presenter_->Session().Unsaved());
    QCOMPARE(presenter_->Session().Shown(ScenarioField::Map), 9U);

    presenter_->OnCellClicked(0, 0);
    io_.Put(kDataFile, original);
    front_.answers = {kReload};
    presenter_->OnDataFileChanged();
    QCOMPARE(front_.asked.size(), std::size_t{2});
    presenter_->OnCellClicked(0, 0);
    io_.Put(kDataFile, changed);
    presenter_->OnDataFileChanged();
    QCOMPARE(front_.asked.size(), std::size_t{3});
    QCOMPARE(front_.asked[2].answers, (std::vector<std::string>{"Reload", "Keep my changes"}));
}

// Nothing unsaved: another program's X of the shown squad is in the squad editor and the
// preview at once.
void PresenterTest::quietTakeInShowsTheSquadAtOnce() {
    const int x = presenter_->Session().EditedPose().x;
    OtherProgramSets(io_, 1, SquadField::X, static_cast<std::uint32_t>(x + 3));
    presenter_->OnDataFileChanged();
    QVERIFY(front_.asked.empty());
    QCOMPARE(presenter_->Session().EditedPose().x, x + 3);
    QCOMPARE(front_.shown.back() & (kSquadEditorPanel | kMapPreviewPanel),
             kSquadEditorPanel | kMapPreviewPanel);
}

// A change that comes while the question before closing is open is not asked about inside
// it; it is checked once, after the event.
void PresenterTest::checksWaitWhileABoxIsOpen() {
    presenter_->OnCellClicked(0, 0);
    MemoryFileIo::Bytes changed = *io_.Find(kDataFile);
    changed[kScenarioTableOffset + 2] ^= 1;
    front_.whileAsked = [&] {
        io_.Put(kDataFile, changed);
        presenter_->OnDataFileChanged();
        presenter_->OnDataFileChanged();
    };
    // Taken only after the callback has run: a question wrongly asked inside it would use up this
    // answer.
    front_.answers = {kLeaveCancel};
    QVERIFY(!presenter_->OnCloseRequested());
    QCOMPARE(front_.asked.size(), std::size_t{1});
    // Two notices came while the box was open, yet one check is postponed.
    QCOMPARE(front_.later.size(), std::size_t{1});
    // Cancel left the work unsaved, so the postponed check finds both an edit and a changed file,
    // and asks.
    front_.later[0]();
    QCOMPARE(front_.asked.size(), std::size_t{2});
    QCOMPARE(front_.asked[1].answers, (std::vector<std::string>{"Reload", "Keep my changes"}));
}

void PresenterTest::cancelOfSaveQuestionAsksNothingMore_data() {
    QTest::addColumn<bool>("closing");
    QTest::newRow("Save") << false;
    QTest::newRow("Save in the question before closing") << true;
}

// Save's question is the one about the other program's change: a change that came while a
// question was open asks nothing after Cancel, and nor does a later one; the edit stays.
void PresenterTest::cancelOfSaveQuestionAsksNothingMore() {
    QFETCH(bool, closing);
    presenter_->OnFieldChosen(ScenarioField::Map, 7, false);
    OtherProgramSets(io_, 0, ScenarioField::Map, 9);
    front_.whileAsked = [&] {
        OtherProgramSets(io_, 3, ScenarioField::Map, 5);
        presenter_->OnDataFileChanged();
    };
    if (closing) {
        front_.answers = {kLeaveSave, kOverwriteCancel};
        QVERIFY(!presenter_->OnCloseRequested());
    } else {
        front_.answers = {kOverwriteCancel};
        presenter_->OnSave();
    }
    const std::size_t asked = closing ? 2 : 1;
    QCOMPARE(front_.asked.size(), asked);
    QCOMPARE(front_.asked.back().answers, (std::vector<std::string>{"Overwrite", "Cancel"}));
    QCOMPARE(front_.later.size(), std::size_t{1});
    front_.later[0]();
    OtherProgramSets(io_, 4, ScenarioField::Map, 5);
    presenter_->OnDataFileChanged();
    QCOMPARE(front_.asked.size(), asked);
    QVERIFY(presenter_->Session().Unsaved());
    QCOMPARE(presenter_->Session().Shown(ScenarioField::Map), 7U);
    QCOMPARE(FileValue(io_, 0, ScenarioField::Map), 9U);
}

// Scenario 010 and its squad 018 edited here and there: the question names them by the
// window's captions. Another write while it is open touches a third field both changed:
// the follow-up names that one alone, and Overwrite writes all three.
void PresenterTest::followUpNamesOnlyFieldsNotAnswered() {
    presenter_->OnScenarioChosen(0x10);
    presenter_->OnFieldChosen(ScenarioField::Map, 7, false);
    presenter_->OnFieldChosen(ScenarioField::Unknown2, 0x21, false);
    presenter_->OnArrowClicked(SquadMove::PlusX);
    const int squad = presenter_->Session().SquadRecord(0);
    QCOMPARE(squad, 0x18);
    const int x = presenter_->Session().EditedPose().x;
    OtherProgramSets(io_, 0x10, ScenarioField::Map, 9);
    OtherProgramSets(io_, squad, SquadField::X, static_cast<std::uint32_t>(x + 2));
    front_.whileAsked = [&] {
        OtherProgramSets(io_, 0x10, ScenarioField::Unknown2, 0x44);
        front_.whileAsked = [&] { OtherProgramSets(io_, 0x10, ScenarioField::Map, 10); };
    };
    front_.answers = {kOverwrite, kOverwrite};
    presenter_->OnSave();
    QCOMPARE(front_.asked.size(), std::size_t{2});
    QCOMPARE(front_.asked[0].details,
             std::string("Changed there and in this window: scenario 010 Map, squad 018 X. "
                         "Overwrite writes what this window holds for them; Cancel writes "
                         "nothing and keeps your edits. Every other field changed there is "
                         "kept."));
    QVERIFY2(front_.asked[1].details.starts_with(
                 "Changed there and in this window: scenario 010 Unknown 2. "),
             front_.asked[1].details.c_str());
    QCOMPARE(FileValue(io_, 0x10, ScenarioField::Map), 7U);
    QCOMPARE(FileValue(io_, 0x10, ScenarioField::Unknown2), 0x21U);
    QCOMPARE(FileValue(io_, squad, SquadField::X), static_cast<std::uint32_t>(x));
    QVERIFY(!presenter_->Session().Unsaved());
}

QTEST_APPLESS_MAIN(PresenterTest)
#include "tst_presenter.moc"
