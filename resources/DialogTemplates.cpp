#include "resources/DialogTemplates.h"

#include <algorithm>
#include <cctype>

namespace resources {
namespace {

constexpr std::string_view kGemHeader =
    "    Value         Category                Description                Adv.    Adj.";

constexpr ControlRow kMainWindow[] = {
    {4, "BorBtn", "Button", 152, 38, 32, 20, 0x50030000},
    {3, "BorBtn", "", 208, 8, 32, 20, 0x50010000},
    {998, "BorBtn", "Button", 208, 38, 32, 20, 0x50010000},
    {508, "BorBtn", "dice", 14, 38, 32, 20, 0x50010000},
    {501, "EDIT", "", 62, 45, 76, 12, 0x50810086},
    {506, "BorRadio", "Gems", 71, 5, 36, 10, 0x50020009},
    {507, "BorRadio", "Jewels", 71, 16, 36, 10, 0x50000009},
    {559, "BorShade", "Total Value (g.p.)", 120, 4, 76, 24, 0x50028101},
    {502, "BorStatic", "0", 124, 15, 68, 10, 0x50000002},
    {515, "BorShade", "", 4, 32, 192, 32, 0x50028001},
    {505, "BorStatic", kGemHeader, 8, 74, 217, 8, 0x50000000},
    {503, "LISTBOX", "", 8, 84, 232, 76, 0x50A0008B},
    {-1, "BorShade", "", 68, 4, 44, 24, 0x50028001},
    {504, "BorShade", "", 4, 72, 240, 90, 0x50008001},
    {509, "BorShade", "", 0, 67, 248, 2, 0x50000002},
    // Shares id 506 with the Gems button; the id only names its picture, 1506.
    {506, "BorBtn", "Button", 8, 7, 48, 18, 0x50018000},
    {510, "BorShade", "", 4, 4, 56, 24, 0x50008006},
    {999, "BorBtn", "Button", 4, 4, 56, 24, 0x50001000},
    {511, "BorStatic", "Quantity", 62, 36, 76, 8, 0x50000001},
    {514, "BorBtn", "Button", 48, 166, 16, 16, 0x50010000},
    {513, "BorBtn", "Button", 8, 166, 16, 16, 0x50010000},
    {512, "BorBtn", "Button", 28, 166, 16, 16, 0x50010000},
};

constexpr ControlRow kDiceDialog[] = {
    {1, "BorBtn", "Button", 100, 20, 32, 20, 0x50030000},
    {2, "BorBtn", "", 100, 44, 32, 20, 0x50010000},
    {998, "BorBtn", "Button", 100, 68, 32, 20, 0x50010000},
    {4, "BorBtn", "Button", 52, 100, 32, 20, 0x50010000},
    {601, "BorRadio", "2", 7, 30, 32, 10, 0x50020009},
    {602, "BorRadio", "4", 7, 41, 32, 10, 0x50000009},
    {603, "BorRadio", "6", 7, 52, 32, 10, 0x50000009},
    {604, "BorRadio", "8", 7, 63, 32, 10, 0x50000009},
    {605, "BorRadio", "10", 7, 74, 32, 10, 0x50000009},
    {606, "BorRadio", "12", 51, 30, 32, 10, 0x50000009},
    {607, "BorRadio", "20", 51, 41, 32, 10, 0x50000009},
    {608, "BorRadio", "30", 51, 52, 32, 10, 0x50000009},
    {609, "BorRadio", "100", 51, 63, 32, 10, 0x50000009},
    {610, "BorRadio", "", 51, 74, 8, 10, 0x50000009},
    {611, "EDIT", "", 59, 74, 24, 12, 0x50830002},
    {612, "EDIT", "", 9, 104, 32, 12, 0x50830002},
    {102, "BorShade", "sides", 4, 19, 84, 70, 0x50008101},
    {-1, "BorShade", "quantity", 4, 92, 40, 28, 0x50028001},
    {613, "BorStatic", "total", 100, 109, 32, 8, 0x50020002},
    {-1, "BorShade", "total", 96, 96, 40, 24, 0x50028001},
    {108, "BorShade", "", 92, 17, 2, 106, 0x50000003},
    {-1, "BorStatic", "Polyhedral Dice Evaluator", 4, 6, 132, 8, 0x50000001},
};

constexpr ControlRow kAboutBox[] = {
    {901, "STATIC", "ICON_1", 8, 8, 16, 16, 0x50000003},
    {989, "STATIC", "", 28, 6, 84, 8, 0x50000001},
    {987, "STATIC", "", 8, 26, 124, 8, 0x50000001},
    {-1, "BorShade", "", 4, 4, 132, 32, 0x50000001},
    {1, "BorBtn", "Button", 52, 40, 32, 20, 0x50010000},
    {902, "STATIC", "ICON_1", 116, 8, 16, 16, 0x50000003},
    {-1, "STATIC", "A game master's aid", 28, 16, 84, 8, 0x50000001},
};

constexpr DialogTemplate kTemplates[] = {
    {201, "", 0x80CA0000, "bordlg_vlor", "Vlor", 48, 13, 248, 186, kMainWindow},
    {202, "", 0x80000000, "bordlg", "Polyhedral Dice Evaluator", 18, 5, 142, 124, kDiceDialog},
    {0, "ABOUT", 0x80C80080, "Bordlg", "About", 20, 20, 140, 64, kAboutBox},
};

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

} // namespace

const DialogTemplate* FindTemplate(int number) {
    for (const DialogTemplate& t : kTemplates)
        if (t.number != 0 && t.number == number) return &t;
    return nullptr;
}

const DialogTemplate* FindTemplate(std::string_view name) {
    for (const DialogTemplate& t : kTemplates)
        if (!t.name.empty() && SameName(t.name, name)) return &t;
    return nullptr;
}

} // namespace resources
