#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Ascending byte order of list lines, made fast for lines that start with a value right-aligned
// by blanks: the key of a line holds the length of its run of leading blanks and the seven bytes
// after it, so that lines of different values differ in their keys. Texts hold no zero bytes.
namespace LineOrder {

// Keys never contradict byte order: a text below another has a key at most the other's.
std::uint64_t Key(std::string_view text);
// Byte order of two texts given their keys.
bool Less(std::uint64_t leftKey, std::string_view left, std::uint64_t rightKey,
          std::string_view right);
// The distinct texts of some lines, in ascending order: for each, the position of the first line
// that has it and how many lines do.
struct Distinct {
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> count;
};
// Throws std::bad_alloc when memory is short.
Distinct Ascending(std::span<const std::string_view> lines);

} // namespace LineOrder
