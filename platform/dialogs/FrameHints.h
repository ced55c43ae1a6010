#pragma once

#include <cstdint>

class QWidget;

// Tells an X window manager exactly which functions and decorations a top-level window's style
// bits give it: resizing and its handle only with a sizing border, maximising only with a
// maximise box. Qt announces resizing for every window with a title. Elsewhere it does nothing.
void AnnounceFrame(QWidget* window, std::uint32_t style);

// The _MOTIF_WM_HINTS words (flags, functions, decorations) for a window's style bits.
struct MotifHints {
    std::uint32_t flags = 0;
    std::uint32_t functions = 0;
    std::uint32_t decorations = 0;
};
MotifHints MotifHintsFor(std::uint32_t style);
