#include "VlorOnDesktop.h"

namespace {

// Template 201's size in dialog units.
constexpr int kMainWidth = 248;
constexpr int kMainHeight = 186;

} // namespace

VlorOnDesktop::VlorOnDesktop(Desktop& desktop)
    : desktop_(desktop), program_(VLOR_PROGRAM, {}, desktop.Environment()) {
    if (!program_.Started()) return;
    pid_ = program_.Pid();
    Desktop::WaitFor([&] {
        for (xcb_window_t window : desktop_.Windows(pid_, "Vlor")) main_ = window;
        return main_ != 0 || !program_.Running();
    });
}

std::pair<int, int> VlorOnDesktop::At(int duX, int duY) const {
    const Desktop::Rect client = MainRect();
    return {client.x + (duX * client.w + kMainWidth / 2) / kMainWidth,
            client.y + (duY * client.h + kMainHeight / 2) / kMainHeight};
}

Desktop::Rect VlorOnDesktop::MainRect() const {
    return desktop_.ClientRect(main_).value_or(Desktop::Rect{});
}

xcb_window_t VlorOnDesktop::WaitForWindow(const std::string& title) const {
    xcb_window_t found = 0;
    Desktop::WaitFor([&] {
        const auto windows = desktop_.Windows(pid_, title);
        found = windows.size() == 1 ? windows.front() : 0;
        return found != 0;
    });
    return found;
}

bool VlorOnDesktop::WaitForActive() const {
    return Desktop::WaitFor([&] { return desktop_.ActiveWindow() == main_; });
}

void VlorOnDesktop::Click(std::pair<int, int> at, int button) const {
    desktop_.Input({Desktop::MoveTo(at.first, at.second), Desktop::Press(button),
                    Desktop::Release(button, 20)});
}
