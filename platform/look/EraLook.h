#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QPainter;
class QRect;

// The fixed look of the dialogs: a light grey chiselled surface with white and dark grey
// bevels, black text and the system font, the same on every machine.
namespace EraLook {

inline const QColor kFace{192, 192, 192};
inline const QColor kLight{255, 255, 255};
inline const QColor kShadow{128, 128, 128};
inline const QColor kFrame{0, 0, 0};
inline const QColor kSelection{0, 0, 128};

QPalette Palette();
// The font every dialog, control and list is measured and drawn with.
QFont DialogFont();
// A smaller face for the words under the standard glyphs.
QFont ButtonWordFont(int pixelSize);
// The face at the largest pixel size, from the face's own down to smallest, in which text fits
// width. Widths grow with the size, so the size is first guessed from the face's own width:
// every size tried loads a font.
QFont FittingFace(QFont face, const QString& text, int width, int smallest);

// A bevel of the given width inside rect: light on the top and left when raised, dark there
// when sunken.
void Bevel(QPainter& painter, const QRect& rect, bool raised, int width);
// A dotted focus rectangle.
void FocusRect(QPainter& painter, const QRect& rect);

} // namespace EraLook
