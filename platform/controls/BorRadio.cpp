/*
 * Paints a two-state diamond button with its label and answers the check messages. The checked
 * state lives in the Qt base class: messages read and set it there, and painting derives the bevel
 * and the inner mark from it. Clicking alone does not change it, since the class overrides Qt's
 * own toggling with nothing.
 */
#include "BorRadio.h"

#include "ControlStyle.h"
#include "EraLook.h"
#include "Latin1.h"

#include <QPainter>
#include <QPolygon>

BorRadio::BorRadio(QWidget* parent, int controlId, unsigned controlStyle)
    : QAbstractButton(parent), WindowHandle(controlId, controlStyle) {
    setCheckable(true);
    // Qt would otherwise uncheck sibling buttons under the same parent, and BM_SETCHECK must touch
    // this button alone.
    setAutoExclusive(false);
    setFocusPolicy(ControlStyle::Has(controlStyle, ControlStyle::kTabStop) ? Qt::StrongFocus
                                                                           : Qt::ClickFocus);
}

bool BorRadio::Automatic() const {
    return ControlStyle::Kind(styleBits) == ControlStyle::kAutoRadio;
}

LRESULT BorRadio::Message(unsigned message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK: return isChecked() ? 1 : 0;
    // Any non-zero wParam checks. Setting the state this way emits no clicked signal, so it is not
    // mistaken for a user's click.
    case BM_SETCHECK: setChecked(wParam != 0); return 0;
    default: return WindowHandle::Message(message, wParam, lParam);
    }
}

std::string BorRadio::Text() const { return ToLatin1(text()); }

void BorRadio::SetText(const std::string& text) { setText(FromLatin1(text)); }

void BorRadio::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The low bit makes the side odd, so the diamond has a true centre pixel: a height of 20 gives
    // 12, then 13, with half 6 and top 3.
    const int side = std::min(height() - 1, 12) | 1;
    const int top = (height() - side) / 2;
    const int half = side / 2;
    const QPoint c(half, top + half);
    // The corners run top, right, bottom, left; the edge lines below index them in that order.
    const QPolygon diamond({QPoint(c.x(), c.y() - half), QPoint(c.x() + half, c.y()),
                            QPoint(c.x(), c.y() + half), QPoint(c.x() - half, c.y())});
    // A button held down already looks sunken, but the inner diamond waits for the checked state.
    const bool sunken = isChecked() || isDown();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(EraLook::kFace);
    painter.drawPolygon(diamond);
    // Upper edges catch the light when raised, lower ones when sunken.
    const QColor upper = sunken ? EraLook::kShadow : EraLook::kLight;
    const QColor lower = sunken ? EraLook::kLight : EraLook::kShadow;
    painter.setPen(QPen(upper, 2));
    painter.drawLine(diamond[3], diamond[0]);
    painter.drawLine(diamond[0], diamond[1]);
    painter.setPen(QPen(lower, 2));
    painter.drawLine(diamond[1], diamond[2]);
    painter.drawLine(diamond[2], diamond[3]);
    if (isChecked()) {
        const int inner = std::max(2, half / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(EraLook::kSelection);
        painter.drawPolygon(QPolygon({QPoint(c.x(), c.y() - inner), QPoint(c.x() + inner, c.y()),
                                      QPoint(c.x(), c.y() + inner), QPoint(c.x() - inner, c.y())}));
    }

    const QRect textRect(side + 4, 0, width() - side - 4, height());
    painter.setPen(isEnabled() ? Qt::black : EraLook::kShadow);
    painter.setFont(font());
    const QRect used = painter.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) {
        // Without a label the focus frame goes round the diamond; otherwise it hugs the drawn
        // text, 2 pixels wider on each side and clipped to the control.
        const QRect focus = text().isEmpty() ? QRect(0, top - 1, side + 2, side + 2)
                                             : used.adjusted(-2, 0, 2, 0).intersected(rect());
        EraLook::FocusRect(painter, focus);
    }
}
