#pragma once

#include <optional>
#include <string_view>

namespace resources {

// The program's string table: gem and jewel texts, list headers and the About lines, by id.
std::optional<std::string_view> FindString(unsigned id);

} // namespace resources
