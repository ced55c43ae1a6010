/*
 * Finds the character, word or line of a text at, before or after an offset. The public functions
 * turn away an offset outside the text through Inside, then let UnitAt find the unit there. Before
 * and After step over the edge of that unit and ask UnitAt again for the neighbour. Nothing is
 * kept between calls.
 */
#include "TextUnits.h"

#include <algorithm>

namespace {

enum class CharClass { Word, Space, Other };

CharClass ClassOf(QChar c) {
    if (c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_')) return CharClass::Word;
    if (c.isSpace()) return CharClass::Space;
    return CharClass::Other;
}

// Sentence and paragraph boundaries count here too, so they give the whole text just as a line
// does.
bool WholeLine(QAccessible::TextBoundaryType boundary) {
    return boundary != QAccessible::CharBoundary && boundary != QAccessible::WordBoundary;
}

// Needs an offset from 0 to n. In "ab, cd" a word at offset 1 is 0 to 2, and at offset 2 the comma
// alone, 2 to 3.
void UnitAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary, int& start,
            int& end) {
    const int n = static_cast<int>(text.size());
    if (WholeLine(boundary) || n == 0) {
        start = 0;
        end = n;
        return;
    }
    if (boundary == QAccessible::CharBoundary) {
        start = offset;
        // At the end of the text this leaves an empty character, start and end both n.
        end = std::min(offset + 1, n);
        return;
    }
    // The end of the text belongs to the last unit: offset 6 in "ab, cd" reads text[5] and gives 4
    // to 6.
    const int at = std::min(offset, n - 1);
    const CharClass kind = ClassOf(text[at]);
    start = at;
    end = at + 1;
    if (kind == CharClass::Other) return;
    while (start > 0 && ClassOf(text[start - 1]) == kind) --start;
    while (end < n && ClassOf(text[end]) == kind) ++end;
}

bool Inside(const QString& text, int offset, int* start, int* end) {
    *start = *end = -1;
    return offset >= 0 && offset <= text.size();
}

} // namespace

namespace TextUnits {

QString At(const QString& text, int offset, QAccessible::TextBoundaryType boundary, int* start,
           int* end) {
    if (!Inside(text, offset, start, end)) return {};
    UnitAt(text, offset, boundary, *start, *end);
    return text.mid(*start, *end - *start);
}

QString Before(const QString& text, int offset, QAccessible::TextBoundaryType boundary, int* start,
               int* end) {
    if (!Inside(text, offset, start, end)) return {};
    int first = 0;
    int last = 0;
    UnitAt(text, offset, boundary, first, last);
    // A unit that starts at 0 has nothing before it, and first - 1 would be negative below.
    if (first == 0 || WholeLine(boundary)) {
        *start = *end = 0;
        return {};
    }
    UnitAt(text, first - 1, boundary, *start, *end);
    return text.mid(*start, *end - *start);
}

QString After(const QString& text, int offset, QAccessible::TextBoundaryType boundary, int* start,
              int* end) {
    if (!Inside(text, offset, start, end)) return {};
    const int n = static_cast<int>(text.size());
    int first = 0;
    int last = 0;
    UnitAt(text, offset, boundary, first, last);
    if (last >= n || WholeLine(boundary)) {
        *start = *end = n;
        return {};
    }
    // The end of a unit is exclusive, so last is already in the next one: from offset 0 in "ab cd"
    // it is 2, the blank.
    UnitAt(text, last, boundary, *start, *end);
    return text.mid(*start, *end - *start);
}

} // namespace TextUnits
