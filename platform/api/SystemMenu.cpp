#include "SystemMenu.h"

#include "ControlStyle.h"
#include "LiveSet.h"

MenuHandle::MenuHandle(unsigned style) : windowStyle(style) {
    LiveSet<MenuHandle>::Of().Add(this);
    Reset();
}

MenuHandle::~MenuHandle() { LiveSet<MenuHandle>::Of().Remove(this); }

bool MenuHandle::IsLive(const MenuHandle* menu) { return LiveSet<MenuHandle>::Of().Contains(menu); }

// A frame without a minimise box cannot be restored or minimised, so it offers only Move and
// Close, as a dialog's frame does.
void MenuHandle::Reset() {
    items.clear();
    const bool sizeable =
        (windowStyle & (ControlStyle::kMinimizeBox | ControlStyle::kMaximizeBox)) != 0;
    if (sizeable) items.push_back({static_cast<unsigned>(SC_RESTORE), MF_STRING, "&Restore"});
    items.push_back({static_cast<unsigned>(SC_MOVE), MF_STRING, "&Move"});
    if (sizeable) items.push_back({static_cast<unsigned>(SC_MINIMIZE), MF_STRING, "Mi&nimize"});
    items.push_back({static_cast<unsigned>(SC_CLOSE), MF_STRING, "&Close\tAlt+F4"});
}
