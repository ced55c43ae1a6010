#pragma once

#include <QAccessible>
#include <QString>

// The characters, words and lines of a one-line text as assistive technology asks for them, at
// any offset up to and including the end. A word is a run of letters and digits, a run of
// blanks, or one other character; at the end of the text the unit is the one that ends there.
// An offset outside the text has no unit: start and end are -1.
namespace TextUnits {

QString At(const QString& text, int offset, QAccessible::TextBoundaryType boundary, int* start,
           int* end);
QString Before(const QString& text, int offset, QAccessible::TextBoundaryType boundary, int* start,
               int* end);
QString After(const QString& text, int offset, QAccessible::TextBoundaryType boundary, int* start,
              int* end);

} // namespace TextUnits
