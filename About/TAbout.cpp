#include "TAbout.h"

#include "ResourceIds.h"

#include <array>

namespace {

constexpr int kLineLength = 127;

} // namespace

TAbout::TAbout(TWindowsObject* parent, const char* name) : TDialog(parent, name) {}

// The template holds no version or copyright text; both come from the string table. An entry
// that cannot be loaded leaves its line empty.
void TAbout::SetupWindow() {
    TDialog::SetupWindow();
    std::array<char, kLineLength + 1> version{};
    std::array<char, kLineLength + 1> copyright{};
    LoadString(HInstance, ids_Version, version.data(), kLineLength);
    LoadString(HInstance, ids_Copyright, copyright.data(), kLineLength);
    SetDlgItemText(HWindow, id_version, version.data());
    SetDlgItemText(HWindow, id_copyright, copyright.data());
}
