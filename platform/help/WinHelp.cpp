#include "HelpViewer.h"
#include "WinApi.h"

bool WinHelp(HWND, const char* file, unsigned command, std::uintptr_t data) {
    return HelpViewer::Show(file ? file : "", command, data);
}
