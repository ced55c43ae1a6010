#pragma once

// The calls of the window-system surface that work on the list and the texts beside it.

#include "WinApi.h"

#include <string>
#include <string_view>

// Makes static text textId the column header of list listId: its runs of blanks are drawn as
// advances to the list's columns (see BorStatic::AlignToColumns). False when either is missing.
bool AlignTextToListColumns(HWND dialog, int textId, int listId);

// How assistive technology reads a list's lines: the line's text in, the words spoken out.
// Without one, a line reads as its fields joined by commas.
using LineReader = std::string (*)(std::string_view line);
void SetLineReader(HWND list, LineReader reader);
