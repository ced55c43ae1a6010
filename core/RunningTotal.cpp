#include "RunningTotal.h"

#include "NumberText.h"
#include "ValueReadBack.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::int64_t RunningTotal::ValueTenths(std::string_view line) {
    // Ten times a one-decimal value lands within rounding of a whole number, so rounding it
    // gives back exactly the tenths that the text shows.
    const double tenths = ReadBackValue(ValueField(line)) * 10.0;
    const double bound = static_cast<double>(kLargest);
    return static_cast<std::int64_t>(std::round(std::clamp(tenths, -bound, bound)));
}

void RunningTotal::Change(std::int64_t tenths) {
    // No list holds enough lines to overflow; a sum that would still stops at the limit.
    if (__builtin_add_overflow(tenths_, tenths, &tenths_))
        tenths_ = tenths > 0 ? std::numeric_limits<std::int64_t>::max()
                             : std::numeric_limits<std::int64_t>::min();
}

void RunningTotal::Add(std::string_view line, std::uint64_t times) {
    const std::int64_t tenths = ValueTenths(line);
    if (tenths == 0 || times == 0) return;
    std::int64_t product = 0;
    if (times > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ||
        __builtin_mul_overflow(tenths, static_cast<std::int64_t>(times), &product))
        product = tenths < 0 ? std::numeric_limits<std::int64_t>::min()
                             : std::numeric_limits<std::int64_t>::max();
    Change(product);
}

std::string RunningTotal::Text() const { return FormatTotal(Value()); }
