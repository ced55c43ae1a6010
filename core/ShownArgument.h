#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How an error line shows a word from the command line: in single quotes, its first
// kShownCharacters characters only ("..." marks the cut), with control characters, the
// backslash and bytes that are not UTF-8 text escaped, so that no argument can break the line or
// reach the terminal as a command.
inline constexpr std::size_t kShownCharacters = 40;

std::string ShownArgument(std::string_view word);

// Appends to shown the character that word starts with, escaped as ShownArgument escapes it,
// and takes it off word; returns the number of columns it takes.
std::size_t AppendShownCharacter(std::string& shown, std::string_view& word);
