#pragma once

#include "WinApi.h"

#include <string>

struct MenuHandle;
class QWidget;

// What every window and control of the layer answers to. The layer hands out pointers to this
// as HWND; a handle stays valid until its window or control is destroyed, and every entry point
// checks that it still is before using it.
struct WindowHandle {
    // A window or control with the id and style bits its template gives it.
    WindowHandle(int controlId, unsigned style);
    virtual ~WindowHandle();
    WindowHandle(const WindowHandle&) = delete;
    WindowHandle& operator=(const WindowHandle&) = delete;

    virtual QWidget* Widget() = 0;
    // A message sent to this window or control; the default knows only the text messages.
    virtual LRESULT Message(unsigned message, WPARAM wParam, LPARAM lParam);

    virtual std::string Text() const;
    virtual void SetText(const std::string& text);

    // Controls that the keyboard can reach and work.
    virtual bool TakesFocus() const { return false; }
    virtual bool IsRadio() const { return false; }
    virtual bool IsPushButton() const { return false; }
    // Controls that answer Esc themselves before the dialog does.
    virtual bool TakesEscape() const { return false; }
    // A window's control with the id, the first in template order; nullptr for a control.
    virtual WindowHandle* Control(int controlId) const;
    // A window's system menu; nullptr when it has none, and for a control.
    virtual MenuHandle* SystemMenu() const { return nullptr; }
    virtual void ResetSystemMenu() {}

    // Called when the window goes away before the widget does; the handle stops answering.
    void Retire();

    static bool IsLive(const WindowHandle* handle);

    const int id;
    const unsigned styleBits;
};

// Copies text into a caller's buffer of capacity bytes (terminator included); returns the
// number of characters copied.
int CopyOut(const std::string& text, char* buffer, int capacity);
