#include "Desktop.h"
#include "VlorOnDesktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

// Points of the main window's template in dialog units.
constexpr std::pair<int, int> kHelpButton{224, 48};
constexpr std::pair<int, int> kDiceButton{30, 48};

enum class Expect {
    AtTemplate,   // 96,24: template 201's 48,13 in dialog units of the system font
    BelowPanel,   // the template's x, its top edge at the panel's foot
    AtTopLeft,    // larger than the screen: its top left corner at the screen's
    Inside,       // wholly on the screen
    CaptionInside // taller than the screen: its top and its sides on it
};

struct ScreenCase {
    const char* name;
    bool managed;
    int width, height;
    const char* scale; // Qt's scale factor, empty for none
    int panel;         // a panel's height along the top, 0 for none
    Expect main;
    friend void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }
};

class OnScreen : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        const ScreenCase& c = GetParam();
        desktop = std::make_unique<Desktop>(c.managed, c.width, c.height);
        ASSERT_TRUE(desktop->Ready()) << desktop->Problem();
        if (c.panel > 0) {
            ASSERT_TRUE(desktop->AddTopPanel(c.panel)) << "no work area";
        }
        desktop->SetScale(c.scale);
        vlor = std::make_unique<VlorOnDesktop>(*desktop);
        ASSERT_NE(vlor->Main(), 0u) << "the main window did not come up";
    }
    void TearDown() override { vlor.reset(); }

    // The window's frame once the manager, where there is one, has framed it and it stands
    // where it is expected: the program moves it again when it learns the frame, which on a busy
    // machine may be long after the window stood still. The last frame seen when that does not
    // come about.
    Desktop::Rect PlacedSo(xcb_window_t window,
                           const std::function<bool(const Desktop::Rect&)>& expected) const {
        Desktop::Rect place;
        Desktop::WaitFor(
            [&] {
                place = desktop->FrameRect(window).value_or(Desktop::Rect{});
                return place.w > 0 && (!desktop->Managed() || desktop->Framed(window)) &&
                       expected(place);
            },
            30s);
        return place;
    }

    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<VlorOnDesktop> vlor;
};

TEST_P(OnScreen, TheMainWindowAndTheHelpWindowOpenWhereTheyCanBeReached) {
    const ScreenCase& c = GetParam();
    const Desktop::Rect screen = desktop->Screen();
    const Desktop::Rect area{0, c.panel, screen.w, screen.h - c.panel};
    const auto inside = [&](const Desktop::Rect& r) {
        return r.x >= 0 && r.y >= area.y && r.Right() <= area.Right() &&
               r.Bottom() <= area.Bottom();
    };
    const Desktop::Rect main = PlacedSo(vlor->Main(), [&](const Desktop::Rect& r) {
        switch (c.main) {
        case Expect::AtTemplate: return r.x == 96 && r.y == 24;
        case Expect::BelowPanel: return std::abs(r.x - 96) <= 1 && r.y == c.panel;
        case Expect::AtTopLeft: return r.x == 0 && r.y == c.panel;
        case Expect::Inside: return inside(r);
        case Expect::CaptionInside:
            return r.Bottom() > area.Bottom() && r.y == area.y && r.x >= 0 &&
                   std::abs(r.Right() - area.Right()) <= 1;
        }
        return false;
    });
    SCOPED_TRACE("main " + testing::PrintToString(main));
    switch (c.main) {
    case Expect::AtTemplate: EXPECT_EQ(std::pair(main.x, main.y), std::pair(96, 24)); break;
    case Expect::BelowPanel:
        // openbox first places the client, not the frame, at the position asked for.
        EXPECT_NEAR(main.x, 96, 1);
        EXPECT_EQ(main.y, c.panel);
        break;
    case Expect::AtTopLeft: EXPECT_EQ(std::pair(main.x, main.y), std::pair(0, c.panel)); break;
    case Expect::Inside:
        EXPECT_GE(main.x, 0);
        EXPECT_GE(main.y, area.y);
        EXPECT_LE(main.Right(), area.Right());
        EXPECT_LE(main.Bottom(), area.Bottom());
        break;
    case Expect::CaptionInside:
        EXPECT_GT(main.Bottom(), area.Bottom()) << "the case does not test a tall window";
        EXPECT_EQ(main.y, area.y);
        EXPECT_GE(main.x, 0);
        // Moved the least distance: its right edge at the screen's, to the rounding of a
        // fractional scale.
        EXPECT_NEAR(main.Right(), area.Right(), 1);
        break;
    }
    if (c.main == Expect::AtTopLeft) return; // the Help button lies off the screen
    vlor->Click(vlor->At(kHelpButton.first, kHelpButton.second));
    const xcb_window_t help = vlor->WaitForWindow("Vlor Help");
    ASSERT_NE(help, 0u) << "no help window";
    const Desktop::Rect place = PlacedSo(help, inside);
    SCOPED_TRACE("help " + testing::PrintToString(place));
    EXPECT_GE(place.x, 0);
    EXPECT_GE(place.y, area.y);
    EXPECT_LE(place.Right(), area.Right());
    EXPECT_LE(place.Bottom(), area.Bottom());
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, OnScreen,
    ::testing::Values(
        ScreenCase{"NoPanel", true, 1280, 1024, "", 0, Expect::AtTemplate},
        ScreenCase{"NoPanelBare", false, 1280, 1024, "", 0, Expect::AtTemplate},
        ScreenCase{"TopPanel", true, 1280, 1024, "", 30, Expect::BelowPanel},
        ScreenCase{"SmallScreen", true, 320, 240, "", 0, Expect::AtTopLeft},
        ScreenCase{"SmallScreenBare", false, 320, 240, "", 0, Expect::AtTopLeft},
        ScreenCase{"Scale2", true, 1366, 768, "2", 0, Expect::Inside},
        ScreenCase{"Scale2Bare", false, 1366, 768, "2", 0, Expect::Inside},
        ScreenCase{"Scale2AndAHalf", true, 1366, 768, "2.5", 0, Expect::CaptionInside},
        ScreenCase{"Scale2AndAHalfBare", false, 1366, 768, "2.5", 0, Expect::CaptionInside}),
    [](const auto& instance) { return std::string(instance.param.name); });

// The dice dialog covers the top of the main window's client area: just below the frame the
// manager reports, not where a caption of the style's height would end.
TEST(DiceDialogOnOpenbox, StandsRightBelowTheFrameTheManagerDraws) {
    Desktop desktop(true);
    ASSERT_TRUE(desktop.Ready()) << desktop.Problem();
    VlorOnDesktop vlor(desktop);
    ASSERT_NE(vlor.Main(), 0u);
    ASSERT_TRUE(vlor.WaitForActive());
    const std::vector<std::uint32_t> extents = desktop.FrameExtents(vlor.Main());
    ASSERT_EQ(extents.size(), 4u);
    vlor.Click(vlor.At(kDiceButton.first, kDiceButton.second));
    const xcb_window_t dice = vlor.WaitForWindow("Polyhedral Dice Evaluator");
    ASSERT_NE(dice, 0u) << "no dice dialog";
    const Desktop::Rect main = vlor.MainRect();
    const Desktop::Rect frame = desktop.FrameRect(vlor.Main()).value_or(Desktop::Rect{});
    const Desktop::Rect dialog = desktop.ClientRect(dice).value_or(Desktop::Rect{});
    EXPECT_EQ(dialog.y, frame.y + static_cast<int>(extents[2]));
    EXPECT_EQ(dialog.y, main.y);
    EXPECT_NEAR(dialog.x + dialog.w / 2, frame.x + frame.w / 2, 1);
    desktop.Xdotool({"key", "Escape"});
}

} // namespace
