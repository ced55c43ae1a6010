/*
 * Both ways between handle and widget pass WindowHandle::IsLive, so a handle that is not live
 * gives null; the object is reached through the window's dialog, if any.
 */
#include "QtAccess.h"

#include "DialogWidget.h"
#include "TWindowsObject.h"
#include "WindowHandle.h"
#include "WindowHost.h"

#include <QWidget>

QWidget* WidgetOf(HWND window) { return WindowHandle::IsLive(window) ? window->Widget() : nullptr; }

HWND HandleOf(QWidget* widget) {
    auto* handle = dynamic_cast<WindowHandle*>(widget);
    return WindowHandle::IsLive(handle) ? handle : nullptr;
}

TWindowsObject* ObjectOf(HWND window) {
    DialogWidget* dialog = WindowHost::Dialog(window);
    return dialog != nullptr ? dynamic_cast<TWindowsObject*>(dialog->Object()) : nullptr;
}
