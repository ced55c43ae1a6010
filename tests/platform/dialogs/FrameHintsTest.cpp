/*
 * Checks, row by row, that MotifHintsFor turns a window's style bits into the function and
 * decoration masks a window manager reads.
 */
#include "FrameHints.h"

#include <gtest/gtest.h>

namespace {

// Motif bits: functions resize 2, move 4, minimise 8, maximise 16, close 32; decorations border
// 2, resize handle 4, title 8, menu 16, minimise 32, maximise 64.
TEST(FrameHints, AnnounceWhatTheStyleBitsGiveAndNothingMore) {
    struct Case {
        const char* what;
        // The first row's 0x80CA0000 is pop-up 0x80000000, caption 0x00C00000, system menu
        // 0x00080000 and minimise box 0x00020000.
        std::uint32_t style;
        std::uint32_t functions;
        std::uint32_t decorations;
    } cases[] = {
        {"main window: caption, system menu, minimise box", 0x80CA0000, 4 | 8 | 32,
         2 | 8 | 16 | 32},
        {"About box: caption, system menu, modal frame", 0x80C80080, 4 | 32, 2 | 8 | 16},
        {"dice dialog: a bare pop-up", 0x80000000, 4 | 32, 0},
        {"caption without a system menu", 0x80C00000, 4 | 32, 2 | 8},
        {"sizing border and maximise box", 0x80CF0000, 2 | 4 | 8 | 16 | 32,
         2 | 4 | 8 | 16 | 32 | 64},
        {"thin border only", 0x80800000, 4 | 32, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MotifHints hints = MotifHintsFor(c.style);
        // Bits 1 and 2 mark the functions and decorations fields as filled in, so 3 is needed even
        // where decorations is 0.
        EXPECT_EQ(hints.flags, 3u);
        EXPECT_EQ(hints.functions, c.functions);
        EXPECT_EQ(hints.decorations, c.decorations);
    }
}

} // namespace
