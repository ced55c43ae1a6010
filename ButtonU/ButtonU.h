#pragma once

#include "WinApi.h"

#include <cstdint>

// Check states of a run of buttons with consecutive ids, to and from a set of positions: position
// p is the button first + p and bit p of the set.
using RadioSet = std::uint16_t;
using CBSet = RadioSet;

// Checks the button of every position in the set; never clears a check.
void SetRadios(HWND dialog, RadioSet set, std::uint16_t first, std::uint16_t last);
// Overwrites set with the positions of the checked buttons.
void GetChecks(HWND dialog, RadioSet& set, std::uint16_t first, std::uint16_t last);
