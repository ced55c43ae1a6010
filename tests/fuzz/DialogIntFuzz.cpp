// The number reader of dialog fields, GetDlgItemInt, through a real edit field of the main
// window's template on the offscreen platform: whatever text the field holds, it reads exactly
// the numbers of the accepted form (blanks, a run of ASCII digits, blanks; a minus sign first
// when signed) within 0..65535 or -32768..32767, and refuses the rest without wrapping.
#include "FuzzCheck.h"
#include "ResourceIds.h"
#include "TApplication.h"
#include "TDlgWindow.h"
#include "WinApi.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kQuantityField = id_ebQnty;

HWND dialog = nullptr;

// The accepted form, read apart from the reader: digits are summed in 64 bits and capped, so
// that nothing wraps here either.
std::optional<long long> Expected(std::string_view s, bool isSigned) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    const bool minus = isSigned && !s.empty() && s.front() == '-';
    if (minus) s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = std::min(value * 10 + (c - '0'), 1000000LL);
    }
    if (minus) value = -value;
    const long long lowest = isSigned ? -32768 : 0;
    const long long highest = isSigned ? 32767 : 65535;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static TApplication* application = new TApplication("dialog_int", *argc, *argv);
    static TDlgWindow* window = new TDlgWindow(nullptr, id_VlorEval);
    application->MakeWindow(window);
    dialog = window->HWindow;
    // The fuzzer ends the process with exit: the window and the window system close first, as
    // at the end of the program, so that the leak check sees what they leave.
    std::atexit([] {
        delete window;
        delete application;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);
    SetDlgItemText(dialog, kQuantityField, typed.c_str());
    // What the field holds, which is what the reader sees: the text up to a zero byte, as the
    // field stores it.
    std::vector<char> held(3 * size + 16);
    const int length =
        GetDlgItemText(dialog, kQuantityField, held.data(), static_cast<int>(held.size()));
    FuzzCheck(length >= 0 && static_cast<std::size_t>(length) < held.size(),
              "the field's text fits its buffer");
    const std::string_view text(held.data(), static_cast<std::size_t>(length));

    for (const bool isSigned : {false, true}) {
        bool translated = !isSigned;
        const unsigned value = GetDlgItemInt(dialog, kQuantityField, &translated, isSigned);
        bool again = isSigned;
        FuzzCheck(GetDlgItemInt(dialog, kQuantityField, &again, isSigned) == value &&
                      again == translated,
                  "the same answer twice");
        const std::optional<long long> expected = Expected(text, isSigned);
        FuzzCheck(translated == expected.has_value(), "reads exactly the accepted form");
        if (!translated) {
            FuzzCheck(value == 0, "a refused text reads as 0");
        } else if (isSigned) {
            FuzzCheck(static_cast<int>(value) == *expected, "reads the signed number");
        } else {
            FuzzCheck(value == *expected && value <= 65535, "reads the number, never wrapped");
        }
    }
    return 0;
}
