// The value read-back of list lines: the value field is the text before the first tab, the
// reader accepts exactly the language of its rule, reads what strtod reads there and 0 elsewhere.
#include "FuzzCheck.h"
#include "ValueReadBack.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The language, written apart from the reader as one pass over states: blanks, an optional sign,
// digits with an optional point (one digit at least on either side), then optionally E or e, an
// optional sign and digits whose value is below 64.
bool InLanguage(std::string_view s) {
    enum class State { Blanks, Sign, Whole, Point, Fraction, E, ESign, Exponent };
    State state = State::Blanks;
    int exponent = 0;
    for (const char c : s) {
        switch (state) {
        case State::Blanks:
            if (c == ' ') continue;
            [[fallthrough]];
        case State::Sign:
            if (state == State::Blanks && (c == '+' || c == '-'))
                state = State::Sign;
            else if (Digit(c))
                state = State::Whole;
            else if (c == '.')
                state = State::Point;
            else
                return false;
            break;
        case State::Whole:
        case State::Fraction:
            if (Digit(c)) break;
            if (c == '.' && state == State::Whole)
                state = State::Fraction;
            else if (c == 'e' || c == 'E')
                state = State::E;
            else
                return false;
            break;
        case State::Point: // a point with no digit before it needs one after it
            if (!Digit(c)) return false;
            state = State::Fraction;
            break;
        case State::E:
            if (c == '+' || c == '-') {
                state = State::ESign;
                break;
            }
            [[fallthrough]];
        case State::ESign:
        case State::Exponent:
            if (!Digit(c)) return false;
            exponent = std::min(exponent * 10 + (c - '0'), 1000);
            state = State::Exponent;
            break;
        }
    }
    return (state == State::Whole || state == State::Fraction ||
            (state == State::Exponent && exponent < 64));
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::string_view field = ValueField(line);
    FuzzCheck(field.data() == line.data() && field.find('\t') == std::string_view::npos &&
                  (field.size() == line.size() || line[field.size()] == '\t'),
              "the value field is the text before the first tab");

    const double value = ReadBackValue(field);
    FuzzCheck(SameBits(value, ReadBackValue(field)), "the same answer twice");
    if (!InLanguage(field)) {
        FuzzCheck(SameBits(value, 0.0), "a text outside the language reads as 0");
        return 0;
    }
    const std::string text(field);
    char* end = nullptr;
    const double expected = std::strtod(text.c_str(), &end);
    FuzzCheck(end == text.c_str() + text.size(), "strtod reads the whole of an accepted text");
    FuzzCheck(SameBits(value, expected), "an accepted text reads as strtod reads it");
    return 0;
}
