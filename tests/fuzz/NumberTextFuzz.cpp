// The number-to-text rule: the fast path writes what the exact rule writes, the text reads back
// to the value it shows, integers are plain decimal, and fitting to a field cuts or fills as the
// rule says.
#include "FuzzCheck.h"
#include "NumberText.h"
#include "ValueReadBack.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The input as the fields of one case, zeros where it ends early.
struct Case {
    double value = 0.0;
    std::int64_t integer = 0;
    int decimals = 0;
    int width = 0;
    int maxLength = 0;
};

Case Read(const std::uint8_t* data, std::size_t size) {
    std::uint8_t bytes[19] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    Case c;
    std::memcpy(&c.value, bytes, 8);
    std::memcpy(&c.integer, bytes + 8, 8);
    c.decimals = bytes[16] % 16;
    c.width = static_cast<std::int8_t>(bytes[17]);
    c.maxLength = static_cast<std::int8_t>(bytes[18]);
    return c;
}

std::string Fixed(double v, int decimals) {
    char out[kMaxNumberText + 1];
    const std::size_t len = FormatFixed(v, decimals, out);
    FuzzCheck(len <= kMaxNumberText, "the text fits its largest size");
    return std::string(out, len);
}

// A text that shows zero: every digit 0.
bool ShowsZero(std::string_view text) {
    return text.find_first_of("123456789") == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Case c = Read(data, size);

    const std::string text = Fixed(c.value, c.decimals);
    FuzzCheck(text == Fixed(c.value, c.decimals), "the same answer twice");
    if (std::isfinite(c.value)) {
        char exact[kMaxNumberText + 1];
        const std::size_t len = FormatFixedExact(c.value, c.decimals, exact);
        FuzzCheck(text == std::string_view(exact, len), "the fast path writes the exact rule");

        const std::size_t point = text.find('.');
        FuzzCheck((c.decimals == 0) == (point == std::string::npos) &&
                      (point == std::string::npos ||
                       text.size() - point - 1 == static_cast<std::size_t>(c.decimals)),
                  "as many decimals as asked for");
        FuzzCheck((text[0] == '-') == std::signbit(c.value) || c.value == 0.0,
                  "a minus sign exactly for a negative value");

        // Read back and written again, the text is the same, except that the zero a negative
        // value can round to reads back as a zero that has no sign to show. A text whose number
        // lies beyond the largest double reads back as infinity.
        const double back = ReadBackValue(text);
        if (std::isfinite(back)) {
            const std::string again = Fixed(back, c.decimals);
            if (text[0] == '-' && ShowsZero(text))
                FuzzCheck(again == text.substr(1), "a negative zero reads back as zero");
            else
                FuzzCheck(again == text, "the text reads back to itself");
        }
    }

    char integer[32];
    const std::size_t len = FormatInteger(c.integer, integer);
    char expected[32];
    const auto end = std::to_chars(expected, expected + sizeof expected, c.integer).ptr;
    FuzzCheck(std::string_view(integer, len) == std::string_view(expected, end),
              "an integer is plain decimal");

    const std::string fitted = FitField(text, c.width, c.maxLength);
    const auto field = static_cast<std::size_t>(std::max(0, std::min(c.width, c.maxLength)));
    const auto limit = static_cast<std::size_t>(std::max(0, c.maxLength));
    if (text.size() > limit)
        FuzzCheck(fitted == text.substr(0, limit), "a text longer than the limit is cut to it");
    else if (text.size() >= field)
        FuzzCheck(fitted == text, "a text that fills the field is kept");
    else
        FuzzCheck(fitted == std::string(field - text.size(), ' ') + text,
                  "a shorter text is filled with blanks on the left");
    if (std::isfinite(c.value))
        FuzzCheck(FormatTotal(c.value) == FitField(Fixed(c.value, 1), 10, 15),
                  "the total is one decimal, 10 wide, at most 15 characters");
    return 0;
}
