/*
 * Say loads a message from the string table, fills in its parts and announces it; Refuse beeps
 * first.
 */
#include "Said.h"

#include "AnnounceCall.h"
#include "Message.h"

#include <array>

void Say(HWND window, unsigned id, std::initializer_list<std::string_view> parts) {
    constexpr int kLength = 127;
    std::array<char, kLength + 1> buffer{};
    // Without a loaded message nothing is announced.
    if (LoadString(HInstance, id, buffer.data(), kLength) <= 0) return;
    Announce(window, resources::FillIn(buffer.data(), parts).c_str());
}

void Refuse(HWND window, unsigned id) {
    MessageBeep(0);
    Say(window, id);
}
