// The line map of the parameter file: every line holds one item, and the numbers
// of the list-directed read come in the order and kinds the solver reads them.
#include "common/param_file.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vorn::param_file {
namespace {

constexpr int kLists = limits::kMaxFieldValues;

TEST(ParamFileLines, EveryLineHoldsExactlyOneItem) {
    std::array<int, kLineCount + 2> items{};  // items per line, 1-based
    for (int line :
         {kHeaderLine, kFieldModeLine, kFrequencyLine, kMagneticFieldLine, kPressureLine,
          kGasTemperatureLine, kElectronDensityLine, kStartTemperatureLine, kAccuracyLine,
          kMeshIntervalsLine, kUnusedIntegerLine, kUnusedRealLine, kMaxIterationsLine,
          kGraphFileNameLine, kListingFileNameLine, kOutputModeLine}) {
        ++items.at(line);
    }
    for (int first : {kFirstFieldValueLine, kFirstAmplitudeLine, kFirstEnergyRangeLine}) {
        for (int i = 0; i < kLists; ++i) ++items.at(first + i);
    }
    for (int line = 1; line <= kLineCount; ++line) EXPECT_EQ(1, items[line]) << "line " << line;
    EXPECT_EQ(0, items[kLineCount + 1]);
}

TEST(ParamFileLines, TheLinesTheMessagesAndTheSetUpProgramName) {
    EXPECT_EQ(79, kLineCount);
    EXPECT_EQ(5, kFirstFieldValueLine);
    EXPECT_EQ(26, kFirstAmplitudeLine);
    EXPECT_EQ(47, kPressureLine);
    EXPECT_EQ(50, kFirstEnergyRangeLine);
    EXPECT_EQ(73, kMeshIntervalsLine);
    EXPECT_EQ(76, kMaxIterationsLine);
    EXPECT_EQ(77, kGraphFileNameLine);
    EXPECT_EQ(78, kListingFileNameLine);
    EXPECT_EQ("ZOLBEX PARAMETER FILE", kHeader);
}

TEST(ParamFileLines, NumbersOfTheListDirectedRead) {
    EXPECT_EQ(75, kNumberCount);
    const std::string kinds =
        "irr" + std::string(2 * kLists, 'r') + "rrr" + std::string(kLists, 'r') + "rriiri";
    EXPECT_EQ(kinds, numberKinds());
    EXPECT_EQ(0u, numberIndex(kFieldModeLine));
    EXPECT_EQ(74u, numberIndex(kMaxIterationsLine));
}

}  // namespace
}  // namespace vorn::param_file
