#include "core/ValueReadBack.h"

#include <cctype>
#include <charconv>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

} // namespace

std::string_view ValueField(std::string_view line) { return line.substr(0, line.find('\t')); }

double ReadBackValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    const std::size_t mantissa = i;
    i = SkipDigits(text, i);
    bool anyDigit = i > mantissa;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        i = SkipDigits(text, i);
        anyDigit = anyDigit || i > fraction;
    }
    if (!anyDigit) return 0.0; // a lone point, or no number at all
    const std::size_t mantissaEnd = i;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponent = i;
        i = SkipDigits(text, i);
        if (i == exponent) return 0.0;
        // Only magnitudes below 64 are exponents.
        std::size_t significant = exponent;
        while (significant < i - 1 && text[significant] == '0') ++significant;
        if (i - significant > 2) return 0.0;
        int magnitude = 0;
        std::from_chars(text.data() + significant, text.data() + i, magnitude);
        if (magnitude >= 64) return 0.0;
    }
    if (i != text.size()) return 0.0;

    // from_chars takes neither a leading '+' nor a number that starts or ends at its point, so
    // hand it a tidied copy.
    std::string number;
    number.reserve(text.size() + 2);
    if (negative) number += '-';
    const std::string_view digits = text.substr(mantissa, mantissaEnd - mantissa);
    if (digits.front() == '.') number += '0';
    number.append(digits);
    if (number.back() == '.') number += '0';
    number.append(text.substr(mantissaEnd));

    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}
