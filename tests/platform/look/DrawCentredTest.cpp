#include "EraLook.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

struct Case {
    int pixelSize;
    const char* text;
    QRectF rect;
    bool antialiased;
};

// A picture of text drawn one way or the other, on white.
template <typename Draw> QImage Drawn(const QRectF& rect, bool antialiased, Draw draw) {
    QImage image(64, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setPen(QColor(0, 128, 128));
    draw(painter, rect);
    return image;
}

// The resized face draws the same pixels as a font of that size with drawText: the glyphs,
// their places, and the cut where the text is taller or wider than its rectangle.
TEST(DrawCentred, DrawsWhatDrawTextDraws) {
    const Case cases[] = {
        {10, "Cancel", QRectF(2, 3, 40, 20), false},  {10, "Help", QRectF(2.5, 3, 40, 20), false},
        {13, "OK", QRectF(0, 0, 64, 40), false},      {22, "?", QRectF(4, 5, 22, 22), true},
        {22, "?", QRectF(5.5, 6.25, 22, 22), true},   {30, "?", QRectF(2, 2, 12, 12), true},
        {13, "Cancel", QRectF(10, 10, 20, 8), false}, {7, "Retry", QRectF(1, 1, 30, 9), true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        QFont font = EraLook::DialogFont();
        font.setPixelSize(c.pixelSize);
        const QImage expected = Drawn(c.rect, c.antialiased, [&](QPainter& p, const QRectF& r) {
            p.setFont(font);
            p.drawText(r, Qt::AlignCenter, text);
        });
        const QImage drawn = Drawn(c.rect, c.antialiased, [&](QPainter& p, const QRectF& r) {
            EraLook::DrawCentred(p, r, EraLook::ResizedFace(EraLook::DialogFont(), c.pixelSize),
                                 text);
        });
        EXPECT_EQ(drawn, expected) << c.text << " at " << c.pixelSize << " px";
    }
}

} // namespace
