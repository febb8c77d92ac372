#include "viewer/core/graph_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "common/graph_file_layout.h"
#include "common/limits.h"
#include "viewer/tests/core/gdt_builder.h"

namespace vorn::viewer {
namespace {

using test::buildGdt;
using test::GdtLayout;

ReadResult readText(const std::string& text) {
    std::istringstream in(text);
    return readGraphData(in);
}

// Checks the builder's Fortran-style fields before any reader test relies on them. E12.5 writes a
// leading 0. mantissa, so 12.345 becomes 0.12345 times ten to the 2 and 1e-50 becomes 0.10000E-49.
// F7.1 right-aligns 20.0 in seven columns.
TEST(GdtBuilder, FieldsAreWrittenAsTheSolverWritesThem) {
    EXPECT_EQ(" 0.12345E+02", test::fortranE(12.345, 12, 5));
    // The first column of the E14.7 field is dropped before comparing, so only the digits and
    // exponent of zero are checked.
    EXPECT_EQ("0.0000000E+00", test::fortranE(0, 14, 7).substr(1));
    EXPECT_EQ(" 0.10000E-49", test::fortranE(1e-50, 12, 5));
    EXPECT_EQ("   20.0", test::fortranF(20, 7, 1));
}

TEST(GraphDataReader, ReadsACompleteFileInEveryFieldMode) {
    // The same layout is read once per field mode, so every value asserted below must come out the
    // same whatever the mode, apart from the mode number itself.
    for (int mode : {0, 1, 2}) {
        GdtLayout layout;
        layout.mode = mode;
        const ReadResult r = readText(buildGdt(layout));
        ASSERT_TRUE(r.data) << "mode " << mode << ": " << describe(r.error);
        const GraphData& d = *r.data;
        EXPECT_EQ(mode, fieldModeNumber(d.fieldMode));
        EXPECT_EQ("Uniform Electric Field", d.fieldLine);
        EXPECT_EQ(" Pure N2      ", d.gasLine);
        EXPECT_EQ(3, d.pointCount);
        EXPECT_EQ(2, d.fieldValueCount);
        EXPECT_EQ(2, d.processCount);
        // Two processes but six names: the name list holds P + 4 entries, so the last name is at
        // index 5.
        ASSERT_EQ(6u, d.processNames.size());
        EXPECT_EQ(32u, d.processNames[0].size()) << "trailing blanks of a process name are kept";
        EXPECT_EQ("<u>d(ln(Ne)/dt", d.processNames[5]);
        EXPECT_EQ((std::vector<double>{100, 200}), d.fieldValues);
        ASSERT_EQ(2u, d.distributions.size());
        // Each case's block carries its own energy grid of pointCount values; index 1 is the
        // second case.
        EXPECT_EQ((std::vector<double>{0, 0.5, 1.0}), d.distributions[1].energies);
        EXPECT_DOUBLE_EQ(0.2, d.distributions[1].values[1]);
        EXPECT_EQ(2, d.caseCount);
        // Curves are indexed by curve, then by case: P + 2 = 4 rate and 4 power curves, 6
        // transport curves. The GdtLayout helpers give the value the builder wrote at each index.
        EXPECT_EQ(4u, d.rateCurves.size());
        EXPECT_DOUBLE_EQ(GdtLayout::rate(3, 1), d.rateCurves[3][1]);
        EXPECT_EQ(4u, d.powerCurves.size());
        EXPECT_DOUBLE_EQ(GdtLayout::power(2, 0), d.powerCurves[2][0]);
        ASSERT_EQ(6u, d.transportCurves.size());
        EXPECT_DOUBLE_EQ(GdtLayout::transport(5, 1), d.transportCurves[5][1]);
        EXPECT_DOUBLE_EQ(1e-4, d.accuracy);
        EXPECT_EQ(2, d.intervals);
        // The start temperature keeps its sign as written; the viewer model uses that sign to tell
        // an iterative run from a Maxwellian one.
        EXPECT_DOUBLE_EQ(-300, d.startTe);
        ASSERT_EQ(2u, d.balance.size());
        EXPECT_DOUBLE_EQ(21.0, d.balance[1].energyRange);
        EXPECT_DOUBLE_EQ(0.5, d.balance[1].balanceAccuracy);
        EXPECT_DOUBLE_EQ(-0.5, d.balance[1].eeDiscrepancy);
        EXPECT_EQ(2, d.convergedCaseCount());
    }
}

}  // namespace
}  // namespace vorn::viewer

namespace vorn::viewer {
namespace {

using test::buildGdt;
using test::GdtLayout;

// Same wrapper as readText, needed again because this block is a separate anonymous namespace.
ReadResult readLines(const std::string& text) {
    std::istringstream in(text);
    return readGraphData(in);
}

// Counts line feeds only, so a last line without a line feed is not counted; the builder ends
// every line with one.
int countLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Cuts text after its first n lines.
std::string firstLines(const std::string& text, int n) {
    size_t pos = 0;
    // Each step moves just past the next line feed, so the cut keeps whole lines with their ends;
    // text must hold at least n line feeds.
    for (int i = 0; i < n; ++i) pos = text.find('\n', pos) + 1;
    return text.substr(0, pos);
}

std::string replaceLine(const std::string& text, int lineNumber, const std::string& line) {
    const std::string head = firstLines(text, lineNumber - 1);
    const std::string rest = text.substr(head.size());
    // Keeps the lines before lineNumber, writes the new line with a CR LF end, then drops the old
    // line up to and including its line feed. With lineNumber 1 the head is empty and only the
    // first line changes.
    return head + line + "\r\n" + rest.substr(rest.find('\n') + 1);
}

TEST(GraphDataReader, BuilderWritesTheDocumentedLineCount) {
    GdtLayout layout;  // P 2, NF 2, NP 3, NC 2
    // 8 header lines, P + 4 = 6 names, NF = 2 field values, then NC blocks of NP energies and NP
    // values (12 lines). Then one case count, and 2P + 11 = 15 curves of NC values each: case
    // field values, P + 2 rates, P + 2 powers and 6 transport curves (30 lines). Last come 3
    // trailer values and NC balance triples: 64 lines in all.
    EXPECT_EQ(8 + 2 + 4 + 2 + 2 * 3 * 2 + 1 + 2 * (2 * 2 + 11) + 3 + 2,
              countLines(buildGdt(layout)));
}

// With LF line ends the gas line still keeps its trailing blanks. One field value gives one case
// with one value per curve.
TEST(GraphDataReader, AcceptsBareLineFeedsAndOneCase) {
    GdtLayout layout;
    layout.eol = "\n";
    layout.fieldValues = {50};
    const ReadResult r = readLines(buildGdt(layout));
    ASSERT_TRUE(r.data) << describe(r.error);
    EXPECT_EQ(1, r.data->caseCount);
    EXPECT_EQ(1u, r.data->rateCurves[0].size());
    EXPECT_EQ(" Pure N2      ", r.data->gasLine) << "CR stripped, blanks kept";
}

TEST(GraphDataReader, RejectsAWrongFirstLineAsNotAGraphFile) {
    const std::string body = buildGdt(GdtLayout{});
    for (const std::string first :
         {"zolbex grp file", "", "ZOLBEX GRP FILE ", " ZOLBEX GRP FILE"}) {
        const ReadResult r = readLines(replaceLine(body, 1, first));
        ASSERT_FALSE(r.data) << "first line \"" << first << "\"";
        EXPECT_EQ(ReadErrorKind::NotGraphFile, r.error.kind);
        EXPECT_EQ(1, r.error.line);
    }
    // A file of one empty line is refused the same way. A path that cannot be opened also comes
    // back without data and with the NotGraphFile kind.
    EXPECT_EQ(ReadErrorKind::NotGraphFile, readLines("\r\n").error.kind);
    const ReadResult missing = readGraphFile("/nonexistent/dir/run.gdt");
    EXPECT_FALSE(missing.data);
    EXPECT_EQ(ReadErrorKind::NotGraphFile, missing.error.kind);
}

TEST(GraphDataReader, ReportsTheLineWhereACutFileEnds) {
    const std::string body = buildGdt(GdtLayout{});
    const int total = countLines(body);
    // After the header counts, inside the names, inside a distribution block, at the case
    // count, inside the curve blocks, before the trailer values, inside the triples.
    for (int keep : {5, 7, 10, 18, 30, 31, 40, total - 5, total - 3, total - 1}) {
        const ReadResult r = readLines(firstLines(body, keep));
        ASSERT_FALSE(r.data) << "cut after " << keep << " lines";
        EXPECT_EQ(ReadErrorKind::Malformed, r.error.kind);
        EXPECT_EQ(keep + 1, r.error.line) << describe(r.error);
        EXPECT_NE(std::string::npos,
                  describe(r.error).find("line " + std::to_string(keep + 1) + ": "));
    }
}

TEST(GraphDataReader, RejectsMalformedLinesAndCountsBeyondTheCaps) {
    const std::string body = buildGdt(GdtLayout{});
    struct Row {
        int line;
        std::string text;
        const char* why;
    };
    const Row rows[] = {
        {2, "           3", "field mode outside 0-2"},
        {2, "zero", "field mode not a number"},
        {6, "     2002", "more points than a block holds"},
        {6, "        0", "no points"},
        {7, "       22", "more field values than a run holds"},
        {7, "        0", "no field values"},
        {8, "      251", "more processes than the lists hold"},
        {8, "       -1", "negative process count"},
        {15, " 0.10000E+0x", "field value not a number"},
        {17, "", "empty energy line"},
        {21, " 0.1O000E+01", "letter O in a distribution value"},
        {29, "           5", "case count that does not match the blocks"},
        {29, "           1", "case count below the blocks read"},
        {40, "  1.5  2.5", "two numbers on a curve line"},
    };
    for (const Row& row : rows) {
        const ReadResult r = readLines(replaceLine(body, row.line, row.text));
        ASSERT_FALSE(r.data) << row.why;
        EXPECT_EQ(ReadErrorKind::Malformed, r.error.kind) << row.why;
        EXPECT_EQ(row.line, r.error.line) << row.why << ": " << describe(r.error);
    }
}

TEST(GraphDataReader, AcceptsCountsUpToTheCaps) {
    GdtLayout layout;
    // Each count set exactly to its cap must still be read. fileLineCount, fed the counts read,
    // must then agree with the line feeds the builder wrote.
    layout.points = limits::kMaxGraphPoints;
    layout.processes = limits::kMaxGraphProcesses;
    layout.fieldValues.clear();
    for (int k = 1; k <= limits::kMaxFieldValues; ++k) layout.fieldValues.push_back(10.0 * k);
    const std::string text = buildGdt(layout);
    const ReadResult r = readLines(text);
    ASSERT_TRUE(r.data) << describe(r.error);
    const GraphData& d = *r.data;
    EXPECT_EQ(limits::kMaxGraphPoints, d.pointCount);
    EXPECT_EQ(limits::kMaxGraphProcesses, d.processCount);
    EXPECT_EQ(limits::kMaxFieldValues, d.caseCount);
    EXPECT_EQ(
        graph_file::fileLineCount(d.processCount, d.fieldValueCount, d.caseCount, d.pointCount),
        countLines(text));
}

// Every committed file, the one the solver wrote included, has the lines and the points the
// layout predicts from its counts and its grid.
TEST(GraphDataReader, CommittedFilesHoldWhatTheLayoutPredicts) {
    // Binary mode keeps the CR LF ends byte for byte, so the reader sees the files exactly as
    // stored; VIEWER_TEST_DATA names the data directory.
    for (const char* file : {"ls_default_not_converged.gdt", "n2_mode0.gdt", "hf_mode1.gdt",
                             "mag_mode2_stopped.gdt", "n2_twelve.gdt"}) {
        std::ifstream in(std::string(VIEWER_TEST_DATA) + "/" + file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const ReadResult r = readLines(text);
        ASSERT_TRUE(r.data) << file << ": " << describe(r.error);
        const GraphData& d = *r.data;
        EXPECT_EQ(
            graph_file::fileLineCount(d.processCount, d.fieldValueCount, d.caseCount, d.pointCount),
            countLines(text))
            << file;
        // The point count read must equal the one graph_file::pointCount derives from the file's
        // interval setting.
        EXPECT_EQ(graph_file::pointCount(d.intervals), d.pointCount) << file;
    }
}

TEST(GraphDataReader, KeepsAGasLineOfTwelveComponentsWhole) {
    GdtLayout layout;
    // Twelve four-column names with 11 slashes and an equals sign make 60 characters, and twelve "
    // 8.33" shares with 11 slashes make 71, 131 in all. All of it must stay one gas line, with the
    // conditions line still read separately.
    std::string gas = "N2  /O2  /AR  /CO2 /H2O /NO  /N2O /CO  /H2  /HE  /NE  /XE  =";
    for (int i = 0; i < 12; ++i) gas += std::string(i ? "/" : "") + " 8.33";
    ASSERT_EQ(131u, gas.size());
    layout.gasLine = gas;
    const ReadResult r = readLines(buildGdt(layout));
    ASSERT_TRUE(r.data) << describe(r.error);
    EXPECT_EQ(gas, r.data->gasLine);
    EXPECT_EQ(layout.conditionsLine, r.data->conditionsLine);
    EXPECT_EQ(2, r.data->caseCount);
}

TEST(GraphDataReader, ReadsOnlyTheBlocksOfAnEarlyStoppedRun) {
    GdtLayout layout;
    // The header announces four field values but only three blocks follow. caseCount follows the
    // blocks, fieldValueCount the header, and the zero third case field value leaves two converged
    // cases.
    layout.fieldValues = {10, 20, 50, 100};
    layout.blocks = 3;
    layout.caseFieldValues = {10, 20, 0};  // the third case did not converge
    const ReadResult r = readLines(buildGdt(layout));
    ASSERT_TRUE(r.data) << describe(r.error);
    const GraphData& d = *r.data;
    EXPECT_EQ(4, d.fieldValueCount);
    EXPECT_EQ(3u, d.distributions.size());
    EXPECT_EQ(3, d.caseCount);
    EXPECT_EQ(2, d.convergedCaseCount());
    EXPECT_DOUBLE_EQ(GdtLayout::transport(5, 2), d.transportCurves[5][2]);
    EXPECT_EQ(3u, d.balance.size());

    // A nonzero field value for the last case is enough for all three cases to count as converged,
    // although the run stopped early.
    layout.caseFieldValues = {10, 20, 50};  // stopped, but the last case has a field value
    EXPECT_EQ(3, readLines(buildGdt(layout)).data->convergedCaseCount());
}

TEST(GraphDataReader, ReadsBalanceTriplesByColumns) {
    const std::string body = buildGdt(GdtLayout{});
    const int last = countLines(body);
    struct Row {
        std::string line;
        double range, balance, ee;
        std::string balanceText;
    };
    // Triples are cut by columns seven characters wide, so a balance value that fills its field
    // with no blank before it, like -1234.5, still parses. A field of asterisks reads as NaN, and
    // its raw text is kept in balanceAccuracyText.
    const Row rows[] = {
        {"   20.0-1234.5   -0.5", 20.0, -1234.5, -0.5, "-1234.5"},
        {"12345.6    0.1    0.0", 12345.6, 0.1, 0.0, "0.1"},
        {"   20.0*******    0.0", 20.0, std::nan(""), 0.0, "*******"},
    };
    for (const Row& row : rows) {
        const ReadResult r = readLines(replaceLine(body, last, row.line));
        ASSERT_TRUE(r.data) << row.line << ": " << describe(r.error);
        const CaseBalance& b = r.data->balance[1];
        EXPECT_DOUBLE_EQ(row.range, b.energyRange) << row.line;
        if (std::isnan(row.balance))
            EXPECT_TRUE(std::isnan(b.balanceAccuracy)) << row.line;
        else
            EXPECT_DOUBLE_EQ(row.balance, b.balanceAccuracy) << row.line;
        EXPECT_DOUBLE_EQ(row.ee, b.eeDiscrepancy) << row.line;
        EXPECT_EQ(row.balanceText, b.balanceAccuracyText) << row.line;
    }
    // A column that is neither a number nor asterisks makes the whole read fail.
    EXPECT_FALSE(readLines(replaceLine(body, last, "   20.0   x.5    0.0")).data);
}

TEST(GraphDataReader, ReadsTheCommittedHandMadeFiles) {
    struct Row {
        const char* file;
        int mode, nf, nc, converged, np, p;
    };
    // Per file: mode, field values, cases, converged cases, points and processes. The stopped
    // mode-2 file announces four field values but holds three cases, two converged.
    const Row rows[] = {{"n2_mode0.gdt", 0, 6, 6, 6, 101, 3},
                        {"hf_mode1.gdt", 1, 4, 4, 4, 51, 3},
                        {"mag_mode2_stopped.gdt", 2, 4, 3, 2, 51, 3},
                        {"n2_twelve.gdt", 0, 12, 12, 12, 21, 3}};
    for (const Row& row : rows) {
        const ReadResult r = readGraphFile(std::string(VIEWER_TEST_DATA) + "/" + row.file);
        ASSERT_TRUE(r.data) << row.file << ": " << describe(r.error);
        EXPECT_EQ(row.mode, fieldModeNumber(r.data->fieldMode)) << row.file;
        EXPECT_EQ(row.nf, r.data->fieldValueCount) << row.file;
        EXPECT_EQ(row.nc, r.data->caseCount) << row.file;
        EXPECT_EQ(row.converged, r.data->convergedCaseCount()) << row.file;
        EXPECT_EQ(row.np, r.data->pointCount) << row.file;
        EXPECT_EQ(row.p, r.data->processCount) << row.file;
    }
}

TEST(GraphDataReader, ReadsValuesTheSolverWritesBeyondTheUsualFieldForms) {
    const std::string body = buildGdt(GdtLayout{});
    const double inf = std::numeric_limits<double>::infinity();
    struct Row {
        std::string field;
        double value;  // NaN: expect NaN
    };
    // Besides plain E forms the reader takes the exact spellings NaN, Inf and -Inf. It also takes
    // the three-digit-exponent form that has no letter, so 0.10000+301 is 0.1 times ten to 301. A
    // value below the smallest double reads as 0.
    const Row rows[] = {
        {"         NaN", std::nan("")}, {"         Inf", inf},    {"        -Inf", -inf},
        {" 0.10000+301", 1e300},  // E12.5, three-digit exponent, no letter
        {"-0.25000-299", -0.25e-299},   {" 0.12345E+02", 12.345}, {"0.1000000+100", 1e99},  // E14.7
        {" 0.10000-330", 0.0},  // below the smallest double
    };
    // Line 21 is the second distribution value of case 1.
    for (const Row& row : rows) {
        const ReadResult r = readLines(replaceLine(body, 21, row.field));
        ASSERT_TRUE(r.data) << row.field << ": " << describe(r.error);
        const double v = r.data->distributions[0].values[1];
        if (std::isnan(row.value))
            EXPECT_TRUE(std::isnan(v)) << row.field;
        else
            EXPECT_DOUBLE_EQ(row.value, v) << row.field;
    }
    // " 0.10000+401" is beyond the largest double: refused rather than read as 0 or Inf.
    for (const std::string bad :
         {"nan", "Infinity", " 0.10000+3O1", "0.1+", "1.0E+", " 0.10000+401"})
        EXPECT_FALSE(readLines(replaceLine(body, 21, bad)).data) << bad;
}

TEST(GraphDataReader, ANonFiniteValueMarksItsCaseNotConverged) {
    GdtLayout layout;
    layout.fieldValues = {10, 20, 50};
    const std::string body = buildGdt(layout);
    // With every value finite, all three cases count as converged; each row then spoils one value.
    EXPECT_EQ(3, readLines(body).data->convergedCaseCount());
    // Lines 18-35 are the three distribution blocks, 36 the case count, 37-39 the case field
    // values, 40-42 the first rate curve; the last three lines the balance triples.
    const int last = countLines(body);
    struct Row {
        int line;
        std::string text;
        std::vector<bool> converged;
    };
    const Row rows[] = {
        {41, "         NaN", {true, false, true}},
        {39, "        -Inf", {true, true, false}},
        {19, "         Inf", {false, true, true}},  // an energy of case 1
        {last, "   20.0    NaN    0.0", {true, true, false}},
        {last, "   20.0*******    0.0", {true, true, true}},  // overflow, not a failure
    };
    for (const Row& row : rows) {
        const ReadResult r = readLines(replaceLine(body, row.line, row.text));
        ASSERT_TRUE(r.data) << row.line << ": " << describe(r.error);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(row.converged[k], r.data->caseConverged(k))
                << "line " << row.line << " case " << k;
    }
}

TEST(GraphDataReader, ReadsTheDefaultCalculationThatDidNotConverge) {
    // One field value (10 Td, 10 eV) with no threshold in the grid: the solver writes NaN for
    // the whole distribution and zeros for the results.
    const ReadResult r =
        readGraphFile(std::string(VIEWER_TEST_DATA) + "/ls_default_not_converged.gdt");
    ASSERT_TRUE(r.data) << describe(r.error);
    const GraphData& d = *r.data;
    // A distribution that is NaN throughout is read, not refused; its case simply counts as not
    // converged.
    EXPECT_EQ(1, d.caseCount);
    EXPECT_EQ(1001, d.pointCount);
    EXPECT_TRUE(std::isnan(d.distributions[0].values[1000]));
    EXPECT_FALSE(d.caseConverged(0));
    EXPECT_EQ(0, d.convergedCaseCount());
}

TEST(GraphDataReader, QuotesAtMostEightyCharactersOfABadLine) {
    const std::string body = buildGdt(GdtLayout{});
    // A full-length line that starts with a control byte, a 0xFF byte and a NUL. Each is quoted as
    // four characters, \xNN, so 3 escapes (12 characters) plus 68 x's fill the 80-character quote,
    // and the line's true length follows.
    std::string garbage(kMaxLineLength, 'x');
    garbage[0] = '\x01';
    garbage[1] = '\xFF';
    garbage[2] = '\0';
    const ReadResult r = readLines(replaceLine(body, 2, garbage));
    ASSERT_FALSE(r.data);
    EXPECT_EQ(2, r.error.line);
    const std::string quote =
        "\"\\x01\\xFF\\x00" + std::string(68, 'x') + "\"... (1000 characters)";
    EXPECT_EQ("expected the field mode (an integer), found " + quote, r.error.reason);

    // A short line is quoted whole, its tab escaped as \x09, after a reason naming what was
    // expected: case 1's second distribution value.
    const ReadResult shortLine = readLines(replaceLine(body, 21, "abc\tdef"));
    EXPECT_EQ("expected distribution value 2 of case 1 (a number), found \"abc\\x09def\"",
              shortLine.error.reason);
}

// Hands out text and fails the test once more than `limit` characters were taken.
class CountingBuffer : public std::streambuf {
public:
    CountingBuffer(std::string text, size_t limit) : m_text(std::move(text)), m_limit(limit) {}

protected:
    // Peeks at the next character without taking it, so a peek never counts toward the limit.
    int_type underflow() override {
        if (m_pos >= m_text.size()) return traits_type::eof();
        return traits_type::to_int_type(m_text[m_pos]);
    }
    // Takes a character and advances. Taking the one at index m_limit, the limit + 1st, records a
    // test failure but still hands it out, so the reader's result can be checked as well.
    int_type uflow() override {
        if (m_pos >= m_text.size()) return traits_type::eof();
        if (m_pos == m_limit) ADD_FAILURE() << "read past " << m_limit << " characters";
        return traits_type::to_int_type(m_text[m_pos++]);
    }

private:
    std::string m_text;
    size_t m_limit;
    // Index of the next character to hand out; only uflow moves it, and only forward.
    size_t m_pos = 0;
};

TEST(GraphDataReader, RefusesALineAsSoonAsItIsTooLong) {
    const std::string body = buildGdt(GdtLayout{});
    const std::string tooLong =
        "the line is longer than 1000 characters, more than any line of a graph-data file";
    const struct {
        int line;
        size_t length;
        ReadErrorKind kind;
    } rows[] = {
        {1, 5'000'000, ReadErrorKind::NotGraphFile},
        {4, 5'000'000, ReadErrorKind::Malformed},  // the gas line
        {9, 1001, ReadErrorKind::Malformed},       // a process name
    };
    for (const auto& row : rows) {
        const std::string text = replaceLine(body, row.line, std::string(row.length, 'N'));
        const size_t before = firstLines(text, row.line - 1).size();
        // The reader may take the lines before the long one, kMaxLineLength characters and two
        // more before the buffer records a failure.
        CountingBuffer buffer(text, before + kMaxLineLength + 2);
        std::istream in(&buffer);
        const ReadResult r = readGraphData(in);
        ASSERT_FALSE(r.data) << row.line;
        EXPECT_EQ(row.kind, r.error.kind) << row.line;
        EXPECT_EQ(row.line, r.error.line);
        EXPECT_EQ(tooLong, r.error.reason);
    }
    // 1000 characters and the line end are a line.
    const std::string gas(kMaxLineLength, 'N');
    // Exactly kMaxLineLength characters before the line end is still a line, kept whole as the gas
    // line.
    const ReadResult longest = readLines(replaceLine(body, 4, gas));
    ASSERT_TRUE(longest.data) << describe(longest.error);
    EXPECT_EQ(gas, longest.data->gasLine);
}

TEST(GraphDataReader, NamesAByteOrderMarkOrAStrayCarriageReturn) {
    const std::string body = buildGdt(GdtLayout{});
    std::string strayEverywhere;
    // The builder already ends lines with CR LF, so turning every LF into CR LF leaves each line
    // ending CR CR LF.
    for (char c : body) strayEverywhere += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string bom =
        "the file begins with a UTF-8 byte-order mark (bytes EF BB BF), "
        "which a graph-data file never holds";
    const std::string stray =
        "the line ends with a stray carriage return (CR CR LF instead of CR LF)";
    const struct {
        const char* what;
        std::string text;
        int line;
        ReadErrorKind kind;
        const std::string& reason;
    } rows[] = {
        {"a byte-order mark", "\xEF\xBB\xBF" + body, 1, ReadErrorKind::NotGraphFile, bom},
        {"a byte-order mark and CR CR LF", "\xEF\xBB\xBF" + strayEverywhere, 1,
         ReadErrorKind::NotGraphFile, bom},
        {"every line CR CR LF", strayEverywhere, 1, ReadErrorKind::NotGraphFile, stray},
        {"the gas line", replaceLine(body, 4, " Pure N2      \r"), 4, ReadErrorKind::Malformed,
         stray},
        {"a distribution value", replaceLine(body, 21, " 0.20000E+00\r"), 21,
         ReadErrorKind::Malformed, stray},
        {"the last line, without a line feed", body.substr(0, body.size() - 1) + "\r",
         countLines(body), ReadErrorKind::Malformed, stray},
    };
    for (const auto& row : rows) {
        const ReadResult r = readLines(row.text);
        ASSERT_FALSE(r.data) << row.what;
        EXPECT_EQ(row.kind, r.error.kind) << row.what;
        EXPECT_EQ(row.line, r.error.line) << row.what;
        EXPECT_EQ(row.reason, r.error.reason) << row.what;
    }
    // A CR LF or LF line end alone, and a blank line, are no fault.
    for (const std::string& text : {body, replaceLine(body, 3, "")}) {
        const ReadResult r = readLines(text);
        EXPECT_TRUE(r.data) << describe(r.error);
    }
}

TEST(GraphDataReader, KnowsTheFilesOfARunThatComputedNoCase) {
    const std::string body = buildGdt(GdtLayout{});
    // Sixteen lines end the default header after its two field values. The trailer is a zero case
    // count followed by accuracy, intervals and start temperature.
    const std::string header = firstLines(body, 16);
    const std::string trailer =
        "           0\r\n  1.000000000000000E-003\r\n         200\r\n  -1000.00000000000     \r\n";
    const struct {
        const char* what;
        std::string text;
        ReadErrorKind kind;
    } rows[] = {
        {"empty", "", ReadErrorKind::NoCase},
        {"the header alone", header, ReadErrorKind::NoCase},
        {"the header and no case", header + "           0\r\n", ReadErrorKind::NoCase},
        {"the header and what follows the case loop", header + trailer, ReadErrorKind::NoCase},
        {"what follows the case loop", trailer, ReadErrorKind::NoCase},
        {"the same with LF", "0\n0.001\n200\n-1000.\n", ReadErrorKind::NoCase},
        {"a zero and more", trailer + " 1\r\n", ReadErrorKind::NotGraphFile},
        {"a zero alone", "0\r\n", ReadErrorKind::NotGraphFile},
        {"a one and three numbers", " 1\r\n 1.0\r\n 200\r\n -1000.\r\n",
         ReadErrorKind::NotGraphFile},
        {"the header cut in its field values", firstLines(body, 15), ReadErrorKind::Malformed},
    };
    for (const auto& row : rows) {
        const ReadResult r = readLines(row.text);
        ASSERT_FALSE(r.data) << row.what;
        EXPECT_EQ(row.kind, r.error.kind) << row.what << ": " << describe(r.error);
    }
}

}  // namespace
}  // namespace vorn::viewer
