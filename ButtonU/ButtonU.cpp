#include "ButtonU.h"

namespace {

// A group holds at most 16 positions, one per bit of a set; first + 15 wraps in 16 bits as the
// ids do.
void LimitRange(std::uint16_t first, std::uint16_t& last) {
    const auto highest = static_cast<std::uint16_t>(first + 15);
    if (last > highest) last = highest;
}

// last - first as a 16-bit signed number: negative for an empty group.
int LastPosition(std::uint16_t first, std::uint16_t last) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(last - first));
}

int IdOf(std::uint16_t first, int position) { return static_cast<std::uint16_t>(first + position); }

} // namespace

void SetRadios(HWND dialog, RadioSet set, std::uint16_t first, std::uint16_t last) {
    LimitRange(first, last);
    const int lastPosition = LastPosition(first, last);
    for (int p = 0; p <= lastPosition; ++p) {
        if ((set & (1u << p)) == 0) continue;
        // An id that names no control has nothing to check.
        if (HWND button = GetDlgItem(dialog, IdOf(first, p)))
            SendMessage(button, BM_SETCHECK, 1, 0);
    }
}

void GetChecks(HWND dialog, RadioSet& set, std::uint16_t first, std::uint16_t last) {
    LimitRange(first, last);
    set = 0;
    const int lastPosition = LastPosition(first, last);
    for (int p = 0; p <= lastPosition; ++p) {
        // Any non-zero state counts, the third state of a check box included; a missing control
        // answers 0.
        if (SendDlgItemMessage(dialog, IdOf(first, p), BM_GETCHECK, 0, 0) != 0)
            set = static_cast<RadioSet>(set | (1u << p));
    }
}
