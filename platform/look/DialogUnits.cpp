/*
 * Turns dialog units into pixels using two measures taken from a font once, at construction. Both
 * measures are at least 1, so a positive size never scales by zero.
 */
#include "DialogUnits.h"

#include <QFontMetrics>

namespace {

// Rounds du * numerator / denominator to the nearest whole pixel, halves away from zero.
int Scale(int du, int numerator, int denominator) {
    const long long product = static_cast<long long>(du) * numerator;
    // Adding half the divisor before the truncating division rounds to nearest; negatives are
    // mirrored first. With a width of 6, 5 units give (30 + 2) / 4 = 8, and -5 give -8.
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

} // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    averageWidth_ = std::max(1, (letters + 26) / 52);
    height_ = std::max(1, metrics.height());
}

int DialogUnits::X(int du) const { return Scale(du, averageWidth_, 4); }

int DialogUnits::Y(int du) const { return Scale(du, height_, 8); }

// Each value is rounded by itself, so the right edge may differ from X(x + w): at width 6, X(1) +
// X(1) is 4 but X(2) is 3.
QRect DialogUnits::Rect(int x, int y, int w, int h) const { return QRect(X(x), Y(y), X(w), Y(h)); }
