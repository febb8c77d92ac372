// What a run that computed cases tells beyond its results: the graph-data file a
// fatal stop after complete cases leaves, the listing mark of a result no gas can
// have, and the one error-stream line of a status-0 run whose listing holds
// warnings. Also what the card files may hold around their cards.
#include "solver/src/run_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "solver/src/result_marks.h"
#include "solver/tests/run_directory.h"
#include "solver/tests/writer_fixtures.h"

using namespace vorn::solver;

namespace {

using vorn::solver::runtest::crlfLines;
using vorn::solver::runtest::joined;
using vorn::solver::runtest::readFile;
using vorn::solver::runtest::RunDirectory;
using vorn::solver::runtest::writeFile;

// An iteration limit of -1 (line 76) takes a Maxwellian distribution for each case: a
// run that always converges, and quickly.
void maxwellian(RunDirectory& dir) { dir.setLine("Param.tmp", 76, "-1"); }

// A Maxwellian run at E/N = 1 Td on 0.5 eV: a range far too
// small for the 0.86 eV electrons, whose distribution it cuts off where it is large.
void cutOffDistribution(RunDirectory& dir) {
    dir.setLine("Param.tmp", 5, "1.00000");
    dir.setLine("Param.tmp", 6, "0.00000");
    dir.setLine("Param.tmp", 50, "0.500000");
    dir.setLine("Param.tmp", 51, "0.00000");
    maxwellian(dir);
}

std::string listingLine(const RunDirectory& dir) { return (dir / "out.lst").string(); }

}  // namespace

// A lone CR is damage, a CR LF or LF line end is not; neither are blank lines
// (tabs included) after the end card of the tape.
TEST(CardFileTest, LineEndsAndBlankLinesAfterTheTapeStillRun) {
    struct Row {
        const char* what;
        std::function<void(RunDirectory&)> change;
    };
    const Row rows[] = {
        {"line ends LF alone",
         [](RunDirectory& d) {
             for (const char* name : {"React.tmp", "Cross.tmp"})
                 writeFile(d / name, joined(crlfLines(readFile(d / name)), "\n"));
         }},
        {"blank lines after the end card",
         [](RunDirectory& d) {
             writeFile(d / "Cross.tmp",
                       readFile(d / "Cross.tmp") + "\r\n \t \r\n" + std::string(72, ' ') + "\r\n");
         }},
        {"tabs for blanks inside a reference card",
         [](RunDirectory& d) { d.setLine("Cross.tmp", 2, "MODEL\tGAS:\tCONSTANT"); }},
    };
    for (const Row& row : rows) {
        RunDirectory dir;
        row.change(dir);
        std::string errors;
        EXPECT_EQ(0, dir.runProgram(errors)) << row.what;
        EXPECT_EQ("", errors) << row.what;
    }
}

// The fatal zero momentum-transfer sum at case 2 leaves case 1 as a whole file:
// header, its distribution block, a case table of one case and the trailer; the
// listing keeps the fatal message last (no summary tables).
TEST(FatalStopTest, CompleteCasesBeforeTheStopMakeACompleteGraphDataFile) {
    RunDirectory dir;
    dir.setLine("Param.tmp", 51, "2000.00");  // case 2 reaches past the 1000 eV of the table
    std::string errors;
    EXPECT_EQ(0, dir.runProgram(errors));
    const std::vector<std::string> graph = crlfLines(readFile(dir / "out.gdt"));
    // 8 + P + 4 + NF + 2 NP NC + 1 + NC (2P + 11) + 3 + NC with P = 1, NF = 2
    // announced, NC = 1 case run and NP = 201 points.
    ASSERT_EQ(8u + 1 + 4 + 2 + 2 * 201 * 1 + 1 + 1 * (2 + 11) + 3 + 1, graph.size());
    const std::size_t caseTable = 8 + 1 + 4 + 2 + 2 * 201;
    EXPECT_EQ(" 1", graph.at(caseTable));                // NC
    EXPECT_EQ(" 0.10000E+02", graph.at(caseTable + 1));  // case 1 at 10 Td
    // Trailer: accuracy, intervals, start temperature negated, one triple.
    EXPECT_EQ(" 200", graph.at(graph.size() - 3));
    EXPECT_EQ("   20.0", graph.back().substr(0, 7));
    const std::vector<std::string> listing = crlfLines(readFile(dir / "out.lst"));
    ASSERT_GE(listing.size(), 4u);
    EXPECT_EQ("                          ANALISIS HAS 1/QM TERMS.", listing.back());
    EXPECT_FALSE(dir.has("React.tmp") || dir.has("Cross.tmp"));
}

TEST(ResultMarkTest, NonPositiveResultsOfAFullListing) {
    RunDirectory dir;
    cutOffDistribution(dir);
    std::string errors;
    EXPECT_EQ(0, dir.runProgram(errors));
    const std::vector<std::string> listing = crlfLines(readFile(dir / "out.lst"));
    const auto mark = std::find(listing.begin(), listing.end(),
                                " WARNING-- CASE  1 GAVE A RESULT NO GAS CAN HAVE");
    ASSERT_NE(mark, listing.end());
    ASSERT_EQ(5, listing.end() - mark) << "the mark ends the listing of a single case";
    EXPECT_EQ("", *(mark - 1));
    EXPECT_EQ("           E/NTOT =  1.000E-17 VOLT CM2,  EMAX =   0.50 EV", *(mark + 1));
    // D stays positive; the mobility and D/MU turn negative.
    const std::string mobility = "           MOBILITY  MU             = -";
    const std::string energy = "           EK = D/MU                = -";
    EXPECT_EQ(mobility, (mark + 2)->substr(0, mobility.size()));
    EXPECT_EQ(" CM2/VOLT/S IS NOT POSITIVE", (mark + 2)->substr(48));
    EXPECT_EQ(energy, (mark + 3)->substr(0, energy.size()));
    EXPECT_EQ(" EV IS NOT POSITIVE", (mark + 3)->substr(48));
    EXPECT_EQ("           A LARGER ENERGY RANGE (EMAX) IS THE USUAL CURE.", *(mark + 4));
    EXPECT_EQ("The listing " + listingLine(dir) +
                  " holds warnings on the results: a result that is not positive\n",
              errors);
}

// Brief output leaves the case pages out, not the marks: each names its case.
TEST(ResultMarkTest, BriefListingKeepsTheMarkOfEveryCase) {
    RunDirectory dir;
    cutOffDistribution(dir);
    dir.setLine("Param.tmp", 6, "2.00000");
    dir.setLine("Param.tmp", 51, "0.500000");
    dir.setLine("Param.tmp", 79, "0");
    std::string errors;
    EXPECT_EQ(0, dir.runProgram(errors));
    const std::vector<std::string> listing = crlfLines(readFile(dir / "out.lst"));
    EXPECT_EQ(listing.end(), std::find(listing.begin(), listing.end(),
                                       "                              PLASMA PARAMETERS"));
    for (const char* header : {" WARNING-- CASE  1 GAVE A RESULT NO GAS CAN HAVE",
                               " WARNING-- CASE  2 GAVE A RESULT NO GAS CAN HAVE"}) {
        EXPECT_NE(listing.end(), std::find(listing.begin(), listing.end(), header)) << header;
    }
    EXPECT_NE(listing.end(),
              std::find(listing.begin(), listing.end(),
                        "           E/NTOT =  2.000E-17 VOLT CM2,  EMAX =   0.50 EV"));
    EXPECT_NE(std::string::npos, errors.find("a result that is not positive"));
}

TEST(ResultMarkTest, EveryReportedQuantityOfTheFieldModeIsChecked) {
    CaseSolution s;
    s.diffusionCoefficient = 0.0;
    s.mobility = -1.0;
    s.characteristicEnergy = 2.0;
    s.secondDiffusionCoefficient = -3.0;
    const auto labels = [&s](vorn::FieldMode mode) {
        std::string all;
        for (const NonPositiveResult& r : nonPositiveResults(mode, s)) all += r.label + ";";
        return all;
    };
    EXPECT_EQ("DIFFUSION  D;MOBILITY  MU;", labels(vorn::FieldMode::ReducedField));
    EXPECT_EQ("DIFFUSION  D;MOBILITY  MU (IN PHASE);", labels(vorn::FieldMode::HighFrequency));
    EXPECT_EQ("DIFFUSION  D _|_ E || H;DIFFUSION  D _|_ E _|_ H;MOBILITY  MU || E _|_ H;",
              labels(vorn::FieldMode::CrossedMagnetic));
    s.converged = false;
    EXPECT_EQ("", labels(vorn::FieldMode::ReducedField));
}

// A high-frequency case is named by its field amplitude, not by E/N; a NaN is
// no result a gas can have either; a case with none writes nothing.
TEST(ResultMarkTest, HighFrequencyMarkNamesTheAmplitude) {
    using test::at;
    using test::pad;
    const RunParameters params = test::makeParams(vorn::FieldMode::HighFrequency);
    const GasComposition gas = test::makeComposition({{"AR", 1.0}});
    const ProcessTable processes = test::makeProcesses(1);
    const CaseGrid grid;
    CaseSolution s;
    s.secondDiffusionCoefficient = -2.5e5;
    s.mobility = 1.0e4;
    vorn::recordio::MemorySink sink;
    EXPECT_TRUE(writeNonPositiveResultMark({2, params, gas, processes, grid, s}, sink));
    test::expectRecords({"", " WARNING-- CASE  2 GAVE A RESULT NO GAS CAN HAVE",
                         at(11, "Eo =  2.000E+02 VOLT/CM,  EMAX =  20.00 EV"),
                         at(11, pad("DIFFUSION  D", 24) + " = -2.500E+05 CM2/SEC IS NOT POSITIVE"),
                         at(11, "A LARGER ENERGY RANGE (EMAX) IS THE USUAL CURE.")},
                        sink.records);

    s.secondDiffusionCoefficient = 3.0e5;
    sink.records.clear();
    EXPECT_FALSE(writeNonPositiveResultMark({2, params, gas, processes, grid, s}, sink));
    EXPECT_TRUE(sink.records.empty());

    s.mobility = std::numeric_limits<double>::quiet_NaN();
    const std::vector<NonPositiveResult> found = nonPositiveResults(params.fieldMode, s);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("MOBILITY  MU (IN PHASE)", found[0].label);
}

// Status 0 with one line on the error stream when the listing holds something
// that is not a result; nothing at all for a clean run.
TEST(RunWarningLineTest, OneLineNamesTheListingWhenItHoldsWarnings) {
    const std::string block2 =  // the excitation block, lines 6-10 of the tape
        "AR + E ^ AR* + E                                       1000  001/12/26+1";
    struct Row {
        const char* what;
        std::function<void(RunDirectory&)> change;
        std::string kinds;  // after "holds warnings on the results: "; none: no line
    };
    const Row rows[] = {
        {"clean run", [](RunDirectory&) {}, ""},
        {"threshold above the energy range (physics)",
         [](RunDirectory& d) {
             d.setLine("Param.tmp", 50, "10.0000");
             maxwellian(d);
         },
         ""},
        {"process without a block",
         [](RunDirectory& d) {
             const std::vector<std::string> tape = crlfLines(readFile(d / "Cross.tmp"));
             std::vector<std::string> kept(tape.begin(), tape.begin() + 5);
             kept.push_back(tape.back());
             writeFile(d / "Cross.tmp", joined(kept));
             maxwellian(d);
         },
         "a process without cross-section data"},
        {"energies that do not increase",
         [](RunDirectory& d) {
             d.setLine("Cross.tmp", 8,
                       "    11.500    12.000    11.000    50.000   100.000  1000.000           1");
             maxwellian(d);
         },
         "erroneous cross-section data"},
        {"momentum-transfer table of one of two gases ends below the range",
         [](RunDirectory& d) {
             d.setLine("Cross.tmp", 3,
                       "     0.000     1.000    10.000    15.000                               1");
             d.setLine("Cross.tmp", 4,
                       "     6.000     6.000     6.000     6.000                               1");
             d.insertLine("React.tmp", 6,
                          "XE       1.000E+00     0.000   131.000" + std::string(32, ' ') + "+1");
             const std::string xe =
                 "XE + E ^ XE + E                                        1000  001/12/26+1\r\n"
                 "MODEL GAS: CONSTANT MOMENTUM TRANSFER                                  1\r\n"
                 "     0.000  1000.000                                                   1\r\n"
                 "     6.000     6.000                                                   1\r\n" +
                 std::string(72, ' ') + "\r\n";
             const std::string tape = readFile(d / "Cross.tmp");
             writeFile(d / "Cross.tmp", xe + tape);
         },
         "a momentum-transfer table that does not span the energy range"},
        {"warnings and a result that is not positive",
         [&](RunDirectory& d) {
             cutOffDistribution(d);
             d.setLine("Cross.tmp", 6, "AR + E ^ AR* + E + E" + block2.substr(20));
         },
         "a process without cross-section data, a result that is not positive"},
    };
    for (const Row& row : rows) {
        RunDirectory dir;
        row.change(dir);
        std::string errors;
        EXPECT_EQ(0, dir.runProgram(errors)) << row.what;
        const std::string expected =
            row.kinds.empty() ? ""
                              : "The listing " + listingLine(dir) +
                                    " holds warnings on the results: " + row.kinds + "\n";
        EXPECT_EQ(expected, errors) << row.what;
    }
}

TEST(RunWarningLineTest, FatalStopAfterCompleteCases) {
    RunDirectory dir;
    dir.setLine("Param.tmp", 51, "2000.00");  // case 2 reaches past the 1000 eV of the table
    std::string errors;
    EXPECT_EQ(0, dir.runProgram(errors));
    // The momentum-transfer table that ends at 1000 eV is also named: it caused the stop.
    EXPECT_EQ(
        "The run stopped after case 1 (FATAL ERROR); its complete cases, the reason and "
        "warnings on the results (a momentum-transfer table that does not span the energy "
        "range) are in the listing " +
            listingLine(dir) + "\n",
        errors);

    RunOutcome outcome;
    outcome.casesRun = 3;
    outcome.stoppedAfterCases = true;
    outcome.listing = "/a folder/Tmp.lst";
    EXPECT_EQ(
        "The run stopped after case 3 (FATAL ERROR); its complete cases and the reason are "
        "in the listing /a folder/Tmp.lst",
        runWarningLine(outcome));
    outcome.stoppedAfterCases = false;
    EXPECT_EQ("", runWarningLine(outcome));
}
