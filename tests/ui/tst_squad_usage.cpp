// Where a slot's squad is used: the wording for each count of other scenarios, and the
// presenter's text for a slot label, which follows unsaved edits of the squad numbers.

#include <QTest>

#include <algorithm>
#include <memory>

#include "presenterfixture.h"
#include "sampletables.h"
#include "ui/fieldbinding.h"
#include "ui/presenter.h"

using namespace corvane;
using namespace corvane::ui;
using namespace corvane::ui::testing;

class SquadUsageTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void wording_data();
    void wording();
    void slotLabelNamesTheOtherScenariosOfTheSample();
    void followsUnsavedSquadNumbers();
    void noSquadSaysNothing();

private:
    MemoryFileIo io_;
    RecordingFrontEnd front_;
    std::unique_ptr<Presenter> presenter_;
};

void SquadUsageTest::init() {
    io_ = MemoryFileIo();
    PutSample(io_);
    front_ = RecordingFrontEnd();
    presenter_ = std::make_unique<Presenter>(front_, io_, StartOptions{kFolder});
    presenter_->StartUp();
}

void SquadUsageTest::wording_data() {
    QTest::addColumn<std::vector<int>>("others");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << std::vector<int>{} << "Squad 005 is used by this scenario only.";
    QTest::newRow("one") << std::vector<int>{3} << "Squad 005 is also used by scenario 003.";
    QTest::newRow("two") << std::vector<int>{3, 16}
                         << "Squad 005 is also used by scenarios 003 and 010.";
    QTest::newRow("three") << std::vector<int>{3, 16, 17}
                           << "Squad 005 is also used by scenarios 003, 010 and 011.";
    QTest::newRow("four") << std::vector<int>{3, 16, 17, 18}
                          << "Squad 005 is also used by scenarios 003, 010 and 2 more.";
    QTest::newRow("six") << std::vector<int>{3, 16, 17, 18, 300, 499}
                         << "Squad 005 is also used by scenarios 003, 010 and 4 more.";
}

void SquadUsageTest::wording() {
    QFETCH(std::vector<int>, others);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(SquadUsageText(5, others)), text);
}

// The first scenario whose first squad serves four or more others: the label names the
// others the sample's bytes give, not the scenario itself.
void SquadUsageTest::slotLabelNamesTheOtherScenariosOfTheSample() {
    const std::vector<std::uint32_t> first = SampleScenarioValues(ScenarioField::FirstSquad);
    int scenario = -1;
    std::vector<int> others;
    for (int k = 0; k < kEditableScenarioCount && scenario < 0; ++k) {
        others = SampleScenariosUsing(first[static_cast<std::size_t>(k)]);
        std::erase(others, k);
        if (first[static_cast<std::size_t>(k)] != 0 && others.size() >= 4) {
            scenario = k;
        }
    }
    QVERIFY(scenario >= 0);
    presenter_->OnScenarioChosen(scenario);
    QVERIFY((front_.shown.back() & kSquadUsagePanel) != 0);
    const std::string text = presenter_->SlotUsage(0);
    QCOMPARE(text, SquadUsageText(first[static_cast<std::size_t>(scenario)], others));
    QVERIFY(text.find(" and " + std::to_string(others.size() - 2) + " more.") != std::string::npos);
}

// A squad no scenario uses, chosen for scenario A and then for scenario B, before any Save:
// each label names the other at once.
void SquadUsageTest::followsUnsavedSquadNumbers() {
    std::uint32_t unused = 1;
    while (!SampleScenariosUsing(unused).empty()) {
        ++unused;
    }
    const int a = 4;
    const int b = 9;
    presenter_->OnScenarioChosen(a);
    presenter_->OnFieldChosen(ScenarioField::SecondSquad, static_cast<int>(unused), false);
    QVERIFY((front_.shown.back() & kSquadUsagePanel) != 0);
    QCOMPARE(presenter_->SlotUsage(1), SquadUsageText(unused, {}));
    presenter_->OnScenarioChosen(b);
    presenter_->OnFieldChosen(ScenarioField::FirstSquad, static_cast<int>(unused), false);
    QCOMPARE(presenter_->SlotUsage(0), SquadUsageText(unused, {a}));
    presenter_->OnScenarioChosen(a);
    QCOMPARE(presenter_->SlotUsage(1), SquadUsageText(unused, {b}));
    // Undo takes scenario B's choice back: A's squad is its own again.
    presenter_->OnUndo();
    QVERIFY((front_.shown.back() & kSquadUsagePanel) != 0);
    presenter_->OnScenarioChosen(a);
    QCOMPARE(presenter_->SlotUsage(1), SquadUsageText(unused, {}));
}

void SquadUsageTest::noSquadSaysNothing() {
    presenter_->OnFieldChosen(ScenarioField::FirstSquad, 0, false);
    QCOMPARE(presenter_->SlotUsage(0), std::string());
    Presenter blank(front_, io_, StartOptions{"/nowhere"});
    blank.StartUp();
    QCOMPARE(blank.SlotUsage(0), std::string());
}

QTEST_GUILESS_MAIN(SquadUsageTest)
#include "tst_squad_usage.moc"
