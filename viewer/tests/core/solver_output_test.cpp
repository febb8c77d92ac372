// The solver's graph-data files as the viewer reads them, for the runs whose
// files are not the plain end of a run of all cases.
#include <gtest/gtest.h>

#include "solver/tests/run_directory.h"
#include "viewer/core/graph_data.h"

using namespace vorn::viewer;
using vorn::solver::runtest::RunDirectory;

// A fatal stop at the set-up of case 2 leaves case 1 as a file the viewer opens:
// the header announces both field values, one case follows.
TEST(SolverOutputTest, FatalStopAfterACaseLeavesAFileThatOpens) {
    RunDirectory run;                         // the solver's small test deck
    run.setLine("Param.tmp", 51, "2000.00");  // case 2 reaches past the tape's 1000 eV
    ASSERT_EQ(0, run.runProgram().status);
    const ReadResult read = readGraphFile((run / "out.gdt").string());
    ASSERT_TRUE(read.data.has_value()) << "line " << read.error.line << ": " << read.error.reason;
    const GraphData& data = *read.data;
    EXPECT_EQ(2, data.fieldValueCount);
    EXPECT_EQ(1, data.caseCount);
    EXPECT_EQ(1u, data.distributions.size());
    EXPECT_EQ(1, data.convergedCaseCount());
    ASSERT_EQ(1u, data.balance.size());
    EXPECT_EQ(20.0, data.balance[0].energyRange);
}
