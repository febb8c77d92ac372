/*
 * Checks that fieldModeNumber and fieldModeFromNumber invert each other for the three modes, with
 * HighFrequency numbered 1, and that -1, 3 and 2^40 give no mode.
 */
#include "common/field_mode.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(FieldModeTest, NumbersMapBothWays) {
    for (FieldMode mode :
         {FieldMode::ReducedField, FieldMode::HighFrequency, FieldMode::CrossedMagnetic}) {
        EXPECT_EQ(fieldModeFromNumber(fieldModeNumber(mode)), mode);
    }
    EXPECT_EQ(fieldModeNumber(FieldMode::HighFrequency), 1);
}

TEST(FieldModeTest, NumbersBeyondTheThreeNameNoMode) {
    for (long long number : {-1LL, 3LL, 1LL << 40}) {
        EXPECT_FALSE(fieldModeFromNumber(number)) << number;
    }
}

}  // namespace
}  // namespace vorn
