#pragma once

#include "WinApi.h"

class DialogWidget;
class QWidget;
class TWindowsObject;

// The layer's side of a window object: makes its window from the template, tears it down, and
// tells the application when the main window is gone.
class WindowHost {
public:
    // Builds the window of a dialog object from its template and runs SetupWindow. False, with
    // nothing made, when the object has no template that can be found.
    static bool Create(TWindowsObject& object, bool modal);
    // The window goes at once from the object's view; the widget is deleted at the next turn of
    // the event loop, so that a handler may close its own window.
    static void Destroy(TWindowsObject& object);
    static DialogWidget* Dialog(HWND window);
    // Ends a modal dialog's loop with the code, or closes a modeless one.
    static void EndDialog(TWindowsObject& object, int code);
    static void ForgetClasses();
};

// Implemented by the application: the main window's window has been destroyed.
void MainWindowDestroyed(TWindowsObject* object);
