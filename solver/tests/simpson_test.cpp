// The Simpson rule: weights, the interval an odd count leaves out, exactness for
// cubics, and the order of additions every printed digit depends on.
#include "solver/src/simpson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace vorn::solver::simpson {
namespace {

// Values of a 1-based table (element 0 unused).
auto at(const std::vector<double>& v) {
    return [&v](int i) { return v[i]; };
}

TEST(SimpsonTest, WeightsAndDroppedLastInterval) {
    const std::vector<double> v = {0, 1, 2, 3, 4, 5, 100};
    EXPECT_DOUBLE_EQ(integral(1, 3.0, at(v)), 1 + 4 * 2 + 3);
    EXPECT_DOUBLE_EQ(integral(2, 3.0, at(v)), 1 + 4 * (2 + 4) + 2 * 3 + 5);
    // Six intervals of an odd count of seven points would need p = 3; p = floor(5/2)
    // leaves the last interval (the 100) out.
    EXPECT_DOUBLE_EQ(integral(5 / 2, 0.3, at(v)), 0.1 * (1 + 4 * (2 + 4) + 2 * 3 + 5));
    // Exact for cubics: integral of u^3 on [0, 2] with h = 0.5.
    std::vector<double> cubic(6);
    for (int i = 1; i <= 5; ++i) cubic[i] = std::pow((i - 1) * 0.5, 3);
    EXPECT_DOUBLE_EQ(integral(2, 0.5, at(cubic)), 4.0);
}

TEST(SimpsonTest, SumsAddInIncreasingIndexOrder) {
    // 1 + 1e17 rounds to 1e17, so the even points in increasing order add up to 0;
    // from the last one down they add up to 1.
    const std::vector<double> v = {0, 0.5, 1.0, 3.0, 1e17, 0.25, -1e17, 7.0};
    const double even = ((0.0 + v[2]) + v[4]) + v[6];
    const double odd = (0.0 + v[3]) + v[5];
    const double inOrder = 0.1 / 3.0 * (v[1] + 4.0 * even + 2.0 * odd + v[7]);
    const double reversed = 0.1 / 3.0 * (v[1] + 4.0 * ((v[6] + v[4]) + v[2]) + 2.0 * odd + v[7]);
    ASSERT_NE(inOrder, reversed);
    EXPECT_EQ(integral(3, 0.1, at(v)), inOrder);
}

// The passes of the rate computation: several integrands at once, and interior
// points added a segment at a time (segments starting and ending on even and on
// odd points). Each gives the bits of the plain rule over the whole grid.
TEST(SimpsonTest, JointAndSegmentedPassesGiveTheSameBits) {
    constexpr int kPairs = 10;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> a(2 * kPairs + 2), b(2 * kPairs + 2);
    for (int i = 1; i <= 2 * kPairs + 1; ++i) {
        a[i] = value(random);
        b[i] = value(random) * 1e8;
    }

    Sums together[2];
    addInterior(kPairs, 1, 2 * kPairs + 1, into(together[0], at(a)), into(together[1], at(b)));
    EXPECT_EQ(finish(together[0], a[1], a[2 * kPairs + 1], 0.2), integral(kPairs, 0.2, at(a)));
    EXPECT_EQ(finish(together[1], b[1], b[2 * kPairs + 1], 0.2), integral(kPairs, 0.2, at(b)));

    for (int cut : {2, 3, 4, 7, 2 * kPairs, 2 * kPairs + 1}) {
        Sums pieces;
        addInterior(kPairs, -5, cut - 1, into(pieces, at(a)));
        addInterior(kPairs, cut, cut, into(pieces, at(a)));
        addInterior(kPairs, cut + 1, 100, into(pieces, at(a)));
        EXPECT_EQ(finish(pieces, a[1], a[2 * kPairs + 1], 0.2), integral(kPairs, 0.2, at(a)))
            << "cut at " << cut;
    }

    // A span lo..hi of a function that is zero outside it.
    std::vector<double> spanned(a.size(), 0.0);
    for (int i = 5; i <= 12; ++i) spanned[i] = a[i];
    Sums span;
    addInterior(kPairs, 5, 12, into(span, at(a)));
    EXPECT_EQ(finish(span, 0.0, 0.0, 0.2), integral(kPairs, 0.2, at(spanned)));
}

}  // namespace
}  // namespace vorn::solver::simpson
