/*
 * Converts between handles and Qt widgets in both directions, answering nullptr for whatever is
 * not live.
 */
#include "QtAccess.h"

#include "WindowHandle.h"

#include <QWidget>

QWidget* WidgetOf(HWND window) { return WindowHandle::IsLive(window) ? window->Widget() : nullptr; }

HWND HandleOf(QWidget* widget) {
    auto* handle = dynamic_cast<WindowHandle*>(widget);
    return WindowHandle::IsLive(handle) ? handle : nullptr;
}
