/*
 * Turns values into the texts the viewer shows, putting the decimal point and group separator from
 * NumberStyle in place of the full stop that std::to_chars writes. The exponent and general forms
 * come from the shared number_text helpers. Fixed text and plain tick labels are built here from
 * the digits of the magnitude, and the minus sign is added back only when a nonzero digit remains,
 * so a value rounding to zero never reads "-0.000".
 */
#include "viewer/core/number_format.h"

#include <charconv>
#include <cmath>

#include "common/number_text.h"

namespace vorn::viewer {
namespace {

// Gives the digits of |v| only; callers decide on the sign.
std::string fixedDigits(double v, int decimals) {
    char buf[400];
    auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

void setPoint(std::string& s, char point) {
    const auto p = s.find('.');
    if (p != std::string::npos) s[p] = point;
}

void trimFraction(std::string& s) {
    const auto p = s.find('.');
    // Without a point there is no fraction, so "2500" keeps its zeros. With one, "2500.500"
    // becomes "2500.5" and "3.000" becomes "3".
    if (p == std::string::npos) return;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
}

bool allZeroDigits(const std::string& s) {
    for (char c : s)
        if (c >= '1' && c <= '9') return false;
    return true;
}

}  // namespace

std::string formatExponent(double v, int precision, int digits, NumberStyle style) {
    return vorn::exponentText(v, precision, digits, style.decimalPoint);
}

std::string formatFixed(double v, int precision, int decimals, NumberStyle style) {
    if (!std::isfinite(v)) return vorn::nonFiniteText(v);
    // The integer digits come from log10: 12345.6 gives floor(4.09) + 1 = 5, so with precision 4
    // it goes to exponent form.
    if (v != 0 && std::floor(std::log10(std::fabs(v))) + 1 > precision)
        return formatExponent(v, precision, 2, style);
    std::string text = fixedDigits(v, decimals);
    // -0.0004 with 3 decimals gives "0.000", all zeros, so it gets no minus sign.
    const bool negative = v < 0 && !allZeroDigits(text);
    setPoint(text, style.decimalPoint);
    return (negative ? "-" : "") + text;
}

std::string formatGeneral(double v, NumberStyle style) {
    return vorn::generalText(v, vorn::kViewerGeneralForm, style.decimalPoint);
}

std::string formatAxisValue(double v, LabelFormat format, NumberStyle style, int extraDigits) {
    if (!std::isfinite(v)) return vorn::nonFiniteText(v);
    if (format == LabelFormat::Plain) {
        std::string text = fixedDigits(v, 3 + extraDigits);
        const bool negative = v < 0 && !allZeroDigits(text);
        trimFraction(text);
        auto point = text.find('.');
        std::string whole = text.substr(0, point);
        std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
        std::string grouped;
        for (size_t i = 0; i < whole.size(); ++i) {
            // A separator goes before each digit that has a multiple of three digits after it:
            // "2500" has three after its first digit and becomes "2,500".
            if (i > 0 && (whole.size() - i) % 3 == 0) grouped += style.groupSeparator;
            grouped += whole[i];
        }
        if (!fraction.empty()) grouped += style.decimalPoint + fraction;
        return (negative ? "-" : "") + grouped;
    }
    auto [mantissa, exponent] = vorn::scientificDigits(v, 4 + extraDigits);
    trimFraction(mantissa);
    setPoint(mantissa, style.decimalPoint);
    // Exponent2 puts two blanks before the number and Exponent3 puts three.
    const std::string lead = format == LabelFormat::Exponent2 ? "  " : "   ";
    return lead + (v < 0 ? "-" : "") + mantissa + "E" + std::to_string(exponent);
}

}  // namespace vorn::viewer
