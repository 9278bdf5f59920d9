// Where the data lives: a folder or a file turned into the data file and the lists, names
// found in another case, clashes of such names, and the one loader of the three lists.

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "data/datalocation.h"
#include "data/namelist.h"

using namespace corvane;

namespace {

// Makes each entry in root: a folder when it ends in "/", otherwise a file holding "x\0".
void MakeEntries(const std::string& root, const QStringList& entries) {
    for (const QString& entry : entries) {
        const std::filesystem::path path = root + "/" + entry.toStdString();
        // The slash marks a folder because nothing else in the string tells the two kinds apart.
        // create_directories makes the parents as well, so "g/lists/" also yields g.
        if (entry.endsWith('/')) {
            std::filesystem::create_directories(path);
            continue;
        }
        // An ofstream doesn't create missing folders, so the parents come first. Entries may share
        // a parent, since create_directories accepts one that already exists.
        std::filesystem::create_directories(path.parent_path());
        // The length is given because a NUL would end a plain string write: two bytes go out, the
        // x and one NUL. loadListsStopsOrGoesOn later expects "x" as the first name.
        std::ofstream(path, std::ios::binary).write("x\0", 2);
    }
}

}  // namespace

class DataLocationTest : public QObject {
    Q_OBJECT

private slots:
    void locate_data();
    void locate();
    void clashFailsAsTheMissingName();
    void loadListsStopsOrGoesOn();
};

void DataLocationTest::locate_data() {
    // Each row below streams its values in the order of these columns, and locate() fetches them
    // by the same names and types.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("path");  // given to Of, below the scratch folder
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<QString>("mapList");
    QTest::addColumn<bool>("listsFolder");
    QTest::addColumn<bool>("clash");  // of the data file
    QTest::addColumn<QString>("folder");

    // The kind travels as an int, so the enum needs no metatype declaration to be a column.
    const int folder = static_cast<int>(DataLocation::Kind::Folder);
    const int file = static_cast<int>(DataLocation::Kind::File);
    const int neither = static_cast<int>(DataLocation::Kind::Neither);
    QTest::newRow("exact names") << QStringList{"g/ATTACK.OUT", "g/lists/maps.lst"} << "g" << folder
                                 << "g/ATTACK.OUT"
                                 << "g/lists/maps.lst" << true << false << "g";
    QTest::newRow("every name in another case")
        << QStringList{"g/attack.out", "g/LISTS/MAPS.LST"} << "g" << folder << "g/attack.out"
        << "g/LISTS/MAPS.LST" << true << false << "g";
    // The match is made one folder level at a time. The empty g/lists is the exact name and wins,
    // so the map list is expected inside it, though the only maps.lst lies in g/LISTS.
    QTest::newRow("the exact name wins over another case")
        << QStringList{"g/ATTACK.OUT", "g/attack.out", "g/lists/", "g/LISTS/maps.lst"} << "g"
        << folder << "g/ATTACK.OUT"
        << "g/lists/maps.lst" << true << false << "g";
    // With two candidates and no exact name, neither is picked: the path falls back to
    // g/ATTACK.OUT, which doesn't exist here, and the clash is reported beside it.
    QTest::newRow("two in another case clash")
        << QStringList{"g/attack.out", "g/Attack.Out"} << "g" << folder << "g/ATTACK.OUT"
        << "g/lists/maps.lst" << false << true << "g";
    QTest::newRow("a folder matching the name is taken as it")
        << QStringList{"g/Attack.out/"} << "g" << folder << "g/Attack.out"
        << "g/lists/maps.lst" << false << false << "g";
    // Both names end in an extra accented letter (é is C3 A9, É is C3 89), so neither is a match
    // and the paths fall back to the exact names without a clash. The folder g/lists itself is
    // exact and is found.
    QTest::newRow("only ASCII letters fold")
        << QStringList{"g/ATTACK.OUT\xC3\xA9", "g/lists/MAPS.LST\xC3\x89"} << "g" << folder
        << "g/ATTACK.OUT"
        << "g/lists/maps.lst" << true << false << "g";
    QTest::newRow("an empty folder") << QStringList{"g/"} << "g" << folder << "g/ATTACK.OUT"
                                     << "g/lists/maps.lst" << false << false << "g";
    QTest::newRow("a file of any name, lists beside it")
        << QStringList{"g/game.dat", "g/Lists/maps.lst"} << "g/game.dat" << file << "g/game.dat"
        << "g/Lists/maps.lst" << true << false << "g";
    // Case is ignored when looking inside a folder, not for a path that names the file itself.
    // g/attack.out is therefore not found, and the lists are still placed beside the given name.
    QTest::newRow("a file name is taken as given")
        << QStringList{"g/attack.out"} << "g/ATTACK.OUT" << neither << "g/ATTACK.OUT"
        << "g/lists/maps.lst" << false << false << "g";
    // Nothing exists at h, so the trailing separator alone makes it a folder: ATTACK.OUT is added
    // below it, and folder() keeps the separator.
    QTest::newRow("a missing folder ending in a separator")
        << QStringList{} << "h/" << neither << "h/ATTACK.OUT"
        << "h/lists/maps.lst" << false << false << "h/";
}

void DataLocationTest::locate() {
    QFETCH(QStringList, entries);
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(QString, dataFile);
    QFETCH(QString, mapList);
    QFETCH(bool, listsFolder);
    QFETCH(bool, clash);
    QFETCH(QString, folder);

    QTemporaryDir scratch;
    const std::string root = scratch.path().toStdString();
    MakeEntries(root, entries);
    const DataLocation location = DataLocation::Of(root + "/" + path.toStdString());
    QCOMPARE(static_cast<int>(location.kind()), kind);
    QCOMPARE(QString::fromStdString(location.dataFile().path), scratch.path() + "/" + dataFile);
    QCOMPARE(QString::fromStdString(location.mapList().path), scratch.path() + "/" + mapList);
    QCOMPARE(location.hasListsFolder(), listsFolder);
    // Here it only matters whether there is a clash; clashFailsAsTheMissingName checks which
    // entries it holds.
    QCOMPARE(!location.dataFile().clash.empty(), clash);
    QCOMPARE(QString::fromStdString(location.folder()), scratch.path() + "/" + folder);
}

// A clash is the exact name's "File not found", with every entry that matched in the
// details; a clash of the lists folder's name is one of each list.
void DataLocationTest::clashFailsAsTheMissingName() {
    QTemporaryDir scratch;
    const std::string root = scratch.path().toStdString();
    MakeEntries(root, {"ATTACK.OUT", "Lists/maps.lst", "LISTS/maps.lst"});
    const DataLocation location = DataLocation::Of(root);
    // The data file has one exact match, so this must return; a throw here is outside the try
    // below and fails the test.
    ThrowIfClash(location.dataFile());
    for (const LocatedFile* list :
         {&location.musicList(), &location.entdList(), &location.mapList()}) {
        try {
            ThrowIfClash(*list);
            QFAIL("no clash reported");
        } catch (const IoError& error) {
            QCOMPARE(error.code(), 2);
            QCOMPARE(error.message(), std::string("File not found"));
            // The three lists differ in file name, so the comparison stops after "/lists/", which
            // is 7 characters past the root.
            QCOMPARE(error.path().substr(0, root.size() + 7), root + "/lists/");
            // The entries are expected in byte order, LISTS before Lists because 'I' sorts before
            // 'i', whatever order the directory gives them in.
            QCOMPARE(error.details(),
                     "More than one entry of the folder matches the name lists "
                     "ignoring case:\n" +
                         root + "/LISTS\n" + root + "/Lists");
        }
    }
    QVERIFY(location.hasListsFolder());
}

// Without a failure handler the first list that fails ends the load, the lists before it
// loaded; with one, each failure is handed to it and the other lists load.
void DataLocationTest::loadListsStopsOrGoesOn() {
    QTemporaryDir scratch;
    const std::string root = scratch.path().toStdString();
    MakeEntries(root, {"lists/music.lst", "lists/entd.lst", "lists/Maps.lst", "lists/MAPS.lst"});
    // Removing this file before the lookup gives the load two kinds of failure: entd.lst is
    // missing, and Maps.lst clashes with MAPS.lst.
    std::filesystem::remove(root + "/lists/entd.lst");
    const DataLocation location = DataLocation::Of(root);

    NameLists names;
    try {
        LoadNameLists(location, names);
        QFAIL("no error");
    } catch (const IoError& error) {
        QCOMPARE(error.path(), root + "/lists/entd.lst");
        QCOMPARE(error.code(), 2);
    }
    // The file holds the single name "x", yet the loaded list has the full fixed count of entries.
    QCOMPARE(names.music.size(), kMusicNameCount);
    QCOMPARE(names.music[0], std::string("x"));
    QVERIFY(names.entd.empty());
    QVERIFY(names.maps.empty());

    NameLists kept;
    // A name set beforehand shows that a failed list keeps its old content instead of being
    // emptied.
    kept.maps = {"kept"};
    std::vector<std::string> failed;
    LoadNameLists(location, kept, SystemFileIo(), OpenMode::ReadOnly,
                  [&](const IoError& error) { failed.push_back(error.path() + error.details()); });
    QCOMPARE(kept.music.size(), kMusicNameCount);
    QCOMPARE(kept.maps, std::vector<std::string>{"kept"});
    QCOMPARE(failed.size(), std::size_t{2});
    // The handler joined path and details, so equality with the bare path also proves that a
    // missing file carries no details. The clash does carry them, hence the search within the text
    // below.
    QCOMPARE(failed[0], root + "/lists/entd.lst");
    QVERIFY(failed[1].find(root + "/lists/MAPS.lst\n" + root + "/lists/Maps.lst") !=
            std::string::npos);
}

QTEST_GUILESS_MAIN(DataLocationTest)
#include "tst_datalocation.moc"
