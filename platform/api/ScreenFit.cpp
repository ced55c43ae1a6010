#include "ScreenFit.h"

#include <algorithm>

namespace ScreenFit {

namespace {

// The start of a span of length along an axis whose room runs from low for room.
int FitSpan(int start, int length, int low, int room) {
    if (length >= room) return low;
    return std::clamp(start, low, low + room - length);
}

} // namespace

Box Into(const Box& frame, const Box& area) {
    return {FitSpan(frame.x, frame.w, area.x, area.w), FitSpan(frame.y, frame.h, area.y, area.h),
            frame.w, frame.h};
}

Size Limit(Size wanted, int frameW, int frameH, const Box& area) {
    return {std::clamp(area.w - frameW, 1, std::max(wanted.w, 1)),
            std::clamp(area.h - frameH, 1, std::max(wanted.h, 1))};
}

} // namespace ScreenFit
