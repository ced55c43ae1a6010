#include "WindowPlace.h"

#include "ScreenFit.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#ifdef VLOR_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#endif

#include <cmath>
#include <optional>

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

// Where the window system has the client's top left corner now, in the program's coordinates;
// Qt's own idea of it can lag behind the window manager's placement.
std::optional<QPoint> ClientPlaceNow(const QWidget* window) {
#ifdef VLOR_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QScreen* screen = window->screen();
    if (x11 == nullptr || x11->connection() == nullptr || screen == nullptr) return {};
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window->winId()), root, 0,
                                  0),
        nullptr);
    if (place == nullptr) return {};
    // Qt keeps a screen's origin in device pixels and scales what lies beyond it.
    const QPoint origin = screen->geometry().topLeft();
    const qreal ratio = screen->devicePixelRatio();
    const QPoint logical(
        origin.x() + static_cast<int>(std::lround((place->dst_x - origin.x()) / ratio)),
        origin.y() + static_cast<int>(std::lround((place->dst_y - origin.y()) / ratio)));
    std::free(place);
    return logical;
#else
    (void)window;
    return {};
#endif
}

// The frame the window manager says it draws round the window, in the program's coordinates,
// else the one Qt has worked out, which while the manager is still framing can be a partial one.
QMargins FrameNow(const QWidget* window) {
#ifdef VLOR_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QScreen* screen = window->screen();
    if (x11 != nullptr && x11->connection() != nullptr && screen != nullptr) {
        xcb_connection_t* connection = x11->connection();
        static constexpr char kName[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
        const xcb_atom_t name = atom != nullptr ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(atom);
        xcb_get_property_reply_t* value =
            name == XCB_ATOM_NONE
                ? nullptr
                : xcb_get_property_reply(
                      connection,
                      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()),
                                       name, XCB_ATOM_CARDINAL, 0, 4),
                      nullptr);
        if (value != nullptr && value->format == 32 && xcb_get_property_value_length(value) == 16) {
            const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(value));
            const qreal ratio = screen->devicePixelRatio();
            const auto side = [ratio](std::uint32_t pixels) {
                return static_cast<int>(std::lround(static_cast<qreal>(pixels) / ratio));
            };
            const QMargins frame(side(sides[0]), side(sides[2]), side(sides[1]), side(sides[3]));
            std::free(value);
            return frame;
        }
        std::free(value);
    }
#endif
    return KnownFrame(window);
}

// Moves the window as far as the frame standing at outer must go to lie on the free area: by the
// difference, since the frame Qt reckons a window's position by can lag behind the one known.
void FitFrame(QWidget* window, const QRect& outer) {
    const QRect area = FreeArea(outer);
    if (area.isEmpty()) return;
    const ScreenFit::Box fitted = ScreenFit::Into(BoxOf(outer), BoxOf(area));
    const QPoint by(fitted.x - outer.x(), fitted.y - outer.y());
    if (!by.isNull()) window->move(window->pos() + by);
}

class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget* window, const QMargins& reckoned, bool sizeable)
        : QObject(window), window_(window), reckoned_(reckoned), sizeable_(sizeable) {
        window->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameWatch() override {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

protected:
    // The frame's extents arrive as a property of the window, with no Qt event of their own.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef VLOR_HAVE_XCB
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window != static_cast<xcb_window_t>(window_->winId())) return false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!stopped_) Check();
            },
            Qt::QueuedConnection);
#else
        (void)type;
        (void)message;
#endif
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        switch (event->type()) {
        // Moves as well: Qt can hear of the manager's placement only after the first paint.
        case QEvent::Paint:
        case QEvent::WindowActivate:
        case QEvent::Move: Check(); break;
        case QEvent::Hide:
        case QEvent::MouseButtonPress: Stop(); break;
        default: break;
        }
        return false;
    }

private:
    void Check() {
        if (FrameNow(window_).isNull()) return;
        // The window manager may have placed the window already while Qt has yet to hear of it:
        // fit once Qt's idea of the place has caught up with the window system's.
        if (const std::optional<QPoint> now = ClientPlaceNow(window_);
            now && (*now - window_->geometry().topLeft()).manhattanLength() > 1) {
            lagged_ = true;
            return;
        }
        Fit();
    }
    void Fit() {
        const QMargins frame = FrameNow(window_);
        Stop();
        if (frame.isNull()) return;
        if (frame == reckoned_ && !lagged_) return;
        // By the client's place, which is up to date, and the frame now known.
        const QPoint corner = window_->geometry().topLeft() - QPoint(frame.left(), frame.top());
        if (sizeable_) {
            const QRect area = FreeArea(QRect(corner, window_->size().grownBy(frame)));
            const QMargins sizing = SizingFrame(window_, frame);
            const ScreenFit::Size fits = ScreenFit::Limit(
                {window_->width(), window_->height()}, sizing.left() + sizing.right(),
                sizing.top() + sizing.bottom(), BoxOf(area));
            if (QSize(fits.w, fits.h) != window_->size()) window_->resize(fits.w, fits.h);
        }
        if (ProgramPlaces()) FitFrame(window_, QRect(corner, window_->size().grownBy(frame)));
    }
    void Stop() {
        if (stopped_) return;
        stopped_ = true;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QMargins reckoned_;
    bool sizeable_;
    bool lagged_ = false;
    bool stopped_ = false;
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

QMargins SizingFrame(const QWidget* window, const QMargins& frame) {
    const QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (frame.isNull() || screen == nullptr) return frame;
    const qreal ratio = screen->devicePixelRatio();
    if (ratio == std::floor(ratio)) return frame;
    return frame + QMargins(1, 1, 1, 1);
}

void KeepOnScreen(QWidget* window, const QMargins& frame) {
    if (window == nullptr || !window->isWindow() || !ProgramPlaces()) return;
    // A window's position is that of its frame, as far as the window system has told it.
    FitFrame(window, QRect(window->pos(), window->size().grownBy(frame)));
}

void RefitOnceFramed(QWidget* window, const QMargins& reckoned, bool sizeable) {
    if (window != nullptr && window->isWindow()) new FrameWatch(window, reckoned, sizeable);
}

} // namespace WindowPlace
