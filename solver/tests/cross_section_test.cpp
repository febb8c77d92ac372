// Aitken-Neville interpolation, the cross-section reader's table rules, and the
// case set-up's warning page and fatal message.
#include "solver/src/cross_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "solver/recordio/recordio.h"
#include "solver/src/case_setup.h"
#include "solver/src/reactions.h"
#include "solver/src/run_data.h"

namespace vorn::solver {
namespace {

// The tables are 1-based: x[0] and y[0] pad, and n = 4 uses the points 1, 2, 4, 8. At 10.0 with
// order 1 the last interval (4, 16)-(8, 64) gives 16 + 6 * 12 = 88.
TEST(InterpolateTest, OrdersEndsAndExtrapolation) {
    const std::vector<double> x = {0, 1, 2, 4, 8};
    const std::vector<double> y = {0, 1, 4, 16, 64};  // u^2 at the points
    struct Row {
        int order;
        double at;
        double expected;
    };
    for (const Row row : {
             Row{1, 3.0, 10.0},   // linear inside (2..4)
             Row{1, 0.5, -0.5},   // linear below the first point, extrapolated
             Row{1, 10.0, 88.0},  // beyond the last point: the last interval, extrapolated
             Row{1, 2.0, 4.0},    // on a point
             Row{2, 3.0, 9.0},    // quadratic through 2, 4, 8 reproduces u^2
             Row{2, 1.5, 2.25},   // g = 2: points 1, 2, 4
             Row{2, 7.0, 52.0},   // g = n: linear in the last interval
             Row{2, 0.5, -0.5},   // g = 1: linear
             Row{5, 3.0, 9.0},    // order above n - 1 is cut to n - 1 (still exact for u^2)
         }) {
        EXPECT_DOUBLE_EQ(interpolateTable(row.order, row.at, x.data(), y.data(), 4), row.expected)
            << "order " << row.order << " at " << row.at;
    }
    // With fewer than two points there is no interval, and the result is y[1] whatever the
    // abscissa.
    EXPECT_EQ(interpolateTable(1, 5.0, x.data(), y.data(), 1), 1.0);  // n < 2: Y1
}

// For any starting hint, including ones below 1 or above n, bracketIndex must give the first g
// with value <= x[g], or n when the value exceeds every point.
TEST(InterpolateTest, BracketFromAnyHintIsTheLinearSearchResult) {
    std::vector<double> x = {0, 0.0, 0.5, 0.5, 1.25, 3.0, 3.0, 7.0};  // non-decreasing, with ties
    const int n = 7;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(-1.0, 9.0);
    for (int trial = 0; trial < 500; ++trial) {
        // Every fifth trial lands exactly on a grid value, including the tied pairs 0.5 and 3.0,
        // where the first of the equal points is the answer.
        const double value = trial % 5 == 0 ? x[1 + trial % n] : at(random);
        int linear = n;
        for (int g = 1; g <= n; ++g) {
            if (value <= x[g]) {
                linear = g;
                break;
            }
        }
        for (int hint = -2; hint <= n + 2; ++hint) {
            ASSERT_EQ(bracketIndex(value, x.data(), n, hint), linear) << value << " hint " << hint;
        }
    }
    // NaN compares false against every point, so the expected answer is n, as for a value above
    // the table.
    EXPECT_EQ(bracketIndex(std::nan(""), x.data(), n, 3), n);
}

// A tape written card by card: header, reference, energy and sigma cards, blank card.
class TapeBuilder {
public:
    // The header pads the reaction to 54 columns and adds the 5-column unit factor, a 3-column
    // integer, an 8-column date and the code 1 in columns 71-72. Energy and sigma cards then
    // alternate with seven values each.
    TapeBuilder& block(const std::string& text, const std::vector<double>& energies,
                       const std::vector<double>& sigmas, const std::string& factor = "     ") {
        std::string header = text;
        header.resize(54, ' ');
        unit.write(header + factor + "  0" + "01/01/26" + " 1");
        unit.write("reference");
        for (std::size_t c = 0; c < energies.size(); c += 7) {
            unit.write(cardOf(energies, c));
            unit.write(cardOf(sigmas, c));
        }
        unit.write(std::string(72, ' '));
        return *this;
    }
    TapeBuilder& raw(const std::string& line) {
        unit.write(line);
        return *this;
    }
    // The end card puts -1, a code below 1, in columns 71-72. The rewind lets a reader start at
    // the first header.
    recordio::RecordUnit& finish() {
        unit.write(std::string(70, ' ') + "-1");
        unit.rewind();
        return unit;
    }

    recordio::RecordUnit unit{"tape"};

private:
    static std::string cardOf(const std::vector<double>& values, std::size_t from) {
        std::string card;
        for (std::size_t i = from; i < values.size() && i < from + 7; ++i) {
            char text[16];
            // %10.4f fills one 10-column field, so a full card is 70 columns.
            std::snprintf(text, sizeof text, "%10.4f", values[i]);
            card += text;
        }
        return card;
    }
};

// Species XA, XB, E(-): the wanted process is XA + E ^ XB + E.
struct Reader {
    SpeciesTable species;
    ReactionKeyFunction keys;
    ReactionKeys wanted;
    std::vector<double> grid;
    CrossSectionScratch scratch;
    std::vector<double> sigma;
    double tableEmax = -1.0;

    // grid[0] pads the 1-based grid, so Reader(11, 1.0) holds grid[1..11] = 0, 1, ..., 10, and
    // read passes grid.size() - 1 as the point count.
    explicit Reader(int points, double step) {
        species.count = 3;
        species.name[1] = "XA      ";
        species.name[2] = "XB      ";
        species.name[3] = "E(-)    ";
        // The key function parses text against the three species, so the wanted process and every
        // tape header are compared as key pairs, not as text.
        keys = [this](std::string_view text) {
            const ParsedReaction p = parseReaction(text, species);
            return ReactionKeys{p.leftKey, p.rightKey};
        };
        wanted = keys("XA + E ^ XB + E");
        grid.assign(points + 1, 0.0);
        for (int i = 1; i < points; ++i) grid[i + 1] = grid[i] + step;
    }

    CrossSectionFlags read(recordio::RecordUnit& unit) {
        CrossSectionTape tape(unit);
        return readCrossSection(tape, keys, wanted, grid, static_cast<int>(grid.size()) - 1, 1,
                                sigma, tableEmax, scratch);
    }
    // sigma at grid point i in units of 1e-16 cm2
    double at(int i) const { return sigma[i] / 1.0000000168623835e-16; }
};

TEST(ReadCrossSectionTest, EitherDirectionAndFirstBlockOnly) {
    Reader reader(11, 1.0);  // grid 0..10 eV
    TapeBuilder tape;
    // The first block names XC and misses. The second is the wanted process written backwards with
    // other electron spellings, and it wins over the exact third block because the first match
    // ends the search. At u = 8, between (5, 2) and (10, 3), sigma is 2 + 3/5 = 2.6.
    tape.block("XA + E ^ XC + E", {0, 10}, {9, 9})
        .block("XB + E(-) ^ XA + E-", {0, 5, 10}, {1, 2, 3})
        .block("XA + E ^ XB + E", {0, 10}, {7, 7});
    const CrossSectionFlags flags = reader.read(tape.finish());
    EXPECT_FALSE(flags.any());
    EXPECT_DOUBLE_EQ(reader.at(1), 1.0);
    EXPECT_DOUBLE_EQ(reader.at(6), 2.0);
    EXPECT_DOUBLE_EQ(reader.at(9), 2.6);
    EXPECT_EQ(reader.tableEmax, 10.0);
}

TEST(ReadCrossSectionTest, TableEndRules) {
    struct Row {
        const char* what;
        std::vector<double> energies;
        std::vector<double> sigmas;
        bool dataError;
        bool zeroRange;
        double emax;
        std::vector<double> expected;  // at u = 0, 1, ..., 5
    };
    // In the "first positive" row the line through (2, 1) and (3, 3) gives -1 at u = 1 and -3 at u
    // = 0, both stored as 0. Past the table end at 4 eV sigma is 0.
    const std::vector<Row> rows = {
        {"leading zeros: starts at the last zero",
         {0, 1, 2, 3},
         {0, 0, 2, 4},
         false,
         false,
         3,
         {0, 0, 2, 4, 0, 0}},
        {"0, 0, 3 has no usable part", {0, 1, 2}, {0, 0, 3}, true, false, 0, {0, 0, 0, 0, 0, 0}},
        {"trailing zeros: ends at the first zero",
         {0, 1, 2, 3, 4},
         {2, 3, 0, 0, 0},
         false,
         false,
         2,
         {2, 3, 0, 0, 0, 0}},
        {"..., 0, x ends before x",
         {0, 1, 2, 3},
         {2, 3, 0, 5},
         false,
         false,
         2,
         {2, 3, 0, 0, 0, 0}},
        {"first positive: linear from 0, negative gives 0",
         {2, 3, 4},
         {1, 3, 5},
         false,
         false,
         4,
         {0, 0, 1, 3, 5, 0}},
        {"equal energy is a data error",
         {0, 1, 1, 2},
         {1, 1, 1, 1},
         true,
         false,
         1,
         {0, 0, 0, 0, 0, 0}},
        {"all zero", {0, 1, 2}, {0, 0, 0}, true, false, 0, {0, 0, 0, 0, 0, 0}},
        {"range between grid points",
         {1.2, 1.5, 1.8},
         {0, 1, 0},
         false,
         true,
         1.8,
         {0, 0, 0, 0, 0, 0}},
    };
    // Each row gets a fresh grid of 0..5 eV and a one-block tape that matches, so noData stays
    // false.
    for (const Row& row : rows) {
        Reader reader(6, 1.0);
        TapeBuilder tape;
        tape.block("XA + E ^ XB + E", row.energies, row.sigmas);
        const CrossSectionFlags flags = reader.read(tape.finish());
        EXPECT_FALSE(flags.noData) << row.what;
        EXPECT_EQ(flags.dataError, row.dataError) << row.what;
        EXPECT_EQ(flags.zeroRange, row.zeroRange) << row.what;
        EXPECT_EQ(reader.tableEmax, row.emax) << row.what;
        for (int i = 1; i <= 6; ++i)
            EXPECT_DOUBLE_EQ(reader.at(i), row.expected[i - 1]) << row.what << " " << i;
    }
}

TEST(ReadCrossSectionTest, ShortLastEnergyCardCapsTheTable) {
    Reader reader(6, 1.0);
    TapeBuilder tape;
    // Nine energies on two cards; the second card's blank fields read 0 and end the
    // table; its sigma card still fills the two stored points, further values are dropped.
    tape.raw(std::string("XA + E ^ XB + E").append(39, ' ') + "     " + "  0" + "01/01/26" + " 1")
        .raw("reference")
        .raw("    0.0000    0.5000    1.0000    1.5000    2.0000    2.5000    3.0000")
        .raw("    1.0000    1.0000    1.0000    1.0000    1.0000    1.0000    1.0000")
        .raw("    3.5000    4.0000")
        .raw("    1.0000    1.0000    9.0000    9.0000")
        .raw(std::string(72, ' '));
    const CrossSectionFlags flags = reader.read(tape.finish());
    EXPECT_FALSE(flags.any());
    // The table ends at the last energy read, 4.0, so u = 5 lies beyond it and reads 0.
    EXPECT_EQ(reader.tableEmax, 4.0);
    EXPECT_DOUBLE_EQ(reader.at(5), 1.0);
    EXPECT_DOUBLE_EQ(reader.at(6), 0.0);
}

TEST(ReadCrossSectionTest, UnitFactor) {
    struct Row {
        const char* field;
        double scale;
    };
    for (const Row row :
         {Row{"     ", 1.0}, Row{"0.000", 1.0}, Row{" 1000", 1.0}, Row{"2.500", 2.5}}) {
        Reader reader(3, 1.0);
        TapeBuilder tape;
        // Each row changes only columns 55-59. Blank, 0.000 and " 1000" all leave the table as
        // written, while 2.500 multiplies every sigma by 2.5. at(2) is u = 1, inside the flat
        // table of 4.
        tape.block("XA + E ^ XB + E", {0, 10}, {4, 4}, row.field);
        ASSERT_FALSE(reader.read(tape.finish()).any()) << row.field;
        EXPECT_DOUBLE_EQ(reader.at(2), 4.0 * row.scale) << "[" << row.field << "]";
    }
}

TEST(ReadCrossSectionTest, NotFoundAndEmptyTape) {
    Reader reader(3, 1.0);
    TapeBuilder other;
    other.block("XA + E ^ XC + E", {0, 10}, {1, 1});
    // When every block misses, only noData is set, and tableEmax and all grid.size() sigma entries
    // are reset to 0. A tape holding just the end card is the same case. A unit with no record at
    // all throws.
    const CrossSectionFlags flags = reader.read(other.finish());
    EXPECT_TRUE(flags.noData);
    EXPECT_FALSE(flags.dataError);
    EXPECT_FALSE(flags.zeroRange);
    EXPECT_EQ(reader.tableEmax, 0.0);
    EXPECT_EQ(reader.sigma, std::vector<double>(4, 0.0));

    TapeBuilder empty;
    EXPECT_TRUE(reader.read(empty.finish()).noData);
    recordio::RecordUnit nothing("working tape");
    EXPECT_THROW(reader.read(nothing), recordio::IoError);
}

// A tape that ends where a block goes on, or where a header or the end card is
// due, names the line of the block's header or the file's last line.
TEST(ReadCrossSectionTest, TapeEndingEarlyNamesTheLine) {
    // The reaction is padded to 70 columns, so the code 1 sits in columns 71-72.
    const std::string header = "XA + E ^ XB + E" + std::string(55, ' ') + " 1";
    const std::string energies = "     1.000     2.000";
    const std::string sigmas = "     1.000     1.000";
    struct Row {
        const char* what;
        std::string text;
        std::string message;
    };
    const Row rows[] = {
        {"inside the reference card", header + "\n",
         "Cross.tmp, line 1: the process block that begins on this line has no blank card before "
         "the end of the file"},
        {"after an energy card", header + "\nREF\n" + energies + "\n",
         "Cross.tmp, line 1: the process block that begins on this line has no blank card before "
         "the end of the file"},
        {"where the end card is due", header + "\nREF\n" + energies + "\n" + sigmas + "\n\n",
         "Cross.tmp: no end card after the last process block (the file ends at line 5)"},
    };
    for (const Row& row : rows) {
        Reader reader(3, 1.0);
        recordio::RecordUnit unit = recordio::RecordUnit::fromText("Cross.tmp", row.text);
        reader.wanted = {1, 2};  // no block matches: the whole tape is searched
        try {
            reader.read(unit);
            ADD_FAILURE() << row.what << ": no failure";
        } catch (const recordio::IoError& e) {
            EXPECT_EQ(row.message, e.what()) << row.what;
        }
    }
}

// A tape searched twice gives the same answer from what it remembered, and a
// block is converted only when a search reaches it.
TEST(ReadCrossSectionTest, TapeIsReadLazilyAndRemembered) {
    Reader reader(3, 1.0);
    TapeBuilder tape;
    // The line of x's is neither a header nor the end card, so only a search that passes the first
    // block meets it.
    tape.block("XA + E ^ XB + E", {0, 10}, {4, 4}).raw(std::string(72, 'x'));
    recordio::RecordUnit& unit = tape.finish();
    CrossSectionTape cached(unit);
    for (int pass = 0; pass < 2; ++pass) {
        const CrossSectionFlags flags =
            readCrossSection(cached, reader.keys, reader.wanted, reader.grid, 3, 1, reader.sigma,
                             reader.tableEmax, reader.scratch);
        EXPECT_FALSE(flags.any());
    }
    // The keys 1, 2 match no block, so this search goes past the remembered block onto the x line
    // and throws.
    const ReactionKeys missing{1, 2};
    EXPECT_THROW(readCrossSection(cached, reader.keys, missing, reader.grid, 3, 1, reader.sigma,
                                  reader.tableEmax, reader.scratch),
                 recordio::IoError);
}

// A one-component gas XA (mass 4) with the given processes, on a 10-interval grid.
struct TinyCase {
    RunParameters params;
    SpeciesTable species;
    GasComposition gas;
    ProcessTable processes;
    CaseGrid grid;
    recordio::MemorySink listing;

    // Only entry 1 of energyRangeList is set, for case 1. With 10 intervals over 10 eV the grid
    // step is 1 eV.
    TinyCase(double energyRange, int processCount) {
        params.meshIntervals = 10;
        params.meshPoints = 11;
        params.energyRangeList[1] = energyRange;
        params.startEnergy = 1.0;
        species.count = 3;
        species.name[1] = "XA      ";
        species.name[2] = "XB      ";
        species.name[3] = "E(-)    ";
        species.mass[1] = 4.0;
        species.amount[1] = 1e16;
        gas.count = 1;
        gas.species[1] = 1;
        gas.name[1] = "XA      ";
        gas.fraction[1] = 1.0;
        gas.mass[1] = 4.0;
        gas.electronIndex = 3;
        gas.gasDensity = 1e16;
        processes.count = processCount;
        for (int k = 1; k <= processCount; ++k) {
            const std::string text = "XA + E ^ XB + E";
            processes.deckCards[k] = text;
            processes.source[k] = k;
            // The name is the card text padded or cut to 32 columns, the width the warning lines
            // print.
            processes.name[k] = (text + std::string(32, ' ')).substr(0, 32);
            processes.targetDensity[k] = 1e16;
            processes.threshold[k] = 1.0;
        }
    }

    bool setUp(recordio::RecordUnit& unit) {
        CrossSectionTape tape(unit);
        return setUpCase(params, gas, species, processes, tape, 1, grid, listing);
    }
};

std::vector<std::string> warningPageHead() {
    return {"1",
            "                              WARNING--",
            "",
            "          ERRORS OCCURRED FOR THE INPUT E-CROSS SECTIONS",
            "          FOR THE FOLLOWING ELECTRON COLLISION PROCESSES.",
            "     IF THE PROGRAM IS EXECUTED, A ZERO CROSSSECTION WILL BE ASSUMED:",
            "",
            "        ------------------------------------------------------------",
            ""};
}

const std::string kIndent(20, ' ');

// " n)  " + 32-character name + 3 blanks.
std::string itemHeader(const std::string& number, const std::string& name) {
    return kIndent + number + ")  " + (name + std::string(32, ' ')).substr(0, 32) + "   ";
}

std::vector<std::string> fatalMessage() {
    return {"", "                              FATAL ERROR",
            "     MOMENTUM TRANSFER COLLISION FREQUENCY BECAME ZERO AT SOME POINT;",
            "                          ANALISIS HAS 1/QM TERMS."};
}

// The tape holds only the XA momentum-transfer block. A process without data is a warning, not
// fatal, so setUp returns true. Each process item opens with a 60-column blank line.
TEST(CaseSetUpTest, WarningPageForMissingProcess) {
    TinyCase c(10.0, 1);
    TapeBuilder tape;
    tape.block("XA + E ^ XA + E", {0, 50}, {5, 5});
    EXPECT_TRUE(c.setUp(tape.finish()));
    std::vector<std::string> expected = warningPageHead();
    expected.push_back(kIndent + std::string(40, ' '));
    expected.push_back(itemHeader(" 1", "XA + E ^ XB + E"));
    expected.push_back(kIndent + "      NO E-CROSS SECTION DATA WAS FOUND.");
    EXPECT_EQ(c.listing.records, expected);
    // A process with a warning keeps a zero column.
    for (double v : c.grid.crossSectionGrid) EXPECT_EQ(v, 0.0);
}

// At 100 eV the step is 10 eV, so the 12..18 eV table holds no grid point and is a zero range, and
// 100.0 prints as ****. The momentum-transfer table stops at 50 eV, short of 100, which is fatal.
TEST(CaseSetUpTest, WideRangePrintsAsterisksAndShortTableIsFatal) {
    TinyCase c(100.0, 1);
    TapeBuilder tape;
    tape.block("XA + E ^ XB + E", {12, 15, 18}, {0, 1, 0})
        .block("XA + E ^ XA + E", {0, 50}, {5, 5});
    EXPECT_FALSE(c.setUp(tape.finish()));
    std::vector<std::string> expected = warningPageHead();
    expected.push_back(kIndent + std::string(40, ' '));
    expected.push_back(itemHeader(" 1", "XA + E ^ XB + E"));
    expected.push_back(kIndent + "      SIGMA=0 IN THE RANGE  [0,****] EV.");
    expected.push_back(itemHeader(" 2", "MOMENTUM TRANSFER FOR XA"));
    expected.push_back(kIndent + "CROSS SECTION DOES NOT SPAN (0,****) EV.");
    for (const std::string& line : fatalMessage()) expected.push_back(line);
    EXPECT_EQ(c.listing.records, expected);
}

// With no processes the component is item 1. Component items have no blank line before their
// header, and this one gets both the no-data and the not-spanning line.
TEST(CaseSetUpTest, ComponentWithoutDataIsListedAsNotSpanning) {
    TinyCase c(10.0, 0);
    TapeBuilder tape;
    EXPECT_FALSE(c.setUp(tape.finish()));
    std::vector<std::string> expected = warningPageHead();
    expected.push_back(itemHeader(" 1", "MOMENTUM TRANSFER FOR XA"));
    expected.push_back(kIndent + "      NO E-CROSS SECTION DATA WAS FOUND.");
    expected.push_back(kIndent + "CROSS SECTION DOES NOT SPAN (0,10.0) EV.");
    for (const std::string& line : fatalMessage()) expected.push_back(line);
    EXPECT_EQ(c.listing.records, expected);
}

// The table 0.12..0.18 eV falls between the grid points 0 and 1. With mass 0 the component gets
// the mass line instead of the span line.
TEST(CaseSetUpTest, ZeroRangeAndMassLines) {
    TinyCase c(10.0, 1);
    c.gas.mass[1] = 0.0;
    TapeBuilder tape;
    tape.block("XA + E ^ XB + E", {0.12, 0.15, 0.18}, {0, 1, 0})
        .block("XA + E ^ XA + E", {0, 50}, {5, 5});
    // The only component is left out of the sums: the momentum-transfer sum is zero.
    EXPECT_FALSE(c.setUp(tape.finish()));
    std::vector<std::string> expected = warningPageHead();
    expected.push_back(kIndent + std::string(40, ' '));
    expected.push_back(itemHeader(" 1", "XA + E ^ XB + E"));
    expected.push_back(kIndent + "      SIGMA=0 IN THE RANGE  [0,10.0] EV.");
    expected.push_back(itemHeader(" 2", "MOMENTUM TRANSFER FOR XA"));
    expected.push_back(kIndent + "THE MASS ENTERED FOR THIS SPECIES  = 0  ");
    for (const std::string& line : fatalMessage()) expected.push_back(line);
    EXPECT_EQ(c.listing.records, expected);
}

TEST(CaseSetUpTest, WarningListStopsWithItsClosingLine) {
    // Each missing process takes 3 lines (15 words): after 15 items the list holds
    // 225 words and closes; the 16th and later processes and the component are not listed.
    TinyCase c(10.0, 20);
    TapeBuilder tape;
    EXPECT_FALSE(c.setUp(tape.finish()));
    const std::vector<std::string>& out = c.listing.records;
    // The count is 9 page-head lines, 15 items of 3 lines, the blank and closing lines, then 4
    // fatal lines. out[9 + 47] is the fatal message's empty first line.
    ASSERT_EQ(out.size(), 9u + 45u + 2u + 4u);
    EXPECT_EQ(out[9 + 43], itemHeader("15", "XA + E ^ XB + E"));
    EXPECT_EQ(out[9 + 45], kIndent + std::string(40, ' '));
    EXPECT_EQ(out[9 + 46], kIndent + "NO FURTHER WARNING DIAGNOSTICS WILL BE ISSUED.");
    EXPECT_EQ(out[9 + 47], "");
}

// A column with data in one case and a warning in the next is zero again.
TEST(CaseSetUpTest, ColumnOfAFlaggedProcessIsClearedOnReuse) {
    // Case 1 covers 20 eV (step 2 eV) and case 2 covers 10 eV (step 1 eV), both read from the same
    // cached tape.
    TinyCase c(20.0, 1);
    c.params.energyRangeList[2] = 10.0;
    TapeBuilder tape;
    tape.block("XA + E ^ XB + E", {12, 15, 18}, {0, 1, 0})
        .block("XA + E ^ XA + E", {0, 50}, {5, 5});
    recordio::RecordUnit& unit = tape.finish();
    CrossSectionTape cached(unit);
    ASSERT_TRUE(setUpCase(c.params, c.gas, c.species, c.processes, cached, 1, c.grid, c.listing));
    EXPECT_GT(c.grid.crossSectionGrid[8], 0.0);  // u = 14 eV
    EXPECT_TRUE(c.listing.records.empty());
    // In case 2 the table starts at 12 eV, past the 10 eV range. The process is flagged, and its
    // column, filled in case 1, must be cleared.
    ASSERT_TRUE(setUpCase(c.params, c.gas, c.species, c.processes, cached, 2, c.grid, c.listing));
    EXPECT_FALSE(c.listing.records.empty());
    for (double v : c.grid.crossSectionGrid) EXPECT_EQ(v, 0.0);
}

// startEnergy 2 makes the starting distribution exp(-u/2). The second block is the wanted process
// written backwards, with sigma 0 at 0 eV and 2 from 1 eV, and crossSectionGrid stores u times
// that sigma.
TEST(CaseSetUpTest, GridCoefficientsAndStartingDistribution) {
    TinyCase c(10.0, 1);
    c.params.startEnergy = 2.0;
    TapeBuilder tape;
    tape.block("XA + E ^ XA + E", {0, 50}, {5, 5}).block("XB + E ^ XA + E", {0, 1, 50}, {0, 2, 2});
    ASSERT_TRUE(c.setUp(tape.finish()));
    EXPECT_TRUE(c.listing.records.empty());
    const CaseGrid& g = c.grid;
    EXPECT_EQ(g.energyStep, 1.0);
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(g.energyGrid[i], i - 1.0);
        EXPECT_DOUBLE_EQ(g.momentumTransferSum[i], 5e-16 * 1.0000000168623835);
        EXPECT_DOUBLE_EQ(g.crossSectionGrid[i],
                         (i - 1.0) * (i == 1 ? 0.0 : 2e-16 * 1.0000000168623835));
        EXPECT_DOUBLE_EQ(g.distribution[i], std::exp(-(i - 1) / 2.0));
    }
    // Field coefficient u / (N Q) is linear in u: order-2 interpolation at the half
    // steps reproduces it; entry M repeats entry N.
    const double q = 5e-16 * 1.0000000168623835;
    // j - 0.5 is the half-step energy between points j and j + 1.
    for (int j = 1; j <= 10; ++j) EXPECT_DOUBLE_EQ(g.fieldCoefficient[j], (j - 0.5) / 1e16 / q);
    EXPECT_EQ(g.fieldCoefficient[11], g.fieldCoefficient[10]);
    // Elastic coefficient c u^2 N Q / M: quadratic, reproduced except in the last
    // interval, where the interpolation is linear.
    const double scale = 0.0010887315729632974 * 1e16 * q / 4.0;
    for (int j = 1; j <= 9; ++j) {
        EXPECT_NEAR(g.elasticCoefficient[j] / (scale * (j - 0.5) * (j - 0.5)), 1.0, 1e-12) << j;
    }
    // In the last interval the linear value at 9.5 eV is the mean of 9^2 and 10^2, 90.5 rather
    // than 90.25.
    EXPECT_NEAR(g.elasticCoefficient[10] / (scale * (81.0 + 100.0) / 2.0), 1.0, 1e-12);
}

}  // namespace
}  // namespace vorn::solver
