#pragma once

#include <string_view>

namespace resources {

struct ControlRow;
struct DialogTemplate;

// What a glyph or picture button does, for its tooltip and its accessible name: looked up by the
// template and the control id, falling back to the id's meaning in every template. A glyph
// button's name begins with the word it shows ("Retry: generate"), so that it can be called by
// that word. Empty when the id has none.
std::string_view ButtonName(const DialogTemplate& dialog, int id);

// The accessible name of any control of a template: a button's as above; for a field or a shown
// number, the caption it stands under; empty where the control's own text names it.
std::string_view ControlName(const DialogTemplate& dialog, const ControlRow& row);

// Keys that the dialog itself handles for a button, written as its tooltip shows them ("Enter"
// for the main window's generate button); empty for none.
std::string_view DialogKeys(const DialogTemplate& dialog, int id);

} // namespace resources
