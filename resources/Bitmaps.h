#pragma once

#include <string_view>

namespace resources {

// Pictures as XPM text: the button bitmaps by number (id + 1000 normal, + 3000 pressed,
// + 5000 focused) and the icon by name. nullptr when there is none.
const char* const* FindBitmap(int number);
const char* const* FindIcon(std::string_view name);

} // namespace resources
