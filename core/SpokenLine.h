#pragma once

#include <string>
#include <string_view>

// An item line as a screen reader says it: each field after the name of its column, the names
// taken from the list headers, blanks trimmed, fields joined by commas ("Value 500.0, Category
// FANCY (precious), Description Peridot, Adv. 0, Adj. 1.0"). A gem line, whose value has a
// decimal point, takes the gem columns; any other line the jewel columns, and its empty fields
// are passed over. Fields beyond the columns are said without a name.
std::string SpokenLine(std::string_view line);

// An item line as a short message says it: its value and names, without the advance and the
// adjustment ("450.0 FANCY Amethyst", "900 Wrought Gold").
std::string ShortSpokenLine(std::string_view line);
