/*
 * Checks two calculations by tables of cases: moving a window frame into a screen area without
 * resizing it, and limiting a client size so that client and frame together fit the area. Each row
 * carries a description, which is added to the report when the row fails.
 */
#include "ScreenFit.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ScreenFit {

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stand in ScreenFit.
// A box prints as 500x420+96+54.
void PrintTo(const Box& b, std::ostream* out) {
    *out << b.w << "x" << b.h << "+" << b.x << "+" << b.y;
}
void PrintTo(const Size& s, std::ostream* out) { *out << s.w << "x" << s.h; }

} // namespace ScreenFit

namespace {

using ScreenFit::Box;

// A screen of 1280 x 1024 with a panel of 30 pixels along its top.
constexpr Box kArea{0, 30, 1280, 994};

struct FitCase {
    const char* what;
    Box frame;
    Box expected;
};

// The area ends at x 1280 and y 30 + 994 = 1024, so a frame of 500 x 420 can start at 780, 604 at
// the furthest. A frame too large for the area starts at its left or top edge.
TEST(ScreenFit, MovesTheLeastDistanceIntoTheAreaAndKeepsTheCaptionInReach) {
    const FitCase cases[] = {
        {"inside stays", {96, 54, 500, 420}, {96, 54, 500, 420}},
        {"touching every edge stays", {0, 30, 1280, 994}, {0, 30, 1280, 994}},
        {"under the panel comes down", {96, 24, 500, 420}, {96, 30, 500, 420}},
        {"past the right edge comes left", {900, 100, 500, 420}, {780, 100, 500, 420}},
        {"past the bottom comes up", {96, 800, 500, 420}, {96, 604, 500, 420}},
        {"off the top left corner", {-40, -300, 500, 420}, {0, 30, 500, 420}},
        {"past the bottom right corner", {2000, 2000, 500, 420}, {780, 604, 500, 420}},
        {"taller than the area starts at its top", {96, 400, 500, 1200}, {96, 30, 500, 1200}},
        {"wider than the area starts at its left", {-90, 40, 1400, 300}, {0, 40, 1400, 300}},
        {"larger both ways", {500, 500, 2000, 2000}, {0, 30, 2000, 2000}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScreenFit::Into(c.frame, kArea), c.expected);
    }
    // An area that does not start at the origin, as a second screen's does.
    EXPECT_EQ(ScreenFit::Into({1200, -10, 300, 200}, {1280, 0, 1024, 768}),
              (Box{1280, 0, 300, 200}));
}

struct LimitCase {
    const char* what;
    ScreenFit::Size wanted;
    int frameW, frameH;
    ScreenFit::Size expected;
};

// The limit is the area less the frame: 1280 - 2 = 1278 wide and 994 - 21 = 973 high. A result
// below one becomes 1, as with 1280 - 2000.
TEST(ScreenFit, LimitsAClientSoThatItsFrameFitsTheArea) {
    const LimitCase cases[] = {
        {"smaller stays", {560, 460}, 2, 21, {560, 460}},
        {"exactly fitting stays", {1278, 973}, 2, 21, {1278, 973}},
        {"too wide", {5000, 460}, 2, 21, {1278, 460}},
        {"too tall", {560, 4000}, 2, 21, {560, 973}},
        {"a frame larger than the area leaves a pixel", {560, 460}, 2000, 2000, {1, 1}},
        {"nothing wanted is a pixel", {0, -5}, 0, 0, {1, 1}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScreenFit::Limit(c.wanted, c.frameW, c.frameH, kArea), c.expected);
    }
}

} // namespace
