#pragma once

#include "WinApi.h"

#include <QByteArray>

// A block of movable memory. Blocks are checked against the set of live ones before any use, so
// a stale or foreign handle fails instead of touching freed memory.
struct GlobalBlock {
    // Held as Qt's own bytes, so that the clipboard can share them rather than copy them.
    QByteArray bytes;
    int locks = 0;
    bool ownedByClipboard = false;

    static bool IsLive(const GlobalBlock* block);
    static void Release(GlobalBlock* block);
};
