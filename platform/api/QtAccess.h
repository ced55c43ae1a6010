#pragma once

// What tests and the layer itself need beyond the window API: the Qt widget behind a handle and
// observable stand-ins for the beep, the clipboard's other holders and failing memory.

#include "WinApi.h"

class QWidget;
class TWindowsObject;

QWidget* WidgetOf(HWND window);
HWND HandleOf(QWidget* widget);
TWindowsObject* ObjectOf(HWND window);

// How often MessageBeep has sounded in this process.
int BeepCount();

// Stands in for another program holding the clipboard open.
void SetClipboardHeldElsewhere(bool held);

// The next `count` GlobalAlloc calls fail as if memory were short.
void FailNextGlobalAllocs(int count);
