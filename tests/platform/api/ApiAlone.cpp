// Linked with vlor_api and nothing else of the layer: it links only if the library defines every
// call its headers declare.
#include "Clipboard.h"
#include "TestSeams.h"
#include "WinApi.h"

#include <cstdint>
#include <cstdio>

namespace {

// Folds the addresses into a number the compiler cannot know, so that every call is referred to
// from the program.
template <typename... Calls> std::uintptr_t Addresses(Calls*... calls) {
    return (reinterpret_cast<std::uintptr_t>(calls) ^ ...);
}

} // namespace

int main() {
    const std::uintptr_t addresses = Addresses(
        &GetDlgItem, &SendMessage, &SendDlgItemMessage, &GetDlgItemInt, &GetDlgItemNumber,
        &SetDlgItemText, &GetDlgItemText, &LoadString, &GetSystemMenu, &AppendMenu, &GetWindowRect,
        &GetSystemMetrics, &MoveWindow, &ClientToScreen, &MessageBeep, &GlobalAlloc, &GlobalLock,
        &GlobalUnlock, &GlobalFree, &OpenClipboard, &EmptyClipboard, &SetClipboardData,
        &CloseClipboard, &Clipboard::Release, &TestSeams::ClipboardHeldElsewhere,
        &TestSeams::RefuseAllocation, &TestSeams::CaptionHeight, &TestSeams::Beeped);
    std::puts("every call links");
    return addresses == 1 ? 1 : 0;
}
