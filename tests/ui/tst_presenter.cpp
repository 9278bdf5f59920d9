// The presenter with a front end that records what it is asked to do, on a session in
// memory: one refresh after each event with the panels the event changed, start-up and
// its failure, and the decisions about unsaved work.

#include <QTest>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "memoryfileio.h"
#include "samplegen.h"
#include "ui/presenter.h"

using namespace corvane;
using namespace corvane::ui;

namespace {

// Runs a presenter against files in memory and a front end that only records, then compares the
// recorded calls with the expected ones. Before each test and each data row, init() builds files,
// front end and presenter afresh and starts the presenter, so the recordings already hold the
// start-up refresh when a test begins. Tests therefore count from a size taken before the event or
// look at the last entry. Questions are answered from a queue the test fills beforehand, and
// postponed work is kept until the test runs it by hand.
const std::string kFolder = "/game";
const std::string kDataFile = "/game/ATTACK.OUT";

void PutSample(MemoryFileIo& io) {
    io.Put(kDataFile, sample::MakeSampleFile());
    io.Put("/game/lists/music.lst", sample::NameListBytes(sample::MakeMusicNames()));
    io.Put("/game/lists/entd.lst", sample::NameListBytes(sample::MakeEntdNames()));
    io.Put("/game/lists/maps.lst", sample::NameListBytes(sample::MakeMapNames()));
}

class RecordingFrontEnd final : public FrontEnd {
public:
    // One entry for each call, so the size counts refreshes and the last entry tells which panels
    // the latest one covered.
    std::vector<Panels> shown;
    std::vector<Question> asked;
    std::deque<int> answers;  // given in turn; none left: the default answer
    std::vector<ErrorReport> errors;
    std::vector<std::string> watched;
    // Work is stored here and not run, which lets a test check that something was postponed before
    // calling it.
    std::vector<std::function<void()>> later;

    void ShowPanels(Panels panels) override { shown.push_back(panels); }
    std::function<void()> whileAsked;  // runs while a question is open, as its event loop may

    int AskQuestion(const Question& question) override {
        asked.push_back(question);
        if (whileAsked) {
            // The member is emptied before the callback runs, so a question asked from inside the
            // callback cannot start it again, and it serves one question only. It also runs before
            // an answer is taken from the queue.
            std::exchange(whileAsked, {})();
        }
        if (answers.empty()) {
            return question.defaultAnswer;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowError(const ErrorReport& error) override { errors.push_back(error); }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void WatchFile(const std::string& path) override { watched.push_back(path); }
    void RunLater(std::function<void()> work) override { later.push_back(std::move(work)); }
    std::string ShownPath(const std::string& path) const override { return path; }
    std::string ShownFileName(const std::string& path) const override {
        // For "/game/ATTACK.OUT" the last slash is at 5, so the name starts at 6. Without a slash,
        // rfind gives npos, and npos + 1 wraps to 0, which returns the whole path.
        return path.substr(path.rfind('/') + 1);
    }
};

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
    void closingAsksAboutUnsavedWork();
    void aSaveThatFailsKeepsTheWindowOpen();
    void outsideChangeAskedOnce();
    void checksWaitWhileABoxIsOpen();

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

// The error names the file; the window shows the lists' items (none) and the offer of
// another folder, nothing of a working copy, and watches nothing.
void PresenterTest::failedStartUp() {
    io_.Remove(kDataFile);
    // A front end and presenter of its own, so that the recordings hold nothing of the successful
    // start in init().
    RecordingFrontEnd front;
    Presenter presenter(front, io_, StartOptions{kFolder});
    presenter.StartUp();
    QVERIFY(!presenter.Session().StartedUp());
    QCOMPARE(front.errors.size(), std::size_t{1});
    QCOMPARE(front.errors[0].text, std::string("File not found."));
    QCOMPARE(front.errors[0].path, kDataFile);
    QCOMPARE(front.shown, std::vector<Panels>{kListItemsPanel | kStartUpResultPanel});
    // Watching nothing is still one call, with an empty path.
    QCOMPARE(front.watched, std::vector<std::string>{std::string()});
    // Nothing to close for, and a choice in a list shows nothing of the empty session.
    QVERIFY(presenter.OnCloseRequested());
    presenter.OnFieldChosen(ScenarioField::Map, 3, false);
    // The start-up entry was not 0, so this shows that the choice did cause a refresh, one that
    // names no panel.
    QCOMPARE(front.shown.back(), static_cast<Panels>(0));
    QVERIFY(front.asked.empty());
}

void PresenterTest::oneRefreshForEachEvent_data() {
    QTest::addColumn<Event>("event");
    QTest::addColumn<Panels>("panels");
    // The cast gives the streamed value the exact type of the column, which QTest checks as a row
    // is filled.
    QTest::newRow("scenario") << Event::Scenario
                              << static_cast<Panels>(kScenarioFieldsPanel | kSquadEditorPanel |
                                                     kMapPreviewPanel);
    QTest::newRow("slot label") << Event::Slot
                                << static_cast<Panels>(kSquadEditorPanel | kMapPreviewPanel);
    // The squad number arrives through the same OnFieldChosen as the "field" row, but choosing
    // another squad changes the editor and the map preview, not the scenario fields.
    QTest::newRow("squad number") << Event::Squad
                                  << static_cast<Panels>(kSquadEditorPanel | kMapPreviewPanel);
    QTest::newRow("field") << Event::Field << static_cast<Panels>(kScenarioFieldsPanel);
    QTest::newRow("check box") << Event::Box << static_cast<Panels>(kScenarioFieldsPanel);
    QTest::newRow("units") << Event::Units << static_cast<Panels>(kSquadEditorPanel);
    QTest::newRow("formation cell")
        << Event::Cell << static_cast<Panels>(kFormationPanel | kMapPreviewPanel);
    QTest::newRow("arrow button") << Event::Arrow << static_cast<Panels>(kMapPreviewPanel);
    // Undo refreshes the whole working copy, although the cell click it takes back refreshed only
    // the formation and the map preview.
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

// With unsaved work another program's change is asked about once; keeping the work is the
// default, and the same change is not asked about again. Without unsaved work the file is
// taken in quietly.
void PresenterTest::outsideChangeAskedOnce() {
    presenter_->OnCellClicked(0, 0);
    MemoryFileIo::Bytes changed = *io_.Find(kDataFile);
    // Flipping one bit makes sure the byte differs, whatever the sample holds there.
    changed[kScenarioTableOffset + 2] ^= 1;
    io_.Put(kDataFile, changed);
    // No answer is queued, so the default applies and the work is kept. The second call finds the
    // same bytes and must not ask.
    presenter_->OnDataFileChanged();
    presenter_->OnDataFileChanged();
    QCOMPARE(front_.asked.size(), std::size_t{1});
    QCOMPARE(front_.asked[0].answers, (std::vector<std::string>{"Reload", "Keep my changes"}));
    QVERIFY(presenter_->Session().Unsaved());

    // Another byte changes, so the file differs from the version already declined and a new
    // question is due.
    changed[kScenarioTableOffset + 3] ^= 1;
    io_.Put(kDataFile, changed);
    front_.answers = {kReload};
    const std::size_t shown = front_.shown.size();
    presenter_->OnDataFileChanged();
    QCOMPARE(front_.asked.size(), std::size_t{2});
    QVERIFY(!presenter_->Session().Unsaved());
    QCOMPARE(front_.shown.size(), shown + 1);
    QCOMPARE(front_.shown.back(), kWorkingCopy);

    // Flipping the same bit again restores this byte to its first value, but the file still
    // differs from the one just reloaded. Nothing is unsaved now, so the count of questions stays
    // at 2 and one more refresh follows.
    changed[kScenarioTableOffset + 2] ^= 1;
    io_.Put(kDataFile, changed);
    presenter_->OnDataFileChanged();
    QCOMPARE(front_.asked.size(), std::size_t{2});
    QCOMPARE(front_.shown.size(), shown + 2);
    // The session's table starts at kScenarioTableOffset of the file, so its index 2 is the byte
    // changed above.
    QCOMPARE(presenter_->Session().Scenarios()[2], changed[kScenarioTableOffset + 2]);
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

QTEST_APPLESS_MAIN(PresenterTest)
#include "tst_presenter.moc"
