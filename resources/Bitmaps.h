#pragma once

#include <string_view>

namespace resources {

// A bitmap button's pictures are numbered by its control id plus these.
inline constexpr int kNormalPicture = 1000;
inline constexpr int kPressedPicture = 3000;
inline constexpr int kFocusedPicture = 5000;

// Pictures as XPM text: the button bitmaps by number and the icon by name. nullptr when there is
// none.
const char* const* FindBitmap(int number);
const char* const* FindIcon(std::string_view name);
// What a picture shows, in words to be read out ("the delete button"); empty when there is none.
std::string_view BitmapText(int number);
std::string_view IconText(std::string_view name);

} // namespace resources
