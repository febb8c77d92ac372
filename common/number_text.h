#pragma once
// Numbers as the windows show them and as the user types them. Neither core library has a
// locale of its own: the caller passes the user's regional decimal point. Numbers in the
// exchange files always use a full stop and are written by the programs' file code.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// The longest number that starts at text[start]: optional sign, digits with at most one
// `decimalPoint` (digits may stand on either side, at least one in all), optional exponent
// "e"/"E" with optional sign and at least one digit (a marker without digits is not part
// of the number). No hexadecimal, "inf" or "nan".
struct ScannedNumber {
    std::size_t end = 0;          // position after the number
    std::optional<double> value;  // none when the number is beyond the range of a double
};
std::optional<ScannedNumber> scanNumber(std::string_view text, std::size_t start,
                                        char decimalPoint);

// A typed number: optional blanks, one number as scanNumber reads it, optional blanks.
// Refuses empty texts, "inf", "nan", group separators, hexadecimal, numbers beyond the
// range of a double and anything else.
std::optional<double> parseTypedNumber(std::string_view text, char decimalPoint);

// The text of a value that is not finite: "NAN", "INF" or "-INF".
std::string nonFiniteText(double v);

// |v| (finite) rounded to `significant` digits: mantissa "d.ddd" with a full stop, and
// the decimal exponent. (1234.5, 3) -> {"1.23", 3}.
struct ScientificDigits {
    std::string mantissa;
    int exponent = 0;
};
ScientificDigits scientificDigits(double v, int significant);

// Exponent form: `significant` digits, "E", the exponent signed and with at least
// `exponentDigits` digits; a minus only for values below 0. (100, 4, 2) -> "1.000E+02",
// (-0.00125, 4, 2) -> "-1.250E-03", (0, 3, 2) -> "0.00E+00", (1.5e120, 4, 2) -> "1.500E+120".
std::string exponentText(double v, int significant, int exponentDigits, char decimalPoint);

// General form: positional without trailing zeros, unless the magnitude is below 0.00001
// or has more than `significantDigits` integer digits; then the exponent form
// "d.ddE<exponent>" without trailing zeros. 0 -> "0".
struct GeneralForm {
    int significantDigits = 15;  // at most this many
    // Fewer digits when fewer read back as the same double (else: rounded, zeros dropped).
    bool shortest = false;
    // "Below 0.00001" judged on the value itself (else: on the value rounded to the digits
    // shown, so that a value rounding up to 0.00001 is written positionally).
    bool smallByValue = false;
    int exponentDigits = 1;     // at least this many exponent digits
    bool exponentPlus = false;  // "+" before an exponent of 0 or more
};
std::string generalText(double v, const GeneralForm& form, char decimalPoint);

// The two 15-digit general forms: 300 -> "300", 0.001 -> "0.001", 1e-6 -> "1E-6",
// 1.5e20 -> "1.5E20". They give the same text for every value but those just below
// 0.00001 that round up to it (9.9999999999999991e-6: "1E-5" for the set-up, "0.00001"
// for the viewer) and the subnormal ones (5e-324: "5E-324" for the set-up,
// "4.94065645841247E-324" for the viewer).
inline constexpr GeneralForm kSetupPlainForm{15, true, true, 1, false};
inline constexpr GeneralForm kViewerGeneralForm{15, false, false, 1, false};

}  // namespace vorn
