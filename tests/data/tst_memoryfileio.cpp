// The in-memory file layer the fuzz targets run on must behave as the system's files do,
// or the fuzzers test something else than the program: each operation runs once on a real
// file and once in memory on the same bytes, and the results must be the same.

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include "data/namelist.h"
#include "data/tables.h"
#include "memoryfileio.h"
#include "samplegen.h"
#include "testfiles.h"

using namespace corvane;
using testfiles::Bytes;

namespace {

enum class Operation { LoadTables, LoadTablesReadOnly, SaveTables, LoadNameList };

// What an operation left: the error (code 0 for none), the tables or names it gave, and
// the file's bytes afterwards.
struct Outcome {
    int code = 0;
    std::string message;
    std::string path;
    SquadTableBytes squad{};
    ScenarioTableBytes scenario{};
    std::vector<std::string> names;
    Bytes file;
};

Outcome Run(Operation operation, const std::string& path, FileIo& io) {
    Outcome outcome;
    outcome.squad.fill(0x11);
    outcome.scenario.fill(0x22);
    SquadTableBytes newSquad;
    ScenarioTableBytes newScenario;
    newSquad.fill(0xC3);
    newScenario.fill(0x3C);
    try {
        switch (operation) {
            case Operation::LoadTables:
            case Operation::LoadTablesReadOnly:
                LoadTables(
                    path, outcome.squad, outcome.scenario, io,
                    operation == Operation::LoadTables ? OpenMode::ReadWrite : OpenMode::ReadOnly);
                break;
            case Operation::SaveTables:
                SaveTables(path, newSquad, newScenario, io);
                break;
            case Operation::LoadNameList:
                outcome.names = LoadNameList(path, kEntdNameCount, io);
                break;
        }
    } catch (const IoError& error) {
        outcome.code = error.code();
        outcome.message = error.message();
        outcome.path = error.path();
    }
    return outcome;
}

}  // namespace

Q_DECLARE_METATYPE(Operation)

class MemoryFileIoTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsTheSystemsFiles_data();
    void sameAsTheSystemsFiles();
    void stepsOnTheirOwn();
    void writeLockAsTheSystemsFiles();
    void failsOnRequestWhenWrapped();
    void folderStepsAsTheSystemsFiles();
};

void MemoryFileIoTest::sameAsTheSystemsFiles_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("size");  // bytes of the sample file kept; -1 for no file
    QTest::addColumn<bool>("readOnly");

    const int whole = static_cast<int>(sample::kFileSize);
    const struct {
        const char* name;
        Operation operation;
    } operations[] = {{"load", Operation::LoadTables},
                      {"load read-only", Operation::LoadTablesReadOnly},
                      {"save", Operation::SaveTables},
                      {"name list", Operation::LoadNameList}};
    for (const auto& [name, operation] : operations) {
        for (const int size : {whole, 84240, 84239, 57300, 57299, 20000, 0, -1}) {
            QTest::addRow("%s, %d bytes", name, size) << operation << size << false;
        }
        QTest::addRow("%s, read-only file", name) << operation << whole << true;
    }
}

void MemoryFileIoTest::sameAsTheSystemsFiles() {
    QFETCH(Operation, operation);
    QFETCH(int, size);
    QFETCH(bool, readOnly);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("ATTACK.OUT").toStdString();
    Bytes bytes = sample::MakeSampleFile();
    bytes.resize(static_cast<std::size_t>(std::max(size, 0)));
    MemoryFileIo memory;
    if (size >= 0) {
        testfiles::WriteFile(path, bytes);
        if (readOnly) {
            std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        }
        memory.Put(path, bytes, readOnly);
    }

    Outcome onDisk = Run(operation, path, SystemFileIo());
    if (size >= 0) {
        onDisk.file = testfiles::ReadFile(path);
    }
    Outcome inMemory = Run(operation, path, memory);
    if (const Bytes* file = memory.Find(path)) {
        inMemory.file = *file;
    }
    QCOMPARE(inMemory.code, onDisk.code);
    QCOMPARE(inMemory.message, onDisk.message);
    QCOMPARE(inMemory.path, onDisk.path);
    QVERIFY(inMemory.squad == onDisk.squad);
    QVERIFY(inMemory.scenario == onDisk.scenario);
    QVERIFY(inMemory.names == onDisk.names);
    QVERIFY(inMemory.file == onDisk.file);
    QCOMPARE(memory.OpenCount(), std::size_t{0});
}

void MemoryFileIoTest::stepsOnTheirOwn() {
    // What no operation of the program does today, kept as the system does it.
    MemoryFileIo io;
    io.Put("f", {1, 2, 3});
    int handle = -1;
    QVERIFY(io.Open("f", OpenMode::ReadWrite, handle).ok());
    const std::uint8_t tail[] = {9, 9};
    std::size_t done = 0;
    // A write past the end grows the file and fills the gap with zeros.
    QVERIFY(io.Seek(handle, 5).ok());
    QVERIFY(io.Write(handle, tail, 2, done).ok());
    QCOMPARE(done, std::size_t{2});
    QVERIFY(*io.Find("f") == (Bytes{1, 2, 3, 0, 0, 9, 9}));
    // A handle keeps the file it opened when the name is given to another one.
    io.Put("f", {4, 4});
    std::uint64_t size = 0;
    QVERIFY(io.Size(handle, size).ok());
    QCOMPARE(size, std::uint64_t{7});
    QVERIFY(io.Close(handle).ok());
    // A closed handle, and a write through a read-only one, fail as EBADF does.
    QCOMPARE(io.Close(handle).code, 9);
    QVERIFY(io.Open("f", OpenMode::ReadOnly, handle).ok());
    QCOMPARE(io.Write(handle, tail, 2, done).code, 9);
    QCOMPARE(done, std::size_t{0});
    QVERIFY(io.Close(handle).ok());
    QVERIFY(*io.Find("f") == (Bytes{4, 4}));
}

// Two handles of one file taking the write lock in turn, step by step: the kinds of error
// each step gives, none for success.
std::vector<IoErrorKind> LockSteps(FileIo& io, const std::string& path) {
    int first = -1;
    int second = -1;
    std::vector<IoErrorKind> kinds;
    kinds.push_back(io.Open(path, OpenMode::ReadWrite, first).kind);
    kinds.push_back(io.Open(path, OpenMode::ReadWrite, second).kind);
    kinds.push_back(io.TryLockForWriting(first).kind);
    kinds.push_back(io.TryLockForWriting(second).kind);
    kinds.push_back(io.TryLockForWriting(first).kind);  // the holder may take it again
    kinds.push_back(io.Close(first).kind);
    kinds.push_back(io.TryLockForWriting(second).kind);
    kinds.push_back(io.Close(second).kind);
    return kinds;
}

void MemoryFileIoTest::writeLockAsTheSystemsFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("ATTACK.OUT").toStdString();
    testfiles::WriteFile(path, sample::MakeSampleFile());
    MemoryFileIo memory;
    memory.Put(path, sample::MakeSampleFile());
    const std::vector<IoErrorKind> onDisk = LockSteps(SystemFileIo(), path);
    QVERIFY(onDisk[3] == IoErrorKind::FileLocked);
    QVERIFY(onDisk[6] == IoErrorKind::None);
    QVERIFY(LockSteps(memory, path) == onDisk);
    QCOMPARE(memory.OpenCount(), std::size_t{0});
}

void MemoryFileIoTest::failsOnRequestWhenWrapped() {
    MemoryFileIo memory;
    memory.Put("ATTACK.OUT", sample::MakeSampleFile());
    FaultyFileIo io(memory);
    SquadTableBytes squad{};
    ScenarioTableBytes scenario{};
    io.Arm(FileStep::Sync, 0, IoStatus::Failed(IoErrorKind::DiskFull));
    QVERIFY_THROWS_EXCEPTION(IoError, SaveTables("ATTACK.OUT", squad, scenario, io));
    QVERIFY(io.fired());
    QCOMPARE(memory.OpenCount(), std::size_t{0});
    // The steps went to memory: the file there holds the written regions.
    const Bytes& file = *memory.Find("ATTACK.OUT");
    QVERIFY(std::all_of(file.begin() + kSquadTableOffset,
                        file.begin() + kSquadTableOffset + kSquadTableSize,
                        [](std::uint8_t byte) { return byte == 0; }));
}

// The steps of a backup in a folder holding one file: each step's outcome and the folder's
// names after it.
std::vector<std::string> FolderSteps(FileIo& io, const std::string& folder) {
    std::vector<std::string> seen;
    const auto note = [&](const char* step, IoStatus status) {
        std::vector<std::string> names;
        io.ListFolder(folder, names);
        std::sort(names.begin(), names.end());
        std::string line = std::string(step) + " " + std::to_string(status.code) + ":";
        for (const std::string& name : names) {
            line += " " + name;
        }
        seen.push_back(line);
    };
    int handle = -1;
    note("create new", io.Create(folder + "/new", handle));
    std::size_t done = 0;
    const std::uint8_t byte = 7;
    note("write", io.Write(handle, &byte, 1, done));
    note("close", io.Close(handle));
    note("create taken", io.Create(folder + "/ATTACK.OUT", handle));
    note("rename onto taken", io.Rename(folder + "/new", folder + "/ATTACK.OUT"));
    note("rename", io.Rename(folder + "/new", folder + "/moved"));
    note("rename missing", io.Rename(folder + "/new", folder + "/again"));
    note("remove missing", io.Remove(folder + "/new"));
    note("remove", io.Remove(folder + "/moved"));
    return seen;
}

void MemoryFileIoTest::folderStepsAsTheSystemsFiles() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string folder = dir.path().toStdString();
    testfiles::WriteFile(folder + "/ATTACK.OUT", {1, 2});
    MemoryFileIo memory;
    memory.Put(folder + "/ATTACK.OUT", {1, 2});
    const std::vector<std::string> onDisk = FolderSteps(SystemFileIo(), folder);
    QCOMPARE(onDisk.front(), std::string("create new 0: ATTACK.OUT new"));
    QCOMPARE(onDisk.back(), std::string("remove 0: ATTACK.OUT"));
    QCOMPARE(FolderSteps(memory, folder), onDisk);
    QVERIFY(*memory.Find(folder + "/ATTACK.OUT") == (Bytes{1, 2}));
    QCOMPARE(memory.OpenCount(), std::size_t{0});
}

QTEST_GUILESS_MAIN(MemoryFileIoTest)
#include "tst_memoryfileio.moc"
