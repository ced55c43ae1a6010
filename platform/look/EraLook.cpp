#include "EraLook.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QResource>

#ifdef VLOR_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

// Outside any namespace, as Qt's resource initialisation must be.
static void LoadFaceResources() { Q_INIT_RESOURCE(faces); }

namespace EraLook {

namespace {

// Liberation Sans: the widths of the classic sans-serif dialog faces, under the SIL Open Font
// Licence (resources/fonts/LICENSE).
constexpr const char* kFaceFamily = "Liberation Sans";
// The list's letters 3 % apart: evenly spread, it is not seen, and it is what the longest jewel
// kind without a tab of its own needs to run past its column's end.
constexpr double kListLetterSpacing = 103.0;

// Registers a face of the resources from the program's own memory, where it is stored
// uncompressed: nothing is read or copied, and the fonts made from it use the same bytes.
void AddFace(const char* path) {
    LoadFaceResources();
    const QResource face(QString::fromLatin1(path));
    if (face.compressionAlgorithm() == QResource::NoCompression)
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(face.data()), static_cast<qsizetype>(face.size())));
    else
        QFontDatabase::addApplicationFontFromData(face.uncompressedData());
}

// The thread that reads the system's font configuration.
std::jthread& ConfigurationReader() {
    static std::jthread reader;
    return reader;
}

} // namespace

void ReadFontConfiguration() {
#ifdef VLOR_FONTCONFIG
    static bool started = false;
    if (started) return;
    started = true;
    ConfigurationReader() = std::jthread([] { FcInit(); });
#endif
}

void LoadFaces() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    if (ConfigurationReader().joinable()) ConfigurationReader().join();
    AddFace(":/vlor/fonts/LiberationSans-Bold.ttf");
    // The faces go with the application object; a program ended by exit() without it, as Qt
    // ends one whose display is gone, lets them go on the way out.
    std::atexit([] {
        if (QCoreApplication::instance() == nullptr) return;
        QFontDatabase::removeAllApplicationFonts();
#ifdef VLOR_FONTCONFIG
        FcFini();
#endif
    });
}

void LoadRegularFace() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    AddFace(":/vlor/fonts/LiberationSans-Regular.ttf");
}

QPalette Palette() {
    // Every role of every group is the program's own, so nothing comes from the desktop's scheme.
    QPalette p(Qt::black, kFace, kLight, kShadow, kShadow, Qt::black, Qt::white, Qt::white, kFace);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Link, QColor(0, 0, 255));
        p.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
        p.setColor(group, QPalette::PlaceholderText, kShadow);
        p.setColor(group, QPalette::BrightText, Qt::white);
    }
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, kFace);
        p.setColor(group, QPalette::Button, kFace);
        p.setColor(group, QPalette::Base, Qt::white);
        p.setColor(group, QPalette::AlternateBase, kFace);
        p.setColor(group, QPalette::WindowText, Qt::black);
        p.setColor(group, QPalette::Text, Qt::black);
        p.setColor(group, QPalette::ButtonText, Qt::black);
        p.setColor(group, QPalette::Light, kLight);
        p.setColor(group, QPalette::Midlight, QColor(223, 223, 223));
        p.setColor(group, QPalette::Mid, kShadow);
        p.setColor(group, QPalette::Dark, kShadow);
        p.setColor(group, QPalette::Shadow, kFrame);
        p.setColor(group, QPalette::Highlight, kSelection);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(group, QPalette::ToolTipText, Qt::black);
    }
    p.setColor(QPalette::Disabled, QPalette::Window, kFace);
    p.setColor(QPalette::Disabled, QPalette::Button, kFace);
    p.setColor(QPalette::Disabled, QPalette::Base, kFace);
    p.setColor(QPalette::Disabled, QPalette::WindowText, kShadow);
    p.setColor(QPalette::Disabled, QPalette::Text, kShadow);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, kShadow);
    p.setColor(QPalette::Disabled, QPalette::Light, kLight);
    p.setColor(QPalette::Disabled, QPalette::Shadow, kFrame);
    p.setColor(QPalette::Disabled, QPalette::Highlight, kShadow);
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, kFace);
    p.setColor(QPalette::Disabled, QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::Disabled, QPalette::ToolTipText, Qt::black);
    return p;
}

QFont DialogFont() {
    QFont font(QString::fromLatin1(kFaceFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    font.setBold(true);
    font.setKerning(false);
    // Widths from the face's design rather than from the desktop's hinting settings.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont ListFont() {
    QFont font = DialogFont();
    font.setLetterSpacing(QFont::PercentageSpacing, kListLetterSpacing);
    return font;
}

QFont ButtonWordFont(int pixelSize) {
    QFont font = DialogFont();
    font.setPixelSize(pixelSize);
    return font;
}

QRawFont ResizedFace(const QFont& face, int pixelSize) {
    QRawFont resized = QRawFont::fromFont(face);
    resized.setPixelSize(pixelSize);
    return resized;
}

void DrawCentred(QPainter& painter, const QRectF& rect, const QRawFont& face, const QString& text) {
    QGlyphRun line;
    line.setRawFont(face);
    line.setGlyphIndexes(face.glyphIndexesForString(text));
    QList<QPointF> positions = face.advancesForGlyphIndexes(line.glyphIndexes());
    qreal width = 0;
    for (QPointF& position : positions) {
        const qreal advance = position.x();
        position = QPointF(width, 0);
        width += advance;
    }
    line.setPositions(positions);
    const qreal height = face.ascent() + face.descent();
    const QRectF box(rect.x() + (rect.width() - width) / 2, rect.y() + (rect.height() - height) / 2,
                     width, height);
    // As drawText does, a line that does not fit is cut at the rectangle's edges.
    const bool cut = !rect.contains(box);
    if (cut) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    painter.drawGlyphRun(QPointF(box.x(), box.y() + face.ascent()), line);
    if (cut) painter.restore();
}

QFont FittingFace(QFont face, const QString& text, int width, int smallest) {
    const int largest = face.pixelSize();
    auto fits = [&](int size) {
        face.setPixelSize(size);
        return QFontMetrics(face).horizontalAdvance(text) <= width;
    };
    if (largest <= smallest || fits(largest)) {
        face.setPixelSize(largest);
        return face;
    }
    face.setPixelSize(largest);
    // Widths in the face's design metrics, not rounded to pixels (as a fraction shows) nor
    // spaced apart, grow in proportion to the size, each glyph's advance less than 1/64 pixel
    // off at any size. Then the width at the face's own size tells which sizes surely fit and
    // which surely do not, and only a size near the edge loads its font to be measured.
    const qreal natural = QFontMetricsF(face).horizontalAdvance(text);
    const bool proportional = natural != std::floor(natural) && face.wordSpacing() == 0 &&
                              face.letterSpacing() == QFont().letterSpacing();
    if (proportional) {
        const qreal slack = static_cast<qreal>(text.size() + 1) / 32.0;
        // A width rounded to whole pixels is at most width while the exact one is below this.
        const qreal edge = width + 0.5;
        int size = largest - 1;
        for (; size > smallest; --size) {
            const qreal guess = natural * size / largest;
            if (guess - slack >= edge) continue;
            if (guess + slack < edge || fits(size)) break;
        }
        face.setPixelSize(size);
        return face;
    }
    const int advance = std::max(1, QFontMetrics(face).horizontalAdvance(text));
    int size =
        std::clamp(static_cast<int>(static_cast<long long>(largest) * std::max(width, 0) / advance),
                   smallest, largest - 1);
    if (fits(size)) {
        while (size + 1 < largest && fits(size + 1)) ++size;
    } else {
        while (size > smallest) {
            --size;
            if (fits(size)) break;
        }
    }
    face.setPixelSize(size);
    return face;
}

void Bevel(QPainter& painter, const QRect& rect, bool raised, int width) {
    const QColor topLeft = raised ? kLight : kShadow;
    const QColor bottomRight = raised ? kShadow : kLight;
    QRect r = rect;
    for (int i = 0; i < width; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(r.left(), r.top(), r.right() - 1, r.top());
        painter.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
        painter.setPen(bottomRight);
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
}

void FocusRect(QPainter& painter, const QRect& rect) {
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace EraLook

int EraLook::WholeScale(double deviceW, double deviceH, int pictureW, int pictureH) {
    if (pictureW <= 0 || pictureH <= 0) return 0;
    return static_cast<int>(std::lround(std::min(deviceW / pictureW, deviceH / pictureH)));
}

void EraLook::DrawPixelPicture(QPainter& painter, const QRect& target, const QPixmap& picture) {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal whole = std::round(ratio);
    const int perPixel = WholeScale(target.width() * ratio, target.height() * ratio,
                                    picture.width(), picture.height());
    if (whole < 1 || std::abs(ratio - whole) > 1e-6 || perPixel < 1) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawPixmap(target, picture);
        return;
    }
    const QSizeF drawn(picture.width() * perPixel / ratio, picture.height() * perPixel / ratio);
    // The margin in whole device pixels, so that every picture pixel lands on whole ones; a
    // picture a little larger than its target loses a pixel at its edges.
    const QPointF margin(std::floor((target.width() - drawn.width()) * ratio / 2) / ratio,
                         std::floor((target.height() - drawn.height()) * ratio / 2) / ratio);
    painter.save();
    painter.setClipRect(target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QRectF(QPointF(target.topLeft()) + margin, drawn), picture,
                       QRectF(picture.rect()));
    painter.restore();
}
