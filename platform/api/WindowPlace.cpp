#include "WindowPlace.h"

#include "ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace WindowPlace {

namespace {

ScreenFit::Box BoxOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

bool Frameless(const QWidget* window) {
    return window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

QMargins KnownFrame(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, const QMargins& reckoned, bool sizeable)
        : QObject(window), window_(window), reckoned_(reckoned), sizeable_(sizeable) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        switch (event->type()) {
        // Not on the moves and resizes of the framing itself, which pass through places that
        // are neither the old one nor the new.
        case QEvent::Paint:
        case QEvent::WindowActivate: Check(); break;
        case QEvent::Hide:
        case QEvent::MouseButtonPress: Stop(); break;
        default: break;
        }
        return false;
    }

private:
    void Check() {
        const QMargins frame = KnownFrame(window_);
        if (frame.isNull()) return;
        Stop();
        if (frame == reckoned_) return;
        if (sizeable_) {
            const QRect area = FreeArea(QRect(window_->pos(), window_->size().grownBy(frame)));
            const ScreenFit::Size fits = ScreenFit::Limit(
                {window_->width(), window_->height()}, frame.left() + frame.right(),
                frame.top() + frame.bottom(), BoxOf(area));
            if (QSize(fits.w, fits.h) != window_->size()) window_->resize(fits.w, fits.h);
        }
        KeepOnScreen(window_, frame);
    }
    void Stop() {
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QMargins reckoned_;
    bool sizeable_;
};

} // namespace

bool ProgramPlaces() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRect FreeArea(const QRect& frame) {
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) {
        int most = 0;
        for (QScreen* candidate : QGuiApplication::screens()) {
            const QRect common = candidate->geometry().intersected(frame);
            const int area = common.isEmpty() ? 0 : common.width() * common.height();
            if (area > most) {
                most = area;
                screen = candidate;
            }
        }
    }
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QMargins FrameOf(const QWidget* window) {
    if (const QMargins own = KnownFrame(window); !own.isNull()) return own;
    if (Frameless(window)) return {};
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || Frameless(other)) continue;
        if (const QMargins frame = KnownFrame(other); !frame.isNull()) return frame;
    }
    return {};
}

void KeepOnScreen(QWidget* window, const QMargins& frame) {
    if (window == nullptr || !window->isWindow() || !ProgramPlaces()) return;
    // A window's position is that of its frame, as far as the window system has told it.
    const QRect outer(window->pos(), window->size().grownBy(frame));
    const QRect area = FreeArea(outer);
    if (area.isEmpty()) return;
    const ScreenFit::Box fitted = ScreenFit::Into(BoxOf(outer), BoxOf(area));
    if (fitted.x != outer.x() || fitted.y != outer.y()) window->move(fitted.x, fitted.y);
}

void RefitOnceFramed(QWidget* window, const QMargins& reckoned, bool sizeable) {
    if (window != nullptr && window->isWindow()) new FrameWatch(window, reckoned, sizeable);
}

} // namespace WindowPlace
