#include "NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr int kSignificant = 12; // digits the value is first taken to
constexpr int kShown = 11;       // digits at most shown

constexpr auto kPow10 = [] {
    std::array<double, 23> p{};
    double v = 1.0;
    for (double& x : p) {
        x = v;
        v *= 10.0;
    }
    return p;
}();

constexpr auto kIntPow10 = [] {
    std::array<std::uint64_t, 20> p{};
    std::uint64_t v = 1;
    for (std::uint64_t& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

// The tables indexed by a signed exponent that every caller has checked.
double Pow10(int e) { return kPow10[static_cast<std::size_t>(e)]; }
std::uint64_t IntPow10(int e) { return kIntPow10[static_cast<std::size_t>(e)]; }

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes n in decimal, returns the length. Two digits a step, in 32 bits where n fits: this
// is most of the cost of an item line.
std::size_t WriteUnsigned(std::uint64_t n, char* out) {
    char digits[20];
    char* p = digits + sizeof digits;
    while (n >= 0x100000000ull) {
        const auto pair = static_cast<unsigned>(n % 100);
        n /= 100;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * pair, 2);
    }
    auto m = static_cast<std::uint32_t>(n);
    while (m >= 100) {
        const unsigned pair = m % 100;
        m /= 100;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * pair, 2);
    }
    if (m >= 10) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * m, 2);
    } else {
        *--p = static_cast<char>('0' + m);
    }
    const auto len = static_cast<std::size_t>(digits + sizeof digits - p);
    std::memcpy(out, p, len);
    return len;
}

// n in units of 10^-decimals, as fixed-point text.
std::size_t WriteScaled(std::uint64_t n, int decimals, char* out) {
    // Constant divisors for the common cases let the compiler avoid a division.
    if (decimals == 1) {
        std::size_t len = WriteUnsigned(n / 10, out);
        out[len] = '.';
        out[len + 1] = static_cast<char>('0' + n % 10);
        return len + 2;
    }
    const std::uint64_t unit = IntPow10(decimals);
    std::size_t len = WriteUnsigned(n / unit, out);
    if (decimals > 0) {
        out[len++] = '.';
        std::uint64_t frac = n % unit;
        const auto places = static_cast<std::size_t>(decimals);
        for (std::size_t i = places; i-- > 0;) {
            out[len + i] = static_cast<char>('0' + frac % 10);
            frac /= 10;
        }
        len += places;
    }
    return len;
}

// Adds one at the last digit of a digit string; true when it carried out of the first.
bool Increment(char* digits, int count) {
    for (int i = count - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

// The exact rule on the exact decimal expansion of x (finite, > 0). Slow; it decides the cases
// the fast path cannot.
std::size_t FormatExact(double x, int decimals, char* out) {
    char sci[1100];
    const auto res = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, 800);
    const char* ePos = std::find(sci, res.ptr, 'e');
    int exponent = 0;
    std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), res.ptr, exponent);

    // Significant digits d0 d1 ...; x = d0.d1d2... x 10^exponent.
    char digits[kSignificant + 1];
    digits[0] = sci[0];
    for (int i = 1; i <= kSignificant; ++i) digits[i] = sci[i + 1];
    if (digits[kSignificant] >= '5' && Increment(digits, kSignificant)) {
        digits[0] = '1';
        ++exponent;
    }

    // Digits kept down to the decimals' place, and never more than are shown.
    const int keepAll = exponent + 1 + decimals;
    int keep = std::min(keepAll, kShown);
    int lead = 0; // a digit that a carry adds in front
    if (keep < 0) {
        keep = 0;
        std::memset(digits, '0', kSignificant);
    } else if (keep < kSignificant) {
        const bool up = digits[keep] >= '5';
        std::memset(digits + keep, '0', static_cast<std::size_t>(kSignificant - keep));
        if (up && (keep == 0 || Increment(digits, keep))) lead = 1;
    }

    // The value in units of 10^-decimals, as a digit string.
    char units[kMaxNumberText];
    int n = 0;
    if (lead) units[n++] = '1';
    for (int i = 0; i < keep; ++i) units[n++] = digits[i];
    for (int i = keep; i < keepAll; ++i) units[n++] = '0';
    const char* first = std::find_if(units, units + n, [](char c) { return c != '0'; });
    const int length = static_cast<int>(units + n - first); // without leading zeros

    std::size_t len = 0;
    if (length <= decimals) {
        out[len++] = '0';
    } else {
        len = static_cast<std::size_t>(length - decimals);
        std::memcpy(out, first, len);
    }
    if (decimals > 0) {
        out[len++] = '.';
        for (int i = length; i < decimals; ++i) out[len++] = '0';
        const int fracDigits = std::min(length, decimals);
        std::memcpy(out + len, units + n - fracDigits, static_cast<std::size_t>(fracDigits));
        len += static_cast<std::size_t>(fracDigits);
    }
    return len;
}

} // namespace

std::size_t FormatFixed(double v, int decimals, char* out) {
    decimals = std::clamp(decimals, 0, 15);
    std::size_t len = 0;
    if (std::isnan(v)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    if (v < 0) out[len++] = '-';
    const double x = std::fabs(v);
    if (std::isinf(x)) {
        std::memcpy(out + len, "inf", 3);
        return len + 3;
    }
    if (x == 0) return len + WriteScaled(0, decimals, out + len);

    if (decimals <= 2 && x < 1e9) {
        // Taking the value to 12 digits moves it by less than s * 1e-11 units, so it can only
        // change the rounding of values that close to a half.
        const double scaled = x * Pow10(decimals);
        const auto whole = static_cast<std::uint64_t>(scaled);
        const double frac = scaled - static_cast<double>(whole);
        const double offHalf = std::fabs(frac - 0.5);
        if (offHalf > scaled * 1e-11 + 1e-9) {
            const std::uint64_t n = whole + (frac > 0.5 ? 1 : 0);
            return len + WriteScaled(n, decimals, out + len);
        }
        // Closer to the half than the smallest 12-digit step: taken to 12 digits it is the
        // half itself, which rounds away from zero.
        if (offHalf < scaled * 0.4e-12) return len + WriteScaled(whole + 1, decimals, out + len);
    } else if (decimals <= 2 && x < 1e15) {
        int e = 0; // 10^e <= x < 10^(e+1)
        if (x >= 1.0) {
            while (e < 14 && x >= Pow10(e + 1)) ++e;
        } else {
            while (x * Pow10(-e) < 1.0) --e;
        }
        const double y = e <= 11 ? x * Pow10(11 - e) : x / Pow10(e - 11);
        const double whole = std::floor(y);
        const double frac = y - whole;
        // The scaling is exact to far better than this margin; only near-halves (and a misjudged
        // magnitude next to a power of ten) need the exact expansion.
        if (std::fabs(frac - 0.5) > 1e-3 && y >= 1e11 && y < 1e12) {
            std::uint64_t m = static_cast<std::uint64_t>(whole) + (frac > 0.5 ? 1 : 0);
            if (m == IntPow10(kSignificant)) {
                m = IntPow10(kSignificant - 1);
                ++e;
            }
            const int keepAll = e + 1 + decimals;
            const int keep = std::min(keepAll, kShown);
            const int drop = kSignificant - keep;
            std::uint64_t r = (m + IntPow10(drop) / 2) / IntPow10(drop);
            if (keepAll > keep) r *= IntPow10(keepAll - keep);
            return len + WriteScaled(r, decimals, out + len);
        }
    }
    return len + FormatExact(x, decimals, out + len);
}

std::size_t FormatFixedExact(double v, int decimals, char* out) {
    decimals = std::clamp(decimals, 0, 15);
    if (!std::isfinite(v) || v == 0) return FormatFixed(v, decimals, out);
    std::size_t len = 0;
    if (v < 0) out[len++] = '-';
    return len + FormatExact(std::fabs(v), decimals, out + len);
}

std::size_t FormatInteger(std::int64_t v, char* out) {
    if (v < 0) {
        out[0] = '-';
        return 1 + WriteUnsigned(0 - static_cast<std::uint64_t>(v), out + 1);
    }
    return WriteUnsigned(static_cast<std::uint64_t>(v), out);
}

std::string FitField(std::string_view text, int width, int maxLength) {
    const auto field = static_cast<std::size_t>(std::max(0, std::min(width, maxLength)));
    const auto limit = static_cast<std::size_t>(std::max(0, maxLength));
    if (text.size() > limit) return std::string(text.substr(0, limit));
    if (text.size() >= field) return std::string(text);
    return std::string(field - text.size(), ' ').append(text);
}

std::string FormatTotal(double total) {
    char text[kMaxNumberText + 1];
    const std::size_t len = FormatFixed(total, 1, text);
    return FitField(std::string_view(text, len), 10, 15);
}
