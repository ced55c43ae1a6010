#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

// The longest string-table text an item takes.
inline constexpr std::size_t kMaxTextLength = 63;

// A text padded with zeros to N characters, so that it is copied with one fixed-size move.
template <std::size_t N> struct Padded {
    static constexpr std::size_t kCopy = N;
    char text[N] = {};
    std::size_t len = 0;

    std::string_view View() const { return {text, len}; }
};
// A string-table text.
using PaddedText = Padded<kMaxTextLength + 1>;
// A number's field, at most 15 characters: a quarter of a text's move.
using PaddedNumber = Padded<16>;

// The padded text of a string-table entry, at most kMaxTextLength characters; nullptr when it is
// missing.
const PaddedText* FindPaddedText(unsigned id);

// Builds one item line in place in the caller's buffer: fields joined by tabs, at most kMaxLine
// characters and cut where the buffer ends, one character being kept for the terminator. This is
// the hot path of every generated item: wherever the buffer has room to spare, a field is laid
// with fixed-size moves and what they write past its end is overwritten by the next field.
class ItemLine {
public:
    static constexpr std::size_t kMaxLine = 127;
    // With this much room every field of any line is laid with fixed-size moves.
    static constexpr std::size_t kFastRoom = kMaxLine + PaddedText::kCopy + 1;

    explicit ItemLine(std::span<char> buffer)
        : p_(buffer.data()),
          end_(p_ + (buffer.empty() ? 0 : std::min(kMaxLine, buffer.size() - 1))),
          bufferEnd_(p_ + buffer.size()) {}

    void Tab() {
        if (p_ < end_) *p_++ = '\t';
    }
    template <std::size_t N> void Put(const Padded<N>& text) {
        if (Spare() >= N) {
            std::memcpy(p_, text.text, N);
            p_ += std::min(text.len, Room());
        } else {
            Put(text.View());
        }
    }
    void Put(std::string_view text);
    // An integer, right-aligned in `width` characters (0: no alignment).
    void PutInteger(long long value, int width);
    // Ends the line with its terminator, which the buffer always has room for unless it is empty.
    void Terminate() {
        if (p_ < bufferEnd_) *p_ = '\0';
    }
    // The characters of the line so far.
    std::size_t Length(const char* start) const { return static_cast<std::size_t>(p_ - start); }

private:
    static constexpr std::size_t kShort = 16;

    void PutAligned(const char* text, std::size_t len, int width);
    std::size_t Room() const { return static_cast<std::size_t>(end_ - p_); }
    std::size_t Spare() const { return static_cast<std::size_t>(bufferEnd_ - p_); }

    char* p_;
    char* end_;
    char* bufferEnd_;
};
