#pragma once

#include <string_view>

// The value field of an item line: the text before its first tab (the whole line without one).
std::string_view ValueField(std::string_view line);

// Reads a value field back as a number: leading blanks, an optional sign, digits with an optional
// decimal point, an optional exponent below 64 in magnitude, and nothing after. Anything else
// reads as 0.
double ReadBackValue(std::string_view text);
