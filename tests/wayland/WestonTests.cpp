#include "Weston.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Template 201's size and points of it, in dialog units.
constexpr int kMainWidth = 248;
constexpr int kMainHeight = 186;
constexpr std::pair<int, int> kBareSpots[] = {{224, 33}, {202, 16}, {150, 174}};
constexpr std::pair<int, int> kGemsRadio{89, 10};
constexpr std::pair<int, int> kJewelsRadio{89, 21};

// The program on weston, its standard error kept in a file of its own.
class OnWeston : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"weston", "weston-debug"})
            if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
        weston = std::make_unique<Weston>();
        ASSERT_TRUE(weston->Ready()) << weston->Problem();
        errors = std::filesystem::path(::testing::TempDir()) /
                 ("vlor-wayland-" + std::to_string(getpid()) + ".err");
        program = Process("/bin/sh", {"-c", "exec \"$0\" 2>\"$1\"", VLOR_PROGRAM, errors.string()},
                          weston->Environment());
        ASSERT_TRUE(Desktop::WaitFor([&] {
            return weston->Find(program.Pid(), "Vlor").has_value();
        })) << "the main window did not come up";
        // weston maps the window and then lays it out; wait until it stands still.
        ASSERT_TRUE(Desktop::WaitFor([&] {
            const Desktop::Rect before = Main().whole;
            Desktop::Pause(150ms);
            return Main().whole == before && before.w > 0;
        }));
    }
    void TearDown() override {
        if (!weston) return;
        program.Stop();
        std::ifstream in(errors);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text, "") << "the program wrote to standard error";
        std::error_code error;
        std::filesystem::remove(errors, error);
        weston.reset();
    }

    Weston::View Main() const {
        return weston->Find(program.Pid(), "Vlor").value_or(Weston::View{});
    }
    // A point of the main window given in dialog units.
    std::pair<int, int> At(std::pair<int, int> du) const {
        const Desktop::Rect client = Main().opaque;
        return {client.x + (du.first * client.w + kMainWidth / 2) / kMainWidth,
                client.y + (du.second * client.h + kMainHeight / 2) / kMainHeight};
    }
    void Keys(const std::vector<std::string>& keys) const {
        std::vector<std::string> command{"key", "--delay", "80"};
        command.insert(command.end(), keys.begin(), keys.end());
        weston->Server().Xdotool(command);
    }
    bool Shows(const std::string& title, bool shown = true) const {
        return Desktop::WaitFor(
            [&] { return weston->Find(program.Pid(), title).has_value() == shown; }, 10s);
    }

    std::unique_ptr<Weston> weston;
    std::filesystem::path errors;
    Process program;
};

TEST_F(OnWeston, ADragByTheBareSurfaceMovesTheWindowByTheDrag) {
    const Desktop::Rect start = Main().whole;
    // Below the list, so that the pointer stays on the output all the way.
    const auto [x, y] = At(kBareSpots[2]);
    weston->Drag(x, y, 200, 100, 10, 40);
    Desktop::Rect expected = start;
    expected.x += 200;
    expected.y += 100;
    EXPECT_TRUE(Desktop::WaitFor([&] { return Main().whole == expected; }, 5s))
        << "at " << Main().whole.x << "," << Main().whole.y << " from " << start.x << ","
        << start.y;
    // Let go, the window stays where it was put.
    weston->Server().Input({Desktop::MoveTo(100, 700), Desktop::MoveTo(150, 750, 30)});
    EXPECT_FALSE(Desktop::WaitFor([&] { return Main().whole != expected; }, 1s));
}

// Each click is followed at once by motion, as a hand leaving the button does; the compositor's
// move is asked for only once a held button has gone the drag distance, so none of them moves
// the window.
TEST_F(OnWeston, QuickClicksFollowedByMotionMoveNothing) {
    const Desktop::Rect start = Main().whole;
    int moved = 0;
    for (int i = 0; i < 10; ++i) {
        const auto [x, y] = At(kBareSpots[i % 3]);
        weston->Click(x, y);
        weston->Server().Input(
            {Desktop::MoveTo(x + 90, y + 70), Desktop::MoveTo(x + 120, y + 90, 20)});
        if (Desktop::WaitFor([&] { return Main().whole != start; }, 300ms)) ++moved;
        ASSERT_EQ(Main().whole, start) << "moved after click " << i + 1;
    }
    EXPECT_EQ(moved, 0) << moved << " of 10 quick clicks moved the window";
}

TEST_F(OnWeston, F1OpensAHelpWindowAndEscClosesIt) {
    weston->Click(At(kBareSpots[0]).first, At(kBareSpots[0]).second);
    Keys({"F1"});
    ASSERT_TRUE(Shows("Vlor Help")) << "no help window";
    Keys({"Escape"});
    EXPECT_TRUE(Shows("Vlor Help", false));
}

// Qt's own title bar offers maximising to every window, the main window without a maximise box
// among them. After each click the window is soon as it was, untouched, and the program lives on:
// it repaints the radio button clicked next and opens its help window.
TEST_F(OnWeston, TheTitleBarsMaximiseButtonLeavesTheWindowAsItWas) {
    const Desktop::Rect start = Main().whole;
    const auto standsAsItWas = [&] {
        return Desktop::WaitFor(
            [&] {
                if (Main().whole != start) return false;
                Desktop::Pause(150ms);
                return Main().whole == start;
            },
            5s);
    };
    // Points of the window as it stands: the second button from the right of its title bar, and
    // each radio button.
    const std::pair<int, int> maximise{start.Right() - 40, start.y + 15};
    const std::pair<const char*, std::pair<int, int>> clicks[] = {{"first click", At(kJewelsRadio)},
                                                                  {"second click", At(kGemsRadio)}};
    for (const auto& [name, radio] : clicks) {
        SCOPED_TRACE(name);
        weston->Click(maximise.first, maximise.second);
        EXPECT_TRUE(standsAsItWas()) << "at " << ::testing::PrintToString(Main().whole);
        weston->Click(radio.first, radio.second);
        Keys({"F1"});
        EXPECT_TRUE(Shows("Vlor Help")) << "no help window";
        Keys({"Escape"});
        EXPECT_TRUE(Shows("Vlor Help", false));
        ASSERT_TRUE(program.Running()) << "the program ended";
        EXPECT_TRUE(standsAsItWas()) << "at " << ::testing::PrintToString(Main().whole);
    }
}

// A right press on the bare surface opens the system menu; its About... opens the About box.
TEST_F(OnWeston, TheSystemMenuOpensAndItsAboutItemWorks) {
    const auto [x, y] = At(kBareSpots[0]);
    weston->Click(x, y, 3);
    ASSERT_TRUE(Desktop::WaitFor([&] { return weston->PopupShown(program.Pid()); }))
        << "no menu opened";
    Keys({"Up", "Return"});
    ASSERT_TRUE(Shows("About")) << "no About box";
    Keys({"Escape"});
    EXPECT_TRUE(Shows("About", false));
}

} // namespace
