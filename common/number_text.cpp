/*
 * Converts between decimal text and doubles for the windows. Scanning copies a number into
 * from_chars syntax, swapping the caller's decimal point for a full stop and dropping a leading
 * plus, then refuses values a double cannot hold. Typed input also checks that nothing but blanks
 * surrounds the number. Writing goes through to_chars scientific text, split into mantissa and
 * exponent, cut to significant digits without trailing zeros, then laid out in exponent form or
 * positionally.
 */
#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vorn {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a number in from_chars syntax; none when it is beyond the range of a double.
std::optional<double> toFiniteDouble(const std::string& normal) {
    double value = 0;
    const char* first = normal.data();
    const char* last = first + normal.size();
    const auto result = std::from_chars(first, last, value);
    // An out-of-range error or a non-finite result both mean the number lies beyond a double; the
    // scanned span is still kept, but its value is none.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Mantissa and exponent of to_chars' scientific text "d.ddde+xx".
ScientificDigits splitScientific(const char* first, const char* last) {
    const std::string text(first, last);
    const std::size_t e = text.find('e');
    // atoi reads the signed exponent after 'e', so "1.23e-05" gives mantissa "1.23" and exponent
    // -5.
    return {text.substr(0, e), std::atoi(text.c_str() + e + 1)};
}

// Significant digits without trailing zeros (at least one) and decimal exponent:
// v = d1.d2d3... x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal decimalOf(const ScientificDigits& scientific) {
    Decimal d{"", scientific.exponent};
    for (char c : scientific.mantissa) {
        if (isDigit(c)) d.digits += c;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

Decimal decimalDigits(double v, const GeneralForm& form) {
    if (form.shortest) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                          std::chars_format::scientific);
        Decimal d = decimalOf(splitScientific(buffer, result.ptr));
        // The shortest round-trip digits are used only when they fit in significantDigits;
        // otherwise the value is rounded to that many digits.
        if (static_cast<int>(d.digits.size()) <= form.significantDigits) return d;
    }
    return decimalOf(scientificDigits(v, form.significantDigits));
}

std::string exponentDigits(int exponent, int minDigits) {
    std::string text = std::to_string(std::abs(exponent));
    if (static_cast<int>(text.size()) < minDigits) text.insert(0, minDigits - text.size(), '0');
    return text;
}

}  // namespace

std::optional<ScannedNumber> scanNumber(std::string_view text, std::size_t start,
                                        char decimalPoint) {
    std::string normal;  // '.' as the point and no '+' sign: what from_chars reads
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') normal += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++mantissaDigits;
            normal += c;
        } else if (c == decimalPoint && !seenPoint) {
            seenPoint = true;
            normal += '.';
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t firstDigit = j;
        for (; j < text.size() && isDigit(text[j]); ++j) exponent += text[j];
        // An exponent marker without digits stays outside the number: in "12e+" the scan ends
        // after "12".
        if (j > firstDigit) {
            normal += exponent;
            i = j;
        }
    }
    return ScannedNumber{i, toFiniteDouble(normal)};
}

std::optional<double> parseTypedNumber(std::string_view text, char decimalPoint) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    const std::optional<ScannedNumber> number =
        scanNumber(text.substr(0, end), begin, decimalPoint);
    if (!number || number->end != end) return std::nullopt;
    return number->value;
}

std::string nonFiniteText(double v) {
    if (std::isnan(v)) return "NAN";
    return v < 0 ? "-INF" : "INF";
}

ScientificDigits scientificDigits(double v, int significant) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                      std::chars_format::scientific, significant - 1);
    return splitScientific(buffer, result.ptr);
}

std::string exponentText(double v, int significant, int exponentDigitsMin, char decimalPoint) {
    if (!std::isfinite(v)) return nonFiniteText(v);
    ScientificDigits s = scientificDigits(v, significant);
    const std::size_t point = s.mantissa.find('.');
    if (point != std::string::npos) s.mantissa[point] = decimalPoint;
    return (v < 0 ? "-" : "") + s.mantissa + "E" + (s.exponent < 0 ? "-" : "+") +
           exponentDigits(s.exponent, exponentDigitsMin);
}

std::string generalText(double v, const GeneralForm& form, char decimalPoint) {
    if (v == 0.0) return "0";
    if (!std::isfinite(v)) return nonFiniteText(v);
    const Decimal d = decimalDigits(v, form);
    // Without smallByValue the rounded exponent decides, and an exponent of -5 means at least
    // 0.00001, which is written positionally.
    const bool small = form.smallByValue ? std::fabs(v) < 0.00001 : d.exponent < -5;
    std::string out = v < 0 ? "-" : "";
    // Exponent form also covers integer parts longer than significantDigits: 1.5e20 has exponent
    // 20, which is at least 15.
    if (small || d.exponent >= form.significantDigits) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += decimalPoint;
            out += d.digits.substr(1);
        }
        out += 'E';
        if (d.exponent < 0) {
            out += '-';
        } else if (form.exponentPlus) {
            out += '+';
        }
        return out + exponentDigits(d.exponent, form.exponentDigits);
    }
    if (d.exponent < 0) {
        out += '0';
        out += decimalPoint;
        // Below one, the leading zeros come from the exponent: digits "125" with exponent -3 give
        // "0.", two zeros, then "125", that is "0.00125".
        out.append(-d.exponent - 1, '0');
        return out + d.digits;
    }
    const std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
    // When every digit lies left of the point, zeros pad out to the integer width: digits "3" with
    // exponent 2 give "300".
    if (d.digits.size() <= whole) return out + d.digits + std::string(whole - d.digits.size(), '0');
    // Otherwise the point splits the digits after exponent + 1 of them: digits "15" with exponent
    // 0 give "1.5".
    return out + d.digits.substr(0, whole) + decimalPoint + d.digits.substr(whole);
}

}  // namespace vorn
