#include "DialogWidget.h"

#include <QCursor>
#include <QMouseEvent>
#include <QWindow>

namespace {

LPARAM PackPoint(const QPoint& p) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(p.y() & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(p.x() & 0xFFFF));
}

} // namespace

void DialogWidget::mousePressEvent(QMouseEvent* event) {
    // While the window follows the mouse, a press only prepares the release that ends it.
    if (moving_) return;
    const QPoint local = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        lastPress_ = event->globalPosition().toPoint();
        hasLastPress_ = true;
        TMessage msg{this, WM_LBUTTONDOWN, 1, PackPoint(local), 0};
        Perform(WM_LBUTTONDOWN, msg);
    } else if (event->button() == Qt::RightButton && systemMenu_ && childAt(local) == nullptr) {
        // Only the bare surface opens the menu, not a control that passes the button on.
        OpenSystemMenu(event->globalPosition().toPoint());
    }
}

void DialogWidget::StartMove() {
    if (QWindow* window = windowHandle();
        window != nullptr && isVisible() && window->startSystemMove())
        return;
    const QPoint start = hasLastPress_ ? lastPress_ : QCursor::pos();
    moveOffset_ = start - pos();
    moving_ = true;
    grabMouse();
}

void DialogWidget::mouseMoveEvent(QMouseEvent* event) {
    if (moving_) move(event->globalPosition().toPoint() - moveOffset_);
}

void DialogWidget::mouseReleaseEvent(QMouseEvent* event) {
    hasLastPress_ = false;
    if (!moving_) return;
    move(event->globalPosition().toPoint() - moveOffset_);
    EndMove();
}

void DialogWidget::EndMove() {
    moving_ = false;
    releaseMouse();
}
