#include "setup/core/numbers.h"

#include <locale.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vorn::setup {
namespace {

// A C locale for the exchange files, whatever setlocale() the GUI has done.
locale_t cLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

// printf of one double under the C locale.
std::string formatC(const char* format, double value) {
    locale_t previous = uselocale(cLocale());
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    uselocale(previous);
    return buffer;
}

// Display form: the general form with 6 digits, and a signed exponent of three digits.
constexpr vorn::GeneralForm kDisplayForm{6, false, true, 3, true};

}  // namespace

std::optional<std::string> nonNegativeTypingError(std::string_view text, char sep,
                                                  const char* notNumber, const char* negative) {
    if (text.empty()) return std::nullopt;
    std::optional<double> value = parseTypedNumber(text, sep);
    if (!value) return std::string(notNumber);
    if (*value < 0) return std::string(negative);
    return std::nullopt;
}

std::string plainForm(double value, char sep) {
    return vorn::generalText(value, vorn::kSetupPlainForm, sep);
}

std::string displayForm(double value, char sep) {
    return vorn::generalText(value, kDisplayForm, sep);
}

std::string exponentForm3(double value, char sep) {
    const std::string text = vorn::exponentText(std::fabs(value), 3, 2, sep);
    return std::signbit(value) ? "-" + text : text;
}

std::string cardAmount(double value) {
    std::string field = formatC("%10.3E", value);
    // A three-digit exponent would not fit the card field: give up a mantissa digit.
    if (field.size() > 10) field = formatC("%10.2E", value);
    return field;
}

std::string parameterReal(double value) {
    // "%#.6g" spelled out: glibc drops the trailing zeros when rounding carries into
    // a new exponent (999999.5 gives "1.e+06" instead of "1.00000e+06").
    if (!std::isfinite(value)) return formatC("%#.6g", value);
    std::string exponentForm = formatC("%.5e", value);
    int exponent = std::atoi(exponentForm.c_str() + exponentForm.find('e') + 1);
    if (exponent < -4 || exponent >= 6) return exponentForm;
    // '#' keeps the point when no decimal is left: 123456 -> "123456.".
    char format[16];
    std::snprintf(format, sizeof format, "%%#.%df", 5 - exponent);
    return formatC(format, value);
}

double scanAmountField(std::string_view field) {
    // Only the number syntax of the data bank: strtod would also take hexadecimal
    // numbers, "inf" and "nan".
    std::string_view text = field.substr(0, 10);
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::optional<vorn::ScannedNumber> number = vorn::scanNumber(text, i, '.');
    if (!number) return 0.0;
    return number->value.value_or(0.0);
}

}  // namespace vorn::setup
