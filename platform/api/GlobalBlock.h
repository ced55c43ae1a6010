#pragma once

#include "WinApi.h"

#include <cstddef>
#include <vector>

// A block of movable memory. Blocks are checked against the set of live ones before any use, so
// a stale or foreign handle fails instead of touching freed memory.
struct GlobalBlock {
    std::vector<char> bytes;
    int locks = 0;
    bool ownedByClipboard = false;

    static bool IsLive(const GlobalBlock* block);
    static void Release(GlobalBlock* block);
};
