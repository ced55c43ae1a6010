#pragma once

#include <QPixmap>

class QPainter;
class QRectF;

// The standard button glyphs and the pictures drawn in place of missing bitmaps.
namespace Glyphs {

enum class Standard { Ok, Cancel, Abort, Retry, Help };

void Draw(QPainter& painter, Standard glyph, const QRectF& box);
// The word shown beside a standard glyph.
const char* Word(Standard glyph);

// A picture for a bitmap button whose bitmaps are missing, by control id.
QPixmap FallbackPicture(int controlId, QSize size);
// The program's icon when its resource is missing.
QPixmap FallbackIcon(int size);

} // namespace Glyphs
