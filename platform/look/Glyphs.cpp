/*
 * Paints the standard button glyphs as vector shapes scaled to the box they are given, and
 * supplies the word for each. Draw turns on antialiasing and hands the box to one painter function
 * per glyph. Those build their shapes from fractions of the box, and each lays a dark copy one
 * unit down and right before the coloured one. Painter state is saved and restored around the
 * drawing, so the caller's pen, brush and hints survive.
 */
#include "Glyphs.h"

#include "EraLook.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace Glyphs {
namespace {

// Draws a path twice, a dark copy offset down-right first, for the chiselled look of the era.
void Chiselled(QPainter& painter, const QPainterPath& path, const QColor& colour, qreal width) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    QPen shadow(QColor(0, 0, 0, 140), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(shadow);
    // The offset is in the painter's own units and does not grow with the glyph. It must be undone
    // before the coloured stroke, or both copies would coincide.
    painter.translate(1, 1);
    painter.drawPath(path);
    painter.translate(-1, -1);
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPath(path);
    painter.restore();
}

void CheckMark(QPainter& painter, const QRectF& b) {
    QPainterPath path;
    path.moveTo(b.left() + b.width() * 0.12, b.top() + b.height() * 0.55);
    path.lineTo(b.left() + b.width() * 0.40, b.top() + b.height() * 0.85);
    path.lineTo(b.left() + b.width() * 0.90, b.top() + b.height() * 0.15);
    // The stroke is a sixth of the box width but at least 2, so a box 30 wide gets 5 and one of 12
    // or less gets 2.
    Chiselled(painter, path, QColor(0, 160, 0), std::max(2.0, b.width() / 6));
}

void Cross(QPainter& painter, const QRectF& b) {
    QPainterPath path;
    // The inset leaves room for the round caps: half the stroke is a twelfth of the width, about 8
    // %, against a margin of 15 %, as long as the minimum stroke does not apply.
    const QRectF r =
        b.adjusted(b.width() * 0.15, b.height() * 0.15, -b.width() * 0.15, -b.height() * 0.15);
    path.moveTo(r.topLeft());
    path.lineTo(r.bottomRight());
    path.moveTo(r.topRight());
    path.lineTo(r.bottomLeft());
    Chiselled(painter, path, QColor(200, 0, 0), std::max(2.0, b.width() / 6));
}

void StopSign(QPainter& painter, const QRectF& b) {
    const QPointF c = b.center();
    const qreal r = std::min(b.width(), b.height()) / 2;
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts the corners either side of the axes, so the sign has a
        // flat top and upright sides instead of standing on a point.
        const qreal a = (22.5 + 45.0 * i) * std::numbers::pi / 180.0;
        octagon << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(200, 0, 0));
    painter.drawPolygon(octagon.translated(1, 1));
    painter.setPen(QPen(Qt::white, std::max(1.0, r / 6)));
    painter.drawPolygon(octagon);
    // A white bar across the sign.
    painter.fillRect(QRectF(c.x() - r * 0.55, c.y() - r * 0.14, r * 1.1, r * 0.28), Qt::white);
    painter.restore();
}

void CircularArrow(QPainter& painter, const QRectF& b) {
    const QRectF ring =
        b.adjusted(b.width() * 0.15, b.height() * 0.15, -b.width() * 0.15, -b.height() * 0.15);
    QPainterPath arc;
    arc.arcMoveTo(ring, 60);
    // Qt measures angles anticlockwise from three o'clock, so the arc runs from 60 over the top,
    // left and bottom to 340 degrees, leaving a gap of 80 on the right.
    arc.arcTo(ring, 60, 280);
    const qreal w = std::max(2.0, b.width() / 7);
    Chiselled(painter, arc, QColor(0, 0, 170), w);
    // The arrow head at the arc's end, pointing on round the circle.
    const QPointF tip = arc.currentPosition();
    const qreal s = b.width() * 0.22;
    QPolygonF head;
    head << QPointF(tip.x() - s, tip.y() - s * 0.6) << QPointF(tip.x() + s * 0.7, tip.y() - s)
         << QPointF(tip.x() + s * 0.3, tip.y() + s * 0.7);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 140));
    painter.drawPolygon(head.translated(1, 1));
    painter.setBrush(QColor(0, 0, 170));
    painter.drawPolygon(head);
    painter.restore();
}

void QuestionMark(QPainter& painter, const QRectF& b) {
    painter.save();
    // The pixel size follows the box height, cut to a whole number and never under 8; in a very
    // low box DrawCentred clips the mark at the edges.
    const QRawFont face =
        EraLook::ResizedFace(EraLook::DialogFont(), std::max(8, static_cast<int>(b.height())));
    // The glyph run takes its colour from the pen, so the pen is changed between shadow and mark.
    painter.setPen(QColor(0, 0, 0, 140));
    EraLook::DrawCentred(painter, b.translated(1, 1), face, QStringLiteral("?"));
    painter.setPen(QColor(0, 128, 128));
    EraLook::DrawCentred(painter, b, face, QStringLiteral("?"));
    painter.restore();
}

} // namespace

const char* Word(Standard glyph) {
    switch (glyph) {
    case Standard::Ok: return "OK";
    case Standard::Cancel: return "Cancel";
    case Standard::Abort: return "Abort";
    case Standard::Retry: return "Retry";
    case Standard::Help: return "Help";
    }
    // Reached only by a value outside the enumeration; callers still get a valid, empty string.
    return "";
}

void Draw(QPainter& painter, Standard glyph, const QRectF& box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // With no default case, a value not listed draws nothing, and the painter is still restored.
    switch (glyph) {
    case Standard::Ok: CheckMark(painter, box); break;
    case Standard::Cancel: Cross(painter, box); break;
    case Standard::Abort: StopSign(painter, box); break;
    case Standard::Retry: CircularArrow(painter, box); break;
    case Standard::Help: QuestionMark(painter, box); break;
    }
    painter.restore();
}

} // namespace Glyphs
