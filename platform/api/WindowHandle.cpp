/*
 * Keeps each handle in the live set from construction until Retire or destruction, which lets
 * callers refuse a stale pointer without reading through it. Message serves the three text
 * messages through Text and SetText and answers 0 to others.
 */
#include "WindowHandle.h"

#include "LiveSet.h"

#include <algorithm>
#include <cstring>

WindowHandle::WindowHandle(int controlId, unsigned style) : id(controlId), styleBits(style) {
    LiveSet<WindowHandle>::Of().Add(this);
}

WindowHandle::~WindowHandle() { LiveSet<WindowHandle>::Of().Remove(this); }

// Makes the handle stale while the object still exists; the destructor's later removal then finds
// nothing to erase.
void WindowHandle::Retire() { LiveSet<WindowHandle>::Of().Remove(this); }

bool WindowHandle::IsLive(const WindowHandle* handle) {
    return LiveSet<WindowHandle>::Of().Contains(handle);
}

WindowHandle* WindowHandle::Control(int) const { return nullptr; }

std::string WindowHandle::Text() const { return {}; }

void WindowHandle::SetText(const std::string&) {}

LRESULT WindowHandle::Message(unsigned message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: SetText(lParam != 0 ? reinterpret_cast<const char*>(lParam) : ""); return 1;
    case WM_GETTEXT:
        return CopyOut(Text(), reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(Text().size());
    default: return 0;
    }
}

int CopyOut(const std::string& text, char* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    // One place is kept for the terminator: capacity 4 takes "Hello" as "Hel" and returns 3.
    const int n = std::min(static_cast<int>(text.size()), capacity - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}
