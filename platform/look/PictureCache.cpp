/*
 * Turns the XPM text of the resources into pixmaps and icons on first request and hands out the
 * kept ones afterwards. Bitmaps are kept by number and icons by upper-cased name, in two maps that
 * are created when first used. An icon handle is a bare pointer to an object the icon map owns, so
 * it is valid only until Release empties that map.
 */
#include "PictureCache.h"
#include "IconCalls.h"

#include "Bitmaps.h"
#include "TextCase.h"

#include <QGuiApplication>
#include <QString>

#include <map>
#include <memory>
#include <string>

namespace PictureCache {
namespace {

std::map<int, QPixmap>& Bitmaps() {
    static std::map<int, QPixmap> bitmaps;
    return bitmaps;
}

std::map<std::string, std::unique_ptr<IconHandle>>& Icons() {
    static std::map<std::string, std::unique_ptr<IconHandle>> icons;
    return icons;
}

} // namespace

QPixmap Bitmap(int number) {
    auto found = Bitmaps().find(number);
    if (found != Bitmaps().end()) return found->second;
    QPixmap pixmap;
    if (const char* const* xpm = resources::FindBitmap(number)) pixmap = QPixmap(xpm);
    // A number without a picture is stored too, as a null pixmap, so asking again ends at the find
    // above.
    Bitmaps().emplace(number, pixmap);
    return pixmap;
}

bool HasBitmap(int number) { return resources::FindBitmap(number) != nullptr; }

HICON Icon(std::string_view name) {
    // Folding the key gives "icon_1" and "ICON_1" one entry and therefore the same handle.
    const std::string key = resources::UpperCase(name);
    auto found = Icons().find(key);
    if (found != Icons().end()) return found->second.get();
    QPixmap pixmap;
    if (const char* const* xpm = resources::FindIcon(name)) pixmap = QPixmap(xpm);
    // Unlike a missing bitmap, a missing icon is not remembered, so the map never holds a handle
    // with a null pixmap.
    if (pixmap.isNull()) return nullptr;
    auto handle = std::make_unique<IconHandle>();
    handle->pixmap = pixmap;
    handle->icon = QIcon(pixmap);
    handle->icon.addPixmap(pixmap.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    HICON result = handle.get();
    Icons().emplace(key, std::move(handle));
    return result;
}

const QIcon& AllSizes(HICON icon) {
    // The handle must not be null here. The reference returned points into it and ends with it.
    if (icon->allSizes.isNull()) {
        // Task bars and switchers ask for larger icons than the picture: whole-pixel scaling
        // keeps its pixel art crisp, as in the theme icons that are installed with the program.
        icon->allSizes = icon->icon;
        for (int size : {48, 64, 128, 256})
            icon->allSizes.addPixmap(
                icon->pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    return icon->allSizes;
}

void Release() {
    Bitmaps().clear();
    Icons().clear();
}

} // namespace PictureCache

HICON LoadIcon(HINSTANCE, const char* name) {
    // A QPixmap needs a running QGuiApplication, so a call made before there is one gets no icon
    // and stores nothing.
    if (name == nullptr || QGuiApplication::instance() == nullptr) return nullptr;
    return PictureCache::Icon(name);
}
