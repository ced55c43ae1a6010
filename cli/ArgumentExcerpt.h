#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// An argument as an error message shows it under a caret: escaped as ShownArgument escapes it,
// and when longer than kWidth columns cut to the part around mark, with "..." where it was cut.
class ArgumentExcerpt {
public:
    static constexpr std::size_t kWidth = 72;

    // column receives the column in the result of the character at byte mark of text (or of
    // the end).
    static std::string Of(std::string_view text, std::size_t mark, std::size_t& column);
};
