/*
 * Gives WindowHost::Create the name and default attributes, without an icon, for registering a
 * dialog window's class.
 */
#include "TDlgWindow.h"

const char* TDlgWindow::GetClassName() { return "DlgWindow"; }

void TDlgWindow::GetWindowClass(TWndClass& wndClass) {
    wndClass.lpszClassName = GetClassName();
    wndClass.hIcon = nullptr;
}

void TDlgWindow::EnableKBHandler() { kbHandler_ = true; }
