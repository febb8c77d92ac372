/*
 * Tests number conversions in two groups. The first is grid text: it follows the separator passed
 * in and must be finite. The second is solver-file text: it must keep a full stop even while a
 * decimal-comma locale is in force. Typed text is read by parseTypedNumber. Values go back out
 * through plainForm (the shortest text that reads back), displayForm (six significant digits) or
 * exponentForm3 (two decimals and an exponent). File fields use cardAmount for a ten-column
 * amount, parameterReal for parameters, and scanAmountField for lenient reading.
 */
#include "setup/core/numbers.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "setup/tests/test_support.h"

namespace vorn::setup {
namespace {

// Leading and trailing spaces, a separator at either end of the digits, an explicit plus, and a
// signed exponent are all accepted. "-0" compares equal to 0.
TEST(TypedNumber, AcceptsSignDigitsSeparatorAndExponent) {
    struct Row {
        const char* text;
        char sep;
        double value;
    } rows[] = {
        {"10", '.', 10},    {"-1", '.', -1},  {"+3", '.', 3},    {"0.001", '.', 0.001},
        {"1.", '.', 1},     {".5", '.', 0.5}, {"1e5", '.', 1e5}, {"2.5E-3", '.', 2.5e-3},
        {"1e+2", '.', 100}, {" 5 ", '.', 5},  {"0,5", ',', 0.5}, {"-1,25e1", ',', -12.5},
        {"0", '.', 0},      {"-0", '.', 0},
    };
    for (const Row& row : rows) {
        std::optional<double> value = parseTypedNumber(row.text, row.sep);
        ASSERT_TRUE(value.has_value()) << row.text;
        EXPECT_DOUBLE_EQ(row.value, *value) << row.text;
    }
}

// Besides lone signs and dangling exponents, this rejects text that the other separator or a group
// separator would make ambiguous: "1,000" with '.', "1.000" and "1.5" with ',', and an inner
// space. Overflow to infinity ("1e999") is rejected just like "inf" and "nan".
TEST(TypedNumber, RejectsNonNumbersNonFiniteAndGroupSeparators) {
    struct Row {
        const char* text;
        char sep;
    } rows[] = {
        {"", '.'},      {"-", '.'},     {"+", '.'},     {".", '.'},    {"e5", '.'},
        {"1e", '.'},    {"1e+", '.'},   {"inf", '.'},   {"nan", '.'},  {"INF", '.'},
        {"1,000", '.'}, {"1.000", ','}, {"1.5", ','},   {"0x10", '.'}, {"1 000", '.'},
        {"1..2", '.'},  {"--1", '.'},   {"1e999", '.'}, {"abc", '.'},  {"1-", '.'},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(parseTypedNumber(row.text, row.sep).has_value()) << row.text;
    }
}

// Ordinary sizes print without an exponent and without trailing zeros. 0.1 + 0.2 prints as "0.3"
// even though the sum is not exactly 0.3. Very large and very small values switch to an upper-case
// E with an unpadded exponent ("1E20", "1.5E-7"), while 0.00001 still prints in fixed form.
TEST(NumberForms, PlainFormIsShortestGeneralText) {
    struct Row {
        double value;
        const char* text;
    } rows[] = {
        {10, "10"},
        {0, "0"},
        {273, "273"},
        {760, "760"},
        {10000, "10000"},
        {0.001, "0.001"},
        {2000, "2000"},
        {500, "500"},
        {0.123456789, "0.123456789"},
        {-2.5, "-2.5"},
        {123456789012, "123456789012"},
        {1e20, "1E20"},
        {1.5e-7, "1.5E-7"},
        {0.00001, "0.00001"},
        {0.1 + 0.2, "0.3"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.text, plainForm(row.value, '.')) << row.value;
    EXPECT_EQ("0,001", plainForm(0.001, ','));
}

// Each value is written with ',' and read back with ','. The tolerance is relative, 1e-14 times
// the value's magnitude.
TEST(NumberForms, PlainFormReadsBackTheSameNumber) {
    for (double value : {0.1, 1.0 / 3.0, 2.5e-9, 6.02214076e23, 1234.5678, 1e-5}) {
        std::optional<double> back = parseTypedNumber(plainForm(value, ','), ',');
        ASSERT_TRUE(back.has_value()) << value;
        EXPECT_NEAR(value, *back, std::fabs(value) * 1e-14) << value;
    }
}

// 123456.7 rounds to six digits, "123457", and still fits fixed form.
TEST(NumberForms, DisplayFormHasSixSignificantDigits) {
    EXPECT_EQ("0.123457", displayForm(0.123456789, '.'));
    EXPECT_EQ("1", displayForm(1.0, '.'));
    EXPECT_EQ("0,5", displayForm(0.5, ','));
    EXPECT_EQ("123457", displayForm(123456.7, '.'));
    // Scientific only with more than 6 integer digits or below 0.00001; the
    // exponent has at least three digits.
    std::string big = displayForm(1234567, '.');
    // Only the mantissa prefix and the total length of twelve characters are checked, so the
    // exponent's sign character is left open.
    EXPECT_EQ(0u, big.find("1.23457E")) << big;
    EXPECT_EQ(big.size(), std::string("1.23457E+006").size()) << big;
    std::string tiny = displayForm(1e-6, '.');
    EXPECT_EQ("1E-006", tiny);
}

// Always two decimals and two exponent digits, using the separator passed in; zero prints as
// "0.00E+00".
TEST(NumberForms, ElectronConcentrationExponentForm) {
    EXPECT_EQ("1.00E+08", exponentForm3(1e8, '.'));
    EXPECT_EQ("0.00E+00", exponentForm3(0, '.'));
    EXPECT_EQ("2,50E+12", exponentForm3(2.5e12, ','));
}

// The minus comes from the sign bit rather than a comparison with zero, so -0.0 and a negative NaN
// both print it. NaN and infinity print as upper-case words.
TEST(NumberForms, ElectronConcentrationMinusFollowsTheSignBit) {
    EXPECT_EQ("-1.00E+08", exponentForm3(-1e8, '.'));
    EXPECT_EQ("-0,00E+00", exponentForm3(-0.0, ','));
    EXPECT_EQ("-NAN", exponentForm3(-std::nan(""), '.'));
    EXPECT_EQ("-INF", exponentForm3(-HUGE_VAL, '.'));
}

// A leading space takes the place of a plus sign, so " 5.000E-01" and "-2.500E+03" are both ten
// wide. A three-digit exponent uses that space ("1.000E+100"). A negative value with a three-digit
// exponent drops one mantissa decimal instead. parameterReal keeps six significant digits: values
// below 0.0001 and values that round to 1e6 or more get an e-exponent. So 0.99999951 gives
// "1.00000" and 999999.5 gives "1.00000e+06".
TEST(FileNumbers, CardAmountAndParameterReals) {
    EXPECT_EQ(" 5.000E-01", cardAmount(0.5));
    EXPECT_EQ(" 0.000E+00", cardAmount(0.0));
    EXPECT_EQ(" 1.000E+00", cardAmount(1.0));
    EXPECT_EQ("-2.500E+03", cardAmount(-2500));
    EXPECT_EQ("1.000E+100", cardAmount(1e100));
    EXPECT_EQ("-1.00E+100", cardAmount(-1e100));  // stays 10 columns wide
    struct Row {
        double value;
        const char* text;
    } rows[] = {
        {1000.0, "1000.00"},
        {0.0, "0.00000"},
        {10.0, "10.0000"},
        {273.0, "273.000"},
        {10000.0, "10000.0"},
        {0.001, "0.00100000"},
        {2.5e6, "2.50000e+06"},
        {123.4567, "123.457"},
        {0.0001, "0.000100000"},
        {0.00001, "1.00000e-05"},
        {999999.5, "1.00000e+06"},
        {0.99999951, "1.00000"},
        {-0.5, "-0.500000"},
        {1e-5 * 0.99999999, "1.00000e-05"},
        // Six integer digits: the point stays when no decimal is left.
        {123456.0, "123456."},
        {100000.0, "100000."},
        {-123456.0, "-123456."},
        {99999.96, "100000."},
        {123456.4, "123456."},
        {999999.4, "999999."},
    };
    for (const Row& row : rows) EXPECT_EQ(row.text, parameterReal(row.value)) << row.value;
}

// A blank, empty or unreadable field gives 0 instead of failing. Reading stops at the first
// character that cannot continue the number: "7,5" gives 7, "1e" and "1.5e+" give their mantissa,
// and "2.5D+00" stops at D. Overflowing "1e999" gives 0, and an exponent with extra leading zeros
// still reads.
TEST(FileNumbers, AmountFieldScan) {
    struct Row {
        const char* field;
        double value;
    } rows[] = {
        {" 1.000E+00", 1.0},
        {"       1.0", 1.0},
        {"         1", 1.0},
        {" 5.000E-01", 0.5},
        {"          ", 0.0},
        {"   abc    ", 0.0},
        {"", 0.0},
        {"-2.5e-3   ", -2.5e-3},
        {"0.8", 0.8},
        // Only sign, digits, point and exponent are read: the rest ends the number.
        {" 0x10", 0.0},
        {"0x1p-2", 0.0},
        {"  inf", 0.0},
        {"nan", 0.0},
        {"+.5e1", 5.0},
        {"1e", 1.0},
        {"1.5e+", 1.5},
        {"2.5D+00", 2.5},
        {"7,5", 7.0},
        {"1e999", 0.0},
        {" 1.0E+0012", 1e12},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(row.value, scanAmountField(row.field)) << row.field;
}

// Switches the process to a locale with a decimal comma: an installed one, or one
// compiled into a temporary folder with localedef. False when neither works.
bool useCommaLocale(const std::string& scratch) {
    // Installed locales are tried first; setlocale returns null for any name it cannot load.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (setlocale(LC_ALL, name) != nullptr) return true;
    }
    // Otherwise de_DE is compiled into the scratch folder. Any nonzero status from the shell means
    // no comma locale is available.
    std::string command = "localedef -i de_DE -f UTF-8 " + scratch + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    ::setenv("LOCPATH", scratch.c_str(), 1);
    bool ok = setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    ::unsetenv("LOCPATH");
    return ok;
}

// The user's locale may use a decimal comma (the GUI switches to it); files keep
// the full stop.
TEST(FileNumbers, IndependentOfTheProcessLocale) {
    // Every conversion runs while the comma locale is active, and only its results are kept. The
    // locale returns to "C" before any check, so a failing check cannot leave later tests running
    // under a decimal comma.
    test::TempDir scratch;
    if (!useCommaLocale(scratch.path())) GTEST_SKIP() << "no locale with a decimal comma";
    char probe[16];
    // Formatting 0.5 through the C library shows whether the locale's decimal comma is really
    // active.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    double readBack = scanAmountField(" 8.000E-01");
    std::string amount = cardAmount(0.8);
    std::string real = parameterReal(0.001);
    std::string big = parameterReal(2.5e6);
    setlocale(LC_ALL, "C");
    EXPECT_STREQ("0,5", probe);  // the locale is really in force
    EXPECT_DOUBLE_EQ(0.8, readBack);
    EXPECT_EQ(" 8.000E-01", amount);
    EXPECT_EQ("0.00100000", real);
    EXPECT_EQ("2.50000e+06", big);
}

}  // namespace
}  // namespace vorn::setup
