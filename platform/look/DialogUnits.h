#pragma once

#include <QFont>
#include <QRect>

// Dialog units of a font: a horizontal unit is a quarter of the font's average character width
// (measured over the 52 letters), a vertical unit an eighth of its height, so a template keeps
// its proportions whatever the font's size.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int X(int du) const;
    int Y(int du) const;
    QRect Rect(int x, int y, int w, int h) const;

    int Height() const { return height_; }

private:
    int averageWidth_ = 8;
    int height_ = 16;
};
