#pragma once

// The call of the window-system surface that loads the program's icon.

#include "WinApi.h"

// The icon of that name, found without regard to case; nullptr when there is none.
HICON LoadIcon(HINSTANCE instance, const char* name);
