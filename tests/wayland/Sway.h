#pragma once

#include "Desktop.h"
#include "Process.h"

#include <optional>
#include <string>
#include <vector>

// sway on its X11 back end inside a private Xvfb, as weston is: XTest on the X server drives
// its pointer and keyboard, and swaymsg tells where its windows stand. sway refuses to run as
// root, so under root it runs as the user nobody.
class Sway {
public:
    struct Window {
        Desktop::Rect rect;
        bool floating = false;
    };

    Sway();
    ~Sway();
    Sway(const Sway&) = delete;
    Sway& operator=(const Sway&) = delete;

    bool Ready() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    Desktop& Server() { return server_; }

    std::vector<std::string> Environment() const;
    // The window titled so, as sway's tree shows it.
    std::optional<Window> Find(const std::string& title) const;
    // How many times a client has asked sway to move a window interactively.
    int MovesAsked() const;

private:
    std::string Tree() const;
    std::string Socket() const;

    std::string problem_;
    Desktop server_{false};
    std::string runtimeDir_;
    std::string log_;
    Process compositor_;
};
