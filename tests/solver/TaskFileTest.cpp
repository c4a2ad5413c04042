/*
 * Pins down how the bytes of a task file become a TTaskSheet and how a sheet is written back in
 * one normal form. The TaskFileText tests work mainly on strings: tokens, the line reader with its
 * length bound, the writer and the error codes. The TaskFile tests go through a temporary folder,
 * where ReadTaskFile and WriteTaskFile meet real paths, permissions and failures. Reading follows
 * a fixed order: one skipped line, then characters, boat rows and rules, each section ended by an
 * empty line or one starting with #. Expected sheets are compared cell by cell, written files byte
 * by byte.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "solver/IoError.h"
#include "solver/TaskFile.h"
#include "solver/TextFile.h"
#include "support/Examples.h"
#include "support/TestText.h"

namespace fs = std::filesystem;

namespace {

// The base class supplies Folder, PathOf, Put and Get for the temporary files. Read reuses one
// file name and returns the sheet by value, so a test can hold several sheets at once. ErrorCode
// turns a thrown failure into a number that can be compared.
class TaskFile : public TTempFolderTest {
protected:
    TTaskSheet Read(const std::string& bytes) const {
        Put("read.tsk", bytes);
        TTaskSheet sheet;
        ReadTaskFile(PathOf("read.tsk"), sheet);
        return sheet;
    }
    // The code of the failure of `action`, or 0.
    template <typename TAction>
    static int ErrorCode(TAction action) {
        try {
            action();
        } catch (const std::system_error& error) {
            // This has to be EXPECT, because ASSERT returns without a value and cannot stand in a
            // function that returns int. Exceptions of other types pass through and fail the test
            // in gtest.
            EXPECT_EQ(&error.code().category(), &IoCategory());
            return error.code().value();
        }
        return 0;
    }
};

// With LF ends this is three empty sections, so a line appended to it lands among the rules;
// Crlf(Header) is what the writer gives for an empty sheet.
const std::string Header =
    W("# список персонажей\n# кто может плыть в лодке\n# список ограничений\n");

}  // namespace

TEST(TaskFileText, NextTokenTakesTextBeforeTheFirstBlank) {
    std::string line = "a  b";
    // Only one blank goes with the token. "a  b" gives "a" and leaves " b"; the second call finds
    // a blank at once, so it returns an empty token and leaves "b". Without a blank the text stays
    // in the line, so a caller must take the last word from what is left.
    EXPECT_EQ(NextToken(line), "a");
    EXPECT_EQ(line, " b");
    EXPECT_EQ(NextToken(line), "");
    EXPECT_EQ(line, "b");
    EXPECT_EQ(NextToken(line), "");  // no blank: nothing taken
    EXPECT_EQ(line, "b");
}

TEST(TaskFileText, LinesInPiecesAreTheLinesWhole) {
    // The texts mix CR LF, lone LF, lone CR, Ctrl+Z, empty lines, lines of 200000 and 70000 bytes,
    // and no text. Both ways of reading must agree on each of them.
    for (const std::string& text :
         {std::string("a\r\nb\n\nc"), std::string("one\rline\r\n\x1Askipped\ntwo\x1A\r\n"),
          std::string("\r\r\n\n"), std::string(200000, 'x') + "\r\n" + std::string(70000, 'y'),
          std::string()}) {
        // The trace is cut to 20 bytes so that a failure does not print the 200000-byte line.
        SCOPED_TRACE(text.substr(0, 20));
        TLineReader whole{std::string_view(text)};
        TLineReader pieces{std::string_view(text)};
        std::string expected;
        // The two readers advance one line per turn. A difference in where the text ends stops the
        // test through ASSERT, since later comparisons would be out of step.
        for (;;) {
            const bool more = whole.ReadLine(expected);
            std::string line;
            const TLineReader::TPieces end = pieces.ReadLinePieces(
                [&](std::string_view piece) {
                    // An empty line is reported as a Line without an empty piece, so `line` simply
                    // stays empty.
                    EXPECT_FALSE(piece.empty());
                    line += piece;
                    return true;
                },
                UINT64_MAX);
            ASSERT_EQ(end, more ? TLineReader::TPieces::Line : TLineReader::TPieces::End);
            if (!more) break;
            EXPECT_EQ(line, expected);
        }
    }
}

TEST(TaskFileText, ALineInPiecesStopsWhereAsked) {
    const std::string text = std::string(300000, 'x') + "\nnext\n";
    TLineReader endless{std::string_view(text)};
    // The callback accepts every piece, so only the bound of 1000 can end this line of 300000
    // bytes.
    EXPECT_EQ(endless.ReadLinePieces([](std::string_view) { return true; }, 1000),
              TLineReader::TPieces::TooLong);
    TLineReader stopped{std::string_view(text)};
    size_t given = 0;
    // A callback that returns false stops the delivery, yet the outcome is still Line: stopping
    // early is neither the end of the text nor a line too long. Only a first piece is required, as
    // the size of pieces is left open.
    EXPECT_EQ(stopped.ReadLinePieces(
                  [&](std::string_view piece) {
                      given += piece.size();
                      return false;
                  },
                  UINT64_MAX),
              TLineReader::TPieces::Line);
    EXPECT_GT(given, 0u);
    // Even a bound of 0 is not exceeded when there are no bytes, so an empty text reports End.
    EXPECT_EQ(TLineReader("").ReadLinePieces([](std::string_view) { return true; }, 0),
              TLineReader::TPieces::End);
}

// The bound counts the bytes of a line without its LF: 8 pass and 9 are refused. In the Ctrl+Z row
// the line has 2 + 1 + 7 = 10 bytes and is refused, although its text would end after "ab". That
// literal is split because a hex escape would otherwise swallow the digits after it.
TEST(TaskFileText, ALineBeyondTheBoundIsRefusedWithItsNumber) {
    constexpr uint64_t Bound = 8;
    struct {
        const char* name;
        std::string text;
        bool skipFirst;
        std::vector<std::string> lines;  ///< read before the refusal or the end
        uint64_t refused;                ///< the line refused, 0 for none
    } rows[] = {
        {"at the bound", "12345678\nab", false, {"12345678", "ab"}, 0},
        {"a byte beyond", "123456789\nab\n", false, {}, 1},
        {"the third line", "a\nb\n123456789", false, {"a", "b"}, 3},
        {"bytes after a Ctrl+Z count",
         "ab\x1A"
         "1234567\n",
         false,
         {},
         1},
        {"a skipped line at the bound", "12345678\nab\n", true, {"ab"}, 0},
        {"a skipped line beyond", "123456789\nab\n", true, {}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TLineReader reader{std::string_view(row.text)};
        reader.SetLineBound(Bound);
        std::vector<std::string> lines;
        uint64_t refused = 0;
        try {
            if (row.skipFirst) reader.SkipLine();
            std::string line;
            while (reader.ReadLine(line)) lines.push_back(line);
        } catch (const TLineTooLong& error) {
            refused = error.Line;
        }
        EXPECT_EQ(lines, row.lines);
        EXPECT_EQ(refused, row.refused);
    }
}

TEST(TaskFileText, AnEndlessFirstLineEndsAtTheBound) {
    // This device yields zero bytes without a line end or an end of file. The test sets no bound
    // itself, so the read ends only if one is already in force inside ReadTaskLines or the reader.
    TFileHandle zero = OpenForReading("/dev/zero");
    TLineReader reader(zero.Get(), "/dev/zero");
    TTaskSheet sheet;
    try {
        ReadTaskLines(reader, sheet);
        ADD_FAILURE() << "read to an end";
    } catch (const TLineTooLong& error) {
        EXPECT_EQ(error.Line, 1u);
    }
}

// Only the exact written markers are turned into seats. A doubled star, a capital letter, an empty
// token and a seat already mapped come back unchanged, so mapping twice gives the same as mapping
// once.
TEST(TaskFileText, MapSeatTokenTurnsMarkersBack) {
    EXPECT_EQ(MapSeatToken("*"), AnySeat());
    EXPECT_EQ(MapSeatToken(W("лодочник")), BoatmanSeat());
    for (const std::string& same :
         {std::string("**"), W("Лодочник"), BoatmanSeat(), std::string()}) {
        EXPECT_EQ(MapSeatToken(same), same);
    }
}

TEST(TaskFileText, WriterNormalisesEveryTable) {
    TTaskSheet sheet;
    // Names are trimmed and a blank name drops its row. A count equal to 1 is not written, whether
    // it was "1", "01" or "+1", and an empty or unreadable count becomes 1 as well. Other values
    // are written in decimal: " 2 " gives 2, "$10" gives 16, while 0 and -3 stay.
    sheet.Characters = {{" A ", "1"}, {"B", "01"}, {"C", "+1"}, {"D", ""},   {"E", "many"},
                        {"F", " 2 "}, {"G", "0"},  {"H", "-3"}, {"  ", "4"}, {"I", "$10"}};
    // Rows of blanks vanish and filled seats move left, so an empty seat between two others leaves
    // no gap. AnySeat() is written as the star, while BoatmanSeat() keeps its own form, which
    // MapSeatToken accepts on reading.
    sheet.Boat = {{"", "", ""},
                  {" ", "\t", ""},
                  {"", "A", ""},
                  {"A", "", AnySeat()},
                  {BoatmanSeat(), W("лодочник"), "*"}};
    // An empty relation is written as x, the others as they stand, capital X included. The third
    // name follows a colon and only when there is one. A rule with a blank first or second name is
    // dropped.
    sheet.Rules = {{"A", "", "B", ""},   {"A", ">=", "B", " C "}, {"A", "X", "B", ""},
                   {"A", "<=", "B", ""}, {"", "x", "B", "C"},     {"A", "x", " ", "C"}};
    const std::string expected =
        W("# список персонажей\nA\nB\nC\nD\nE\nF 2\nG 0\nH -3\nI 16\n"
          "# кто может плыть в лодке\nA\nA *\n(лодочник) лодочник *\n"
          "# список ограничений\nA x B\nA >= B : C\nA X B\nA <= B\n");
    EXPECT_EQ(FormatTaskFile(sheet), Crlf(expected));
    // An empty sheet still has its three headings, without which a reader could not tell the
    // sections apart.
    EXPECT_EQ(FormatTaskFile({}), Crlf(Header));
}

TEST_F(TaskFile, ReaderSplitsLinesIntoCells) {
    const std::string countText(300, '7');
    const TTaskSheet sheet =
        Read(Crlf(W("first line is skipped\n"
                    "A\nB 2x\n C\nD " +
                    countText +
                    "\n# boat\n* лодочник (любой)\nA  B C D\n\n"
                    "A\nA >= B : C\nA <= B C D\nA\nA x B : C D\n")));
    EXPECT_EQ(sheet.Characters,
              (std::vector<TTaskSheet::TCharacterRow>{
                  {"A", "1"}, {"B", "2x"}, {"", "C"}, {"D", countText.substr(0, 255)}}));
    // A boat line keeps every seat it writes, the fourth and fifth too.
    EXPECT_EQ(sheet.Boat, (std::vector<TTaskSheet::TBoatRow>{{AnySeat(), BoatmanSeat(), AnySeat()},
                                                             {"A", "", "B", "C", "D"}}));
    // The reader keeps >= but gives x for <=. The word in the colon's place is passed over
    // whatever it is, so "A <= B C D" takes D as the third name, and words after the third name
    // are left out.
    EXPECT_EQ(sheet.Rules, (std::vector<TTaskSheet::TRuleRow>{{"A", "x", "", ""},
                                                              {"A", ">=", "B", "C"},
                                                              {"A", "x", "B", "D"},
                                                              {"A", "x", "", ""},
                                                              {"A", "x", "B", "C"}}));
}

TEST_F(TaskFile, ReaderTakesEveryLineEndAndCtrlZ) {
    const TTaskSheet crlf = Read(Crlf(Header + "A x B\n"));
    const TTaskSheet lf = Read(Header + "A x B\n");
    const TTaskSheet noFinalEnd = Read(Header + "A x B");
    const TTaskSheet loneCr = Read(Header + "A x\r B\n");
    // The literal is split because C is a hex digit and would join the escape. Text after Ctrl+Z
    // is dropped to the end of its line, so the rule is still A x B.
    const TTaskSheet ctrlZ = Read(Header +
                                  "A x B\x1a"
                                  "C D\n");
    for (const TTaskSheet* sheet : {&crlf, &lf, &noFinalEnd, &loneCr, &ctrlZ}) {
        EXPECT_EQ(sheet->Rules, (std::vector<TTaskSheet::TRuleRow>{{"A", "x", "B", ""}}));
    }
    // The whole text is therefore one line, the first, which is skipped.
    EXPECT_EQ(Read("h\rA\rB\r"), TTaskSheet{});  // CR alone never ends a line
    EXPECT_EQ(Read(""), TTaskSheet{});
    EXPECT_EQ(Read(Crlf(Header)), TTaskSheet{});
}

TEST_F(TaskFile, SectionsEndAtEmptyOrHashLines) {
    // "#B" ends the characters and is not a row itself, so C is a boat row. The empty line ends
    // the boat, and "# more" ends the rules, so F x G is not read.
    const TTaskSheet early = Read("h\nA\n#B\nC\n\nD x E\n# more\nF x G\n");
    EXPECT_EQ(early.Characters, (std::vector<TTaskSheet::TCharacterRow>{{"A", "1"}}));
    EXPECT_EQ(early.Boat, (std::vector<TTaskSheet::TBoatRow>{{"C", "", ""}}));
    EXPECT_EQ(early.Rules, (std::vector<TTaskSheet::TRuleRow>{{"D", "x", "E", ""}}));
}

TEST_F(TaskFile, WriteThenReadGivesTheNormalForm) {
    TTaskSheet sheet;
    sheet.Characters = {{" A ", ""}, {"B", "2"}, {"", "3"}};
    sheet.Boat = {{"", "A", AnySeat()}, {BoatmanSeat(), "", ""}};
    sheet.Rules = {{"A", "", "B", ""}, {"B", ">=", "A", "A"}};
    WriteTaskFile(PathOf("a.tsk"), sheet);
    TTaskSheet back;
    ReadTaskFile(PathOf("a.tsk"), back);
    EXPECT_EQ(back.Characters, (std::vector<TTaskSheet::TCharacterRow>{{"A", "1"}, {"B", "2"}}));
    EXPECT_EQ(back.Boat,
              (std::vector<TTaskSheet::TBoatRow>{{"A", AnySeat(), ""}, {BoatmanSeat(), "", ""}}));
    EXPECT_EQ(back.Rules,
              (std::vector<TTaskSheet::TRuleRow>{{"A", "x", "B", ""}, {"B", ">=", "A", "A"}}));
    // Writing what was read must change nothing: the normal form of a sheet in normal form is
    // itself.
    WriteTaskFile(PathOf("b.tsk"), back);
    EXPECT_EQ(Get("a.tsk"), Get("b.tsk"));
}

TEST_F(TaskFile, ExamplesAreInTheFormTheWriterGives) {
    const fs::path examples = fs::path(ExamplesFolder());
    int seen = 0;
    // Each entry of the folder is read as a task file, so anything else placed there fails this
    // test. The stream is binary so that line ends are compared as stored.
    for (const auto& entry : fs::directory_iterator(examples)) {
        SCOPED_TRACE(entry.path().string());
        TTaskSheet sheet;
        ReadTaskFile(entry.path().string(), sheet);
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(FormatTaskFile(sheet), bytes);
        ++seen;
    }
    // Without a minimum an empty folder would pass, since the loop would check nothing.
    EXPECT_GE(seen, 5);
}

// The tests that build the wolf, the goat and the cabbage in memory mean the example's task.
TEST(TaskFileExamples, WolfGoatCabbageSheetIsTheExampleFile) {
    // Comparing the written forms ignores differences the writer removes, such as a count given as
    // "" or "1".
    EXPECT_EQ(FormatTaskFile(WolfGoatCabbageSheet()),
              FormatTaskFile(ExampleSheet("wolf-goat-cabbage.tsk")));
}

TEST_F(TaskFile, SaveReplacesTheFileWholeAndKeepsItsPermissions) {
    Put("task.tsk", "old");
    ASSERT_EQ(chmod(PathOf("task.tsk").c_str(), 0640), 0);
    WriteTaskFile(PathOf("task.tsk"), {});
    EXPECT_EQ(Get("task.tsk"), Crlf(Header));
    struct stat info {};
    ASSERT_EQ(stat(PathOf("task.tsk").c_str(), &info), 0);
    // The mask removes the file type from st_mode and keeps the permission and special bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // One entry means the save left no second file beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

TEST_F(TaskFile, FailuresCarryTheirCodesAndKeepOldFiles) {
    Put("keep.tsk", "old");
    fs::create_directory(Folder / "folder");
    TTaskSheet sheet;
    // A missing file gives 2, but a missing folder on the way, or a plain file used as a folder,
    // gives 3. Opening a folder itself gives 5 for reading and for writing.
    EXPECT_EQ(ErrorCode([&] { ReadTaskFile(PathOf("missing.tsk"), sheet); }), 2);
    EXPECT_EQ(ErrorCode([&] { ReadTaskFile(PathOf("no/such.tsk"), sheet); }), 3);
    EXPECT_EQ(ErrorCode([&] { ReadTaskFile(PathOf("keep.tsk/x"), sheet); }), 3);
    EXPECT_EQ(ErrorCode([&] { ReadTaskFile(PathOf("folder"), sheet); }), 5);
    EXPECT_EQ(ErrorCode([&] { WriteTaskFile(PathOf("no/such.tsk"), sheet); }), 3);
    EXPECT_EQ(ErrorCode([&] { WriteTaskFile(PathOf("folder"), sheet); }), 5);
    // This device opens normally and fails each write with ENOSPC. The empty sheet is enough to
    // reach that, because its headings are still written.
    EXPECT_EQ(ErrorCode([&] { WriteTaskFile("/dev/full", sheet); }), 101);
    EXPECT_EQ(Get("keep.tsk"), "old");
    EXPECT_TRUE(sheet.Characters.empty());
}

TEST(TaskFileText, ErrorMessagesFollowTheCode) {
    EXPECT_EQ(IoErrorMessage(2), "File not found");
    EXPECT_EQ(IoErrorMessage(3), "Invalid filename");
    EXPECT_EQ(IoErrorMessage(5), "File access denied");
    EXPECT_EQ(IoErrorMessage(101), "Disk full");
    // ENOSPC is 28 on Linux, so a raw errno has no text of its own here. It must pass through
    // IoErrorCode first, which turns it into 101, "Disk full"; EIO has no such replacement and
    // comes back unchanged.
    EXPECT_EQ(IoErrorMessage(28), "I/O error 28");
    EXPECT_EQ(IoErrorCode(ENOSPC), 101);
    EXPECT_EQ(IoErrorCode(EMFILE), 4);
    EXPECT_EQ(IoErrorCode(EIO), EIO);
}
