#pragma once

#include "WinApi.h"

#include <QIcon>
#include <QPixmap>

#include <string_view>

struct IconHandle {
    QPixmap pixmap;
    // The picture at its own size and at 16 pixels, for a window's frame.
    QIcon icon;
    // Also at the larger sizes that task bars and switchers ask for; made on first use.
    QIcon allSizes;
};

// Pictures of the resources made into pixmaps once. They are released with the application,
// before the window system goes away.
namespace PictureCache {

// A null pixmap when the resources hold no such bitmap.
QPixmap Bitmap(int number);
// Whether the resources hold the bitmap, without making its pixmap.
bool HasBitmap(int number);
// nullptr when there is no such icon.
HICON Icon(std::string_view name);
// The icon with its larger sizes, which are made on first use.
const QIcon& AllSizes(HICON icon);
void Release();

} // namespace PictureCache
