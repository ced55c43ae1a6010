#pragma once

#include <string_view>

namespace resources {
struct DialogTemplate;
}

// What a glyph or picture button does, for its tooltip and its accessible name: looked up by the
// template and the control id, falling back to the id's meaning in every template. Empty when
// the id has none.
std::string_view ButtonName(const resources::DialogTemplate& dialog, int id);
