// The Find box as the presenter keeps it: its fields and values, the matches on the sample's
// tables, F3 and Shift+F3 through them, and the matches following unsaved edits.

#include <QTest>

#include <memory>

#include "presenterfixture.h"
#include "sampletables.h"
#include "ui/fieldbinding.h"
#include "ui/listitems.h"
#include "ui/presenter.h"
#include "ui/texts.h"

using namespace corvane;
using namespace corvane::ui;
using namespace corvane::ui::testing;

namespace {

int ChoiceOf(ScenarioField field) {
    const std::span<const FindField> fields = FindFields();
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (fields[k].field == field) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// The scenarios of the sample whose field holds value, by the file's bytes.
std::vector<int> SampleMatches(ScenarioField field, std::uint32_t value) {
    const std::vector<std::uint32_t> values = SampleScenarioValues(field);
    std::vector<int> matches;
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (values[k] == value) {
            matches.push_back(static_cast<int>(k));
        }
    }
    return matches;
}

constexpr int kMap = 17;

}  // namespace

class FindBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void fieldsAreTheWindowsWithEitherSquad();
    void mapSeventeenListsTheSamplesScenarios();
    void f3WalksTheMatchesBothWays();
    void matchesFollowUnsavedEdits();
    void slotMenuFindsEitherSquad();
    void chosenMatchIsShownAsTheScenarioListShowsIt();

private:
    std::vector<int> Matches() const {
        return FindMatches(presenter_->Session(), presenter_->Find());
    }

    MemoryFileIo io_;
    RecordingFrontEnd front_;
    std::unique_ptr<Presenter> presenter_;
};

void FindBoxTest::init() {
    io_ = MemoryFileIo();
    PutSample(io_);
    front_ = RecordingFrontEnd();
    presenter_ = std::make_unique<Presenter>(front_, io_, StartOptions{kFolder});
    presenter_->StartUp();
}

// Every list and check box of the scenario once, by its caption, "Either squad" after the
// second squad; a field's values are its own list's items.
void FindBoxTest::fieldsAreTheWindowsWithEitherSquad() {
    const std::span<const FindField> fields = FindFields();
    QCOMPARE(fields.size(), kFieldLists.size() + kFieldBoxes.size() + 1);
    const int either = EitherSquadChoice();
    QCOMPARE(fields[static_cast<std::size_t>(either)].caption, std::string(kEitherSquadCaption));
    QCOMPARE(fields[static_cast<std::size_t>(either) - 1].field, ScenarioField::SecondSquad);
    QCOMPARE(fields[static_cast<std::size_t>(ChoiceOf(ScenarioField::Map))].caption,
             std::string("Map"));
    QCOMPARE(fields[static_cast<std::size_t>(ChoiceOf(ScenarioField::Unknown2))].caption,
             std::string("Unknown 2"));
    const EditingSession& session = presenter_->Session();
    QCOMPARE(FindValueItems(session, ChoiceOf(ScenarioField::Map)),
             ItemTexts(ItemSource::Maps, session.Names()));
    QCOMPARE(FindValueItems(session, either), ItemTexts(ItemSource::Squads, session.Names()));
    QCOMPARE(FindValueItems(session, ChoiceOf(ScenarioField::RemoveObject3)).size(), 2U);
}

void FindBoxTest::mapSeventeenListsTheSamplesScenarios() {
    presenter_->OnFindFieldChosen(ChoiceOf(ScenarioField::Map));
    QVERIFY(Matches().empty());  // no value chosen yet
    presenter_->OnFindValueChosen(kMap);
    QCOMPARE(front_.shown.back(), static_cast<Panels>(kFindPanel));
    const std::vector<int> expected = SampleMatches(ScenarioField::Map, kMap);
    QVERIFY(expected.size() >= 2);
    QCOMPARE(Matches(), expected);
    const std::string mapName = NameText(sample::MakeMapNames()[kMap]);
    QCOMPARE(FindMatchText(presenter_->Session(), expected[0]), Hex3(expected[0]) + "  " + mapName);
}

// From the shown scenario F3 goes to each match in turn and round to the first; Shift+F3
// goes back.
void FindBoxTest::f3WalksTheMatchesBothWays() {
    presenter_->OnFindFieldChosen(ChoiceOf(ScenarioField::Map));
    presenter_->OnFindValueChosen(kMap);
    const std::vector<int> expected = SampleMatches(ScenarioField::Map, kMap);
    const int from = expected[0] + 1;  // past the first match...
    presenter_->OnScenarioChosen(from);
    std::vector<int> walked;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        presenter_->OnFindNext(true);
        walked.push_back(presenter_->Session().ScenarioIndex());
    }
    // ...so the walk is the matches from the one after it, wrapping round.
    std::vector<int> order;
    for (const int match : expected) {
        if (match > from) {
            order.push_back(match);
        }
    }
    for (const int match : expected) {
        if (match <= from) {
            order.push_back(match);
        }
    }
    QCOMPARE(walked, order);
    presenter_->OnFindNext(false);
    QCOMPARE(presenter_->Session().ScenarioIndex(), order[order.size() - 2]);
    QVERIFY(front_.errors.empty());
}

void FindBoxTest::matchesFollowUnsavedEdits() {
    presenter_->OnFindFieldChosen(ChoiceOf(ScenarioField::Map));
    presenter_->OnFindValueChosen(kMap);
    const std::vector<int> expected = SampleMatches(ScenarioField::Map, kMap);
    // A match moved to another map is no match, before any Save.
    presenter_->OnScenarioChosen(expected[0]);
    presenter_->OnFieldChosen(ScenarioField::Map, kMap + 1, false);
    QVERIFY((front_.shown.back() & kFindPanel) != 0);
    std::vector<int> fewer(expected.begin() + 1, expected.end());
    QCOMPARE(Matches(), fewer);
    // Undo brings it back.
    presenter_->OnUndo();
    QVERIFY((front_.shown.back() & kFindPanel) != 0);
    QCOMPARE(Matches(), expected);
}

// The slot's squad, searched in both squad fields: every scenario the bytes say names it.
void FindBoxTest::slotMenuFindsEitherSquad() {
    presenter_->OnScenarioChosen(7);
    const std::uint32_t squad = presenter_->Session().Shown(ScenarioField::SecondSquad);
    presenter_->OnFindSlotSquad(1);
    QCOMPARE(front_.shown.back(), static_cast<Panels>(kFindPanel));
    QCOMPARE(presenter_->Find(), (FindQuery{EitherSquadChoice(), static_cast<int>(squad)}));
    QCOMPARE(Matches(), SampleScenariosUsing(squad));
}

void FindBoxTest::chosenMatchIsShownAsTheScenarioListShowsIt() {
    presenter_->OnFindFieldChosen(ChoiceOf(ScenarioField::Map));
    presenter_->OnFindValueChosen(kMap);
    const int match = Matches().back();
    presenter_->OnFindMatchChosen(match);
    QCOMPARE(presenter_->Session().ScenarioIndex(), match);
    // What a click in the scenario list shows, and that list's row too: the choice was not
    // made there.
    const Panels byMatch = front_.shown.back();
    presenter_->OnScenarioChosen(0);
    presenter_->OnScenarioChosen(match);
    QCOMPARE(byMatch, front_.shown.back() | kScenarioRowPanel);
    presenter_->OnFindNext(false);
    QCOMPARE(front_.shown.back(), byMatch);
    const int previous = presenter_->Session().ScenarioIndex();
    QVERIFY(previous != match);
    // No match: F3 does nothing and shows nothing.
    presenter_->OnFindValueChosen(-1);
    const std::size_t shown = front_.shown.size();
    presenter_->OnFindNext(true);
    QCOMPARE(front_.shown.size(), shown);
    QCOMPARE(presenter_->Session().ScenarioIndex(), previous);
}

QTEST_GUILESS_MAIN(FindBoxTest)
#include "tst_find_box.moc"
