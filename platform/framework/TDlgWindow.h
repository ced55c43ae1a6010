#pragma once

#include "TDialog.h"

// Attributes of the window class the framework registers for a dialog window.
struct TWndClass {
    const char* lpszClassName = nullptr;
    HICON hIcon = nullptr;
};

// A modeless dialog from a template that serves as a main window under a class of its own.
class TDlgWindow : public TDialog {
public:
    using TDialog::TDialog;

    virtual const char* GetClassName();
    virtual void GetWindowClass(TWndClass& wndClass);

    // Tab, Shift+Tab and the arrow keys move between the controls while the window is active.
    void EnableKBHandler();
    bool HandlesDialogKeys() const override { return kbHandler_; }

private:
    bool kbHandler_ = false;
};
