/*
 * Crosses between window handles and Qt widgets, giving nullptr unless the handle is live, and
 * reaches a dialog's object through its DialogWidget.
 */
#include "platform/QtAccess.h"

#include "platform/DialogWidget.h"
#include "platform/WindowHandle.h"
#include "platform/WindowHost.h"

QWidget* WidgetOf(HWND window) { return WindowHandle::IsLive(window) ? window->Widget() : nullptr; }

HWND HandleOf(QWidget* widget) {
    auto* handle = dynamic_cast<WindowHandle*>(widget);
    return WindowHandle::IsLive(handle) ? handle : nullptr;
}

TWindowsObject* ObjectOf(HWND window) {
    DialogWidget* dialog = WindowHost::Dialog(window);
    return dialog != nullptr ? dialog->Object() : nullptr;
}
