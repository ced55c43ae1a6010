/*
 * Tests the dice dialog by opening it from a real main window, as a user would, and working its
 * controls. DiceDialog owns the window; OpenDice clicks its dice button and runs a callback while
 * the dialog is modal, and that callback must end the dialog. A test sets up or inspects the
 * shared state through Record(), the window's stored dice choices and total, and through
 * Quantity(), the text of its quantity field. Rolls are made predictable by FixedFaces, put in
 * place by a DrawScope for as long as that scope lives, or by setting RandSeed. The cases cover
 * rolling, input limits, what OK and the other endings store, placement, help and keyboard use.
 */
#include "TMdNEval.h"
#include "CaseName.h"
#include "DrawScope.h"
#include "Drive.h"
#include "HelpViewer.h"
#include "MainWindowTest.h"
#include "QtAccess.h"
#include "Random.h"
#include "TApplication.h"
#include "TVlorEval.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Every die shows its lowest face, or its highest.
class FixedFaces : public DrawSource {
public:
    // Chooses between the two extremes for the life of the object; Draw keeps no count and uses no
    // seed.
    explicit FixedFaces(bool highest) : highest_(highest) {}
    std::uint16_t Draw(std::uint16_t n) override {
        // A draw counts from 0, so a die of n sides has n - 1 as its highest draw. Two six-sided
        // dice draw 5 each and total 12. The test for n > 0 keeps a draw of 0 from turning into
        // 65535.
        return highest_ && n > 0 ? static_cast<std::uint16_t>(n - 1) : 0;
    }

private:
    bool highest_ = false;
};

// Clicks control id of window, which opens a modal dialog; act runs on that dialog while it is
// open and is expected to end it.
void WithModal(HWND window, int id, const std::function<void(HWND dialog)>& act) {
    // Stays false if no dialog came up for act to run on, which the check at the end reports.
    const bool acted = ActInModal(
        WidgetOf(window), [&] { Click(window, id); },
        [&](HWND dialog) {
            // A QPointer turns null when its widget is destroyed, so it can still be tested after
            // act has ended the dialog.
            QPointer<QWidget> modal = WidgetOf(dialog);
            act(dialog);
            if (modal != nullptr && modal->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                // A dialog still open is reported and then ended as cancelled, so that one
                // forgetful callback does not leave the modal loop waiting.
                if (auto* object = dynamic_cast<TDialog*>(ObjectOf(dialog)))
                    object->EndDlg(IDCANCEL);
            }
        });
    Settle();
    EXPECT_TRUE(acted) << "no dialog opened for control " << id;
}

// Packs the four fields of a record into a tuple, so that one EXPECT_EQ compares them all.
auto Fields(const MdNRec& r) { return std::tuple(r.radios, r.custom, r.quantity, r.totalval); }

// A shown main window whose dice button opens the dialog, as in the program.
class DiceDialog : public ::testing::Test {
protected:
    void SetUp() override {
        main_ = ShownMainWindow();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use main_
        // without checking it.
        ASSERT_NE(main_, nullptr);
    }
    void TearDown() override {
        // Drops any draw source before the window goes, so none carries over into the next test.
        // Settle() comes last, to let the closing of the window finish.
        SetDrawSource(nullptr);
        main_.reset();
        Settle();
    }

    HWND Main() const { return main_->HWindow; }
    // Refers to the live record inside the window: writing to it before OpenDice sets what the
    // dialog will show, and reading it afterwards shows what was stored.
    MdNRec& Record() { return main_->MdnData; }
    std::string Quantity() const { return Text(Main(), id_ebQnty); }

    void OpenDice(const std::function<void(HWND dialog)>& act) {
        WithModal(Main(), id_bnDice, act);
    }

    // Rolls with every die showing its highest face.
    static void RollHighest(HWND dialog) {
        // The source is declared before the scope, so the scope ends first and never refers to a
        // destroyed source.
        FixedFaces highest(true);
        DrawScope scope(highest);
        Click(dialog, id_Retry);
    }

    // Owns the window; Main() and Record() are valid only between SetUp and TearDown.
    std::unique_ptr<TVlorEval> main_;
};

TEST_F(DiceDialog, FirstOpeningShowsTwoSixSidedDiceAndRollsThemFromTheSeed) {
    OpenDice([&](HWND dialog) {
        EXPECT_EQ(Text(dialog, id_tb_MdNresult), "0");
        EXPECT_EQ(Text(dialog, id_eb_mdice), "2");
        EXPECT_EQ(Text(dialog, id_eb_nsides), "0");
        EXPECT_EQ(CheckedIds(dialog, id_rb_d2, id_rb_dxxx), std::set<int>{id_rb_d6});

        // For each seed the dialog rolls first, then the seed is put back and MdN(2, 6) is called
        // directly. Equal totals show that the dialog rolls two dice of six sides from that seed
        // with the same draws.
        for (std::uint32_t seed : {0u, 1u, 0x9E3779B9u, 0xFFFFFFFFu}) {
            RandSeed = seed;
            Click(dialog, id_Retry);
            RandSeed = seed;
            const std::int64_t expected = MdN(2, 6);
            EXPECT_EQ(Text(dialog, id_tb_MdNresult), std::to_string(expected)) << seed;
            // The comparison alone would pass if both sides were wrong in the same way, so the
            // total must also lie between 2 and 12.
            EXPECT_GE(expected, 2);
            EXPECT_LE(expected, 12);
        }
        // Rolling leaves the record alone.
        EXPECT_EQ(Record().totalval, 0);
        Click(dialog, id_Cancel);
    });
}

// Real leaves the program's own draws in place; the other two put FixedFaces in their stead.
enum class Faces { Real, Lowest, Highest };

// The record a dialog opens with, the faces its dice show and the total expected. The total is
// text because it is compared with two controls; the record check converts it to a number.
struct RollCase {
    const char* name;
    RadioSet radios;
    std::int32_t custom;
    std::int32_t quantity;
    Faces faces;
    const char* total;
};

void PrintTo(const RollCase& c, std::ostream* out) { *out << c.name; }

class RollShows : public DiceDialog, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollShows, TheSumWhichOkHandsToTheQuantityField) {
    const RollCase& c = GetParam();
    // The record is filled before the dialog opens, so the case goes in through the stored choices
    // and not through typing.
    Record() = MdNRec{c.radios, c.custom, c.quantity, 0};
    OpenDice([&](HWND dialog) {
        EXPECT_EQ(Text(dialog, id_eb_nsides), std::to_string(c.custom));
        EXPECT_EQ(Text(dialog, id_eb_mdice), std::to_string(c.quantity));
        // Both optionals stay empty for Faces::Real. Otherwise the source is made before the scope
        // and destroyed after it, and the scope lasts until the callback returns.
        std::optional<FixedFaces> faces;
        if (c.faces != Faces::Real) faces.emplace(c.faces == Faces::Highest);
        std::optional<DrawScope> scope;
        if (faces) scope.emplace(*faces);
        Click(dialog, id_Retry);
        EXPECT_EQ(Text(dialog, id_tb_MdNresult), c.total);
        Click(dialog, id_OK);
    });
    // Radios, sides and number of dice must come back as they went in, with only the total
    // changed, from 0 to the sum.
    EXPECT_EQ(Fields(Record()),
              Fields(MdNRec{c.radios, c.custom, c.quantity, std::stoll(c.total)}));
    EXPECT_EQ(Quantity(), c.total);
}

// Gives the bit of one sides button, counted from 0 at id_rb_d2. Pos(2) is 4 and stands for d6,
// Pos(8) for d100 and Pos(9) for the custom button.
constexpr RadioSet Pos(int p) { return static_cast<RadioSet>(1u << p); }

// Cases with real draws are those where the dice leave no choice: none rolled, or only one face.
// 0x01FF sets bits 0 to 8, so the d100 decides and one die at its highest gives 100. The largest
// total, 65535 times 65535, is 4294836225, which no signed 32-bit number holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, RollShows,
    ::testing::Values(
        RollCase{"TwoD6AtTheirLowest", Pos(2), 0, 2, Faces::Lowest, "2"},
        RollCase{"TwoD6AtTheirHighest", Pos(2), 0, 2, Faces::Highest, "12"},
        RollCase{"NoDice", Pos(2), 0, 0, Faces::Real, "0"},
        // A die of 0 sides always shows 1.
        RollCase{"CustomOfNoSidesShowsOne", Pos(9), 0, 4, Faces::Real, "4"},
        RollCase{"CustomOfOneSide", Pos(9), 1, 3, Faces::Real, "3"},
        RollCase{"ThreeD2AtTheirHighest", Pos(0), 0, 3, Faces::Highest, "6"},
        RollCase{"TwoD100AtTheirHighest", Pos(8), 0, 2, Faces::Highest, "200"},
        // Several checked: the highest id among the nine decides, the custom button before all.
        RollCase{"D10OverD2", Pos(0) | Pos(4), 0, 1, Faces::Highest, "10"},
        RollCase{"AllNineChecked", 0x01FF, 0, 1, Faces::Highest, "100"},
        RollCase{"CustomOverD2", Pos(0) | Pos(9), 7, 1, Faces::Highest, "7"},
        RollCase{"CustomOverD100", Pos(8) | Pos(9), 3, 2, Faces::Highest, "6"},
        // Above 32767 nothing wraps.
        RollCase{"FortyThousandD2AtTheirLowest", Pos(0), 0, 40000, Faces::Lowest, "40000"},
        RollCase{"CustomOfFortyThousandSides", Pos(9), 40000, 1, Faces::Highest, "40000"},
        RollCase{"MostD100AtTheirHighest", Pos(8), 0, 65535, Faces::Highest, "6553500"},
        RollCase{"MostCustomDiceOfMostSides", Pos(9), 65535, 65535, Faces::Highest, "4294836225"}),
    vlor::test::ByName());

// The sides and dice are given as typed text, because these inputs could not be stored in a
// record.
struct UnreadableCase {
    const char* name;
    RadioSet radios;
    const char* custom;
    const char* dice;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableInput : public DiceDialog, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableInput, MakesTheRollDoNothing) {
    const UnreadableCase& c = GetParam();
    // A stored total of 5 is what the dialog shows at opening, so a roll that does nothing must
    // leave a 5 there, not a 0.
    Record() = MdNRec{c.radios, 0, 2, 5};
    OpenDice([&](HWND dialog) {
        Type(dialog, id_eb_nsides, c.custom);
        Type(dialog, id_eb_mdice, c.dice);
        // A real roll could show 5 again by chance. A draw would change the seed, so finding 77
        // afterwards proves that no die was drawn.
        RandSeed = 77;
        Click(dialog, id_Retry);
        EXPECT_EQ(Text(dialog, id_tb_MdNresult), "5");
        EXPECT_EQ(RandSeed, 77u) << "a die was drawn";
        Click(dialog, id_Cancel);
    });
}

// 65536 is one above the largest number that the roll accepts. The cases with unreadable sides
// check the custom button, since the sides field counts only for that one.
INSTANTIATE_TEST_SUITE_P(Cases, UnreadableInput,
                         ::testing::Values(UnreadableCase{"EmptyDice", Pos(2), "0", ""},
                                           UnreadableCase{"LettersForDice", Pos(2), "0", "abc"},
                                           UnreadableCase{"NegativeDice", Pos(2), "0", "-1"},
                                           UnreadableCase{"TooManyDice", Pos(2), "0", "65536"},
                                           UnreadableCase{"TwoNumbersForDice", Pos(2), "0", "1 2"},
                                           UnreadableCase{"EmptySides", Pos(9), "", "2"},
                                           UnreadableCase{"LetterForSides", Pos(9), "x", "2"},
                                           UnreadableCase{"NegativeSides", Pos(9), "-3", "2"},
                                           UnreadableCase{"TooManySides", Pos(9), "65536", "2"},
                                           // No sides button checked gives no number of sides.
                                           UnreadableCase{"NoSidesButton", 0, "4", "2"}),
                         vlor::test::ByName());

TEST_F(DiceDialog, OkWithoutARollHandsBackTheTotalShownAtOpening) {
    // The first opening takes the defaults as they are: no roll, so OK hands over 0 and stores d6
    // with two dice.
    OpenDice([&](HWND dialog) { Click(dialog, id_OK); });
    EXPECT_EQ(Quantity(), "0");
    EXPECT_EQ(Fields(Record()), Fields(MdNRec{Pos(2), 0, 2, 0}));

    // One die of seven sides at its highest gives 7, a total that the next opening can be checked
    // against.
    OpenDice([&](HWND dialog) {
        Click(dialog, id_rb_dxxx);
        Type(dialog, id_eb_nsides, "7");
        Type(dialog, id_eb_mdice, "1");
        RollHighest(dialog);
        Click(dialog, id_OK);
    });
    EXPECT_EQ(Quantity(), "7");
    // OK fills the quantity field and generates nothing.
    EXPECT_EQ(SendDlgItemMessage(Main(), id_lbItemization, LB_GETCOUNT, 0, 0), 0);

    // The field is overwritten with 99 so that the next OK, again without a roll, is seen to write
    // the stored 7 back.
    SetDlgItemText(Main(), id_ebQnty, "99");
    OpenDice([&](HWND dialog) {
        EXPECT_EQ(Text(dialog, id_tb_MdNresult), "7");
        EXPECT_EQ(Text(dialog, id_eb_nsides), "7");
        EXPECT_EQ(Text(dialog, id_eb_mdice), "1");
        EXPECT_EQ(CheckedIds(dialog, id_rb_d2, id_rb_dxxx), std::set<int>{id_rb_dxxx});
        Click(dialog, id_OK);
    });
    EXPECT_EQ(Quantity(), "7");
    EXPECT_EQ(Fields(Record()), Fields(MdNRec{Pos(9), 7, 1, 7}));
}

// The framework's Ok, reached past the response table, is the dialog's own OK.
TEST_F(DiceDialog, TheFrameworksOkStoresTheChoicesAsOkDoes) {
    OpenDice([&](HWND dialog) {
        Click(dialog, id_rb_d8);
        Type(dialog, id_eb_mdice, "3");
        RollHighest(dialog);
        // Fetches the dialog object behind the handle, so that Ok can be called on it directly and
        // not through a button click.
        auto* object = dynamic_cast<TDialog*>(ObjectOf(dialog));
        ASSERT_NE(object, nullptr);
        TMessage msg{};
        object->Ok(msg);
    });
    // Three d8 at their highest: 3 times 8 is 24.
    EXPECT_EQ(Quantity(), "24");
    EXPECT_EQ(Fields(Record()), Fields(MdNRec{Pos(3), 0, 3, 24}));
}

// Rolling with such fields does nothing, but OK still closes the dialog and takes each unreadable
// field as 0.
TEST_F(DiceDialog, OkStoresZeroForFieldsThatHoldNoNumber) {
    OpenDice([&](HWND dialog) {
        Click(dialog, id_rb_dxxx);
        Type(dialog, id_eb_nsides, "");
        Type(dialog, id_eb_mdice, "abc");
        Click(dialog, id_OK);
    });
    EXPECT_EQ(Fields(Record()), Fields(MdNRec{Pos(9), 0, 0, 0}));
    // Opens once more to show that the zeros were really stored and come back as text, in place of
    // the empty field and the letters.
    OpenDice([&](HWND dialog) {
        EXPECT_EQ(Text(dialog, id_eb_nsides), "0");
        EXPECT_EQ(Text(dialog, id_eb_mdice), "0");
        Click(dialog, id_Cancel);
    });
}

TEST_F(DiceDialog, BigRollIsShownStoredAndHandedOverExactly) {
    OpenDice([&](HWND dialog) {
        Click(dialog, id_rb_dxxx);
        Type(dialog, id_eb_nsides, "65535");
        Type(dialog, id_eb_mdice, "65535");
        RollHighest(dialog);
        EXPECT_EQ(Text(dialog, id_tb_MdNresult), "4294836225");
        Click(dialog, id_OK);
    });
    // The total fits only a type wider than a signed 32-bit integer, whose limit is 2147483647, so
    // this catches a narrowing on the way from the dialog to the record.
    EXPECT_EQ(Fields(Record()), Fields(MdNRec{Pos(9), 65535, 65535, 4294836225}));
    EXPECT_EQ(Quantity(), "4294836225");

    // Emptied so that the second OK has to write the number again, this time from the stored total
    // and not from a fresh roll.
    SetDlgItemText(Main(), id_ebQnty, "");
    OpenDice([&](HWND dialog) {
        EXPECT_EQ(Text(dialog, id_tb_MdNresult), "4294836225");
        EXPECT_EQ(Text(dialog, id_eb_nsides), "65535");
        EXPECT_EQ(Text(dialog, id_eb_mdice), "65535");
        Click(dialog, id_OK);
    });
    EXPECT_EQ(Record().totalval, 4294836225);
    EXPECT_EQ(Quantity(), "4294836225");
}

// The endings that must not count as OK.
enum class Way { CancelButton, Escape, CloseRequest };

std::string WayName(Way way) {
    switch (way) {
    case Way::CancelButton: return "CancelButton";
    case Way::Escape: return "Escape";
    // Breaks to the return below the switch, so that every path through the function returns a
    // name.
    case Way::CloseRequest: break;
    }
    return "CloseRequest";
}

void PrintTo(Way way, std::ostream* out) { *out << WayName(way); }

class EndingOtherThanOk : public DiceDialog, public ::testing::WithParamInterface<Way> {};

TEST_P(EndingOtherThanOk, KeepsTheLastOksChoicesAndTheQuantityField) {
    OpenDice([&](HWND dialog) {
        Click(dialog, id_rb_d20);
        // The 9 plays no part in a d20 roll, yet OK stores it; the checks after the second dialog
        // look for it.
        Type(dialog, id_eb_nsides, "9");
        Type(dialog, id_eb_mdice, "3");
        RollHighest(dialog);
        // Three d20 at their highest make 60. The assertion leaves only this callback, and
        // WithModal then ends the dialog.
        ASSERT_EQ(Text(dialog, id_tb_MdNresult), "60");
        Click(dialog, id_OK);
    });
    ASSERT_EQ(Quantity(), "60");

    // 11 is neither total in this test, so the field shows whether the second dialog wrote to it.
    SetDlgItemText(Main(), id_ebQnty, "11");
    OpenDice([&](HWND dialog) {
        EXPECT_EQ(Text(dialog, id_tb_MdNresult), "60");
        // Everything is changed again and rolled, eight d10 making 80, so that any choice leaking
        // out of an ending without OK would be seen.
        Click(dialog, id_rb_d10);
        Type(dialog, id_eb_nsides, "4");
        Type(dialog, id_eb_mdice, "8");
        RollHighest(dialog);
        EXPECT_EQ(Text(dialog, id_tb_MdNresult), "80");
        switch (GetParam()) {
        case Way::CancelButton: Click(dialog, id_Cancel); break;
        case Way::Escape: Key(dialog, Qt::Key_Escape); break;
        case Way::CloseRequest: WidgetOf(dialog)->close(); break;
        }
    });
    EXPECT_EQ(Quantity(), "11");
    // Such an ending keeps the radios, sides and dice of the last OK but sets the stored total
    // from 60 to 0. The next opening therefore shows 0 beside the old choices.
    EXPECT_EQ(Fields(Record()), Fields(MdNRec{Pos(6), 9, 3, 0}));

    OpenDice([&](HWND dialog) {
        EXPECT_EQ(Text(dialog, id_tb_MdNresult), "0");
        EXPECT_EQ(Text(dialog, id_eb_nsides), "9");
        EXPECT_EQ(Text(dialog, id_eb_mdice), "3");
        EXPECT_EQ(CheckedIds(dialog, id_rb_d2, id_rb_dxxx), std::set<int>{id_rb_d20});
        Click(dialog, id_Cancel);
    });
    EXPECT_EQ(Quantity(), "11");
}

// Names each test by its way of ending, through the same WayName that PrintTo uses.
INSTANTIATE_TEST_SUITE_P(Ways, EndingOtherThanOk,
                         ::testing::Values(Way::CancelButton, Way::Escape, Way::CloseRequest),
                         [](const auto& instance) { return WayName(instance.param); });

// Unlike the main window, the dialog is not dragged by its surface; neither a click nor a drag may
// move, close or change it.
TEST_F(DiceDialog, PressOnTheSurfaceDoesNothing) {
    OpenDice([&](HWND dialog) {
        RECT before;
        GetWindowRect(dialog, &before);
        // Events are sent to the native window with points in its coordinates, so Qt itself finds
        // what lies under the mouse.
        QWindow* window = WidgetOf(dialog)->windowHandle();
        ASSERT_NE(window, nullptr);
        const int middle = (before.right - before.left) / 2;
        // The bare strip above the title, then a drag from it.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(middle, 1));
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(middle, 1));
        // Moves by 40 across and 30 down, far enough that a dialog following the mouse would show
        // in the rectangle.
        QTest::mouseMove(window, QPoint(middle + 40, 31));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(middle + 40, 31));
        Settle();

        RECT after;
        GetWindowRect(dialog, &after);
        // All four edges are compared, so a change of size is caught as well as a move.
        EXPECT_EQ(std::tuple(after.left, after.top, after.right, after.bottom),
                  std::tuple(before.left, before.top, before.right, before.bottom));
        EXPECT_TRUE(WidgetOf(dialog)->isVisible());
        EXPECT_EQ(Text(dialog, id_tb_MdNresult), "0");
        EXPECT_EQ(CheckedIds(dialog, id_rb_d2, id_rb_dxxx), std::set<int>{id_rb_d6});
        Click(dialog, id_Cancel);
    });
}

// The main window's place, how much wider it is than the dialog, and the offset expected from
// centring. That offset is half the difference: 106 gives 53, 5 gives 2 and -3 gives -1.
struct PlaceCase {
    const char* name;
    int x, y;
    int widthOverDialog; // the main window's width less the dialog's
    int left;            // the dialog's left edge less the main window's
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class Placement : public DiceDialog, public ::testing::WithParamInterface<PlaceCase> {};

// The dialog covers the top of the main window's client area, below the frame the window system
// reports, and is then kept within the screen's free area.
TEST_P(Placement, CentredOverTheMainWindowBelowItsFrameAndOnTheScreen) {
    const PlaceCase& c = GetParam();
    RECT own;
    // The first opening only measures the dialog, so the widths below follow its real size and not
    // a fixed number.
    OpenDice([&](HWND dialog) {
        GetWindowRect(dialog, &own);
        Click(dialog, id_Cancel);
    });
    const int w = own.right - own.left;
    const int h = own.bottom - own.top;
    RECT main;
    GetWindowRect(Main(), &main);
    // Sets the width from the dialog's own, so that the difference is exactly the case's, and
    // keeps the height.
    MoveWindow(Main(), c.x, c.y, w + c.widthOverDialog, main.bottom - main.top, true);
    Settle();
    // The window system may keep a little of the main window on the screen; the dialog goes
    // by where the main window is.
    GetWindowRect(Main(), &main);
    // The expected offset was worked out from this width, so a window system that gave another one
    // would make the case meaningless.
    ASSERT_EQ(main.right - main.left, w + c.widthOverDialog);
    POINT client{0, 0};
    ASSERT_TRUE(ClientToScreen(Main(), &client));
    // With no frame the client area would start at the window's top, and the test could not tell
    // whether the dialog was placed below it.
    ASSERT_GT(client.y, main.top) << "the window system reports no frame";
    const QRect area = WidgetOf(Main())->screen()->availableGeometry();

    OpenDice([&](HWND dialog) {
        RECT r;
        GetWindowRect(dialog, &r);
        // QRect::right() is the last column inside, so the edge beyond it is right() + 1. On a
        // free area from 0 to 799, a dialog 300 wide can start at 500 at most. clamp needs its
        // lower bound not to exceed the upper, so the dialog must fit on the screen.
        const int x = std::clamp(main.left + c.left, area.left(), area.right() + 1 - w);
        const int y = std::clamp(client.y, area.top(), area.bottom() + 1 - h);
        EXPECT_EQ(std::tuple(r.left, r.top, r.right - r.left, r.bottom - r.top),
                  std::tuple(x, y, w, h));
        auto* object = dynamic_cast<TMdNEval*>(ObjectOf(dialog));
        ASSERT_NE(object, nullptr);
        // The dialog keeps the main window's rectangle in Rparent; it must be the place after the
        // move, not the one at the first opening.
        EXPECT_EQ(std::tuple(object->Rparent.left, object->Rparent.top, object->Rparent.right),
                  std::tuple(main.left, main.top, main.right));
        Click(dialog, id_Cancel);
    });
}

// A narrower main window centres the dialog by a division that truncates toward zero. The last
// two lie partly off the screen as computed.
INSTANTIATE_TEST_SUITE_P(Cases, Placement,
                         ::testing::Values(PlaceCase{"WiderMainWindow", 48, 13, 106, 53},
                                           PlaceCase{"FiveWider", 37, 21, 5, 2},
                                           PlaceCase{"SameWidth", 100, 50, 0, 0},
                                           PlaceCase{"OneNarrower", 100, 50, -1, 0},
                                           PlaceCase{"ThreeNarrower", 100, 50, -3, -1},
                                           PlaceCase{"FortyNarrower", 100, 50, -40, -20},
                                           PlaceCase{"AboveLeftOfTheScreen", -300, -40, 106, 53},
                                           PlaceCase{"TowardTheScreensCorner", 700, 560, 106, 53}),
                         vlor::test::ByName());

TEST_F(DiceDialog, HelpShowsTheDiceTopicInThePictureWindow) {
    OpenDice([&](HWND dialog) {
        Click(dialog, id_Help);
        const HelpViewer::View view = HelpViewer::Look("picture");
        EXPECT_TRUE(view.visible);
        EXPECT_EQ(view.topic, "The dice evaluator");
        // The help button of the dialog must not open the window that the main window's help uses.
        EXPECT_FALSE(HelpViewer::Look("").exists) << "the main help window opened instead";
        EXPECT_TRUE(WidgetOf(dialog)->isVisible());
        Click(dialog, id_Cancel);
    });
    // DiceDialog closes no help windows in its TearDown, so a test that opens one has to do it.
    HelpViewer::CloseAll();
}

TEST_F(DiceDialog, WorksWithoutAMouse) {
    OpenDice([&](HWND dialog) {
        EXPECT_EQ(FocusedId(dialog), id_OK);
        std::vector<int> reached;
        // Seven Tabs go once round: six other stops, then back to id_OK where the focus began.
        for (int i = 0; i < 7; ++i) {
            Key(dialog, Qt::Key_Tab);
            reached.push_back(FocusedId(dialog));
        }
        // The sides group is reached at its checked button.
        EXPECT_EQ(reached, (std::vector<int>{id_Cancel, id_Help, id_Retry, id_rb_d6, id_eb_nsides,
                                             id_eb_mdice, id_OK}));
        // Backwards from id_OK, the three steps pass id_eb_mdice and id_eb_nsides and end at the
        // checked button of the group.
        for (int i = 0; i < 3; ++i) Key(dialog, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(FocusedId(dialog), id_rb_d6);

        // Arrows move within the group and check what they reach, wrapping at its ends.
        Key(dialog, Qt::Key_Down);
        EXPECT_EQ(FocusedId(dialog), id_rb_d8);
        EXPECT_EQ(CheckedIds(dialog, id_rb_d2, id_rb_dxxx), std::set<int>{id_rb_d8});
        // From d8 at position 3, four steps up go to positions 2, 1 and 0 and then wrap to the
        // custom button at 9.
        for (int i = 0; i < 4; ++i) Key(dialog, Qt::Key_Up);
        EXPECT_EQ(FocusedId(dialog), id_rb_dxxx);
        EXPECT_EQ(CheckedIds(dialog, id_rb_d2, id_rb_dxxx), std::set<int>{id_rb_dxxx});

        Key(dialog, Qt::Key_Tab);
        ASSERT_EQ(FocusedId(dialog), id_eb_nsides);
        Type(dialog, id_eb_nsides, "5");
        Key(dialog, Qt::Key_Tab);
        ASSERT_EQ(FocusedId(dialog), id_eb_mdice);
        Type(dialog, id_eb_mdice, "3");
        // Back through the sides field and the group to id_Retry, so that the roll can be started
        // from the keyboard.
        for (int i = 0; i < 3; ++i) Key(dialog, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(FocusedId(dialog), id_Retry);
        {
            FixedFaces highest(true);
            DrawScope scope(highest);
            // Space presses the focused button. Three dice of five sides at their highest give the
            // 15 checked next.
            Key(dialog, Qt::Key_Space);
        }
        EXPECT_EQ(Text(dialog, id_tb_MdNresult), "15");
        for (int i = 0; i < 3; ++i) Key(dialog, Qt::Key_Tab);
        ASSERT_EQ(FocusedId(dialog), id_eb_mdice);
        // Return in a text field acts as OK: the dialog ends, and the quantity and record checks
        // below find the roll.
        Key(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(Quantity(), "15");
    EXPECT_EQ(Fields(Record()), Fields(MdNRec{Pos(9), 5, 3, 15}));
}

// A key combination, the button it must match and the control that has the focus when it is
// pressed, since a field might take the keys for itself.
struct DiceShortcut {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int button; // the button the keys stand for
    int from;   // the control with the focus
};

void PrintTo(const DiceShortcut& c, std::ostream* out) { *out << c.name; }

class DiceShortcuts : public DiceDialog, public ::testing::WithParamInterface<DiceShortcut> {};

// What the keys change is what a click on their button changes: the total, the help shown.
TEST_P(DiceShortcuts, DoWhatTheirButtonDoes) {
    const DiceShortcut& c = GetParam();
    OpenDice([&](HWND dialog) {
        // Fixed faces make the roll by key and the roll by click give the same total, two d6
        // making 12, so the two outcomes can be compared exactly.
        FixedFaces highest(true);
        DrawScope scope(highest);
        // Takes a snapshot of everything the keys might change: the total shown, the topic of a
        // visible help window and the focus.
        auto look = [&] {
            const HelpViewer::View view = HelpViewer::Look("picture");
            return std::tuple(Text(dialog, id_tb_MdNresult), view.visible ? view.topic : "",
                              FocusedId(dialog));
        };
        Item(dialog, c.from)->setFocus(Qt::OtherFocusReason);
        Settle();
        const auto before = look();
        Key(dialog, c.key, c.modifiers);
        Settle();
        const auto byKeys = look();
        // Without this check, keys and button that both did nothing would count as equal.
        EXPECT_NE(byKeys, before) << "the keys changed nothing";
        EXPECT_TRUE(WidgetOf(dialog)->isVisible());

        // Puts the total and the help window back as they were before the keys, so that the click
        // starts from the same state.
        HelpViewer::CloseAll();
        SetDlgItemText(dialog, id_tb_MdNresult, "0");
        Click(dialog, c.button);
        Settle();
        auto byButton = look();
        // The click moves the focus to the button; the keys leave it where it was.
        std::get<2>(byButton) = c.from;
        EXPECT_EQ(byKeys, byButton);
        HelpViewer::CloseAll();
        Click(dialog, id_Cancel);
    });
    // The dialog was cancelled, so the rolls must not have reached the quantity field, which
    // nothing has filled.
    EXPECT_EQ(Quantity(), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, DiceShortcuts,
                         ::testing::Values(DiceShortcut{"CtrlRRolls", Qt::Key_R,
                                                        Qt::ControlModifier, id_Retry, id_OK},
                                           DiceShortcut{"CtrlRInTheDiceField", Qt::Key_R,
                                                        Qt::ControlModifier, id_Retry, id_eb_mdice},
                                           DiceShortcut{"F1ShowsTheDiceTopic", Qt::Key_F1,
                                                        Qt::NoModifier, id_Help, id_eb_nsides}),
                         vlor::test::ByName());

// The dice fields follow the main window's rule: Ctrl+C copies their selected text, and Ctrl+R,
// which no field edits with, rolls with or without a selection.
TEST_F(DiceDialog, InTheFieldsCtrlCCopiesTheSelectionAndCtrlRRolls) {
    OpenDice([&](HWND dialog) {
        for (int id : {id_eb_mdice, id_eb_nsides}) {
            SCOPED_TRACE(id);
            SetDlgItemText(dialog, id, "345");
            // Reset for each field, so that a roll made in the first pass is not taken for one in
            // the second.
            SetDlgItemText(dialog, id_tb_MdNresult, "0");
            auto* field = dynamic_cast<QLineEdit*>(Item(dialog, id));
            ASSERT_NE(field, nullptr);
            field->setFocus(Qt::OtherFocusReason);
            // Selects the first two characters, so a copy must give 34 and not the whole 345.
            field->setSelection(0, 2);
            Settle();
            // A known text in the clipboard shows that the 34 found next came from this key press.
            QApplication::clipboard()->setText(QStringLiteral("before"));
            Key(dialog, Qt::Key_C, Qt::ControlModifier);
            Settle();
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "34");

            // No copy of its own: without a selection the key leaves the clipboard alone.
            field->deselect();
            Key(dialog, Qt::Key_C, Qt::ControlModifier);
            Settle();
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "34");

            // With the whole text selected, a key taken as typing would replace it; the last check
            // of the loop finds 345 still there.
            field->selectAll();
            FixedFaces highest(true);
            DrawScope scope(highest);
            Key(dialog, Qt::Key_R, Qt::ControlModifier);
            Settle();
            // In both passes the dialog rolls 345 d6 at their highest, 2070, since the sides field
            // does not count while d6 is checked.
            EXPECT_NE(Text(dialog, id_tb_MdNresult), "0") << "Ctrl+R did not roll";
            EXPECT_EQ(Text(dialog, id), "345");
        }
        Click(dialog, id_Cancel);
    });
}

// Reads the tooltips from the widgets, so the texts must match to the letter, including the key in
// brackets.
TEST_F(DiceDialog, ShortcutsNameTheirKeysInTheTooltips) {
    OpenDice([&](HWND dialog) {
        EXPECT_EQ(Item(dialog, id_Retry)->toolTip().toStdString(), "Retry: roll (Ctrl+R)");
        EXPECT_EQ(Item(dialog, id_Help)->toolTip().toStdString(), "Help (F1)");
        Click(dialog, id_Cancel);
    });
}

} // namespace
