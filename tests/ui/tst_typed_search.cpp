// The typed search of a pick-only list as every front end runs it: keys and their times
// in, the item chosen out.

#include <QTest>
#include <string>
#include <vector>

#include "ui/typedsearch.h"

using namespace corvane::ui;

namespace {

using Keys = std::vector<TypedKey>;

const std::vector<std::string> kItems{"",
                                      "001",
                                      "002",
                                      "010",
                                      "0A0",
                                      "Weak",
                                      "Strong",
                                      "\xC3\xA9t\xC3\xA9",
                                      "\xD0\x9C\xD0\xB8\xD1\x80",
                                      "\xD0\xAF\xD0\xBA\xD0\xBE\xD1\x80\xD1\x8C"};

}  // namespace

Q_DECLARE_METATYPE(Keys)

class TypedSearchTest : public QObject {
    Q_OBJECT

private slots:
    void chooses_data();
    void chooses();
    void stepsTellWhetherTheyContinue();
};

void TypedSearchTest::chooses_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("chosen");

    QTest::newRow("one key: the first item that begins with it") << 0 << Keys{{"0", 0}} << 1;
    // A repeated key extends the prefix: "00" stays on "001" and does not cycle to "002".
    QTest::newRow("repeated key within the interval") << 0 << Keys{{"0", 0}, {"0", 100}} << 1;
    QTest::newRow("prefix of three keys") << 0 << Keys{{"0", 0}, {"0", 200}, {"2", 400}} << 2;
    QTest::newRow("keys just inside the interval") << 0 << Keys{{"0", 0}, {"1", 499}} << 3;
    QTest::newRow("a pause of the interval starts anew") << 0 << Keys{{"0", 0}, {"s", 500}} << 6;
    QTest::newRow("case does not count") << 0 << Keys{{"S", 0}, {"T", 10}} << 6;
    QTest::newRow("small key for a capital") << 0 << Keys{{"w", 0}} << 5;
    QTest::newRow("no item begins with it: the selection stays") << 6 << Keys{{"x", 0}} << 6;
    QTest::newRow("a miss keeps the prefix: the next key does not match alone")
        << 6 << Keys{{"0", 0}, {"x", 100}, {"s", 200}} << 1;
    QTest::newRow("capital letter beyond ASCII") << 0 << Keys{{"\xC3\x89", 0}} << 7;
    QTest::newRow("Cyrillic in either case") << 0 << Keys{{"\xD0\xBC", 0}, {"\xD0\x98", 10}} << 8;
    QTest::newRow("the last Cyrillic capital") << 0 << Keys{{"\xD1\x8F", 0}} << 9;
    QTest::newRow("no keys") << 3 << Keys{} << 3;
}

void TypedSearchTest::chooses() {
    QFETCH(int, current);
    QFETCH(Keys, keys);
    QFETCH(int, chosen);
    QCOMPARE(ChooseByTyping(kItems, current, keys), chosen);
}

// One typed search is one step of the history: the first key starts it, each key within
// the interval continues it, a key after the pause starts the next.
void TypedSearchTest::stepsTellWhetherTheyContinue() {
    const auto text = [](int index) { return kItems[static_cast<std::size_t>(index)]; };
    const int count = static_cast<int>(kItems.size());
    TypedStep step = TypeKey({}, {"0", 1000}, count, text);
    QCOMPARE(step.item, 1);
    QVERIFY(!step.continues);
    step = TypeKey(step.search, {"1", 1300}, count, text);
    QCOMPARE(step.item, 3);
    QVERIFY(step.continues);
    QVERIFY(step.search.Pending(1799));
    QVERIFY(!step.search.Pending(1800));
    step = TypeKey(step.search, {"s", 1800}, count, text);
    QCOMPARE(step.item, 6);
    QVERIFY(!step.continues);
}

QTEST_APPLESS_MAIN(TypedSearchTest)
#include "tst_typed_search.moc"
