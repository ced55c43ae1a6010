/*
 * Asks the X server for the pointer's buttons as they are now, ahead of events still waiting to be
 * read.
 */
#include "PointerState.h"

#include <QGuiApplication>

#ifdef VLOR_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

bool LeftButtonUpNow() {
#ifdef VLOR_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return false;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_pointer_reply_t* pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    if (pointer == nullptr) return false;
    // False can mean a held button or a query that failed, so only true is a definite answer.
    const bool up = (pointer->mask & XCB_BUTTON_MASK_1) == 0;
    std::free(pointer);
    return up;
#else
    return false;
#endif
}
