#include "Desktop.h"
#include "VlorOnDesktop.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Motif hint bits, as window managers read them.
constexpr std::uint32_t kHintFunctions = 1, kHintDecorations = 2;
constexpr std::uint32_t kFunctionResize = 2, kFunctionMove = 4, kFunctionMinimize = 8,
                        kFunctionMaximize = 16, kFunctionClose = 32;
constexpr std::uint32_t kDecorBorder = 2, kDecorResizeHandle = 4, kDecorTitle = 8, kDecorMenu = 16,
                        kDecorMinimize = 32, kDecorMaximize = 64;
constexpr std::uint32_t kMinSize = 16, kMaxSize = 32;

// Points of template 201 in dialog units.
constexpr std::pair<int, int> kBareSpots[] = {{224, 33}, {202, 16}, {150, 174}};
constexpr std::pair<int, int> kHelpButton{224, 48};
constexpr std::pair<int, int> kAboutButton{30, 16};
constexpr std::pair<int, int> kDiceButton{30, 48};
constexpr std::pair<int, int> kQuantityField{100, 51};
constexpr std::pair<int, int> kCopyButton{56, 174};

constexpr const char* kHelpTitle = "Vlor Help";

// Where the main window's frame opens: template 201's 48,13 in dialog units of the system font.
constexpr std::pair<int, int> kTemplatePlace{96, 24};

// One desktop with openbox and one bare X server for the whole run, each started on first use.
class Desktops : public ::testing::Environment {
public:
    static Desktop& Get(bool managed) {
        std::unique_ptr<Desktop>& desktop = managed ? managed_ : bare_;
        if (!desktop) desktop = std::make_unique<Desktop>(managed);
        return *desktop;
    }
    void TearDown() override {
        managed_.reset();
        bare_.reset();
    }

private:
    static inline std::unique_ptr<Desktop> managed_;
    static inline std::unique_ptr<Desktop> bare_;
};

[[maybe_unused]] const auto* const kDesktops = ::testing::AddGlobalTestEnvironment(new Desktops);

class DesktopTest : public ::testing::Test {
protected:
    void Start(bool managed) {
        desktop = &Desktops::Get(managed);
        ASSERT_TRUE(desktop->Ready()) << desktop->Problem();
        vlor = std::make_unique<VlorOnDesktop>(*desktop);
        ASSERT_NE(vlor->Main(), 0u) << "the main window did not come up";
        if (managed) {
            ASSERT_TRUE(vlor->WaitForActive());
        }
        // Framed, where a manager runs, and where the program puts it: only then does it stay.
        ASSERT_TRUE(Desktop::WaitFor([&] {
            const Desktop::Rect frame = Frame(vlor->Main());
            return (!managed || desktop->Framed(vlor->Main())) &&
                   std::pair(frame.x, frame.y) == kTemplatePlace;
        })) << "the main window stands at "
            << testing::PrintToString(Frame(vlor->Main()));
    }
    void TearDown() override { vlor.reset(); }

    std::pair<int, int> At(std::pair<int, int> du) const { return vlor->At(du.first, du.second); }
    // The window's place on the screen, its frame included.
    Desktop::Rect Frame(xcb_window_t window) const {
        return desktop->FrameRect(window).value_or(Desktop::Rect{});
    }
    bool Gone(const std::string& title) const {
        return Desktop::WaitFor([&] { return desktop->Windows(vlor->Pid(), title).empty(); });
    }
    // Presses at from, moves by (dx, dy) in steps, pausing before each and before the release.
    void Drag(std::pair<int, int> from, int dx, int dy, int steps, int pause) const {
        std::vector<Desktop::Pointer> input{Desktop::MoveTo(from.first, from.second),
                                            Desktop::Press()};
        for (int k = 1; k <= steps; ++k)
            input.push_back(
                Desktop::MoveTo(from.first + dx * k / steps, from.second + dy * k / steps, pause));
        input.push_back(Desktop::Release(1, pause));
        desktop->Input(input);
    }

    Desktop* desktop = nullptr;
    std::unique_ptr<VlorOnDesktop> vlor;
};

class OnOpenbox : public DesktopTest {
protected:
    void SetUp() override { Start(true); }
};

class OnBareX : public DesktopTest {
protected:
    void SetUp() override { Start(false); }
};

// A release that comes before the window manager could take over the pointer must end the move
// all the same: the window stays put, and does not follow the pointer afterwards.
TEST_F(OnOpenbox, FastClicksOnTheBareSurfaceMoveNothing) {
    const Desktop::Rect start = vlor->MainRect();
    const auto moved = [&] { return vlor->MainRect() != start; };
    for (int i = 0; i < 60; ++i) {
        const auto [x, y] = At(kBareSpots[i % 3]);
        desktop->Input({Desktop::MoveTo(x, y), Desktop::Press(), Desktop::Release(),
                        Desktop::MoveTo(x + 90, y + 70)});
        // A window that follows the pointer does so at once; nothing to wait for otherwise.
        ASSERT_FALSE(Desktop::WaitFor(moved, 40ms)) << "moved after click " << i + 1;
    }
    // Long after the last click, the pointer wandering off still drags nothing along.
    desktop->Input({Desktop::MoveTo(1000, 900), Desktop::MoveTo(1100, 950, 100)});
    EXPECT_FALSE(Desktop::WaitFor(moved, 1s));
}

// The same when the program reads the clicks only after they are over, as a busy program does.
TEST_F(OnOpenbox, ClicksReadLateMoveNothing) {
    const Desktop::Rect start = vlor->MainRect();
    for (int i = 0; i < 5; ++i) {
        const auto [x, y] = At(kBareSpots[i % 3]);
        vlor->Program().Freeze(true);
        desktop->Input({Desktop::MoveTo(x, y), Desktop::Press(), Desktop::Release(),
                        Desktop::MoveTo(x + 90, y + 70), Desktop::MoveTo(x + 120, y + 90, 20)});
        vlor->Program().Freeze(false);
        ASSERT_FALSE(Desktop::WaitFor([&] { return vlor->MainRect() != start; }, 500ms))
            << "moved after click " << i + 1;
    }
}

struct DragCase {
    const char* name;
    int dx, dy, steps;
    int pause;             // milliseconds before each step and before the release
    bool readLate = false; // the program is stopped from before the press until after the release
    friend void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }
};

class Drags : public OnOpenbox, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drags, MoveTheWindowByTheDragAndLetGo) {
    const DragCase& drag = GetParam();
    const Desktop::Rect start = vlor->MainRect();
    if (drag.readLate) vlor->Program().Freeze(true);
    Drag(At(kBareSpots[0]), drag.dx, drag.dy, drag.steps, drag.pause);
    if (drag.readLate) vlor->Program().Freeze(false);
    Desktop::Rect expected = start;
    expected.x += drag.dx;
    expected.y += drag.dy;
    EXPECT_TRUE(Desktop::WaitFor([&] { return vlor->MainRect() == expected; }, 5s))
        << "at " << vlor->MainRect().x << "," << vlor->MainRect().y;
    desktop->Input({Desktop::MoveTo(1100, 950), Desktop::MoveTo(1000, 900, 20)});
    EXPECT_FALSE(Desktop::WaitFor([&] { return vlor->MainRect() != expected; }, 1s))
        << "the window still follows the pointer";
}

INSTANTIATE_TEST_SUITE_P(Desktop, Drags,
                         ::testing::Values(DragCase{"InSteps", 120, 90, 6, 50},
                                           DragCase{"OneQuickStep", 200, 40, 1, 15},
                                           DragCase{"UpAndLeft", -50, -20, 3, 15},
                                           DragCase{"ReadLate", 150, 60, 3, 15, true},
                                           DragCase{"QuickAndReadLate", 80, -30, 1, 5, true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

struct HintCase {
    const char* name;
    std::pair<int, int> opener; // the main window's control that opens it, {0, 0} for itself
    const char* title;
    std::uint32_t functions, decorations;
    friend void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }
};

class Hints : public OnOpenbox, public ::testing::WithParamInterface<HintCase> {};

// No window has a sizing border or a maximise box, so none announces resizing or maximising.
TEST_P(Hints, AnnounceExactlyWhatTheStyleBitsGive) {
    const HintCase& window = GetParam();
    xcb_window_t id = vlor->Main();
    if (window.opener.first != 0) {
        vlor->Click(At(window.opener));
        id = vlor->WaitForWindow(window.title);
        ASSERT_NE(id, 0u) << window.title << " did not open";
    }
    const auto motif = desktop->Motif(id);
    ASSERT_TRUE(motif.has_value());
    EXPECT_EQ(motif->flags & (kHintFunctions | kHintDecorations),
              kHintFunctions | kHintDecorations);
    EXPECT_EQ(motif->functions, window.functions);
    EXPECT_EQ(motif->decorations, window.decorations);
    const auto size = desktop->NormalHints(id);
    const auto client = desktop->ClientRect(id);
    ASSERT_TRUE(size.has_value() && client.has_value());
    EXPECT_EQ(size->flags & (kMinSize | kMaxSize), kMinSize | kMaxSize);
    EXPECT_EQ(std::pair(size->minW, size->minH), std::pair(client->w, client->h));
    EXPECT_EQ(std::pair(size->maxW, size->maxH), std::pair(client->w, client->h));
    if (window.opener.first != 0) {
        desktop->Xdotool({"key", "Escape"});
        EXPECT_TRUE(Gone(window.title));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, Hints,
    ::testing::Values(HintCase{"Main",
                               {0, 0},
                               "Vlor",
                               kFunctionMove | kFunctionMinimize | kFunctionClose,
                               kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimize},
                      HintCase{"About", kAboutButton, "About", kFunctionMove | kFunctionClose,
                               kDecorBorder | kDecorTitle | kDecorMenu},
                      // No caption: no decorations at all; Alt+F4 and Esc still close it.
                      HintCase{"Dice", kDiceButton, "Polyhedral Dice Evaluator",
                               kFunctionMove | kFunctionClose, 0}),
    [](const auto& instance) { return std::string(instance.param.name); });

struct MenuRoute {
    const char* name;
    std::vector<std::string> keys; // for xdotool; none for a right press on a bare spot
    friend void PrintTo(const MenuRoute& c, std::ostream* out) { *out << c.name; }
};

class SystemMenu : public OnOpenbox, public ::testing::WithParamInterface<MenuRoute> {};

// Desktops keep Alt+Space for their own window menu, so these are the keyboard's ways in.
TEST_P(SystemMenu, OpensAndItsAboutItemOpensTheAboutBox) {
    if (GetParam().keys.empty())
        vlor->Click(At(kBareSpots[0]), 3);
    else
        desktop->Xdotool(GetParam().keys);
    ASSERT_TRUE(Desktop::WaitFor([&] { return desktop->PopupMenu(vlor->Pid()) != 0; }))
        << "no menu opened";
    // About... is the menu's last item.
    desktop->Xdotool({"key", "Up", "Return"});
    EXPECT_NE(vlor->WaitForWindow("About"), 0u);
    desktop->Xdotool({"key", "Escape"});
    EXPECT_TRUE(Gone("About"));
}

INSTANTIATE_TEST_SUITE_P(Desktop, SystemMenu,
                         ::testing::Values(MenuRoute{"ShiftF10", {"key", "shift+F10"}},
                                           MenuRoute{"MenuKey", {"key", "Menu"}},
                                           MenuRoute{"RightPress", {}}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The frame's close button ends the program with exit status 0.
TEST_F(OnOpenbox, TheFramesCloseButtonEndsTheProgramWithStatusZero) {
    const Desktop::Rect frame = Frame(vlor->Main());
    const std::vector<std::uint32_t> extents = desktop->FrameExtents(vlor->Main());
    ASSERT_EQ(extents.size(), 4u);
    const int title = static_cast<int>(extents[2]);
    // The close button is the title bar's last, a square of its height less the margins.
    const int x = frame.Right() - static_cast<int>(extents[1]) - title / 2 - 1;
    const int y = frame.y + title / 2;
    vlor->Click({x, y});
    EXPECT_EQ(vlor->Program().Wait(20s), std::optional<int>(0));
}

enum class Where { Right, Left, Centre };

// Opens help from the main window and checks where it stands: right of the main window, else
// left of it, else centred on the screen; beside it, never over it, whenever there is room.
void ExpectHelpPlaced(Desktop& desktop, VlorOnDesktop& vlor, Where where) {
    const Desktop::Rect main = desktop.FrameRect(vlor.Main()).value_or(Desktop::Rect{});
    vlor.Click(vlor.At(kHelpButton.first, kHelpButton.second));
    const xcb_window_t help = vlor.WaitForWindow(kHelpTitle);
    ASSERT_NE(help, 0u) << "no help window";
    const Desktop::Rect screen = desktop.Screen();
    const auto placed = [&](const Desktop::Rect& r) {
        if (r.x < 0 || r.Right() > screen.Right()) return false;
        switch (where) {
        case Where::Right: return r.x >= main.Right() && r.y == main.y;
        case Where::Left: return r.Right() <= main.x && r.y == main.y;
        case Where::Centre:
            return std::abs(r.x + r.w / 2 - screen.w / 2) <= 8 &&
                   std::abs(r.y + r.h / 2 - screen.h / 2) <= 8;
        }
        return false;
    };
    // The manager frames it after it is shown, and the program then moves it by the frame it
    // learns: a busy machine may leave it standing still for a while on the way.
    Desktop::Rect place;
    Desktop::WaitFor(
        [&] {
            place = desktop.FrameRect(help).value_or(Desktop::Rect{});
            return (!desktop.Managed() || desktop.Framed(help)) && placed(place);
        },
        30s);
    SCOPED_TRACE("main " + testing::PrintToString(main) + ", help " +
                 testing::PrintToString(place));
    EXPECT_GE(place.x, 0);
    EXPECT_LE(place.Right(), screen.Right());
    switch (where) {
    case Where::Right:
        EXPECT_GE(place.x, main.Right());
        EXPECT_EQ(place.y, main.y);
        break;
    case Where::Left:
        EXPECT_LE(place.Right(), main.x);
        EXPECT_EQ(place.y, main.y);
        break;
    case Where::Centre:
        // Centred by the frame it is guessed to get before the manager frames it: openbox
        // gives a sizeable window a deeper bottom edge than the main window has.
        EXPECT_NEAR(place.x + place.w / 2, screen.w / 2, 8);
        EXPECT_NEAR(place.y + place.h / 2, screen.h / 2, 8);
        break;
    }
}

struct HelpPlaceCase {
    const char* name;
    int mainLeft; // where the main window is first dragged to; -1 to leave it
    Where where;
    friend void PrintTo(const HelpPlaceCase& c, std::ostream* out) { *out << c.name; }
};

class HelpPlace : public OnOpenbox, public ::testing::WithParamInterface<HelpPlaceCase> {};

TEST_P(HelpPlace, BesideTheMainWindowOrCentred) {
    const HelpPlaceCase& c = GetParam();
    if (c.mainLeft >= 0) {
        const Desktop::Rect start = vlor->MainRect();
        const int dx = c.mainLeft - start.x;
        Drag(At(kBareSpots[0]), dx, 0, 4, 50);
        ASSERT_TRUE(Desktop::WaitFor([&] { return vlor->MainRect().x == start.x + dx; }, 10s));
    }
    ExpectHelpPlaced(*desktop, *vlor, c.where);
}

// The screen is 1280 pixels wide, the main window about 500 and the help window about 570.
INSTANTIATE_TEST_SUITE_P(Desktop, HelpPlace,
                         ::testing::Values(HelpPlaceCase{"RoomOnTheRight", -1, Where::Right},
                                           HelpPlaceCase{"RoomOnTheLeftOnly", 760, Where::Left},
                                           HelpPlaceCase{"RoomOnNeitherSide", 390, Where::Centre}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// A help window opened before the dice dialog takes the keyboard while the dialog is open.
TEST_F(OnOpenbox, HelpStaysUsableWhileTheDiceDialogIsOpen) {
    vlor->Click(At(kHelpButton));
    const xcb_window_t help = vlor->WaitForWindow(kHelpTitle);
    ASSERT_NE(help, 0u) << "no help window";
    vlor->Click(At(kDiceButton));
    ASSERT_NE(vlor->WaitForWindow("Polyhedral Dice Evaluator"), 0u) << "no dice dialog";
    const Desktop::Rect page = desktop->ClientRect(help).value_or(Desktop::Rect{});
    vlor->Click({page.x + page.w / 2, page.y + page.h / 2});
    ASSERT_TRUE(Desktop::WaitFor([&] { return desktop->ActiveWindow() == help; }))
        << "the help window did not take the focus";
    desktop->Xdotool({"key", "Escape"});
    EXPECT_TRUE(Gone(kHelpTitle));
    EXPECT_FALSE(desktop->Windows(vlor->Pid(), "Polyhedral Dice Evaluator").empty());
}

struct ModalCase {
    const char* name;
    std::pair<int, int> opener;
    const char* title;
    friend void PrintTo(const ModalCase& c, std::ostream* out) { *out << c.name; }
};

class ModalClick : public OnOpenbox, public ::testing::WithParamInterface<ModalCase> {};

// A click on the window that a modal box disables hands the activation back to the box, so
// that the keys go on reaching it.
TEST_P(ModalClick, GivesTheKeyboardBackToTheBox) {
    const ModalCase& c = GetParam();
    vlor->Click(At(c.opener));
    const xcb_window_t box = vlor->WaitForWindow(c.title);
    ASSERT_NE(box, 0u) << c.title << " did not open";
    ASSERT_TRUE(Desktop::WaitFor([&] { return desktop->ActiveWindow() == box; }));
    for (int i = 0; i < 2; ++i) {
        vlor->Click(At(kBareSpots[i]));
        Desktop::Pause(300ms);
        EXPECT_TRUE(Desktop::WaitFor([&] { return desktop->ActiveWindow() == box; }, 5s))
            << "click " << i + 1 << " left the main window active";
    }
    desktop->Xdotool({"key", "Escape"});
    EXPECT_TRUE(Gone(c.title));
    EXPECT_TRUE(Desktop::WaitFor([&] { return desktop->ActiveWindow() == vlor->Main(); }));
}

INSTANTIATE_TEST_SUITE_P(Desktop, ModalClick,
                         ::testing::Values(ModalCase{"About", kAboutButton, "About"},
                                           ModalCase{"Dice", kDiceButton,
                                                     "Polyhedral Dice Evaluator"}),
                         [](const auto& instance) { return std::string(instance.param.name); });

class SyntheticEscape : public DesktopTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { Start(GetParam()); }
};

// An Escape sent to the About box itself closes it. xdotool presses the key through XTest; when
// the box has closed before the release, xdotool dies sending it there, and the server holds
// Escape down and repeats it. The main window must answer all the same, and once the key is
// released, as a keyboard always does, the next click, F1 and Escape act at once.
TEST_P(SyntheticEscape, LeavesTheMainWindowAnswering) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        vlor->Click(At(kAboutButton));
        const xcb_window_t about = vlor->WaitForWindow("About");
        ASSERT_NE(about, 0u) << "About did not open";
        desktop->Xdotool({"key", "--window", std::to_string(about), "Escape"});
        ASSERT_TRUE(Gone("About"));
        EXPECT_TRUE(desktop->Ping(vlor->Main(), 3s).has_value()) << "no answer after the close";
        desktop->Xdotool({"keyup", "Escape"});
        const bool viaF1 = round == 1;
        if (viaF1) {
            // Without a window manager a window takes the keyboard when it is clicked.
            if (desktop->Managed())
                ASSERT_TRUE(vlor->WaitForActive());
            else
                vlor->Click(At(kBareSpots[0]));
            desktop->Xdotool({"key", "F1"});
        } else {
            vlor->Click(At(kHelpButton));
        }
        const xcb_window_t help = vlor->WaitForWindow(kHelpTitle, 4s);
        ASSERT_NE(help, 0u) << (viaF1 ? "F1" : "the Help click") << " was not answered";
        EXPECT_TRUE(desktop->Ping(vlor->Main(), 3s).has_value());
        // The manager gives the new window the keyboard a moment after it is mapped.
        if (desktop->Managed()) {
            ASSERT_TRUE(Desktop::WaitFor([&] { return desktop->ActiveWindow() == help; }));
        }
        desktop->Xdotool({"key", "Escape"});
        ASSERT_TRUE(Gone(kHelpTitle));
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, SyntheticEscape, ::testing::Values(true, false),
                         [](const auto& instance) {
                             return std::string(instance.param ? "Openbox" : "BareX");
                         });

// A paste asks the owner of the clipboard for its text; one that never answers costs one of
// Qt's timeouts of five seconds, not one for every question Qt would ask.
TEST_F(OnOpenbox, APasteFromAnOwnerThatNeverAnswersGivesUpAfterOneTimeout) {
    desktop->HoldSelections(true);
    vlor->Click(At(kQuantityField));
    Desktop::Pause(300ms);
    const std::pair<const char*, std::function<void()>> pastes[] = {
        {"Ctrl+V",
         [&] {
             desktop->Xdotool({"key", "ctrl+v"});
         }},
        {"Shift+Insert",
         [&] {
             desktop->Xdotool({"key", "shift+Insert"});
         }},
        {"middle click", [&] { vlor->Click(At(kQuantityField), 2); }},
    };
    for (const auto& [name, paste] : pastes) {
        const auto start = std::chrono::steady_clock::now();
        paste();
        // Long enough for the program to be asking, not answering the ping before the paste.
        Desktop::Pause(500ms);
        const auto answer = desktop->Ping(vlor->Main(), 60s);
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(answer.has_value()) << name << ": no answer in a minute";
        std::printf("[ paste ] %s: answered after %lld ms\n", name,
                    static_cast<long long>(waited.count()));
        EXPECT_LT(waited, 9s) << name;
    }
    desktop->HoldSelections(false);
}

// Help files that a hostile or unlucky user could put beside the program. Each is generated
// here, the program copied beside it; F1 then opens it, and the time until the program answers
// a ping again and the most memory it held are reported.
struct HostileFile {
    const char* name;
    std::function<std::string()> text;
    const char* title;              // of the help window
    bool fromDice = false;          // F1 in the dice dialog, which opens the window "picture"
    bool pageUp = false;            // Page Up in the help window afterwards
    std::optional<long> limitKiB{}; // the program's address space
    long peakKiB = 0;               // the most memory it may hold, when it is checked
    bool large = false;             // too slow under the sanitizers
    friend void PrintTo(const HostileFile& c, std::ostream* out) { *out << c.name; }
};

std::string Repeated(std::string_view part, std::size_t count) {
    std::string text;
    text.reserve(part.size() * count);
    for (std::size_t i = 0; i < count; ++i) text += part;
    return text;
}

const std::string kHostileTopic = "@title Hostile\n@topic Items\n@keys VlorEval\n";

const HostileFile kHostileFiles[] = {
    {"HugeWindow",
     [] { return std::string("@title Hostile\n@window picture 100000x100000 Huge\n"); }, "Huge",
     true},
    {"TenThousandItems", [] { return kHostileTopic + Repeated("- item {l|VlorEval}\n", 10000); },
     "Hostile"},
    {"ParagraphsAndPageUp", [] { return kHostileTopic + Repeated("p\n\n", 340000); }, "Hostile",
     false, true},
    {"TableOf300000Columns",
     [] {
         std::string row(1, '|');
         row += Repeated(" c |", 300000);
         row += '\n';
         return kHostileTopic + Repeated(row, 2);
     },
     "Hostile", false, false, std::nullopt, 0, true},
    {"TwentyMBOfBlankLines", [] { return kHostileTopic + std::string(20000000, '\n'); }, "Hostile",
     false, false, std::nullopt, 300 * 1024, true},
    {"TwentyMBInLittleMemory", [] { return kHostileTopic + std::string(20000000, '\n'); }, nullptr,
     false, false, 1500000, 0, true},
    {"SixtyFourMiBOfBlankLines",
     [] { return kHostileTopic + std::string((64u << 20) - kHostileTopic.size(), '\n'); },
     "Hostile", false, false, std::nullopt, 0, true},
    {"CarriageReturnsOnly",
     [] {
         return std::string("@title Hostile\r@topic Contents\r@keys VlorEval\rLines that end\r"
                            "with carriage returns.\r\r- one\r- two\r");
     },
     "Hostile"},
};

class HostileHelp : public OnBareX, public ::testing::WithParamInterface<HostileFile> {
protected:
    // The main suite's program is not needed: each case starts its own copy.
    void SetUp() override {
        desktop = &Desktops::Get(false);
        ASSERT_TRUE(desktop->Ready()) << desktop->Problem();
    }
    void TearDown() override {
        hostile.reset();
        std::error_code error;
        if (!folder.empty()) std::filesystem::remove_all(folder, error);
    }

    std::unique_ptr<VlorOnDesktop> hostile;
    std::filesystem::path folder;
};

TEST_P(HostileHelp, OpensWithoutFreezingTheWindowOrEatingTheMachine) {
    const HostileFile& c = GetParam();
#if defined(__SANITIZE_ADDRESS__)
    if (c.large || c.limitKiB)
        GTEST_SKIP() << "files of megabytes take minutes under the sanitizers";
#endif
    char dir[] = "/tmp/vlor-hostile-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    folder = dir;
    std::filesystem::copy_file(VLOR_PROGRAM, folder / "vlor");
    std::ofstream(folder / "VLOR.HLP", std::ios::binary) << c.text();
    hostile = std::make_unique<VlorOnDesktop>(*desktop, (folder / "vlor").string(), c.limitKiB);
    ASSERT_NE(hostile->Main(), 0u) << "the main window did not come up";
    ASSERT_TRUE(Desktop::WaitFor([&] { return desktop->Ping(hostile->Main(), 1s).has_value(); }));
    // Without a window manager a window takes the keyboard when it is clicked.
    hostile->Click(hostile->At(kBareSpots[0].first, kBareSpots[0].second));
    if (c.fromDice) {
        desktop->Xdotool({"key", "ctrl+d"});
        ASSERT_NE(hostile->WaitForWindow("Polyhedral Dice Evaluator"), 0u) << "no dice dialog";
    }
    const auto start = std::chrono::steady_clock::now();
    desktop->Xdotool({"key", "F1"});
    xcb_window_t help = 0;
    Desktop::WaitFor(
        [&] {
            for (const char* title : {c.title, "Hostile", "Help"})
                if (title != nullptr && help == 0)
                    for (xcb_window_t window : desktop->Windows(hostile->Pid(), title))
                        help = window;
            return help != 0 || !hostile->Program().Running();
        },
        300s);
    ASSERT_TRUE(hostile->Program().Running()) << "the program ended";
    ASSERT_NE(help, 0u) << "no help window";
    const auto answer = desktop->Ping(hostile->Main(), 300s);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    ASSERT_TRUE(answer.has_value()) << "no answer in five minutes";
    // The first answer may come before the page is laid out; a second ping comes after.
    Desktop::Pause(100ms);
    const auto later = desktop->Ping(hostile->Main(), 300s);
    ASSERT_TRUE(later.has_value()) << "no answer in five minutes";
    std::string row = std::string(c.name) + ": F1 to an answer " + std::to_string(waited.count()) +
                      " ms, a later ping " + std::to_string(later->count()) + " ms";
    if (c.pageUp) {
        desktop->Xdotool({"key", "Prior"});
        const auto paged = std::chrono::steady_clock::now();
        Desktop::Pause(100ms);
        ASSERT_TRUE(desktop->Ping(hostile->Main(), 300s).has_value()) << "no answer after Page Up";
        row += ", Page Up to an answer " +
               std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - paged)
                                  .count()) +
               " ms";
    }
    const long peak = hostile->PeakMemoryKiB();
    std::printf("[ hostile ] %s, peak %ld MiB\n", row.c_str(), peak / 1024);
    if (c.peakKiB > 0) {
        EXPECT_LT(peak, c.peakKiB);
    }
    if (c.title != nullptr) {
        EXPECT_EQ(hostile->WaitForWindow(c.title, 5s), help);
    }
    if (c.fromDice) {
        // Whatever size the file asks for, the window lies on the screen.
        const Desktop::Rect place = Frame(help);
        const Desktop::Rect screen = desktop->Screen();
        EXPECT_GE(place.x, 0);
        EXPECT_GE(place.y, 0);
        EXPECT_LE(place.Right(), screen.Right());
        EXPECT_LE(place.Bottom(), screen.Bottom());
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, HostileHelp, ::testing::ValuesIn(kHostileFiles),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The display going away ends the program with Qt's status 1, everything it holds released on
// the way out: the sanitizer build finds no leak.
TEST(DisplayGone, EndsTheProgramWithNothingLeft) {
    Desktop own(false);
    ASSERT_TRUE(own.Ready()) << own.Problem();
    // A leak found on the way out ends the program with another status than Qt's.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    VlorOnDesktop program(
        own, VLOR_PROGRAM, std::nullopt,
        {"ASAN_OPTIONS=" + std::string(sanitizer != nullptr ? sanitizer : "") + ":exitcode=23"});
    ASSERT_NE(program.Main(), 0u) << "the main window did not come up";
    // With its help open, so that the regular face is held as well.
    program.Click(program.At(kHelpButton.first, kHelpButton.second));
    ASSERT_NE(program.WaitForWindow(kHelpTitle), 0u) << "no help window";
    own.EndServer();
    EXPECT_EQ(program.Program().Wait(60s), std::optional<int>(1));
}

TEST_F(OnBareX, HelpOpensToTheRightOfTheMainWindowAndEscClosesIt) {
    ExpectHelpPlaced(*desktop, *vlor, Where::Right);
    desktop->Xdotool({"key", "Escape"});
    EXPECT_TRUE(Gone(kHelpTitle));
}

// Where the focus is after typing a number and Enter, Ctrl+C puts the lines on the desktop's
// clipboard, exactly as the Copy button does.
TEST_F(OnOpenbox, CtrlCInTheQuantityFieldRightAfterEnterCopiesTheList) {
    if (!OnPath("xclip")) GTEST_SKIP() << "xclip is not installed";
    vlor->Click(At(kQuantityField));
    desktop->Xdotool({"type", "3"});
    desktop->Xdotool({"key", "Return", "ctrl+c"});
    std::string byKeys;
    ASSERT_TRUE(Desktop::WaitFor([&] {
        byKeys = desktop->Clipboard().value_or("");
        return !byKeys.empty();
    })) << "nothing on the clipboard";
    int lines = 0;
    for (std::size_t at = byKeys.find("\r\n"); at != std::string::npos;
         at = byKeys.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 3) << byKeys;
    EXPECT_NE(byKeys.find('\t'), std::string::npos) << byKeys;

    vlor->Click(At(kCopyButton));
    Desktop::Pause();
    EXPECT_EQ(desktop->Clipboard().value_or(""), byKeys);
}

} // namespace
