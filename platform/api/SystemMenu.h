#pragma once

#include "WinApi.h"

#include <string>
#include <vector>

// The stand-in for a window's system menu: the standard commands its frame offers, then what
// the program appended. It is shown as a pop-up menu and each item comes back to the window as
// WM_SYSCOMMAND with its id.
struct MenuHandle {
    struct Item {
        unsigned id = 0;
        unsigned flags = MF_STRING;
        std::string text;
    };

    explicit MenuHandle(unsigned windowStyle);
    ~MenuHandle();
    MenuHandle(const MenuHandle&) = delete;
    MenuHandle& operator=(const MenuHandle&) = delete;

    void Reset();
    static bool IsLive(const MenuHandle* menu);

    unsigned windowStyle = 0;
    std::vector<Item> items;
};
