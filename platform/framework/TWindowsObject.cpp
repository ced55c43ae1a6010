/*
 * Routes messages and close requests for window objects. Perform offers a message to Respond and
 * falls back on DefWndProc, which sends SC_CLOSE back through Perform as WM_CLOSE and that as the
 * command of control 2, so a response table can step in at either stage. Windows are torn down
 * through WindowHost.
 */
#include "TWindowsObject.h"

#include "DialogWidget.h"
#include "WindowHost.h"

TWindowsObject::TWindowsObject(TWindowsObject* parent) : Parent(parent) {}

TWindowsObject::~TWindowsObject() { WindowHost::Destroy(*this); }

void TWindowsObject::SetupWindow() {}

bool TWindowsObject::Respond(unsigned, TMessage&) { return false; }

void TWindowsObject::Perform(unsigned index, TMessage& msg) {
    if (!Respond(index, msg)) DefWndProc(msg);
}

bool TWindowsObject::CanClose() { return true; }

void TWindowsObject::WindowDestroyed(HWND window) {
    // A notice about another window leaves the current handle alone.
    if (HWindow == window) HWindow = nullptr;
}

void TWindowsObject::CloseWindow() {
    if (!CanClose()) return;
    // The code counts only for a modal dialog; a modeless window is destroyed without it.
    WindowHost::EndDialog(*this, IDCANCEL);
}

void TWindowsObject::DefWndProc(TMessage& msg) {
    DialogWidget* window = WindowHost::Dialog(HWindow);
    switch (msg.Message) {
    case WM_SYSCOMMAND:
        if (window == nullptr) return;
        switch (msg.WParam & SC_MASK) {
        case SC_RESTORE: window->showNormal(); return;
        case SC_MINIMIZE: window->showMinimized(); return;
        // A hit-test code in the low bits says the mouse asked, as a press on the caption does.
        case SC_MOVE: window->StartMove((msg.WParam & 0x000F) != 0); return;
        case SC_CLOSE: {
            TMessage close{HWindow, WM_CLOSE, 0, 0, 0};
            Perform(WM_CLOSE, close);
            return;
        }
        default: return;
        }
    case WM_CLOSE: {
        // A close request goes where the Cancel button's press would.
        TMessage cancel{HWindow, WM_COMMAND, IDCANCEL, 0, 0};
        Perform(id_First + IDCANCEL, cancel);
        return;
    }
    default: return;
    }
}
