#include "DialogWidget.h"

#include "PointerState.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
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

void DialogWidget::StartMove(bool whileButtonHeld) {
    if (moving_) return;
    if (whileButtonHeld) {
        // The window moves itself from the events of the press that asked. A window manager's
        // move starts late: after a quick release it would follow the pointer with no button
        // held. A release already seen ends the move before it begins.
        if (!hasLastPress_ || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
        moving_ = true;
        buttonMove_ = true;
        if (!WindowPlace::ProgramPlaces()) {
            // Only the compositor can move the window. Asked at once, a quick click would leave
            // the window following the pointer; asked once the pointer has gone the drag
            // distance with the button held, it is a drag. The press's own grab brings the
            // motion here.
            compositorMove_ = true;
            return;
        }
        moveOffset_ = lastPress_ - pos();
        moveStart_ = pos();
        pressLocal_ = mapFromGlobal(lastPress_);
        lastMotion_ = lastPress_;
        driftingMotions_ = 0;
        lateMotion_.reset();
        earlierLateMotion_.reset();
        grabMouse();
        return;
    }
    if (QWindow* window = windowHandle();
        window != nullptr && isVisible() && window->startSystemMove())
        return;
    moveOffset_ = QCursor::pos() - pos();
    moveStart_ = pos();
    moving_ = true;
    grabMouse();
}

void DialogWidget::HandMoveToWindowSystem() {
    EndMove();
    if (QWindow* window = windowHandle()) window->startSystemMove();
}

void DialogWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!moving_) return;
    const QPoint global = event->globalPosition().toPoint();
    if (buttonMove_) {
        if (!(event->buttons() & Qt::LeftButton)) {
            EndMove();
            return;
        }
        if (compositorMove_) {
            if ((global - lastPress_).manhattanLength() >= QApplication::startDragDistance())
                HandMoveToWindowSystem();
            return;
        }
        // While a window manager holds the pointer on a press (to raise the window), the X
        // server can let the pointer move on and keep the release of a quick click back until
        // after that motion, which then shows the button still down. Motion read once the
        // button is up waits for the release, whose time tells which came first.
        if (LeftButtonUpNow()) {
            KeepLateMotion(event->timestamp(), global);
            return;
        }
        NoteDrift(event->position().toPoint(), global);
        if (!moving_) return;
    }
    FollowMouse(global);
}

void DialogWidget::mouseReleaseEvent(QMouseEvent* event) {
    hasLastPress_ = false;
    if (!moving_) return;
    if (!buttonMove_) {
        FollowMouse(event->globalPosition().toPoint());
    } else {
        // Only motion from before the release moves the window; a held-back release shows
        // where the pointer went after it, so its own place is not taken.
        const std::uint64_t released = event->timestamp();
        if (lateMotion_ && lateMotion_->time < released)
            FollowMouse(lateMotion_->global);
        else if (earlierLateMotion_ && earlierLateMotion_->time < released)
            FollowMouse(earlierLateMotion_->global);
    }
    EndMove();
}

void DialogWidget::KeepLateMotion(std::uint64_t time, const QPoint& global) {
    if (lateMotion_ && lateMotion_->time < time) earlierLateMotion_ = lateMotion_;
    lateMotion_ = LateMotion{time, global};
}

void DialogWidget::FollowMouse(const QPoint& global) {
    const QPoint target = global - moveOffset_;
    if (target != pos()) move(target);
}

// Where the window really follows, the pointer keeps its place in it, give or take the step
// since the window last moved. A window manager that keeps the window where it was (while the X
// server believes it moved) shows as the pointer running away from the place it pressed, motion
// after motion; its own move then takes over while the button is held.
void DialogWidget::NoteDrift(const QPoint& local, const QPoint& global) {
    const QPoint step = global - lastMotion_;
    lastMotion_ = global;
    const int allowed = 3 * QApplication::startDragDistance();
    const bool drifting = (local - pressLocal_ - step).manhattanLength() > allowed;
    driftingMotions_ = drifting ? driftingMotions_ + 1 : 0;
    if (driftingMotions_ >= 3) HandMoveToWindowSystem();
}

void DialogWidget::EndMove() {
    moving_ = false;
    buttonMove_ = false;
    compositorMove_ = false;
    lateMotion_.reset();
    earlierLateMotion_.reset();
    // Only a grab that was taken is let go: a Wayland plug-in warns of either.
    if (mouseGrabber() == this) releaseMouse();
}
