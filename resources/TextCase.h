#pragma once

#include <string>
#include <string_view>

namespace resources {

// Names of resources, window classes and help keys are the same in any case. Only ASCII letters
// fold, whatever the locale.
std::string UpperCase(std::string_view text);
bool SameNoCase(std::string_view a, std::string_view b);

} // namespace resources
