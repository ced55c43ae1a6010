#include "EraLook.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <set>

namespace {

// A 5 x 3 picture of hard-edged pixels in two colours, like the program's bitmaps.
QPixmap Checked() {
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return QPixmap::fromImage(image);
}

// The picture drawn into a target of logical size w x h on a device of ratio, on white.
QImage Drawn(qreal ratio, int w, int h) {
    QImage device(static_cast<int>(w * ratio), static_cast<int>(h * ratio), QImage::Format_RGB32);
    device.setDevicePixelRatio(ratio);
    device.fill(Qt::white);
    QPainter painter(&device);
    EraLook::DrawPixelPicture(painter, QRect(0, 0, w, h), Checked());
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
    int w, h;
    int perPixel; // device pixels per picture pixel
};

// At whole scales each picture pixel is a square of device pixels in its own colour, and the
// picture is centred; nothing is blended.
TEST(PixelPicture, WholeScalesGiveSquaresOfWholeDevicePixels) {
    const WholeCase cases[] = {
        {"its own size", 1, 5, 3, 1},
        {"a pixel to spare each way", 1, 6, 4, 1},
        {"scale 2", 2, 5, 3, 2},
        {"scale 2, the target a little larger", 2, 6, 4, 2},
        {"twice the size at scale 1", 1, 11, 7, 2},
        {"scale 3", 3, 5, 3, 3},
    };
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = Drawn(c.ratio, c.w, c.h);
        const int left = (image.width() - 5 * c.perPixel) / 2;
        const int top = (image.height() - 3 * c.perPixel) / 2;
        const QImage source = Checked().toImage();
        for (int y = 0; y < 3 * c.perPixel; ++y)
            for (int x = 0; x < 5 * c.perPixel; ++x)
                ASSERT_EQ(image.pixel(left + x, top + y),
                          source.pixel(x / c.perPixel, y / c.perPixel))
                    << "at " << x << "," << y;
        EXPECT_EQ(Colours(image).size(),
                  image.size() == QSize(5 * c.perPixel, 3 * c.perPixel) ? 2u : 3u);
    }
}

// At a fractional scale, and where the picture must shrink, it fills the target smoothly.
TEST(PixelPicture, FractionalScalesAndShrinkingAreSmooth) {
    for (const auto& [ratio, w, h] :
         {std::tuple<qreal, int, int>{2.5, 5, 3}, {1.5, 5, 3}, {1, 4, 2}}) {
        SCOPED_TRACE(ratio);
        const QImage image = Drawn(ratio, w, h);
        EXPECT_EQ(Colours(image).count(qRgb(255, 255, 255)), 0u) << "the target is not filled";
        EXPECT_GT(Colours(image).size(), 2u) << "no blended pixels";
    }
}

} // namespace
