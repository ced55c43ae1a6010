#include "Said.h"

#include "AnnounceCall.h"

#include <array>
#include <string>

void Say(HWND window, unsigned id, std::initializer_list<std::string_view> parts) {
    constexpr int kLength = 127;
    std::array<char, kLength + 1> buffer{};
    if (LoadString(HInstance, id, buffer.data(), kLength) <= 0) return;
    std::string text(buffer.data());
    int number = 1;
    for (std::string_view part : parts) {
        std::string mark = "%";
        mark += std::to_string(number++);
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), part);
    }
    Announce(window, text.c_str());
}

void Refuse(HWND window, unsigned id) {
    MessageBeep(0);
    Say(window, id);
}
