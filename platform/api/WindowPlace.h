#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Keeping top-level windows on the free area of their screen, where panels and docks are not.
namespace WindowPlace {

// Whether the window system lets a program place its own top-level windows: X11 does, a Wayland
// compositor places them itself.
bool ProgramPlaces();

// The free area of the screen a window whose frame stands at frame opens on: the screen under the
// frame's centre, else the one under the most of it, else the primary screen.
QRect FreeArea(const QRect& frame);

// The frame a top-level window has, or will have once it is first shown: its own where the
// window system has told it, else that of another window of the program with a frame of the same
// kind, else none.
QMargins FrameOf(const QWidget* window);

// The frame to size a window by so that its frame fits: at a fractional scale Qt rounds the
// frame's sides to whole pixels, and a side of 1 device pixel can come out as none.
QMargins SizingFrame(const QWidget* window, const QMargins& frame);

// Moves a top-level window the least distance that brings its frame, the margins given, inside
// the free area of its screen; nothing where the program cannot place windows.
void KeepOnScreen(QWidget* window, const QMargins& frame);

// A window manager tells the frame it draws only once it has framed a window. Until then, or
// until the window is hidden or pressed, this watches the window; a frame other than the one
// reckoned with then keeps the window on the screen by the real one, a sizeable window limited
// to the free area first.
void RefitOnceFramed(QWidget* window, const QMargins& reckoned, bool sizeable);

} // namespace WindowPlace
