/*
 * Lays the fields of an item line into the caller's buffer and fills, on the first call, a table
 * of padded string-table texts that lasts as long as the program. PutInteger formats a number and
 * hands it to PutAligned, which goes through Put for wide fields or near the buffer's end.
 */
#include "ItemLine.h"

#include "NumberText.h"
#include "StringTable.h"

#include <algorithm>
#include <array>

namespace {

constexpr unsigned kTableSize = 128;

} // namespace

const PaddedText* FindPaddedText(unsigned id) {
    static const auto table = [] {
        std::array<PaddedText, kTableSize> padded{};
        std::array<bool, kTableSize> present{};
        for (unsigned i = 0; i < kTableSize; ++i) {
            if (const auto text = resources::FindString(i)) {
                padded[i].len = std::min(text->size(), kMaxTextLength);
                std::memcpy(padded[i].text, text->data(), padded[i].len);
                present[i] = true;
            }
        }
        return std::pair{padded, present};
    }();
    if (id >= kTableSize || !table.second[id]) return nullptr;
    return &table.first[id];
}

void ItemLine::Put(std::string_view text) {
    const std::size_t n = std::min(text.size(), Room());
    if (n > 0) std::memcpy(p_, text.data(), n);
    p_ += n;
}

void ItemLine::PutAligned(const char* text, std::size_t len, int width) {
    const auto field = static_cast<std::size_t>(std::max(width, 0));
    // Short fields, nearly all of them, are laid with fixed-size moves; what they write past
    // the field's end is overwritten by the next field or by the terminator.
    if (len <= kShort && field <= kShort && Spare() >= 2 * kShort) {
        // A text of 3 in a field of 6 starts at 3: blanks fill 16 places, the text goes over them
        // from the fourth, and the line grows by 6.
        const std::size_t start = len < field ? field - len : 0;
        std::memset(p_, ' ', kShort);
        std::memcpy(p_ + start, text, kShort);
        p_ += std::min(start + len, Room());
        return;
    }
    if (len < field) {
        const std::size_t fill = std::min(field - len, Room());
        std::memset(p_, ' ', fill);
        p_ += fill;
    }
    Put(std::string_view(text, len));
}

void ItemLine::PutInteger(long long value, int width) {
    // PutAligned may read kShort characters whatever the length, hence the room beyond the digits.
    char text[24 + kShort];
    PutAligned(text, FormatInteger(value, text), width);
}
