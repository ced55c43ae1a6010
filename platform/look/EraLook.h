#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRawFont>

class QPainter;
class QPixmap;
class QRect;
class QRectF;

// The fixed look of the dialogs: a light grey chiselled surface with white and dark grey
// bevels, black text and the system font, the same on every machine.
namespace EraLook {

inline const QColor kFace{192, 192, 192};
inline const QColor kLight{255, 255, 255};
inline const QColor kShadow{128, 128, 128};
inline const QColor kFrame{0, 0, 0};
inline const QColor kSelection{0, 0, 128};

QPalette Palette();
// Starts reading the system's font configuration on a thread of its own. It takes longer than
// opening the display, and no face can be registered or font measured before it is read, so
// the two are done at once; called just before the application object is made.
void ReadFontConfiguration();
// Registers the bold face the dialogs are drawn in. The program carries its faces in its
// resources, so that its windows have the same size and layout on every machine; called once the
// application object exists.
void LoadFaces();
// Registers the regular face, in which only help pages are set: the first help window asks for
// it, so that start-up reads no more than the face its first paint uses.
void LoadRegularFace();
// The font every dialog and control is measured and drawn with.
QFont DialogFont();
// The list's lines: the dialog font set a little wider, so that the jewel kinds that fill
// one column of a line ("Platinum, with gems") run past the next stop as they were set out to.
QFont ListFont();
// A smaller face for the words under the standard glyphs.
QFont ButtonWordFont(int pixelSize);
// The face at another pixel size, made from the font already in use rather than looked up anew
// for the size: the same glyphs, hinting and metrics as a font of that size.
QRawFont ResizedFace(const QFont& face, int pixelSize);
// Draws text on one line centred in rect, where QPainter::drawText would with Qt::AlignCenter,
// in the face alone: characters it lacks are not looked for in other fonts.
void DrawCentred(QPainter& painter, const QRectF& rect, const QRawFont& face, const QString& text);
// The face at the largest pixel size, from the face's own down to smallest, in which text fits
// width. Widths grow with the size, so the size is told from the face's own width: every size
// measured loads a font.
QFont FittingFace(QFont face, const QString& text, int width, int smallest);

// A bevel of the given width inside rect: light on the top and left when raised, dark there
// when sunken.
void Bevel(QPainter& painter, const QRect& rect, bool raised, int width);
// A dotted focus rectangle.
void FocusRect(QPainter& painter, const QRect& rect);

// The whole number of device pixels nearest to what each pixel of a picture of pictureW x
// pictureH becomes when it fills deviceW x deviceH as far as it can; 0 where that is under half.
int WholeScale(double deviceW, double deviceH, int pictureW, int pictureH);
// Draws a pixel picture in target. Where the painter's device has whole device pixels per pixel,
// each picture pixel becomes a square of that whole number of them, with no smoothing, the whole
// centred in target (and cut at its edges); at fractional scales, and where the picture must
// shrink to under half, it fills target smoothly.
void DrawPixelPicture(QPainter& painter, const QRect& target, const QPixmap& picture);

} // namespace EraLook
