#include "Sway.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Template 201's size and points of it, in dialog units.
constexpr int kMainWidth = 248;
constexpr int kMainHeight = 186;
constexpr std::pair<int, int> kBareSpots[] = {{150, 174}, {202, 16}, {224, 33}};
constexpr std::pair<int, int> kAboutButton{30, 16};

// The program on sway, which floats its windows of fixed size; its standard error is kept.
class OnSway : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"sway", "swaymsg"})
            if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
        sway = std::make_unique<Sway>();
        ASSERT_TRUE(sway->Ready()) << sway->Problem();
        errors = std::filesystem::path(::testing::TempDir()) /
                 ("vlor-sway-" + std::to_string(getpid()) + ".err");
        program = Process("/bin/sh", {"-c", "exec \"$0\" 2>\"$1\"", VLOR_PROGRAM, errors.string()},
                          sway->Environment());
        ASSERT_TRUE(Desktop::WaitFor([&] { return sway->Find("Vlor").has_value(); }))
            << "the main window did not come up";
        ASSERT_TRUE(Desktop::WaitFor([&] {
            const Desktop::Rect before = Main().rect;
            Desktop::Pause(150ms);
            return Main().rect == before && before.w > 0;
        }));
    }
    void TearDown() override {
        if (!sway) return;
        program.Stop();
        std::ifstream in(errors);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text, "") << "the program wrote to standard error";
        std::error_code error;
        std::filesystem::remove(errors, error);
        sway.reset();
    }

    Sway::Window Main() const { return sway->Find("Vlor").value_or(Sway::Window{}); }
    std::pair<int, int> At(std::pair<int, int> du) const {
        const Desktop::Rect client = Main().rect;
        return {client.x + (du.first * client.w + kMainWidth / 2) / kMainWidth,
                client.y + (du.second * client.h + kMainHeight / 2) / kMainHeight};
    }
    void Click(std::pair<int, int> at) const {
        sway->Server().Input(
            {Desktop::MoveTo(at.first, at.second), Desktop::Press(), Desktop::Release(1, 20)});
    }

    std::unique_ptr<Sway> sway;
    std::filesystem::path errors;
    Process program;
};

// sway moves the window from where the pointer is when the move is asked for: once the drag
// distance is gone, so by the drag less its first step. A busy program asks late, so the rest of
// the drag waits until it has asked.
TEST_F(OnSway, ADragByTheBareSurfaceMovesTheWindowAlong) {
    const Desktop::Rect start = Main().rect;
    const auto [x, y] = At(kBareSpots[0]);
    const int asked = sway->MovesAsked();
    sway->Server().Input(
        {Desktop::MoveTo(x, y), Desktop::Press(), Desktop::MoveTo(x + 20, y + 10, 40)});
    ASSERT_TRUE(Desktop::WaitFor([&] { return sway->MovesAsked() > asked; }))
        << "the program did not ask sway to move the window";
    std::vector<Desktop::Pointer> input;
    for (int k = 2; k <= 10; ++k) input.push_back(Desktop::MoveTo(x + 20 * k, y + 10 * k, 40));
    input.push_back(Desktop::Release(1, 40));
    sway->Server().Input(input);
    const auto moved = [&](const Desktop::Rect& r) {
        return r.x - start.x >= 180 && r.x - start.x <= 200 && 2 * (r.y - start.y) == r.x - start.x;
    };
    Desktop::WaitFor([&] { return moved(Main().rect); });
    const Desktop::Rect end = Main().rect;
    EXPECT_GE(end.x - start.x, 180);
    EXPECT_LE(end.x - start.x, 200);
    EXPECT_EQ(2 * (end.y - start.y), end.x - start.x);
}

TEST_F(OnSway, QuickClicksFollowedByMotionMoveNothing) {
    const Desktop::Rect start = Main().rect;
    int moved = 0;
    for (int i = 0; i < 10; ++i) {
        const auto [x, y] = At(kBareSpots[i % 3]);
        Click({x, y});
        sway->Server().Input(
            {Desktop::MoveTo(x + 90, y + 70), Desktop::MoveTo(x + 120, y + 90, 20)});
        if (Desktop::WaitFor([&] { return Main().rect != start; }, 300ms)) ++moved;
        ASSERT_EQ(Main().rect, start) << "moved after click " << i + 1;
    }
    EXPECT_EQ(moved, 0) << moved << " of 10 quick clicks moved the window";
}

// The help window belongs to the main window, so sway floats it rather than tiling it under the
// floating main window.
TEST_F(OnSway, F1OpensAFloatingHelpWindow) {
    Click(At(kBareSpots[0]));
    sway->Server().Xdotool({"key", "F1"});
    ASSERT_TRUE(Desktop::WaitFor([&] { return sway->Find("Vlor Help").has_value(); }))
        << "no help window";
    EXPECT_TRUE(sway->Find("Vlor Help")->floating);
    sway->Server().Xdotool({"key", "Escape"});
    EXPECT_TRUE(Desktop::WaitFor([&] { return !sway->Find("Vlor Help").has_value(); }));
}

// A click on the main window gives it the keyboard while the About box is open, and sway keeps
// it there; the box's Escape and Enter still reach the box.
TEST_F(OnSway, AModalBoxKeepsItsKeysAfterAClickOnTheMainWindow) {
    for (const char* key : {"Escape", "Return"}) {
        SCOPED_TRACE(key);
        Click(At(kAboutButton));
        ASSERT_TRUE(Desktop::WaitFor([&] { return sway->Find("About").has_value(); }))
            << "no About box";
        Desktop::Pause(300ms);
        Click(At(kBareSpots[0]));
        Desktop::Pause(300ms);
        sway->Server().Xdotool({"key", key});
        EXPECT_TRUE(Desktop::WaitFor([&] { return !sway->Find("About").has_value(); }))
            << "the box did not take " << key;
    }
}

} // namespace
