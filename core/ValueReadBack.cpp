#include "ValueReadBack.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

// The power of ten of the first non-zero digit of a run of digits with an optional point: 0 for
// 5.1, 2 for 123, -3 for .004.
long DecimalOrder(std::string_view digits) {
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const std::size_t first = digits.find_first_not_of("0.");
    if (first == std::string_view::npos) return 0;
    return first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
}

// The exponent of "E+12" or "e-5"; 0 for an empty text.
long ExponentOf(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t i = 1;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') ++i;
    long magnitude = 0;
    std::from_chars(text.data() + i, text.data() + text.size(), magnitude);
    return negative ? -magnitude : magnitude;
}

// Up to 15 digits make a whole number that a double holds exactly, and so do powers of ten up to
// 10^22; one division of the two is then rounded once, to the double nearest the decimal text.
std::optional<double> Exact(std::string_view digits, bool negative) {
    constexpr std::size_t kExactDigits = 15;
    std::uint64_t whole = 0;
    std::size_t count = 0;
    std::size_t decimals = 0;
    bool point = false;
    for (char c : digits) {
        if (c == '.') {
            point = true;
            continue;
        }
        if (++count > kExactDigits) return std::nullopt;
        whole = whole * 10 + static_cast<unsigned>(c - '0');
        if (point) ++decimals;
    }
    double scale = 1.0;
    for (std::size_t d = 0; d < decimals; ++d) scale *= 10.0;
    const double value = static_cast<double>(whole) / scale;
    return negative ? -value : value;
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
    if (mantissaEnd == text.size()) {
        if (const auto exact = Exact(text.substr(mantissa), negative)) return *exact;
    }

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
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Beyond the range of a double: infinity when the number is 1 or more, else a zero,
        // signed as the text is, as strtod gives.
        const bool large = DecimalOrder(digits) + ExponentOf(text.substr(mantissaEnd)) >= 0;
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative) value = -value;
    }
    return value;
}
