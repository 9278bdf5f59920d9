// Save without edits over many random files. The commit rewrites every field from its
// control, which holds the stored value when the value has an item and keeps the stored
// value when it has none; so the only bytes that may change are the mask bits 25-31 of
// the squad records the editor loaded. Everything else comes back as it was: values
// without an item, rotations and facings of 4 to 15, scenarios 500 to 680, and every byte
// outside the two regions.
//
// CORVANE_PROPERTY_FILES sets how many files are checked (default 200).

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/editorwindow.h"
#include "samplegen.h"
#include "tst_commit_common.h"
#include "windowfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

constexpr std::uint64_t kSeed = 0x5EED'C0A7'0001ull;

class Random {
public:
    explicit Random(std::uint64_t seed) : FEngine(seed) {}
    // 0 to bound - 1; the engine's output is fixed by the standard, unlike distributions.
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(FEngine() % bound); }
    bool Coin() { return Below(2) == 0; }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(FEngine() & 0xFF); }
    std::uint64_t Word() { return FEngine(); }

private:
    std::mt19937_64 FEngine;
};

// Random bytes everywhere; then half of the fields get a value their list offers, so that
// the listed and the unlisted paths are both taken (random words would almost never be).
FileBytes RandomFile(Random& random) {
    const std::size_t extra = random.Below(4) == 0 ? 0 : random.Below(40000);
    FileBytes file(kMinimumFileSize + extra);
    for (std::size_t at = 0; at < file.size(); at += 8) {
        std::uint64_t bytes = random.Word();
        for (std::size_t k = at; k < std::min(at + 8, file.size()); ++k, bytes >>= 8) {
            file[k] = static_cast<std::uint8_t>(bytes & 0xFF);
        }
    }
    struct Field {
        int offset;
        int width;
        int limit;
    };
    constexpr Field kFields[] = {{2, 1, 125}, {4, 1, 1},    {5, 1, 98},   {6, 1, 98},  {7, 2, 511},
                                 {9, 2, 767}, {11, 2, 767}, {18, 2, 499}, {22, 2, 511}};
    for (int n = 0; n < 500; ++n) {
        for (const Field& field : kFields) {
            if (random.Coin()) {
                const int value =
                    static_cast<int>(random.Below(static_cast<std::size_t>(field.limit) + 1));
                if (field.width == 1) {
                    file[ScenarioByte(n, field.offset)] = static_cast<std::uint8_t>(value);
                } else {
                    PutWord(file, ScenarioByte(n, field.offset), value);
                }
            }
        }
        std::uint8_t& flags = file[ScenarioByte(n, 3)];
        if (random.Coin()) {
            flags = static_cast<std::uint8_t>((flags & 0xF0) | random.Below(5));
        }
        // Now and then no squad, or one squad in both slots.
        switch (random.Below(8)) {
            case 0:
                PutWord(file, ScenarioByte(n, 9), 0);
                break;
            case 1:
                PutWord(file, ScenarioByte(n, 11), WordAt(file, ScenarioByte(n, 9)));
                break;
            default:
                break;
        }
    }
    for (int q = 0; q < static_cast<int>(kSquadRecordCount); ++q) {
        if (random.Coin()) {
            file[SquadByte(q, 8)] = static_cast<std::uint8_t>(1 + random.Below(5));
        }
    }
    return file;
}

// Up to count + 4 names of random non-NUL bytes, sometimes with an unfinished last one.
FileBytes RandomList(Random& random, std::size_t count) {
    FileBytes bytes;
    const std::size_t names = random.Below(count + 5);
    for (std::size_t k = 0; k < names; ++k) {
        const std::size_t length = random.Below(13);
        for (std::size_t i = 0; i < length; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(random.Byte() | 1));
        }
        bytes.push_back(0);
    }
    if (random.Below(4) == 0) {
        bytes.push_back('x');
    }
    return bytes;
}

// The squad record a slot of scenario n names, or -1 for a number without an item.
int SlotRecord(const FileBytes& file, int n, int slot) {
    const int squad = WordAt(file, ScenarioByte(n, 9 + 2 * slot));
    return squad <= 767 ? squad : -1;
}

// A committed squad record loses mask bits 25-31 and nothing else.
void Committed(FileBytes& want, int record) {
    if (record >= 0) {
        want[SquadByte(record, 3)] &= 0x01;
    }
}

int FileCount() {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("CORVANE_PROPERTY_FILES", &ok);
    return ok && count > 0 ? count : 200;
}

}  // namespace

class CommitRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FClock.start(); }
    void cleanupTestCase();
    void saveWithoutEdits_data();
    void saveWithoutEdits();

private:
    int FChecked = 0;
    QElapsedTimer FClock;
};

void CommitRoundTripTest::cleanupTestCase() {
    qInfo("checked %d random files in %lld ms", FChecked, static_cast<long long>(FClock.elapsed()));
}

// Batches of files, so that a long run shows its progress and a failure names its batch.
void CommitRoundTripTest::saveWithoutEdits_data() {
    constexpr int kBatch = 250;
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    const int files = FileCount();
    for (int first = 0; first < files; first += kBatch) {
        const int end = std::min(first + kBatch, files);
        QTest::addRow("files %d-%d", first, end - 1) << first << end;
    }
}

// Per file: Save at start-up (scenario 0 loaded), then move to a random scenario, maybe
// to its second slot, and Save again; each time the whole file is compared. File k is
// made from seed kSeed + k alone, so a failing file can be made again by itself.
void CommitRoundTripTest::saveWithoutEdits() {
    QFETCH(int, first);
    QFETCH(int, end);
    ScratchFolder folder;
    const CapturedMessages messages;
    for (int k = first; k < end; ++k) {
        const std::uint64_t seed = kSeed + static_cast<std::uint64_t>(k);
        Random random(seed);
        const FileBytes original = RandomFile(random);
        folder.WriteFile("ATTACK.OUT", original);
        folder.WriteFile("lists/music.lst", RandomList(random, 99));
        folder.WriteFile("lists/entd.lst", RandomList(random, 512));
        folder.WriteFile("lists/maps.lst", RandomList(random, 126));
        const int scenario = 1 + static_cast<int>(random.Below(499));
        const bool secondSlot = random.Coin();
        const QString where = QStringLiteral("file %1 (seed 0x%2), scenario %3%4:\n")
                                  .arg(k)
                                  .arg(seed, 0, 16)
                                  .arg(scenario)
                                  .arg(secondSlot ? ", second slot" : "");

        EditorWindow window;
        if (!window.session().StartedUp()) {
            QFAIL(qPrintable(where + messages.Texts().join(", ")));
        }
        // Shown so that the list box lays out its rows for the click; not waited on to be
        // painted, which would double the time of a long run.
        window.show();
        auto* save = Child<QPushButton>(&window, "Button9");
        FileBytes want = original;

        QTest::mouseClick(save, Qt::LeftButton);
        Committed(want, SlotRecord(original, 0, 0));
        FileBytes saved = folder.ReadFile("ATTACK.OUT");
        if (saved != want) {
            QFAIL(qPrintable(where + Differences(want, saved)));
        }

        ClickRow(Child<QListWidget>(&window, "ListBox1"), scenario);
        QCOMPARE(window.session().ScenarioIndex(), scenario);
        if (secondSlot) {
            QTest::mouseClick(Child<QWidget>(&window, "Label9"), Qt::LeftButton);
            QCOMPARE(window.session().SquadSlot(), 1);
            Committed(want, SlotRecord(original, scenario, 0));
        }
        QTest::mouseClick(save, Qt::LeftButton);
        Committed(want, SlotRecord(original, scenario, secondSlot ? 1 : 0));
        saved = folder.ReadFile("ATTACK.OUT");
        if (saved != want) {
            QFAIL(qPrintable(where + Differences(want, saved)));
        }
        if (!messages.Texts().isEmpty()) {
            QFAIL(qPrintable(where + messages.Texts().join(", ")));
        }
        ++FChecked;
    }
}

// Qt Test stops a test function after five minutes; a long run under the sanitizers
// needs more, so the limit grows with the number of files unless it is set already.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        const qint64 limit = std::max<qint64>(300000, qint64{FileCount()} * 150);
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(limit));
    }
    QApplication application(argc, argv);
    CommitRoundTripTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_commit_roundtrip.moc"
