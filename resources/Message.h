#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace resources {

// A message of the string table with its marks %1 to %9 replaced by parts, in order; a mark
// without a part stays as it is.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> parts);

} // namespace resources
