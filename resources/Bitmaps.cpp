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

struct NumberedBitmap {
    int number;
    const char* const* xpm;
};

constexpr NumberedBitmap kBitmaps[] = {
    {bmp_Logo, bitmap_1506},        {bmp_Dice, bitmap_1508},
    {bmp_DicePressed, bitmap_3508}, {bmp_DiceFocused, bitmap_5508},
    {bmp_Replace, bitmap_1512},     {bmp_ReplacePressed, bitmap_3512},
    {bmp_Delete, bitmap_1513},      {bmp_DeletePressed, bitmap_3513},
    {bmp_Copy, bitmap_1514},        {bmp_CopyPressed, bitmap_3514},
};

struct NamedIcon {
    std::string_view name;
    const char* const* xpm;
};

constexpr NamedIcon kIcons[] = {
    {ico_Vlor, icon_1},
};

} // namespace

const char* const* FindBitmap(int number) {
    for (const NumberedBitmap& b : kBitmaps)
        if (b.number == number) return b.xpm;
    return nullptr;
}

const char* const* FindIcon(std::string_view name) {
    for (const NamedIcon& i : kIcons)
        if (SameNoCase(i.name, name)) return i.xpm;
    return nullptr;
}

} // namespace resources
