#pragma once

#include "WinApi.h"

#include <cstdint>

// Shows help from a help file ("FILE" or "FILE>window") in the program's help viewer.
bool WinHelp(HWND window, const char* file, unsigned command, std::uintptr_t data);
