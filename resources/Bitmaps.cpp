#include "resources/Bitmaps.h"

namespace resources {

const char* const* FindBitmap(int) { return nullptr; }
const char* const* FindIcon(std::string_view) { return nullptr; }

} // namespace resources
