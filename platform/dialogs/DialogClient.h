#pragma once

#include "WinApi.h"

// What the window of a dialog reports to: the window object it was made for. The framework's
// window objects answer to it, so that the window needs to know nothing of them.
class DialogClient {
public:
    virtual ~DialogClient() = default;

    // Offers a message to the object through its response table.
    virtual void Perform(unsigned index, TMessage& msg) = 0;
    // Whether a modeless window handles Tab, Shift+Tab and the arrow keys among its controls.
    virtual bool HandlesDialogKeys() const = 0;
    // The window goes away while the object still holds its handle.
    virtual void WindowDestroyed(HWND window) = 0;
};
