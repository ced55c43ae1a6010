#pragma once

#include <QPixmap>

class QPainter;
class QRectF;

// The standard button glyphs.
namespace Glyphs {

enum class Standard { Ok, Cancel, Abort, Retry, Help };

void Draw(QPainter& painter, Standard glyph, const QRectF& box);
// The word shown beside a standard glyph.
const char* Word(Standard glyph);

} // namespace Glyphs
