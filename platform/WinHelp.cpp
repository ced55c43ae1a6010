/*
 * Answers every help request with false, whatever the arguments.
 */
#include "platform/WinApi.h"

bool WinHelp(HWND, const char*, unsigned, std::uintptr_t) { return false; }
