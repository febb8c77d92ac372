/*
 * Checks the three defaults a default-constructed RunParameters holds, compared exactly.
 */
#include "solver/src/run_data.h"

#include <gtest/gtest.h>

TEST(RunDataTest, ParameterDefaults) {
    vorn::solver::RunParameters p;
    EXPECT_EQ(p.maxIterations, 900);
    EXPECT_EQ(p.meshIntervals, 20000);
    EXPECT_EQ(p.accuracy, 0.0010000000474974513);
}
