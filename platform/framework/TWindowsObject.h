#pragma once

#include "DialogClient.h"
#include "WinApi.h"

#include <cstddef>

// One entry of a window's response table: a handler bound to an index (a message number,
// id_First + control id, or cm_First + command id).
template <class W> struct ResponseEntry {
    unsigned index;
    void (W::*handler)(TMessage&);
};

// Runs the handler the table binds to index; false when it binds none.
template <class W, std::size_t N>
bool RespondFrom(const ResponseEntry<W> (&table)[N], W& window, unsigned index, TMessage& msg) {
    for (const ResponseEntry<W>& entry : table) {
        if (entry.index == index) {
            (window.*entry.handler)(msg);
            return true;
        }
    }
    return false;
}

// The framework's window object: the handle of its window once created, its parent, and the
// dispatch of messages to the handlers of its response table.
class TWindowsObject : public DialogClient {
public:
    explicit TWindowsObject(TWindowsObject* parent);
    ~TWindowsObject() override;
    TWindowsObject(const TWindowsObject&) = delete;
    TWindowsObject& operator=(const TWindowsObject&) = delete;

    // Called once the window's controls exist; overrides call this first.
    virtual void SetupWindow();
    // Default processing: system commands (move, minimise, restore, close), close requests to
    // the handler of control 2, and nothing for anything else.
    virtual void DefWndProc(TMessage& msg);
    // Asked before the window closes.
    virtual bool CanClose();
    // Closes the window if it may; closing the main window ends the program.
    void CloseWindow();

    // Runs the handler bound at index, or default processing when none is bound.
    void Perform(unsigned index, TMessage& msg) override;
    // Modeless windows leave the dialog keys to the controls unless they ask for them.
    bool HandlesDialogKeys() const override { return false; }
    void WindowDestroyed(HWND window) override;

    HWND HWindow = nullptr;
    TWindowsObject* Parent = nullptr;
    int Status = 0;

protected:
    // Derived classes look in their own table first, then ask their base.
    virtual bool Respond(unsigned index, TMessage& msg);

    friend class WindowHost; // the layer's side of a window
};
