/*
 * Runs a program on a test desktop and drives it from outside through its window. The constructor
 * records the process id and the main window, and the later lookups, clicks and measurements build
 * on those two. Screen points are worked out from the client rectangle read at each call, so they
 * follow a window that moves or changes size.
 */
#include "VlorOnDesktop.h"

#include <fstream>

namespace {

// Template 201's size in dialog units.
constexpr int kMainWidth = 248;
constexpr int kMainHeight = 186;

} // namespace

VlorOnDesktop::VlorOnDesktop(Desktop& desktop) : VlorOnDesktop(desktop, VLOR_PROGRAM) {}

namespace {

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

} // namespace

// With a limit, exec puts the program in the shell's place, so the started pid is still the one
// that owns the windows. The program arrives as $0, so its path needs no quoting.
VlorOnDesktop::VlorOnDesktop(Desktop& desktop, const std::string& program,
                             std::optional<long> limitKiB,
                             const std::vector<std::string>& environment)
    : desktop_(desktop),
      program_(limitKiB
                   ? Process("/bin/sh",
                             {"-c", "ulimit -v " + std::to_string(*limitKiB) + " && exec \"$0\"",
                              program},
                             Joined(desktop.Environment(), environment))
                   : Process(program, {}, Joined(desktop.Environment(), environment))) {
    if (!program_.Started()) return;
    pid_ = program_.Pid();
    // The wait also ends when the program exits, leaving main_ at 0.
    Desktop::WaitFor([&] {
        for (xcb_window_t window : desktop_.Windows(pid_, "Vlor")) main_ = window;
        return main_ != 0 || !program_.Running();
    });
}

std::pair<int, int> VlorOnDesktop::At(int duX, int duY) const {
    // Adding half the divisor rounds to the nearest pixel: with a client 372 wide, duX 3 gives
    // (1116 + 124) / 248 = 5.
    const Desktop::Rect client = MainRect();
    return {client.x + (duX * client.w + kMainWidth / 2) / kMainWidth,
            client.y + (duY * client.h + kMainHeight / 2) / kMainHeight};
}

Desktop::Rect VlorOnDesktop::MainRect() const {
    return desktop_.ClientRect(main_).value_or(Desktop::Rect{});
}

xcb_window_t VlorOnDesktop::WaitForWindow(const std::string& title,
                                          std::chrono::milliseconds timeout) const {
    xcb_window_t found = 0;
    Desktop::WaitFor(
        [&] {
            const auto windows = desktop_.Windows(pid_, title);
            // Two windows with the title count as none, and polling goes on.
            found = windows.size() == 1 ? windows.front() : 0;
            return found != 0;
        },
        timeout);
    return found;
}

bool VlorOnDesktop::WaitForActive() const {
    return Desktop::WaitFor([&] { return desktop_.ActiveWindow() == main_; });
}

void VlorOnDesktop::Click(std::pair<int, int> at, int button) const {
    desktop_.Input({Desktop::MoveTo(at.first, at.second), Desktop::Press(button),
                    Desktop::Release(button, 20)});
}

long VlorOnDesktop::PeakMemoryKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return 0;
}
