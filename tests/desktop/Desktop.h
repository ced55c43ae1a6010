#pragma once

#include "Process.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A private X server (Xvfb on a display it picks itself), optionally with openbox managing it,
// and an X connection to look at its windows. Input is synthesised through the XTest extension:
// the pointer directly, keys by xdotool.
class Desktop {
public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        int Right() const { return x + w; }
        int Bottom() const { return y + h; }
        bool operator==(const Rect&) const = default;
        friend void PrintTo(const Rect& r, std::ostream* out) {
            *out << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
        }
    };
    struct MotifHints {
        std::uint32_t flags = 0, functions = 0, decorations = 0;
    };
    struct SizeHints {
        std::uint32_t flags = 0;
        int minW = 0, minH = 0, maxW = 0, maxH = 0;
    };

    // Starts the server with a screen of width x height, and openbox when withManager; Ready()
    // tells whether that worked, and Problem() why not.
    explicit Desktop(bool withManager, int width = 1280, int height = 1024);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Ends the X server, as a display that goes away does.
    void EndServer();

    bool Ready() const { return connection_ != nullptr && problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    const std::string& Display() const { return display_; }
    bool Managed() const { return manager_.Started(); }
    Rect Screen() const;

    // The viewable client windows of process pid whose name is title (any name when empty).
    std::vector<xcb_window_t> Windows(int pid, const std::string& title) const;
    // A viewable pop-up window of process pid, such as a menu, or 0.
    xcb_window_t PopupMenu(int pid) const;
    // The client area of a window on the screen.
    std::optional<Rect> ClientRect(xcb_window_t window) const;
    // The frame round a client window: the manager's parent window when there is one.
    std::optional<Rect> FrameRect(xcb_window_t window) const;
    // Whether the manager has put a frame round a client window: its parent is not the root.
    bool Framed(xcb_window_t window) const;
    std::optional<MotifHints> Motif(xcb_window_t window) const;
    std::optional<SizeHints> NormalHints(xcb_window_t window) const;
    xcb_window_t ActiveWindow() const;
    // Left, right, top and bottom widths of the manager's frame round a client.
    std::vector<std::uint32_t> FrameExtents(xcb_window_t window) const;

    // Sends _NET_WM_PING to a client window and waits for its answer, as a window manager does
    // to tell a program that hangs: the time the answer took, none when it did not come within
    // timeout.
    std::optional<std::chrono::milliseconds> Ping(xcb_window_t window,
                                                  std::chrono::milliseconds timeout) const;

    // Makes a window of this connection the owner of the clipboard and of the primary selection
    // (or gives them up): an owner that never answers a request for their contents.
    void HoldSelections(bool hold);

    // A dock along the screen's top, height pixels deep, that reserves its strip as a panel does;
    // once the manager has taken it off the work area (_NET_WORKAREA). False when it has not.
    bool AddTopPanel(int height);
    // The programs started on this desktop run at Qt's scale factor.
    void SetScale(const std::string& factor) { scale_ = factor; }

    // Runs xdotool with these commands (for example "key", "shift+F10").
    void Xdotool(const std::vector<std::string>& commands) const;
    // The clipboard's text as xclip reads it from this server: none when no program owns the
    // clipboard or xclip cannot run.
    std::optional<std::string> Clipboard() const;

    // One step of pointer input: a motion to a point of the screen, or a press or release of a
    // button (1 left, 3 right), each after waiting `after` milliseconds.
    struct Pointer {
        enum class Kind { Move, Press, Release } kind;
        int x = 0, y = 0;
        int button = 1;
        int after = 0;
    };
    // Sends the steps through XTest in this order, as a device would, and waits until the
    // server has taken them.
    void Input(const std::vector<Pointer>& steps) const;
    static Pointer MoveTo(int x, int y, int after = 0) {
        return {Pointer::Kind::Move, x, y, 1, after};
    }
    static Pointer Press(int button = 1) { return {Pointer::Kind::Press, 0, 0, button, 0}; }
    static Pointer Release(int button = 1, int after = 0) {
        return {Pointer::Kind::Release, 0, 0, button, after};
    }

    // Waits until done() holds, for at most timeout; whether it came to hold.
    static bool WaitFor(const std::function<bool()>& done,
                        std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Lets the program and the manager handle what was sent to them.
    static void Pause(std::chrono::milliseconds time = std::chrono::milliseconds(150));

    // The environment a program needs to show its windows on this server.
    std::vector<std::string> Environment() const;

private:
    xcb_atom_t Atom(const char* name) const;
    std::vector<std::uint32_t> Cardinals(xcb_window_t window, xcb_atom_t property,
                                         xcb_atom_t type) const;
    std::string Name(xcb_window_t window) const;
    void Collect(xcb_window_t window, int pid, const std::string& title,
                 std::vector<xcb_window_t>& found) const;

    std::string problem_;
    std::string display_;
    Process server_;
    Process manager_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    mutable std::uint32_t pings_ = 0;
    xcb_window_t selectionOwner_ = 0;
    std::string configHome_;
    std::string scale_;
};
