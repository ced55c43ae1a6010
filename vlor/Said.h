#pragma once

#include "WinApi.h"

#include <initializer_list>
#include <string_view>

// Tells a screen reader message id of the string table, its %1, %2, ... filled in by parts in
// order, without moving the focus. window is any window of the program.
void Say(HWND window, unsigned id, std::initializer_list<std::string_view> parts = {});

// A refusal sounds the platform's beep and says why.
void Refuse(HWND window, unsigned id);
