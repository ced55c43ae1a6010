/*
 * Finds a picture's XPM text, or the words that describe it, by walking one of two constant tables
 * from the top. Numbers must match exactly, names in any case. Everything returned points to data
 * that lasts for the whole run, so callers need not copy or free it.
 */
#include "Bitmaps.h"

#include "ResourceIds.h"
#include "TextCase.h"

#include <algorithm>

// The pictures are drawn by bitmaps/make_bitmaps.py; edit that and run it rather than the XPM text.
#include "bitmaps/bitmap_1506.xpm"
#include "bitmaps/bitmap_1508.xpm"
#include "bitmaps/bitmap_1512.xpm"
#include "bitmaps/bitmap_1513.xpm"
#include "bitmaps/bitmap_1514.xpm"
#include "bitmaps/bitmap_3508.xpm"
#include "bitmaps/bitmap_3512.xpm"
#include "bitmaps/bitmap_3513.xpm"
#include "bitmaps/bitmap_3514.xpm"
#include "bitmaps/bitmap_5508.xpm"
#include "bitmaps/icon_1.xpm"

namespace resources {

namespace {

// Each picture's text says in words what it shows, for a listener who cannot see it.
struct NumberedBitmap {
    int number;
    const char* const* xpm;
    std::string_view text;
};

// The numbers are a picture base plus a control id: the dice button is 508, so its pictures are
// 1508, 3508 and 5508. The states of one button share a text, since they show the same thing. Only
// the dice button has a focused picture; asking for 5512 finds nothing.
constexpr NumberedBitmap kBitmaps[] = {
    {bmp_Logo, bitmap_1506, "the logo"},
    {bmp_Dice, bitmap_1508, "the dice button"},
    {bmp_DicePressed, bitmap_3508, "the dice button"},
    {bmp_DiceFocused, bitmap_5508, "the dice button"},
    {bmp_Replace, bitmap_1512, "the replace button"},
    {bmp_ReplacePressed, bitmap_3512, "the replace button"},
    {bmp_Delete, bitmap_1513, "the delete button"},
    {bmp_DeletePressed, bitmap_3513, "the delete button"},
    {bmp_Copy, bitmap_1514, "the copy button"},
    {bmp_CopyPressed, bitmap_3514, "the copy button"},
};

struct NamedIcon {
    std::string_view name;
    const char* const* xpm;
    std::string_view text;
};

constexpr NamedIcon kIcons[] = {
    {ico_Vlor, icon_1, "the program's icon"},
};

} // namespace

const char* const* FindBitmap(int number) {
    for (const NumberedBitmap& b : kBitmaps)
        if (b.number == number) return b.xpm;
    return nullptr;
}

const char* const* FindIcon(std::string_view name) {
    // Resource names fold case, so "icon_1" finds the row named "ICON_1".
    for (const NamedIcon& i : kIcons)
        if (SameNoCase(i.name, name)) return i.xpm;
    return nullptr;
}

std::string_view BitmapText(int number) {
    for (const NumberedBitmap& b : kBitmaps)
        if (b.number == number) return b.text;
    return {};
}

std::string_view IconText(std::string_view name) {
    for (const NamedIcon& i : kIcons)
        if (SameNoCase(i.name, name)) return i.text;
    return {};
}

} // namespace resources
