#include "Message.h"

#include <vector>

namespace resources {

// One pass over the pattern, so that a part holding a mark of its own is taken as it is.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    const std::vector<std::string_view> given(parts);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < given.size()) {
            text += given[static_cast<std::size_t>(next - '1')];
            ++i;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

} // namespace resources
