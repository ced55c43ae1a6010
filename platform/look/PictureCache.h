#pragma once

#include "WinApi.h"

#include <QIcon>
#include <QPixmap>

#include <string_view>

struct IconHandle {
    QPixmap pixmap;
    QIcon icon;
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
void Release();

} // namespace PictureCache
