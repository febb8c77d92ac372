/*
 * Tests number scanning and formatting. scanNumber takes the longest number at a position, and
 * parseTypedNumber accepts exactly one number with blank padding. The exponent, scientific and
 * general forms are checked for rounding that carries into the next power of ten, for a zero with
 * no sign and for non-finite values.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorn {
namespace {

// The scan does not skip leading blanks and stops before an incomplete exponent: "1e" ends at 1
// and "1.5e+" at 3. It also stops at 'D', 'x' and a second '.'.
TEST(NumberScan, TakesTheLongestNumberFromTheStart) {
    struct Row {
        const char* text;
        std::size_t start;
        std::size_t end;
        double value;
    } rows[] = {
        {"  1.5e3x", 2, 7, 1500}, {"-2,5", 0, 2, -2},   {"+.5e1", 0, 5, 5},
        {"1e", 0, 1, 1},          {"1.5e+", 0, 3, 1.5}, {"2.5D+00", 0, 3, 2.5},
        {"0x10", 0, 1, 0},        {"7..", 0, 2, 7},     {"1E-0012", 0, 7, 1e-12},
    };
    for (const Row& row : rows) {
        const std::optional<ScannedNumber> number = scanNumber(row.text, row.start, '.');
        ASSERT_TRUE(number.has_value()) << row.text;
        EXPECT_EQ(row.end, number->end) << row.text;
        ASSERT_TRUE(number->value.has_value()) << row.text;
        EXPECT_DOUBLE_EQ(row.value, *number->value) << row.text;
    }
    for (const char* none : {"", " 1", "-", ".", "e5", "inf", "nan", "+-1"}) {
        EXPECT_FALSE(scanNumber(none, 0, '.').has_value()) << none;
    }
    // The span of an overflowing number is still reported, so a caller can tell a number that is
    // too large from text that is not a number.
    const std::optional<ScannedNumber> huge = scanNumber("1e999 ", 0, '.');
    ASSERT_TRUE(huge.has_value());
    EXPECT_EQ(5u, huge->end);
    EXPECT_FALSE(huge->value.has_value()) << "beyond the range of a double";
}

// Only spaces may surround the number, and only the given separator counts as the decimal point:
// with ',' the text "1.5" fails.
TEST(NumberScan, TypedNumberIsOneNumberBetweenBlanks) {
    EXPECT_EQ(1.5, parseTypedNumber("  1,5  ", ','));
    EXPECT_EQ(-2e-3, parseTypedNumber("-2E-3", ','));
    for (const char* bad : {"1.5", "1,5,", "\t1", "1\t", "1 5", "1e400", "   "}) {
        EXPECT_FALSE(parseTypedNumber(bad, ',').has_value()) << bad;
    }
}

// 9.9996 rounds to 10.000, so the exponent goes up and the result is 1.000E+01. A NaN loses its
// sign, and -INF keeps it.
TEST(NumberText, ExponentFormKeepsItsDigits) {
    EXPECT_EQ("1.000E+02", exponentText(100, 4, 2, '.'));
    EXPECT_EQ("1,00E+08", exponentText(1e8, 3, 2, ','));
    EXPECT_EQ("1.000E+01", exponentText(9.9996, 4, 2, '.')) << "rounding carries";
    EXPECT_EQ("2.5E-300", exponentText(2.5e-300, 2, 2, '.'));
    EXPECT_EQ("1.0E+007", exponentText(1e7, 2, 3, '.'));
    EXPECT_EQ("0.00E+00", exponentText(-0.0, 3, 2, '.')) << "no minus on a zero";
    EXPECT_EQ("NAN", exponentText(-std::nan(""), 3, 2, '.'));
    EXPECT_EQ("-INF", exponentText(-std::numeric_limits<double>::infinity(), 3, 2, '.'));
    EXPECT_EQ("INF", nonFiniteText(std::numeric_limits<double>::infinity()));
}

// 0.96 rounded to one digit carries to "1" with exponent 0.
TEST(NumberText, ScientificDigitsAreRounded) {
    const ScientificDigits s = scientificDigits(-1234.5, 3);
    EXPECT_EQ("1.23", s.mantissa);
    EXPECT_EQ(3, s.exponent);
    EXPECT_EQ("1", scientificDigits(0.96, 1).mantissa);
    EXPECT_EQ(0, scientificDigits(0.96, 1).exponent);
}

// The set-up's and the viewer's 15-digit forms side by side: equal but for the
// values that round up to 0.00001 and the subnormal ones.
TEST(NumberText, TheTwoFifteenDigitGeneralForms) {
    struct Row {
        double value;
        const char* setup;
        const char* viewer;
    } rows[] = {
        {300, "300", "300"},
        {-0.0, "0", "0"},
        {0.1 + 0.2, "0.3", "0.3"},
        {1.0 / 3, "0.333333333333333", "0.333333333333333"},
        {123456789012345, "123456789012345", "123456789012345"},
        {999999999999999.9, "1E15", "1E15"},
        {1e15, "1E15", "1E15"},
        {0.00001, "0.00001", "0.00001"},
        {1.5e-7, "1.5E-7", "1.5E-7"},
        {9.9999999999999991e-6, "1E-5", "0.00001"},
        {5e-324, "5E-324", "4.94065645841247E-324"},
        {1e-310, "1E-310", "9.99999999999997E-311"},
    };
    // 9.9999999999999991e-6 rounds to 0.00001 at 15 digits: the set-up form still writes exponent
    // form, while the viewer form writes it plain.
    for (const Row& row : rows) {
        EXPECT_EQ(row.setup, generalText(row.value, kSetupPlainForm, '.')) << row.value;
        EXPECT_EQ(row.viewer, generalText(row.value, kViewerGeneralForm, '.')) << row.value;
    }
    EXPECT_EQ("-1,5E-7", generalText(-1.5e-7, kViewerGeneralForm, ','));
    EXPECT_EQ("NAN", generalText(std::nan(""), kSetupPlainForm, '.'));
}

// 999999.6 rounds to seven digits and switches to exponent form. 9.999996e-6 rounds to 1E-005,
// while 1.2e-5 stays plain.
TEST(NumberText, GeneralFormWithFewDigitsAndSignedExponent) {
    const GeneralForm sixDigits{6, false, true, 3, true};
    EXPECT_EQ("1.23457E+006", generalText(1234567, sixDigits, '.'));
    EXPECT_EQ("999999", generalText(999999.4, sixDigits, '.'));
    EXPECT_EQ("1E+006", generalText(999999.6, sixDigits, '.')) << "rounding carries";
    EXPECT_EQ("1E-005", generalText(9.999996e-6, sixDigits, '.'));
    EXPECT_EQ("0,000012", generalText(1.2e-5, sixDigits, ','));
}

}  // namespace
}  // namespace vorn
