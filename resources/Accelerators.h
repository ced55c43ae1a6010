#pragma once

#include <span>
#include <string_view>

namespace resources {

struct DialogTemplate;

// A shortcut of a dialog: the keys, written as menus show them ("Ctrl+R", "F1", "Delete"), and
// the control they work. A key that names a button or a radio button presses it, so that the
// shortcut runs the very handler the button runs; one that names any other control gives it the
// focus.
struct AcceleratorRow {
    std::string_view keys;
    int id;
};

// The shortcuts of a template, in the order its help lists them; empty when it has none.
std::span<const AcceleratorRow> FindAccelerators(const DialogTemplate& dialog);

} // namespace resources
