/*
 * Folds and compares text by changing only the letters a to z, so any other byte must match
 * exactly and the lengths must agree.
 */
#include "TextCase.h"

#include <algorithm>

namespace resources {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), Upper);
    return upper;
}

bool SameNoCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return Upper(x) == Upper(y); });
}

} // namespace resources
