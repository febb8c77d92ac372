/*
 * Checks the three tables written after a run (plasma parameters per case, fractional power
 * partition per process, and rate constants per process) record by record against hand-built
 * expectations. Each test builds a SummaryRun, feeds the recognisable case values of makeResults
 * into a memory sink through writeSummaryTables or one of the single-table writers, and compares
 * the captured records. Tables 2 and 3 print the cases in column groups of up to four and the rows
 * in pages of up to 21, and each page repeats its heading. The tests pin those splits, the
 * field-mode variants of the titles, the print switch, and runs with no or few cases.
 */
#include "solver/src/summary_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/tests/writer_fixtures.h"

namespace vorn::solver {
namespace {

using namespace test;

// Counts the records that begin with prefix, so a test can find a line without knowing its
// position; a record shorter than the prefix never matches.
long count(const Records& records, const std::string& prefix) {
    return std::count_if(records.begin(), records.end(), [&](const std::string& r) {
        return r.compare(0, prefix.size(), prefix) == 0;
    });
}

// Case k gets recognisable values; a case left at zero stands for a non-converged one.
CaseResults makeResults(int cases, int processes) {
    CaseResults results;
    for (int k = 1; k <= cases; ++k) {
        CaseResults::Case& c = results[k];
        c.fieldValue = 1.0 + 0.5 * k;
        c.meanEnergy = 2.0 + 0.5 * k;
        c.characteristicEnergy = 1.5 + 0.25 * k;
        c.driftVelocity = 2.5e6 * k;
        c.mobility = 2.5e5 * k;
        c.diffusionCoefficient = 4.4e5 * k;
        c.currentPerElectron = 4.0e-13 * k;
        c.secondDiffusionCoefficient = 3.0e6 * k;
        c.secondMobility = -1.5e4 * k;
        // Every process gets the same values. For k = 2 the power share is 75 - 14.5 = 60.5 and
        // the rate is 5.0e-9, printed as 60.500 and 0.500E-08.
        for (int j = 1; j <= processes; ++j) {
            c.forwardRate[j] = 2.5e-9 * k;
            c.powerPartition[j] = 75.0 - 14.5 * (k - 1);
        }
        // The three slots after the processes feed the MOMENTUM TRANSFER, BALANCE ACCURACY and
        // EMAX rows in that order. For k = 2 they hold 39.5, 100 and 20.
        c.powerPartition[processes + 1] = 25.0 + 14.5 * (k - 1);
        c.powerPartition[processes + 2] = 100.0;
        c.powerPartition[processes + 3] = 10.0 * k;
    }
    return results;
}

// These records are shared by tables 2 and 3 of the nitrogen-oxygen run on a uniform field; the
// gas line shows the fractions as percentages.
const Records kUniformHeading = {"", at(26, "UNIFORM ELECTRIC FIELD"), ""};
const Records kMixtureGasLines = {at(25, "N2  /O2   = 80.00/20.00"),
                                  at(20, " TMOL = 300. DEG K  PTOT =    1.00TORR")};
const std::string kRule76 = at(1, dashes(76));

// Table 1 of the two-gas run on a uniform field, down to the rule under its column heads.
Records uniformPlasmaParameterHeading() {
    Records r = {at(1, dashes(78))};
    append(r, kUniformHeading);
    r.push_back(at(14, "SUMMARY OF PLASMA PARAMETERS AS A FUNCTION OF E/NTOT"));
    append(r, kMixtureGasLines);
    append(r, {"",
               at(4, "E/NTOT") + at(5, "UBAR") + at(3, "EK=D/MU") + at(6, "VD") + at(10, "MU") +
                   at(11, "D") + at(7, "J/NE = E*VD"),
               at(1, "(E-16 V CM2)") + at(2, "(EV)") + at(4, "(EV)") + at(6, "(CM/S)") +
                   at(5, "(CM2/V/S)") + at(4, "(CM2/S)") + at(2, "(AMP CM/ELECT)"),
               at(1, dashes(78))});
    return r;
}

struct SummaryRun {
    RunParameters params = makeParams(FieldMode::ReducedField);
    GasComposition composition = makeComposition({{"N2", 0.8}, {"O2", 0.2}});
    ProcessTable processes = makeProcesses(1);

    // makeParams fills field slots 1 to 3 only; slots 4 and 5 give runs of up to five cases a
    // value for every column heading.
    SummaryRun() {
        params.fieldList[4] = 4.0;
        params.fieldList[5] = 5.0;
    }

    // Runs all three tables through one sink, so the result is their records joined in output
    // order.
    Records all(int cases, const CaseResults& results) const {
        recordio::MemorySink sink;
        writeSummaryTables(params, composition, processes, cases, results, sink);
        return sink.records;
    }
};

TEST(SummaryTablesTest, PlasmaParametersUniformField) {
    SummaryRun run;
    recordio::MemorySink sink;
    writePlasmaParameterSummary(run.params, run.composition, 2, makeResults(2, 1), sink);
    Records expected = uniformPlasmaParameterHeading();
    // Case 1 prints field 1.5, mean energy 2.50, EK 1.75, then the drift, mobility, diffusion and
    // current values. Rows are separated by an empty record, and a 78-dash rule closes the table.
    append(expected,
           {"", "    1.500      2.50    1.75     2.50E+06     2.50E+05    4.40E+05    4.00E-13", "",
            "    2.000      3.00    2.00     5.00E+06     5.00E+05    8.80E+05    8.00E-13",
            at(1, dashes(78))});
    expectRecords(expected, sink.records);
}

TEST(SummaryTablesTest, PlasmaParametersOtherFieldModes) {
    SummaryRun run;
    run.params.fieldMode = FieldMode::HighFrequency;
    run.params.frequencyOmega = 6.28e9;
    // A negative iteration limit adds the Maxwellian line, with the temperature as read, right
    // under the opening rule.
    run.params.maxIterations = -1;
    run.params.startTemperatureAsRead = 11604.0;
    run.composition = makeComposition({{"ARGON", 1.0}});
    recordio::MemorySink hf;
    writePlasmaParameterSummary(run.params, run.composition, 1, makeResults(1, 1), hf);
    // The high-frequency row prints fieldValue, meanEnergy, secondDiffusionCoefficient, mobility
    // and secondMobility: 1.5, 2.50, 3.00E+06, 2.50E+05 and -1.50E+04.
    expectRecords(
        {at(1, dashes(78)), at(20, "MAXWELLIAN VORN CALCULATIONS, Te =11604. K "), "",
         at(25, "HIGH FREQUENCY ELECTRIC FIELD"), "",
         at(3, "SUMMARY OF PLASMA PARAMETERS AS A FUNCTION OF Eo,  OMEGA =  6.280E+09 S-1"),
         at(17, "PURE ARGON   TMOL= 300.DEG K PTOT=   1.00 TORR "), "",
         at(4, "  Eo  ") + at(5, "UBAR") + at(3, "      D") + at(6, "Jcon/(NE*E*Eo/1.42)") +
             at(4, "Jpol/(NE*E*Eo/1.42)"),
         at(1, "(   V/CM   )") + at(2, "(EV)") + at(6, "(CM2/S)") + at(10, "(CM2/V/S)") +
             at(12, "(CM2/V/S)"),
         at(1, dashes(78)), "",
         "  1.500E+00    2.50      3.00E+06          2.50E+05            -1.50E+04",
         at(1, dashes(78))},
        hf.records);

    run.params.fieldMode = FieldMode::CrossedMagnetic;
    run.params.magneticField = 1.0;
    run.params.maxIterations = 900;
    recordio::MemorySink crossed;
    writePlasmaParameterSummary(run.params, run.composition, 1, makeResults(1, 1), crossed);
    // There are thirteen records: with 900 iterations there is no Maxwellian line and the single
    // gas gives one composition line, so the only row is record 11.
    ASSERT_EQ(13u, crossed.records.size());
    EXPECT_EQ(at(26, "ELECTRIC FIELD + _|_ MAGNETIC"), crossed.records[2]);
    EXPECT_EQ(at(4, "SUMMARY OF PLASMA PARAMETERS AS A FUNCTION OF E/NTOT, H = 1.000E+00 KGs"),
              crossed.records[4]);
    EXPECT_EQ(at(4, "E/NTOT") + at(5, "UBAR") + at(3, "MU ||E _|_H") + at(3, "MU _|_E_|_H") +
                  at(3, "D _|_E ||H") + at(3, "D _|_E _|_H"),
              crossed.records[7]);
    EXPECT_EQ(at(1, "(E-16 V CM2)") + at(2, "(EV)") + at(4, "(CM2/V/S)") + at(4, "(CM2/V/S)") +
                  at(5, "(CM2/S)") + at(7, "(CM2/S)"),
              crossed.records[8]);
    // After field and mean energy, the crossed row holds mobility, secondMobility,
    // secondDiffusionCoefficient and diffusionCoefficient.
    EXPECT_EQ("    1.500      2.50     2.50E+05      -1.50E+04     3.00E+06     4.40E+05",
              crossed.records[11]);
}

Records powerPartitionGroupOfTwo() {
    // Table 2 opens with its field heading, without the 78-dash rule that opens table 1.
    Records r = kUniformHeading;
    append(r, {at(22, "SUMMARY OF FRACTIONAL POWERPARTITION \"%\""),
               at(10, "FOR ALL ELECTRON COLLISION PROCESSES AS A FUNCTION OF E/NTOT")});
    append(r, kMixtureGasLines);
    append(r, {"", at(6, "REACTION") + at(15, "E/NTOT -->      1.23      2.00"),
               at(26, "(1.0E-16) V CM2)"), kRule76, ""});
    // Each row is two blanks, a 32-character label and eight blanks, then the first case in eight
    // columns and each later case in ten, followed by an empty record. The field heading shows
    // fieldList, so 1.2345 prints as 1.23.
    append(r, {"  " + pad("PROC 1", 32) + blanks(8) + "  75.000    60.500", "",
               "  " + pad("MOMENTUM TRANSFER COLLISIONS", 32) + blanks(8) + "  25.000    39.500",
               "", "  " + pad("BALANCE ACCURACY", 32) + blanks(8) + " 100.000   100.000", "",
               "  " + pad("EMAX, EV", 32) + blanks(8) + "  10.000    20.000", "", kRule76, ""});
    return r;
}

TEST(SummaryTablesTest, TwoCasesGiveOneGroupOfTwoPerPage) {
    SummaryRun run;
    Records expected;
    {
        recordio::MemorySink table1;
        writePlasmaParameterSummary(run.params, run.composition, 2, makeResults(2, 1), table1);
        expected = table1.records;
    }
    append(expected, powerPartitionGroupOfTwo());
    append(expected, kUniformHeading);
    append(expected, {at(22, "SUMMARY OF RATE CONSTANTS \"cm3/s\""),
                      at(10, "FOR ALL INELASTIC COLLISION PROCESSES AS A FUNCTION OF E/NTOT")});
    append(expected, kMixtureGasLines);
    append(expected,
           {"", at(6, "REACTION") + at(15, "E/NTOT -->      1.23      2.00"),
            at(26, "(1.0E-16) V CM2)"), kRule76, "",
            "  " + pad("PROC 1", 32) + blanks(5) + " 0.250E-08 0.500E-08", "", kRule76, ""});
    expectRecords(expected, run.all(2, makeResults(2, 1)));
}

TEST(SummaryTablesTest, FiveCasesPrintTheFifthAlone) {
    SummaryRun run;
    const Records records = run.all(5, makeResults(5, 1));
    // Table 3 is the last part: group of cases 1-4, then case 5 alone.
    Records lone = kUniformHeading;
    append(lone, {at(22, "SUMMARY OF RATE CONSTANTS \"cm3/s\""),
                  at(10, "FOR ALL INELASTIC COLLISION PROCESSES AS A FUNCTION OF E/NTOT")});
    append(lone, kMixtureGasLines);
    // One value, two slots: the heading stops before its unit line and the row
    // before its empty record.
    append(lone, {"", at(6, "REACTION") + at(15, "E/NTOT -->      5.00"), kRule76, "",
                  "  " + pad("PROC 1", 32) + blanks(5) + " 0.125E-07", kRule76, ""});
    // The lone case 5 comes last, so that part is cut from the end of the output and compared
    // whole.
    ASSERT_GE(records.size(), lone.size());
    expectRecords(lone, Records(records.end() - static_cast<long>(lone.size()), records.end()));
    // group indexes the first record of the lone part. The group for cases 1-4 ends with its PROC
    // 1 row, an empty record, the rule and an empty record, so that row lies 4 back and its
    // REACTION heading 8 back.
    const std::size_t group = records.size() - lone.size();
    EXPECT_EQ("  " + pad("PROC 1", 32) + blanks(5) + " 0.250E-08 0.500E-08 0.750E-08 0.100E-07",
              records[group - 4]);
    EXPECT_EQ(at(6, "REACTION") + at(15, "E/NTOT -->      1.23      2.00      3.00      4.00"),
              records[group - 8]);

    // Tables 2 and 3 each print two groups with a heading apiece, while table 1 holds all five
    // cases under one heading.
    EXPECT_EQ(2, count(records, at(22, "SUMMARY OF FRACTIONAL POWER")));
    EXPECT_EQ(2, count(records, at(22, "SUMMARY OF RATE CONSTANTS")));
    EXPECT_EQ(1, count(records, at(14, "SUMMARY OF PLASMA PARAMETERS")));
    // The lone case of table 2 keeps its rows without empty records between them.
    const std::string balance = "  " + pad("BALANCE ACCURACY", 32) + blanks(8) + " 100.000";
    EXPECT_EQ(1, count(records, balance + "   100.000   100.000   100.000"));
    const auto it = std::find(records.begin(), records.end(), balance);
    ASSERT_NE(records.end(), it);
    // The EMAX of case 5 is 10 * 5 = 50, in the record right after its balance row.
    EXPECT_EQ("  " + pad("EMAX, EV", 32) + blanks(8) + "  50.000", *(it + 1));
}

TEST(SummaryTablesTest, PagesOfTwentyOneRows) {
    SummaryRun run;
    // With thirty processes, table 2 has 30 + 3 = 33 rows and table 3 has 30.
    run.processes = makeProcesses(30);
    const Records records = run.all(2, makeResults(2, 30));
    EXPECT_EQ(2, count(records, at(22, "SUMMARY OF FRACTIONAL POWER")));
    EXPECT_EQ(2, count(records, at(22, "SUMMARY OF RATE CONSTANTS")));
    // Table 2: 33 rows in pages of 21 and 12; table 3: 21 and 9.
    auto rowsAfter = [&](std::size_t from) {
        int rows = 0;
        // Starts past the unit line and the rule, and counts records longer than 40 characters
        // (the table rows, not the empty records) up to the closing rule.
        for (std::size_t i = from; i < records.size() && records[i] != kRule76; ++i)
            if (records[i].size() > 40) ++rows;
        return rows;
    };
    std::vector<int> pages;
    // Each page repeats the unit line of its field heading, so the row count taken after each such
    // line gives one entry per page.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i] == at(26, "(1.0E-16) V CM2)")) pages.push_back(rowsAfter(i + 2));
    EXPECT_EQ((std::vector<int>{21, 12, 21, 9}), pages);
    // PROC 22 opens the second page of each table, so it is found twice.
    EXPECT_EQ(1, count(records, "  " + pad("PROC 22", 32)) - 1);  // tables 2 and 3
    // EMAX belongs only to table 2, on its last page.
    EXPECT_EQ(1, count(records, "  " + pad("EMAX, EV", 32)));
}

TEST(SummaryTablesTest, FullProcessTableKeepsItsLabelsInBounds) {
    SummaryRun run;
    run.processes = makeProcesses(kMaxProcesses);
    recordio::MemorySink sink;
    writePowerPartitionSummary(run.params, run.composition, run.processes, 2,
                               makeResults(2, kMaxProcesses), sink);
    const Records& r = sink.records;
    ASSERT_GE(r.size(), 10u);
    // The last page ends with EMAX, an empty record, the rule and an empty record. So the three
    // extra rows lie 4, 6 and 8 records from the end, and their labels still print when every
    // process slot is used.
    EXPECT_EQ("  " + pad("EMAX, EV", 32) + blanks(8) + "  10.000    20.000", r[r.size() - 4]);
    EXPECT_EQ("  " + pad("BALANCE ACCURACY", 32) + blanks(8) + " 100.000   100.000",
              r[r.size() - 6]);
    EXPECT_EQ("  " + pad("MOMENTUM TRANSFER COLLISIONS", 32) + blanks(8) + "  25.000    39.500",
              r[r.size() - 8]);
    EXPECT_EQ(10, count(r, at(22, "SUMMARY OF FRACTIONAL POWER")));  // 209 rows
    // The process table itself is not relabelled.
    EXPECT_EQ(pad("MOMENTUM TRANSFER COLLISIONS", 32), run.processes.name[kMaxProcesses + 1]);
}

TEST(SummaryTablesTest, TitlesOfTheOtherFieldModes) {
    SummaryRun run;
    run.params.fieldMode = FieldMode::HighFrequency;
    run.params.frequencyOmega = 6.28e9;
    Records r = run.all(2, makeResults(2, 1));
    const std::string electron = "FOR ALL ELECTRON COLLISION PROCESSES AS A FUNCTION OF ";
    const std::string inelastic = "FOR ALL INELASTIC COLLISION PROCESSES AS A FUNCTION OF ";
    EXPECT_EQ(1, count(r, at(2, electron + "Eo, OMEGA= 6.28E+09 S-1")));
    EXPECT_EQ(1, count(r, at(22, "SUMMARY OF RATE CONSTANTS \"cm3/s\"PARTITION")));
    EXPECT_EQ(1, count(r, at(2, inelastic + "Eo, OMEGA= 6.28E+09 S-1")));
    // High-frequency runs head the columns with amplitudeList (100, 200) and a V/CM unit line in
    // both tables 2 and 3.
    EXPECT_EQ(2, count(r, at(6, "REACTION") + at(15, "  Eo   -->    100.00    200.00")));
    EXPECT_EQ(2, count(r, at(26, "(    V/CM      )")));

    run.params.fieldMode = FieldMode::CrossedMagnetic;
    run.params.magneticField = 1.0;
    r = run.all(2, makeResults(2, 1));
    EXPECT_EQ(1, count(r, at(2, electron + "E/NTOT  H =  1.00E+00 KGs")));
    EXPECT_EQ(1, count(r, at(22, "SUMMARY OF RATE CONSTANTS \"cm3/s\"PARTITION")));
    EXPECT_EQ(1, count(r, at(2, inelastic + "E/NTOT  H =  1.00E+00 KGs")));
    EXPECT_EQ(2, count(r, at(26, "(1.0E-16) V CM2)")));
    // The crossed-field title heads all three tables.
    EXPECT_EQ(3, count(r, at(26, "ELECTRIC FIELD + _|_ MAGNETIC")));
}

TEST(SummaryTablesTest, RunsOfNoneOneAndAStoppedThirdCase) {
    SummaryRun run;
    EXPECT_TRUE(run.all(1, makeResults(1, 1)).empty());

    // No case: table 1 without rows; tables 2 and 3 have no column group.
    Records none = uniformPlasmaParameterHeading();
    // With no case, table 1 keeps its heading, closed at once by the rule, and tables 2 and 3 add
    // nothing.
    none.push_back(at(1, dashes(78)));
    expectRecords(none, run.all(0, CaseResults()));

    // Stopped at case 3: its stored results are zero.
    const Records stopped = run.all(3, makeResults(2, 1));
    const std::string zeroRow =
        "    0.000      0.00    0.00     0.00E+00     0.00E+00    0.00E+00    0.00E+00";
    EXPECT_EQ(1, count(stopped, zeroRow));
    auto label = [](const std::string& name, int gap) {
        return "  " + pad(name, 32) + blanks(gap);
    };
    EXPECT_EQ(1, count(stopped, label("BALANCE ACCURACY", 8) + " 100.000   100.000     0.000"));
    EXPECT_EQ(1, count(stopped, label("EMAX, EV", 8) + "  10.000    20.000     0.000"));
    EXPECT_EQ(1, count(stopped, label("PROC 1", 5) + " 0.250E-08 0.500E-08 0.000E+00"));
}

TEST(SummaryTablesTest, OverflowAndSwitches) {
    SummaryRun run;
    CaseResults results = makeResults(2, 1);
    results[1].powerPartition[1] = 10000.0;  // too wide for F8.3, not for F10.3
    results[2].powerPartition[1] = 10000.0;
    Records r = run.all(2, results);
    // The value overflows the first column, which prints eight asterisks, while the ten-column
    // second case holds 10000.000.
    EXPECT_EQ(1, count(r, "  " + pad("PROC 1", 32) + blanks(8) + "******** 10000.000"));

    // Without switch 8 only the rate constants are printed; without processes not those.
    run.params.printFlags[8] = false;
    r = run.all(2, results);
    EXPECT_EQ(0, count(r, at(14, "SUMMARY OF PLASMA")));
    EXPECT_EQ(1, count(r, at(22, "SUMMARY OF RATE CONSTANTS")));
    // With switch 8 off and no processes, nothing is printed.
    run.processes = makeProcesses(0);
    EXPECT_TRUE(run.all(2, results).empty());
}

}  // namespace
}  // namespace vorn::solver
