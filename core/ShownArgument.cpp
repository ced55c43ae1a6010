/*
 * Turns an argument into quoted, printable text by taking one character at a time off the front of
 * a view. Valid UTF-8 is copied as it stands, and anything else is escaped a single byte at a
 * time.
 */
#include "ShownArgument.h"

namespace {

// The length of the UTF-8 character that starts text, 0 when it does not start one. C1 control
// characters (U+0080 to U+009F) count as none, since some terminals obey them.
std::size_t CharacterLength(std::string_view text) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // checks.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned lowest = 0;
    if (lead >= 0x20 && lead < 0x7f) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        lowest = 0xa0;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    // Keeps the lead byte's payload: five bits for length 2, four for 3, three for 4.
    unsigned code = lead & (0x7fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3f);
    }
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    // The lowest bound also rejects overlong forms: E0 80 AF decodes to 0x2f, below 0x800.
    if (code < lowest || code > 0x10ffff || surrogate) return 0;
    return length;
}

void AppendEscaped(std::string& shown, unsigned char byte) {
    switch (byte) {
    case '\t': shown += "\\t"; return;
    case '\n': shown += "\\n"; return;
    case '\r': shown += "\\r"; return;
    case '\\': shown += "\\\\"; return;
    default: break;
    }
    constexpr char kHex[] = "0123456789abcdef";
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 0xf];
}

} // namespace

// The word must not be empty, since its first byte is read unchecked. A backslash is escaped too,
// so typed text cannot pass for an escape.
std::size_t AppendShownCharacter(std::string& shown, std::string_view& word) {
    const std::size_t before = shown.size();
    const std::size_t length = word[0] == '\\' ? 0 : CharacterLength(word);
    if (length == 0) {
        AppendEscaped(shown, static_cast<unsigned char>(word[0]));
        // Only one byte goes, so a valid character right after a broken sequence is still
        // recognised.
        word.remove_prefix(1);
        return shown.size() - before;
    }
    shown.append(word.substr(0, length));
    word.remove_prefix(length);
    return 1;
}

std::string ShownArgument(std::string_view word) {
    std::string shown(1, '\'');
    std::size_t characters = 0;
    // The limit counts characters taken from the word, not columns, so an escape such as \x1b
    // counts once though it fills four.
    while (!word.empty() && characters < kShownCharacters) {
        AppendShownCharacter(shown, word);
        ++characters;
    }
    shown += '\'';
    if (!word.empty()) shown += "...";
    return shown;
}
