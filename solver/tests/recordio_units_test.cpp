// Record units: files in and out, scratch units, list-directed reads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "solver/recordio/recordio.h"
#include "solver/tests/run_directory.h"

using namespace vorn::recordio;
namespace fs = std::filesystem;

namespace {

// Gives each test a new empty folder made by uniqueTempFolder with the prefix "recordio-units",
// and removes it with all its content when the object goes out of scope.
class TempDir {
public:
    TempDir() { m_path = vorn::solver::runtest::uniqueTempFolder("recordio-units"); }
    ~TempDir() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

void writeFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the test reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns what() of an IoError, or "(no IoError)" so that a check on the message also fails when
// nothing was thrown; any other exception escapes and fails the test.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const IoError& e) {
        return e.what();
    }
    return "(no IoError)";
}

}  // namespace

TEST(RecordUnitTest, InputLinesEndWithCrLfOrLf) {
    TempDir dir;
    // CR LF and a lone LF both end a record, the blank line between them becomes an empty record,
    // and the last line counts without any line end: four records.
    writeFile(dir.path() / "in.txt", "first\r\nsecond\n\r\nlast");
    RecordUnit unit = RecordUnit::openExisting(dir.path() / "in.txt");
    EXPECT_EQ((std::vector<std::string>{"first", "second", "", "last"}), unit.records());
    // The unit is named by the file name alone, without its folder.
    EXPECT_EQ("in.txt", unit.name());
}

TEST(RecordUnitTest, MissingFileNamesIt) {
    TempDir dir;
    std::string message = messageOf([&] { RecordUnit::openExisting(dir.path() / "Param.tmp"); });
    EXPECT_NE(message.find("Param.tmp"), std::string::npos) << message;
}

// Trace: after rewind, "a" is read at position 0; writing "x" at position 1 drops "b" and "c" and
// leaves the unit at its end; backspace steps back over "x"; the read after that runs past the
// end.
TEST(RecordUnitTest, SequentialReadWriteRewindBackspace) {
    RecordUnit unit("scratch");
    unit.write("a");
    unit.write("b");
    unit.write("c");
    unit.rewind();
    EXPECT_EQ("a", unit.read());
    unit.write("x");  // truncates what follows, as a sequential file does
    EXPECT_EQ((std::vector<std::string>{"a", "x"}), unit.records());
    EXPECT_TRUE(unit.atEnd());
    unit.backspace();
    EXPECT_EQ("x", unit.read());
    std::string message = messageOf([&] { unit.read(); });
    EXPECT_NE(message.find("scratch"), std::string::npos) << message;
    EXPECT_NE(message.find("end of file"), std::string::npos) << message;
}

// "8X,I2" skips eight columns and converts the next two, "1x", which is no integer; records are
// counted from 1 and include the record read plainly before.
TEST(RecordUnitTest, FormattedReadFailureNamesUnitAndRecord) {
    RecordUnit unit("React.tmp");
    unit.write("ok");
    unit.write("        1x");
    unit.rewind();
    unit.read();
    std::string message = messageOf([&] { unit.read(Format("8X,I2")); });
    EXPECT_NE(message.find("React.tmp, record 2"), std::string::npos) << message;
}

TEST(RecordUnitTest, CopiedRecordKeepsTheLineItCameFrom) {
    RecordUnit deck = RecordUnit::fromText("React.tmp", "first\r\nsecond\n        1x\n");
    RecordUnit group("React.tmp card group");
    deck.read();
    deck.read();
    const std::string copied = deck.read();
    // Passing deck.origin() gives the copied record the file and line it was read from.
    group.write(copied, deck.origin());
    group.write("made here");
    group.rewind();
    // A record with an origin is reported by that file and line, not by the unit it now sits in.
    EXPECT_EQ("React.tmp, line 3: cannot convert \"1x\" to an integer",
              messageOf([&] { group.read(Format("8X,I2")); }));
    // The comma expression reads the second record, written without an origin, and then asks where
    // it stands: the group's own name and record number.
    EXPECT_EQ("React.tmp card group, record 2", (group.read(), group.where()));
    // The last record read had no origin, so the end-of-file message names only the group.
    EXPECT_EQ("React.tmp card group: end of file reached during a read",
              messageOf([&] { group.read(); }));
    EXPECT_EQ("React.tmp: end of file reached during a read (after line 3)",
              messageOf([&] { deck.read(); }));
}

TEST(RecordUnitTest, EndOfAScratchUnitNamesTheFileOfItsLastLine) {
    RecordUnit tape = RecordUnit::fromText("Cross.tmp", "first\n7\n");
    RecordUnit working("working tape");
    tape.read();
    const std::string copied = tape.read();
    working.write(copied, tape.origin());
    working.rewind();
    working.read();
    EXPECT_EQ("working tape: end of file reached during a read (after line 2 of Cross.tmp)",
              messageOf([&] { working.read(); }));
    working.rewind();
    ListReader list(working);
    EXPECT_EQ(
        "working tape: end of file reached during a read of 2 values (after line 2 of "
        "Cross.tmp)",
        messageOf([&] { list.read("rr"); }));
}

// Each control byte, NUL, tab and DEL included, becomes \x and two upper-case hex digits. A text
// of at most 80 bytes is quoted whole; a longer one keeps its first 80 bytes and gets "..." after
// the closing quote; here the cut keeps 79 bytes.
TEST(QuotedTest, ControlBytesAreEscapedAndLongTextsCut) {
    const struct {
        std::string text;
        std::string expected;
    } rows[] = {
        {"1.0x0", "\"1.0x0\""},
        {std::string("a\0b", 3), "\"a\\x00b\""},
        {"\x01\t\x1f\x7f", "\"\\x01\\x09\\x1F\\x7F\""},
        {"caf\xC3\xA9 \\", "\"caf\xC3\xA9 \\\""},  // UTF-8 and backslash kept
        {std::string(80, 'x'), "\"" + std::string(80, 'x') + "\""},
        {std::string(81, 'x'), "\"" + std::string(80, 'x') + "\"..."},
        // A cut does not split the two bytes of an e-acute.
        {std::string(79, 'x') + "\xC3\xA9", "\"" + std::string(79, 'x') + "\"..."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, vorn::recordio::quoted(row.text)) << row.text;
}

// Trace of "irrri": record 1 gives 1, 2.5 and 3, with blanks and commas both as separators; record
// 2 gives 4; record 3 gives 5, and its 6 and 7 are dropped. Real items hold doubles even for
// integer text (3.0, 4.0). The next read starts on record 4 and gets 9. A third read finds no
// record left.
TEST(ListReaderTest, ValuesSpanRecordsAndNextReadStartsOnANewRecord) {
    RecordUnit unit("Param.tmp");
    for (const char* line : {"1 2.5, 3", "4", "5 6 7", " 9 ,"}) unit.write(line);
    unit.rewind();
    ListReader reader(unit);
    std::vector<Value> v = reader.read("irrri");
    EXPECT_EQ((std::vector<Value>{1LL, 2.5, 3.0, 4.0, 5LL}), v);
    EXPECT_EQ((std::vector<Value>{9LL}), reader.read("i"));
    std::string message = messageOf([&] { reader.read("i"); });
    EXPECT_NE(message.find("Param.tmp"), std::string::npos) << message;
}

// An integer item fails on "2000.0" instead of cutting it to 2000, and the message points to
// record 1.
TEST(ListReaderTest, IntegerItemRejectsAReal) {
    RecordUnit unit("Param.tmp");
    unit.write("2000.0");
    unit.rewind();
    ListReader reader(unit);
    std::string message = messageOf([&] { reader.read("i"); });
    EXPECT_NE(message.find("Param.tmp, record 1"), std::string::npos) << message;
}

// Opening the sink empties the file at once. Records stay in memory until flush or close; each one
// is followed by CR LF, an empty record too, and a vector puts each element as its own record.
TEST(FileSinkTest, RecordsEndWithCrLfAndReplaceOldContent) {
    TempDir dir;
    fs::path path = dir.path() / "out.lst";
    writeFile(path, "old content that is longer\n");
    {
        FileSink sink(path);
        EXPECT_EQ("", readFile(path));
        sink.put("1 first");
        sink.put(std::vector<std::string>{"", "  third"});
        EXPECT_EQ("", readFile(path));  // still in the buffer
        sink.flush();
        EXPECT_EQ("1 first\r\n\r\n  third\r\n", readFile(path));
        sink.put("4");
        sink.close();
    }
    EXPECT_EQ("1 first\r\n\r\n  third\r\n4\r\n", readFile(path));
}

// Each record is 998 bytes plus CR LF, 1000 bytes. The division rounds down, so perBuffer records
// fit in one buffer. Example: with a 4000-byte buffer, perBuffer is 4. After five puts 4000 bytes
// are on disk, and destroying the sink adds the fifth record and "last" with CR LF, giving 5006.
TEST(FileSinkTest, BufferIsWrittenOutWhenFullAndWhenTheSinkIsDestroyed) {
    TempDir dir;
    fs::path path = dir.path() / "out.gdt";
    const std::string record(998, 'x');  // 1000 bytes with CR LF
    const std::size_t perBuffer = FileSink::kBufferSize / 1000;
    {
        FileSink sink(path);
        for (std::size_t i = 0; i <= perBuffer; ++i) sink.put(record);
        EXPECT_EQ(perBuffer * 1000, readFile(path).size());  // one full buffer
        sink.put("last");
    }
    EXPECT_EQ((perBuffer + 1) * 1000 + 6, readFile(path).size());
}

TEST(FileSinkTest, NameOfADirectoryIsRefused) {
    TempDir dir;
    // A folder under the output name must make the sink refuse, and the message gives the full
    // path.
    fs::create_directory(dir.path() / "out.lst");
    EXPECT_EQ((dir.path() / "out.lst").string() + ": not a regular file (a directory)",
              messageOf([&] { FileSink sink(dir.path() / "out.lst"); }));
}

TEST(FileSinkTest, UncreatableFileNamesIt) {
    TempDir dir;
    // The folder "no" does not exist, so the file cannot be created.
    std::string message = messageOf([&] { FileSink sink(dir.path() / "no" / "such.gdt"); });
    EXPECT_NE(message.find("such.gdt"), std::string::npos) << message;
}

// findCaseInsensitive returns the entry's own spelling when a name in the folder matches without
// regard to case, and the requested name joined to the folder when none does, as for Cross.tmp.
TEST(FindCaseInsensitiveTest, MatchesWithoutRegardToCase) {
    TempDir dir;
    writeFile(dir.path() / "PARAM.TMP", "x");
    writeFile(dir.path() / "react.tmp", "x");
    EXPECT_EQ(dir.path() / "PARAM.TMP", findCaseInsensitive(dir.path(), "Param.tmp"));
    EXPECT_EQ(dir.path() / "react.tmp", findCaseInsensitive(dir.path(), "React.tmp"));
    EXPECT_EQ(dir.path() / "Cross.tmp", findCaseInsensitive(dir.path(), "Cross.tmp"));
}
