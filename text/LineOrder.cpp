#include "LineOrder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace LineOrder {
namespace {

// A run of this many leading blanks or more is not told apart by the key.
constexpr std::size_t kLongRun = 127;
constexpr unsigned kAfterBlank = 0x80;
constexpr std::size_t kKeyBytes = 7;

// Where two texts of equal keys may first differ.
std::size_t Settled(std::uint64_t key) {
    const unsigned head = static_cast<unsigned>(key >> 56);
    if (head == kAfterBlank || head == kLongRun) return 0;
    const std::size_t run = (head & kAfterBlank) != 0 ? kLongRun - (head & 0x7F) : head;
    return run + kKeyBytes;
}

struct Text {
    std::uint64_t key = 0;
    std::uint32_t line = 0;
    std::uint32_t count = 0;
};

} // namespace

// A text whose blanks are followed by a byte above the blank sorts after every text whose blanks
// are followed by a byte below it (a tab, say) or by its end. Among the former, more blanks sort
// first; among the latter, more blanks sort last.
std::uint64_t Key(std::string_view text) {
    std::size_t run = 0;
    while (run < text.size() && text[run] == ' ') ++run;
    const unsigned next = run < text.size() ? static_cast<unsigned char>(text[run]) : 0u;
    const bool above = next > static_cast<unsigned char>(' ');
    if (run >= kLongRun) return static_cast<std::uint64_t>(above ? kAfterBlank : kLongRun) << 56;
    std::uint64_t key = above ? kAfterBlank | (kLongRun - run) : run;
    const std::string_view rest = text.substr(run);
    for (std::size_t i = 0; i < kKeyBytes; ++i)
        key = (key << 8) | (i < rest.size() ? static_cast<unsigned char>(rest[i]) : 0u);
    return key;
}

bool Less(std::uint64_t leftKey, std::string_view left, std::uint64_t rightKey,
          std::string_view right) {
    if (leftKey != rightKey) return leftKey < rightKey;
    // Equal keys: the texts agree up to where the key stops, or both end within it.
    const std::size_t from = std::min({Settled(leftKey), left.size(), right.size()});
    return left.substr(from) < right.substr(from);
}

// Lines of one batch repeat a lot (a few thousand distinct lines among tens of thousands), so
// equal texts are gathered first and only the distinct ones are sorted.
Distinct Ascending(std::span<const std::string_view> lines) {
    const std::size_t n = lines.size();
    std::size_t slots = 16;
    while (slots < 2 * n) slots *= 2;
    constexpr std::uint32_t kFree = ~std::uint32_t{0};
    std::vector<std::uint32_t> table(slots, kFree);
    std::vector<Text> texts;
    texts.reserve(std::min<std::size_t>(n, 4096));

    const std::hash<std::string_view> hash;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::string_view text = lines[i];
        std::size_t slot = hash(text) & (slots - 1);
        while (true) {
            std::uint32_t& entry = table[slot];
            if (entry == kFree) {
                entry = static_cast<std::uint32_t>(texts.size());
                texts.push_back({Key(text), i, 0});
            }
            Text& found = texts[entry];
            if (lines[found.line] == text) {
                ++found.count;
                break;
            }
            slot = (slot + 1) & (slots - 1);
        }
    }
    table = {};

    std::sort(texts.begin(), texts.end(), [&](const Text& l, const Text& r) {
        return Less(l.key, lines[l.line], r.key, lines[r.line]);
    });
    Distinct distinct;
    distinct.first.reserve(texts.size());
    distinct.count.reserve(texts.size());
    for (const Text& text : texts) {
        distinct.first.push_back(text.line);
        distinct.count.push_back(text.count);
    }
    return distinct;
}

} // namespace LineOrder
