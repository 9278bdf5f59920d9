// Splitting and loading the NUL-ended name lists.

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include "data/namelist.h"
#include "data/nametext.h"
#include "testfiles.h"

using namespace corvane;
using testfiles::Bytes;
using testfiles::Injection;
using testfiles::PathSetup;

namespace {

// Bytes from a literal, NULs included.
template <std::size_t N>
QByteArray Raw(const char (&text)[N]) {
    // N counts the NUL the compiler puts after a literal, so one is taken off. The explicit length
    // keeps the inner NULs, which a plain char pointer would stop at: Raw("ab\0cd") gives 5 bytes,
    // Raw("ab\0cd\0") gives 6.
    return QByteArray(text, N - 1);
}

// Turns the loaded names into a type QCOMPARE can compare and print. Each name is copied by
// pointer and length, so bytes above 0x7F and a stray NUL would reach the comparison unchanged.
QByteArrayList ToList(const std::vector<std::string>& names) {
    QByteArrayList list;
    for (const std::string& name : names) {
        list.append(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
    }
    return list;
}

Bytes ToBytes(const QByteArray& bytes) {
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace

// Qt Test keeps the column values in QVariant, which needs these types registered before addColumn
// and QFETCH can use them. The macro has to stay at file scope, outside the namespaces.
Q_DECLARE_METATYPE(PathSetup)
Q_DECLARE_METATYPE(Injection)

class NameListsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: a slot ending in _data fills the table, and its partner then
    // runs once for each row. Renaming one of the two breaks the pair. fileShrinksBeforeTheRead
    // has no table and runs once.
    void split_data();
    void split();
    void loadFile_data();
    void loadFile();
    void fileShrinksBeforeTheRead();
    void loadErrors_data();
    void loadErrors();
    void nameText_data();
    void nameText();
};

// The expected list has exactly count entries in every row, whatever the bytes hold. An entry's
// position matters as much as its text, so missing names show up as empty strings at the end and
// not as a shorter list.
void NameListsTest::split_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArrayList>("names");

    QTest::newRow("exact count") << Raw("Harbour\0Gate\0") << 2
                                 << QByteArrayList{"Harbour", "Gate"};
    // Two finished strings fill entries 0 and 1; entries 2 and 3 are padded with empty names to
    // reach the count of 4.
    QTest::newRow("fewer strings than count")
        << Raw("ab\0cd\0") << 4 << QByteArrayList{"ab", "cd", "", ""};
    // A string counts once its NUL is seen. "cd" has none, so entry 1 stays empty just like entry
    // 2, for which there are no bytes at all.
    QTest::newRow("last string without NUL dropped")
        << Raw("ab\0cd") << 3 << QByteArrayList{"ab", "", ""};
    QTest::newRow("more strings than count")
        << Raw("a\0b\0c\0d\0") << 2 << QByteArrayList{"a", "b"};
    QTest::newRow("unfinished string after count not looked at")
        << Raw("a\0b\0tail") << 2 << QByteArrayList{"a", "b"};
    // The empty string between the two NULs takes entry 1, which puts "b" at entry 2. Skipping it
    // would move each later name to a wrong index.
    QTest::newRow("two NULs make an empty entry")
        << Raw("a\0\0b\0") << 3 << QByteArrayList{"a", "", "b"};
    QTest::newRow("leading NUL") << Raw("\0x\0") << 2 << QByteArrayList{"", "x"};
    QTest::newRow("no NUL at all") << Raw("abc") << 2 << QByteArrayList{"", ""};
    QTest::newRow("no bytes") << QByteArray() << 3 << QByteArrayList{"", "", ""};
    // Splitting does not interpret the bytes: 0xE9, 0x80 and 0xFF come out as they went in.
    // Turning them into text is a separate step, tested in nameText.
    QTest::newRow("8-bit bytes kept")
        << Raw("Caf\xE9\0\x80\xFF\0") << 2 << QByteArrayList{"Caf\xE9", "\x80\xFF"};
    QTest::newRow("count zero") << Raw("a\0") << 0 << QByteArrayList{};
    QTest::newRow("only NULs") << Raw("\0\0\0\0") << 3 << QByteArrayList{"", "", ""};
    // 5003 bytes in all. The first name must not be cut at some buffer length, and the second must
    // be just "s", with nothing left over from the long one.
    QTest::newRow("long entry then a short one")
        << QByteArray(5000, 'L') + Raw("\0s\0") << 2 << QByteArrayList{QByteArray(5000, 'L'), "s"};
}

void NameListsTest::split() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(QByteArrayList, names);
    // For the row without bytes this vector is empty and its data() may be null, so SplitNameList
    // has to cope with a null pointer and size 0.
    const Bytes raw = ToBytes(bytes);
    const auto split = SplitNameList(raw.data(), raw.size(), static_cast<std::size_t>(count));
    QCOMPARE(ToList(split), names);
}

// The expected read size is the smaller of the content's size and 16384. Rows on both sides of
// that limit check which names still have their NUL inside the part that is read.
void NameListsTest::loadFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<int>("asked");  // bytes the one read asks for

    // With 16383 letters, a NUL after them is byte 16383, the last one inside the limit. With
    // 16380 letters the NUL is byte 16380, which leaves three bytes of the limit for the next
    // string.
    const QByteArray x16383(16383, 'x');
    const QByteArray x16380(16380, 'x');
    // The read asks for what the file holds, up to the limit, so it needs no second call
    // to find the end.
    QTest::newRow("small list") << Raw("Night Market Theme\0\0Vigil\0") << 4
                                << QByteArrayList{"Night Market Theme", "", "Vigil", ""} << 26;
    // Even with nothing to fetch, the one read is still made, with a size of 0, and the three
    // names come back empty.
    QTest::newRow("empty file") << QByteArray() << 3 << QByteArrayList{"", "", ""} << 0;
    QTest::newRow("8-bit bytes kept")
        << Raw("Caf\xE9 Terrace\0") << 1 << QByteArrayList{"Caf\xE9 Terrace"} << 13;
    QTest::newRow("exactly 16384 bytes")
        << x16383 + Raw("\0") << 1 << QByteArrayList{x16383} << 16384;
    // Byte 16383 is the last one read.
    QTest::newRow("NUL on the last byte read")
        << x16383 + Raw("\0y\0") << 2 << QByteArrayList{x16383, ""} << 16384;
    // The first name and its NUL take bytes 0 to 16380, so just "str" of "straddle" falls inside
    // the limit. Without its NUL that piece is dropped, not returned as a shortened name, and
    // "after" is never reached.
    QTest::newRow("string straddling the limit")
        << x16380 + Raw("\0straddle\0after\0") << 3 << QByteArrayList{x16380, "", ""} << 16384;
    // The NUL is byte 16384, one past the last byte read. The 16384 letters therefore have no end
    // in the buffer and the entry is empty.
    QTest::newRow("NUL just past the limit")
        << QByteArray(16384, 'x') + Raw("\0") << 1 << QByteArrayList{""} << 16384;
}

// Loads a real file twice: first through the logging io, to check the names and the exact file
// steps, then read-only through the system io.
void NameListsTest::loadFile() {
    QFETCH(QByteArray, content);
    QFETCH(int, count);
    QFETCH(QByteArrayList, names);
    QFETCH(int, asked);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("music.lst").toStdString();
    testfiles::WriteFile(path, ToBytes(content));
    // No fault is armed here; the object serves to record the steps of the load.
    FaultyFileIo io;
    QCOMPARE(ToList(LoadNameList(path, static_cast<std::size_t>(count), io)), names);
    QStringList steps;
    for (const LoggedStep& step : io.log()) {
        steps << QString::fromLatin1(FileStepName(step.step));
        if (step.step == FileStep::Read) {
            QCOMPARE(step.size, static_cast<std::size_t>(asked));
        }
    }
    // Comparing the joined log pins down order and number together: a second read, a repeated size
    // query or a missing close would each change the string.
    QCOMPARE(steps.join(' '), QStringLiteral("open size read close"));
    // A list nobody may write loads when opened read-only, with the same entries.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    // The read-only mode has to be passed explicitly, as the file now has just the owner's read
    // bit. With the default mode a read-only list is refused with code 5, which loadErrors checks.
    QCOMPARE(ToList(LoadNameList(path, static_cast<std::size_t>(count), SystemFileIo(),
                                 OpenMode::ReadOnly)),
             names);
}

void NameListsTest::fileShrinksBeforeTheRead() {
    // The size is taken at the open; a list cut short before the read still loads what is
    // left, as the end of the list.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = dir.filePath("maps.lst").toStdString();
    // 14 bytes: 4 for "one", 4 for "two" and 6 for "three", each with its NUL.
    testfiles::WriteFile(path, ToBytes(Raw("one\0two\0three\0")));
    FaultyFileIo io;
    // The hook runs at the first read, after the size was taken. It cuts the file to 8 bytes, the
    // end of "two" and its NUL, and returns the asked size unchanged, so the read comes back short
    // because of the file and not because of a reduced request.
    io.ArmShort(FileStep::Read, 0, [&path](std::size_t asked) {
        std::filesystem::resize_file(path, 8);
        return asked;
    });
    // The 8 bytes left hold two finished names, and the third is padded. The extra parentheses
    // keep the macro from splitting the braced list at its commas.
    QCOMPARE(ToList(LoadNameList(path, 3, io)), (QByteArrayList{"one", "two", ""}));
    QVERIFY(io.fired());
}

// A status made from an IoErrorKind carries that kind's code and text, while OtherError keeps its
// number and reads "I/O error" with that number. Rows without a fault get their error from what
// PreparePath puts at the path.
void NameListsTest::loadErrors_data() {
    QTest::addColumn<PathSetup>("setup");
    QTest::addColumn<Injection>("injection");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    const Injection none;
    QTest::newRow("missing list file")
        << PathSetup::MissingFile << none << 2 << QStringLiteral("File not found");
    QTest::newRow("missing lists folder")
        << PathSetup::MissingFolder << none << 3 << QStringLiteral("Invalid filename");
    QTest::newRow("regular file used as folder")
        << PathSetup::FileOnPath << none << 3 << QStringLiteral("Invalid filename");
    QTest::newRow("folder with the list's name")
        << PathSetup::Folder << none << 5 << QStringLiteral("File access denied");
    QTest::newRow("read-only list file")
        << PathSetup::ReadOnlyFile << none << 5 << QStringLiteral("File access denied");
    // A FIFO would block the read for ever (the program itself holds it open for writing).
    QTest::newRow("FIFO") << PathSetup::Fifo << none << 5 << QStringLiteral("File access denied");
    QTest::newRow("socket") << PathSetup::Socket << none << 5
                            << QStringLiteral("File access denied");
    QTest::newRow("link to /dev/zero")
        << PathSetup::ZeroLink << none << 5 << QStringLiteral("File access denied");
    QTest::newRow("link to /dev/ptmx")
        << PathSetup::TerminalLink << none << 5 << QStringLiteral("File access denied");
    // The size query comes after the open, so this failure also checks that the descriptor is
    // given back.
    QTest::newRow("size query fails with unlisted error 75")
        << PathSetup::File << Injection::Fail(FileStep::Size, 0, IoStatus::OtherError(75)) << 75
        << QStringLiteral("I/O error 75");
    QTest::newRow("too many open files")
        << PathSetup::File
        << Injection::Fail(FileStep::Open, 0, IoStatus::Failed(IoErrorKind::TooManyOpenFiles)) << 4
        << QStringLiteral("Too many open files");
    QTest::newRow("read fails with unlisted error 1234")
        << PathSetup::File << Injection::Fail(FileStep::Read, 0, IoStatus::OtherError(1234)) << 1234
        << QStringLiteral("I/O error 1234");
    // The names have already been read when the close fails, yet the load must throw and not
    // return them. Code 5 is also the code of "File access denied"; the message tells the two
    // apart.
    QTest::newRow("close fails with unlisted error 5")
        << PathSetup::File << Injection::Fail(FileStep::Close, 0, IoStatus::OtherError(5)) << 5
        << QStringLiteral("I/O error 5");
}

void NameListsTest::loadErrors() {
    QFETCH(PathSetup, setup);
    QFETCH(Injection, injection);
    QFETCH(int, code);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = testfiles::PreparePath(dir.path().toStdString(), "music.lst", setup,
                                                    ToBytes(Raw("a\0b\0")));
    FaultyFileIo io;
    injection.ArmOn(io);
    // Counted after the path is prepared, so descriptors the setup itself keeps open are in both
    // counts. A difference at the end is then a leak of the load.
    const std::size_t descriptors = testfiles::OpenDescriptorCount();
    try {
        const testfiles::HangGuard guard;
        LoadNameList(path, kMusicNameCount, io);
        // Reached when nothing was thrown. Without this line a load that wrongly succeeds would
        // pass the row.
        QFAIL("the list loaded");
    } catch (const IoError& error) {
        QCOMPARE(QString::fromStdString(error.message()), message);
        QCOMPARE(error.code(), code);
        QCOMPARE(error.path(), path);
    }
    QCOMPARE(testfiles::OpenDescriptorCount(), descriptors);
    // Shows that the armed step was really reached, so the error seen above did not come from some
    // earlier failure.
    if (injection.how != Injection::How::None) {
        QVERIFY(io.fired());
    }
}

// The three columns are the raw name, its UTF-8 form and that form as shown on one row. The last
// two differ just where the text holds control characters.
void NameListsTest::nameText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("oneRow");

    // U+FFFD, the replacement character, in UTF-8.
    const QByteArray replacement("\xEF\xBF\xBD");
    QTest::newRow("ASCII") << QByteArray("Harbour Gate") << QByteArray("Harbour Gate")
                           << QByteArray("Harbour Gate");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("UTF-8, two bytes")
        << QByteArray("Caf\xC3\xA9") << QByteArray("Caf\xC3\xA9") << QByteArray("Caf\xC3\xA9");
    QTest::newRow("UTF-8, three and four bytes") << QByteArray("\xE2\x82\xAC \xF0\x9F\x8F\xB0")
                                                 << QByteArray("\xE2\x82\xAC \xF0\x9F\x8F\xB0")
                                                 << QByteArray("\xE2\x82\xAC \xF0\x9F\x8F\xB0");
    // In UTF-8 0xE9 opens a three-byte sequence, but the name ends there. The bytes are thus not
    // UTF-8, and 0xE9 is read as U+00E9, written C3 A9.
    QTest::newRow("Windows-1252 upper half")
        << QByteArray("Caf\xE9") << QByteArray("Caf\xC3\xA9") << QByteArray("Caf\xC3\xA9");
    // The letters Windows-1252 puts where Latin-1 has C1 controls.
    QTest::newRow("0x92 right quote")
        << QByteArray("It\x92s") << QByteArray("It\xE2\x80\x99s") << QByteArray("It\xE2\x80\x99s");
    QTest::newRow("0x93 0x94 double quotes")
        << QByteArray("\x93Go\x94") << QByteArray("\xE2\x80\x9CGo\xE2\x80\x9D")
        << QByteArray("\xE2\x80\x9CGo\xE2\x80\x9D");
    QTest::newRow("0x85 ellipsis")
        << QByteArray("End\x85") << QByteArray("End\xE2\x80\xA6") << QByteArray("End\xE2\x80\xA6");
    QTest::newRow("0x80 euro") << QByteArray("\x80 5") << QByteArray("\xE2\x82\xAC 5")
                               << QByteArray("\xE2\x82\xAC 5");
    // The digit 2 is written as \x32 because a hex escape takes in all hex digits that follow:
    // "\x962" would be one escape too large for a char.
    QTest::newRow("0x96 en dash") << QByteArray("1\x96\x32") << QByteArray("1\xE2\x80\x93\x32")
                                  << QByteArray("1\xE2\x80\x93\x32");
    // The five bytes Windows-1252 leaves without a letter: the placeholder, never a control.
    for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        // Where char is signed, 0x81 is negative and would print as 0xFFFFFF81; the cast keeps the
        // row name at two digits.
        QTest::addRow("undefined 0x%02X", static_cast<unsigned char>(undefined))
            << (QByteArray("a") + undefined) << (QByteArray("a") + replacement)
            << (QByteArray("a") + replacement);
    }
    // Control bytes stay in the text; on one row each shows as its control picture.
    QTest::newRow("CR LF at the end") << QByteArray("Gate\r\n") << QByteArray("Gate\r\n")
                                      << QByteArray("Gate\xE2\x90\x8D\xE2\x90\x8A");
    QTest::newRow("ESC, NUL, tab, DEL")
        << QByteArray("\x1B[2J\t\x7F", 6) << QByteArray("\x1B[2J\t\x7F", 6)
        << QByteArray("\xE2\x90\x9B[2J\xE2\x90\x89\xE2\x90\xA1");
    // 0x92 makes the whole name Windows-1252, where 0x07 is still a control. Its picture is U+2400
    // plus the code, here U+2407, or E2 90 87. DEL does not follow that sum; its picture is
    // U+2421.
    QTest::newRow("control byte beside a Windows-1252 letter")
        << QByteArray("\x07\x92") << QByteArray("\x07\xE2\x80\x99")
        << QByteArray("\xE2\x90\x87\xE2\x80\x99");
    // A C1 control in valid UTF-8 is kept as written, shown as the placeholder.
    QTest::newRow("U+0085 in UTF-8")
        << QByteArray("a\xC2\x85") << QByteArray("a\xC2\x85") << (QByteArray("a") + replacement);
    // 0xC3 promises one more byte and none comes, so it is read as the letter U+00C3, written C3
    // 83.
    QTest::newRow("lead byte cut short")
        << QByteArray("Caf\xC3") << QByteArray("Caf\xC3\x83") << QByteArray("Caf\xC3\x83");
    QTest::newRow("stray continuation")
        << QByteArray("\xA9t\xE9") << QByteArray("\xC2\xA9t\xC3\xA9")
        << QByteArray("\xC2\xA9t\xC3\xA9");
    // C0 AF would be "/" spelt in two bytes, which UTF-8 forbids. The bytes become the letters
    // U+00C0 and U+00AF instead.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("\xC3\x80\xC2\xAF")
                                    << QByteArray("\xC3\x80\xC2\xAF");
    // These bytes would encode U+D800, which UTF-8 excludes. Read singly they give U+00ED, U+00A0
    // and, for 0x80, the euro sign.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80")
                               << QByteArray("\xC3\xAD\xC2\xA0\xE2\x82\xAC")
                               << QByteArray("\xC3\xAD\xC2\xA0\xE2\x82\xAC");
    // Would be U+110000, one past the last code point. Read singly, 0x90 has no letter and becomes
    // the placeholder, and each 0x80 becomes a euro sign.
    QTest::newRow("above U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80")
        << QByteArray("\xC3\xB4") + replacement + QByteArray("\xE2\x82\xAC\xE2\x82\xAC")
        << QByteArray("\xC3\xB4") + replacement + QByteArray("\xE2\x82\xAC\xE2\x82\xAC");
    // One bad byte decides for the whole name: it is read one byte a letter.
    QTest::newRow("UTF-8 and Windows-1252 mixed")
        << QByteArray("\xC3\xA9\x93\xE9") << QByteArray("\xC3\x83\xC2\xA9\xE2\x80\x9C\xC3\xA9")
        << QByteArray("\xC3\x83\xC2\xA9\xE2\x80\x9C\xC3\xA9");
}

// A name is read as UTF-8 when its bytes are, otherwise one Windows-1252 letter a byte; on
// one row its control characters show as symbols.
void NameListsTest::nameText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, oneRow);
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::string text = NameToUtf8(view);
    QCOMPARE(QByteArray(text.data(), static_cast<qsizetype>(text.size())), utf8);
    // Valid UTF-8 is returned unchanged. Invalid input has at least one byte above 0x7F, which
    // grows to two or three bytes when converted, so equal columns mean exactly that the name was
    // valid.
    QCOMPARE(IsValidUtf8(view), bytes == utf8);
    // Works on the converted text, not on the raw name, so it sees UTF-8 in each row.
    const std::string shown = OnOneRow(text);
    QCOMPARE(QByteArray(shown.data(), static_cast<qsizetype>(shown.size())), oneRow);
    // The variant that goes by the system's code page must give the same text as NameToUtf8 for
    // all rows.
    const std::string system = NameToUtf8InSystemCodePage(view);
    QCOMPARE(QByteArray(system.data(), static_cast<qsizetype>(system.size())), utf8);
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(NameListsTest)
#include "tst_namelists.moc"
