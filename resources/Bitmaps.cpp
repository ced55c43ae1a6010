#include "resources/Bitmaps.h"

#include <algorithm>
#include <cctype>

// The pictures are drawn by bitmaps/make_bitmaps.py; edit that and run it rather than the XPM text.
#include "resources/bitmaps/bitmap_1506.xpm"
#include "resources/bitmaps/bitmap_1508.xpm"
#include "resources/bitmaps/bitmap_1512.xpm"
#include "resources/bitmaps/bitmap_1513.xpm"
#include "resources/bitmaps/bitmap_1514.xpm"
#include "resources/bitmaps/bitmap_3508.xpm"
#include "resources/bitmaps/bitmap_3512.xpm"
#include "resources/bitmaps/bitmap_3513.xpm"
#include "resources/bitmaps/bitmap_3514.xpm"
#include "resources/bitmaps/bitmap_5508.xpm"
#include "resources/bitmaps/icon_1.xpm"

namespace resources {

namespace {

struct NumberedBitmap {
    int number;
    const char* const* xpm;
};

constexpr NumberedBitmap kBitmaps[] = {
    {1506, bitmap_1506}, {1508, bitmap_1508}, {3508, bitmap_3508}, {5508, bitmap_5508},
    {1512, bitmap_1512}, {3512, bitmap_3512}, {1513, bitmap_1513}, {3513, bitmap_3513},
    {1514, bitmap_1514}, {3514, bitmap_3514},
};

struct NamedIcon {
    std::string_view name;
    const char* const* xpm;
};

constexpr NamedIcon kIcons[] = {
    {"ICON_1", icon_1},
};

// Resource names compare without regard to case.
bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

} // namespace

const char* const* FindBitmap(int number) {
    for (const NumberedBitmap& b : kBitmaps)
        if (b.number == number) return b.xpm;
    return nullptr;
}

const char* const* FindIcon(std::string_view name) {
    for (const NamedIcon& i : kIcons)
        if (SameName(i.name, name)) return i.xpm;
    return nullptr;
}

} // namespace resources
