#pragma once

#include "Desktop.h"
#include "Process.h"

#include <optional>
#include <string>
#include <vector>

// weston on its X11 back end inside a private Xvfb: the program runs on it natively over
// Wayland, while XTest on the X server drives weston's pointer and keyboard. Where windows stand
// is read from weston's scene graph, which --debug lets weston-debug print.
class Weston {
public:
    // A top-level surface as the scene graph shows it, in the output's pixels.
    struct View {
        std::string title;
        Desktop::Rect whole;  // the surface, Qt's own decoration included
        Desktop::Rect opaque; // its opaque part: the window's client area
    };

    Weston();
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    bool Ready() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    Desktop& Server() { return server_; }

    // The environment a program needs to run on this compositor.
    std::vector<std::string> Environment() const;
    // The top-level views of process pid, and whether any pop-up (a menu) of it is shown.
    std::vector<View> Views(int pid) const;
    bool PopupShown(int pid) const;
    std::optional<View> Find(int pid, const std::string& title) const;

    // A press, steps of motion and a release, each step after pause milliseconds. weston's
    // nested pointer follows the X pointer only relatively, so it is first led in from outside.
    void Drag(int x, int y, int dx, int dy, int steps, int pause);
    void Click(int x, int y, int button = 1);

private:
    std::string SceneGraph() const;
    void LeadPointerTo(int x, int y);

    std::string problem_;
    Desktop server_{false};
    std::string runtimeDir_;
    std::string socket_;
    Process compositor_;
};
