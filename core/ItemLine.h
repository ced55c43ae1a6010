#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

// The longest string-table text an item takes.
inline constexpr std::size_t kMaxTextLength = 63;

// A string-table text padded with zeros, so that it is copied with one fixed-size move.
struct PaddedText {
    static constexpr std::size_t kCopy = 64;
    char text[kCopy] = {};
    std::size_t len = 0;

    std::string_view View() const { return {text, len}; }
};

// The padded text of a string-table entry, at most kMaxTextLength characters; nullptr when it is
// missing.
const PaddedText* FindPaddedText(unsigned id);

// Builds one item line: fields joined by tabs in a scratch line, handed to the caller's buffer
// (cut where it ends, always terminated) by Finish. This is the hot path of every generated
// item, hence the fixed-size copies.
class ItemLine {
public:
    void Tab() {
        if (p_ < line_ + kMaxLine) *p_++ = '\t';
    }
    void Put(const PaddedText& text) {
        std::memcpy(p_, text.text, PaddedText::kCopy);
        p_ += std::min(text.len, Room());
    }
    void Put(std::string_view text);
    // An integer, right-aligned in `width` characters (0: no alignment).
    void PutInteger(long long value, int width);
    void Finish(std::span<char> buffer) const;

private:
    static constexpr std::size_t kMaxLine = 127;
    static constexpr std::size_t kShort = 16;

    void PutAligned(const char* text, std::size_t len, int width);
    std::size_t Room() const { return static_cast<std::size_t>(line_ + kMaxLine - p_); }

    // Room for a whole padded copy wherever the line ends.
    char line_[kMaxLine + PaddedText::kCopy];
    char* p_ = line_;
};
