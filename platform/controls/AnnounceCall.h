#pragma once

// The call of the window-system surface that speaks to assistive technology.

#include "WinApi.h"

// Assistive technology says text without moving the focus: what a command did, or why it did
// nothing. window is any window or control of the program.
void Announce(HWND window, const char* text);
