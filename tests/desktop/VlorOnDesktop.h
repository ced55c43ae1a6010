#pragma once

#include "Desktop.h"
#include "Process.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The program running on a test desktop with its main window up.
class VlorOnDesktop {
public:
    // Starts the program and waits for its main window; Main() is 0 when it did not come.
    explicit VlorOnDesktop(Desktop& desktop);
    // The same with another copy of the program, its address space limited to limitKiB when
    // given.
    VlorOnDesktop(Desktop& desktop, const std::string& program,
                  std::optional<long> limitKiB = std::nullopt,
                  const std::vector<std::string>& environment = {});

    xcb_window_t Main() const { return main_; }
    int Pid() const { return pid_; }
    Process& Program() { return program_; }

    // A point of the main window given in the dialog units of its template, on the screen.
    std::pair<int, int> At(int duX, int duY) const;
    Desktop::Rect MainRect() const;
    // The one viewable window of the program with this title, 0 unless it comes within timeout.
    xcb_window_t WaitForWindow(const std::string& title,
                               std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    // Waits until the main window has the keyboard.
    bool WaitForActive() const;

    // The most memory the program has held so far, in KiB; 0 once it has ended.
    long PeakMemoryKiB() const;

    // Presses and releases a button (the left one unless told) at a screen point.
    void Click(std::pair<int, int> at, int button = 1) const;

private:
    Desktop& desktop_;
    Process program_;
    int pid_ = -1;
    xcb_window_t main_ = 0;
};
