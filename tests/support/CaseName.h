#pragma once

// Names for the cases of the value-parameterised suites. A test name may hold only letters,
// digits and underscores, yet a case is often best known by its text: letters, digits and
// underscores stay, a lone blank becomes an underscore, every other character a word of its own
// ("2d6 + 1" is "2d6_Plus_1"), so that different texts keep different names, and a number is
// "Number7".

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vlor::test {

inline std::string CaseName(std::string_view text) {
    if (text.empty()) return "Empty";
    const auto word = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    // A bare number would read as the case's index.
    std::string name =
        text.find_first_not_of("0123456789") == std::string_view::npos ? "Number" : "";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (word(c) || c == '_') {
            name += c;
            continue;
        }
        // A lone blank inside the text parts words as a space does; other blanks are spelled out.
        if (c == ' ' && i > 0 && i + 1 < text.size() && text[i - 1] != ' ' && text[i + 1] != ' ') {
            name += '_';
            continue;
        }
        switch (c) {
        case ' ': name += "Blank"; break;
        case '\t': name += "Tab"; break;
        case '\n': name += "Newline"; break;
        case '\r': name += "Return"; break;
        case '+': name += "Plus"; break;
        case '-': name += "Minus"; break;
        case '*': name += "Times"; break;
        case '/': name += "Slash"; break;
        case '%': name += "Percent"; break;
        case '!': name += "Bang"; break;
        case '<': name += "Less"; break;
        case '>': name += "Greater"; break;
        case '=': name += "Equals"; break;
        case '.': name += "Dot"; break;
        case ',': name += "Comma"; break;
        case ';': name += "Semicolon"; break;
        case ':': name += "Colon"; break;
        case '(': name += "Open"; break;
        case ')': name += "Close"; break;
        case '{': name += "Brace"; break;
        case '}': name += "EndBrace"; break;
        case '[': name += "Bracket"; break;
        case ']': name += "EndBracket"; break;
        case '^': name += "Caret"; break;
        case '&': name += "And"; break;
        case '|': name += "Bar"; break;
        case '#': name += "Hash"; break;
        case '@': name += "At"; break;
        case '?': name += "Question"; break;
        case '$': name += "Dollar"; break;
        case '~': name += "Tilde"; break;
        case '\'': name += "Quote"; break;
        case '"': name += "DoubleQuote"; break;
        case '\\': name += "Backslash"; break;
        default: {
            constexpr char kHex[] = "0123456789ABCDEF";
            name += 'X';
            name += kHex[byte >> 4];
            name += kHex[byte & 0xF];
        }
        }
    }
    // A very long text is known by its start and its length.
    constexpr std::size_t kLongest = 64;
    if (name.size() > kLongest) {
        name.resize(kLongest - 16);
        name += '_';
        name += std::to_string(text.size());
        name += "Chars";
    }
    return name;
}

// A command line, its arguments apart; a long option reads as its word ("--total" is "Total").
inline std::string CaseName(const std::vector<std::string>& words) {
    if (words.empty()) return "NoArguments";
    std::string name;
    for (const std::string& word : words) {
        if (!name.empty()) name += '_';
        if (word.size() > 2 && word.starts_with("--") && word[2] >= 'a' && word[2] <= 'z') {
            name += static_cast<char>(word[2] - 'a' + 'A');
            if (word.size() > 3) name += CaseName(std::string_view(word).substr(3));
        } else {
            name += CaseName(word);
        }
    }
    return name;
}

// The name generator of a table whose cases carry a name.
struct ByName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.name);
    }
};

// The name generator of cases that are text or a command line themselves.
struct ByText {
    template <typename Text>
    std::string operator()(const testing::TestParamInfo<Text>& info) const {
        return CaseName(info.param);
    }
};

// The name generator of cases known by one of their fields' text.
template <auto Field> struct ByField {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.*Field);
    }
};

// The name generator of seeded property runs.
struct BySeed {
    template <typename Seed>
    std::string operator()(const testing::TestParamInfo<Seed>& info) const {
        std::string name = "Seed";
        name += std::to_string(info.param);
        return name;
    }
};

} // namespace vlor::test
