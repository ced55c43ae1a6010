/*
 * Draws a passive frame, a dividing line or nothing, with an optional caption, as its style bits
 * choose. The shape is worked out from the bits at each paint, while the caption is the only state
 * that changes after construction.
 */
#include "BorShade.h"

#include "ControlStyle.h"
#include "EraLook.h"
#include "Latin1.h"

#include <QPainter>

BorShade::BorShade(QWidget* dialog, int controlId, unsigned controlStyle, std::string_view text)
    : QWidget(dialog), WindowHandle(controlId, controlStyle), text_(text) {
    // Mouse events pass through, so a frame laid over other controls does not block them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void BorShade::SetText(const std::string& text) {
    text_ = text;
    // The text is this class's own member, so Qt does not know that a repaint is due.
    update();
}

BorShade::Shape BorShade::FrameShape() const {
    // The masked bits are compared as one value, not tested one by one; a value without a case
    // draws no frame.
    switch (styleBits & ControlStyle::kShapeBits) {
    case ControlStyle::kShadeGroup: return Shape::RecessedGroup;
    case ControlStyle::kShadeHorizontalDip: return Shape::HorizontalDip;
    case ControlStyle::kShadeVerticalDip: return Shape::VerticalDip;
    case ControlStyle::kShadeRaisedGroup: return Shape::RaisedGroup;
    default: return Shape::Plain;
    }
}

void BorShade::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    switch (FrameShape()) {
    case Shape::RecessedGroup: EraLook::Bevel(painter, all, false, 1); break;
    case Shape::RaisedGroup: EraLook::Bevel(painter, all, true, 1); break;
    case Shape::HorizontalDip: {
        // A dark line with a light one just below reads as a groove: at a height of 20 they lie at
        // 9 and 10.
        const int y = all.center().y();
        painter.setPen(EraLook::kShadow);
        painter.drawLine(all.left(), y, all.right(), y);
        painter.setPen(EraLook::kLight);
        painter.drawLine(all.left(), y + 1, all.right(), y + 1);
        break;
    }
    case Shape::VerticalDip: {
        const int x = all.center().x();
        painter.setPen(EraLook::kShadow);
        painter.drawLine(x, all.top(), x, all.bottom());
        painter.setPen(EraLook::kLight);
        painter.drawLine(x + 1, all.top(), x + 1, all.bottom());
        break;
    }
    case Shape::Plain: break;
    }
    // Drawn last, so that it lies over the shape; the style bit and a non-empty text are both
    // needed.
    if (ControlStyle::Has(styleBits, ControlStyle::kShadeCaption) && !text_.empty()) {
        painter.setFont(font());
        painter.setPen(Qt::black);
        const Qt::Alignment horizontal = ControlStyle::Has(styleBits, ControlStyle::kShadeCentre)
                                             ? Qt::AlignHCenter
                                             : Qt::AlignLeft;
        painter.drawText(all.adjusted(4, 1, -4, -1), static_cast<int>(horizontal | Qt::AlignTop),
                         FromLatin1(text_));
    }
}
