#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The running total of a list of item lines, held in whole tenths of a gold piece. Every line
// counts with the value its text shows, read back from its value field, so the total is always
// exactly the sum of the lines as shown: an empty list totals 0.0, and no binary residue can
// ever show as "-0.0".
class RunningTotal {
public:
    void Clear() { tenths_ = 0; }
    void Add(std::string_view line) { Change(ValueTenths(line)); }
    // Adds the line's value as often as times says.
    void Add(std::string_view line, std::uint64_t times);
    void Remove(std::string_view line) { Change(-ValueTenths(line)); }

    std::int64_t Tenths() const { return tenths_; }
    double Value() const { return static_cast<double>(tenths_) / 10.0; }
    // The total field's text.
    std::string Text() const;

    // The read-back value of a line's value field in tenths, to the nearest tenth with halves
    // away from zero.
    static std::int64_t ValueTenths(std::string_view line);

private:
    // Beyond this many tenths a double holds no exact tenths any more; no generated value comes
    // near it.
    static constexpr std::int64_t kLargest = std::int64_t{1} << 53;

    void Change(std::int64_t tenths);

    std::int64_t tenths_ = 0;
};
