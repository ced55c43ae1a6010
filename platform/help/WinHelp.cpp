/*
 * Passes a help request on to the viewer: a handle that is not live gives no asker, and a null
 * file an empty name.
 */
#include "WinHelp.h"
#include "HelpViewer.h"
#include "WindowHandle.h"

bool WinHelp(HWND window, const char* file, unsigned command, std::uintptr_t data) {
    const QWidget* asker = WindowHandle::IsLive(window) ? window->Widget() : nullptr;
    return HelpViewer::Show(file ? file : "", command, data, asker);
}
