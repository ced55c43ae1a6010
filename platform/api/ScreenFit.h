#pragma once

// Where a window goes so that it can be reached on the screen: plain arithmetic on rectangles in
// the window system's coordinates, which the window layer applies.
namespace ScreenFit {

struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool Contains(const Box& other) const {
        return other.x >= x && other.y >= y && other.Right() <= Right() &&
               other.Bottom() <= Bottom();
    }
    bool operator==(const Box&) const = default;
};

// The window's frame moved the least distance that puts it inside area. Along a side where it is
// larger than the area it starts at the area's top or left edge, so that its caption, with the
// system menu and the moving by the caption, stays in reach.
Box Into(const Box& frame, const Box& area);

// The client size, up to the one wanted, whose frame (the client grown by frameW and frameH)
// fits the area; never below one pixel.
struct Size {
    int w = 0;
    int h = 0;
    bool operator==(const Size&) const = default;
};
Size Limit(Size wanted, int frameW, int frameH, const Box& area);

} // namespace ScreenFit
