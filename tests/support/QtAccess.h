#pragma once

#include "WinApi.h"

class QWidget;
class TWindowsObject;

// The Qt widget behind a handle and back, and the window object a window was made for.
QWidget* WidgetOf(HWND window);
HWND HandleOf(QWidget* widget);
TWindowsObject* ObjectOf(HWND window);
