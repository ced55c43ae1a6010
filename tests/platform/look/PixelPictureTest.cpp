#include "EraLook.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <set>
#include <tuple>

namespace {

// A picture of hard-edged pixels in two colours, like the program's bitmaps.
QPixmap Checked(int w = 5, int h = 3) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return QPixmap::fromImage(image);
}

// The picture drawn into a target of logical size w x h on a device of ratio, on white.
QImage Drawn(qreal ratio, int w, int h, const QPixmap& picture = Checked()) {
    QImage device(static_cast<int>(w * ratio), static_cast<int>(h * ratio), QImage::Format_RGB32);
    device.setDevicePixelRatio(ratio);
    device.fill(Qt::white);
    QPainter painter(&device);
    EraLook::DrawPixelPicture(painter, QRect(0, 0, w, h), picture);
    return device;
}

std::set<QRgb> Colours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours;
}

struct WholeCase {
    const char* what;
    qreal ratio;
    int w, h;               // the target, in logical pixels
    int pictureW, pictureH; // the picture
    int perPixel;           // device pixels per picture pixel
};

// At whole scales each picture pixel is a square of device pixels in its own colour, and the
// picture is centred, cut where it is a little larger than its target; nothing is blended.
TEST(PixelPicture, WholeScalesGiveSquaresOfWholeDevicePixels) {
    const WholeCase cases[] = {
        {"its own size", 1, 5, 3, 5, 3, 1},
        {"a pixel to spare each way", 1, 6, 4, 5, 3, 1},
        {"scale 2", 2, 5, 3, 5, 3, 2},
        {"scale 2, the target a little larger", 2, 6, 4, 5, 3, 2},
        {"twice the size at scale 1", 1, 11, 7, 5, 3, 2},
        {"scale 3", 3, 5, 3, 5, 3, 3},
        // The copy, delete and replace buttons: 31 x 31 pictures on faces of 32 x 30.
        {"a pixel short, at scale 1", 1, 32, 30, 31, 31, 1},
        {"a pixel short, at scale 2", 2, 32, 30, 31, 31, 2},
    };
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage source = Checked(c.pictureW, c.pictureH).toImage();
        const QImage image = Drawn(c.ratio, c.w, c.h, QPixmap::fromImage(source));
        const int n = c.perPixel;
        const int left = static_cast<int>(std::floor((image.width() - c.pictureW * n) / 2.0));
        const int top = static_cast<int>(std::floor((image.height() - c.pictureH * n) / 2.0));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int px = x - left, py = y - top;
                const bool inside =
                    px >= 0 && py >= 0 && px < c.pictureW * n && py < c.pictureH * n;
                ASSERT_EQ(image.pixel(x, y),
                          inside ? source.pixel(px / n, py / n) : qRgb(255, 255, 255))
                    << "at " << x << "," << y;
            }
        }
    }
}

// At a fractional scale, and where the picture must shrink to under half, it fills the target
// smoothly.
TEST(PixelPicture, FractionalScalesAndShrinkingAreSmooth) {
    // ratio, the target's width and height, the picture's.
    for (const auto& [ratio, w, h, pictureW, pictureH] :
         {std::tuple<qreal, int, int, int, int>{2.5, 5, 3, 5, 3},
          {1.5, 5, 3, 5, 3},
          {1, 5, 3, 11, 7}}) {
        SCOPED_TRACE(ratio);
        const QImage image = Drawn(ratio, w, h, Checked(pictureW, pictureH));
        EXPECT_EQ(Colours(image).count(qRgb(255, 255, 255)), 0u) << "the target is not filled";
        EXPECT_GT(Colours(image).size(), 2u) << "no blended pixels";
    }
}

} // namespace
