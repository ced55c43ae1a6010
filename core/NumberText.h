#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Every number the program shows: fixed point with d decimals after taking the value to 12
// significant digits (at most 11 shown), halves away from zero, a minus sign for any negative
// value; then fitted to a field.

// Largest text FormatFixed writes, without terminator.
inline constexpr std::size_t kMaxNumberText = 400;

// Writes the fixed-point text of v into out (kMaxNumberText + 1 characters) and returns its
// length. decimals 0..15.
std::size_t FormatFixed(double v, int decimals, char* out);
std::size_t FormatInteger(std::int64_t v, char* out);

// The same rule worked on the exact decimal expansion of v: slow, the reference for FormatFixed.
std::size_t FormatFixedExact(double v, int decimals, char* out);

// The field is min(width, maxLength) characters: a longer text is cut to its first maxLength
// characters, a shorter one filled with blanks on the left.
std::string FitField(std::string_view text, int width, int maxLength);

// The total field's text: one decimal, 10 wide, at most 15 characters.
std::string FormatTotal(double total);
