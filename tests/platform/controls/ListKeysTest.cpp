/*
 * Plays scripted keys and clicks on a list of forty lines, then checks where the current line
 * ended and which lines are selected. Each script gets a fresh window from the fixture, which
 * plays its strokes in order and expands the short form of the expected selection before
 * comparing. Plain movement leaves the selection alone and sets the anchor, Shift extends a range
 * from that anchor, and Space toggles the current line. Separate tests cover page keys, whose
 * reach depends on the height of the list, an empty list, and the focus mark.
 */
#include "RecordingWindow.h"

#include "CaseName.h"
#include "ListBox.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kList = id_lbItemization;
// The scripts below write the last index out as 39, so they must change along with this number.
constexpr int kLines = 40;

// One stroke of a script: a key, or a click on a line (key 0) with the modifiers.
struct Stroke {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int line = 0;
};

Stroke Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { return {key, modifiers}; }
Stroke Shift(int key) { return {key, Qt::ShiftModifier}; }
// Passes key 0, by which Play tells a click from a key stroke.
Stroke Click(int line, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {0, modifiers, line};
}

struct ScriptCase {
    const char* name;
    std::vector<Stroke> strokes;
    int caret;
    std::vector<int> selected; // ranges given as {first, -last}: {2, -5} is 2, 3, 4, 5
};

// GoogleTest calls this to print a parameter, so a failure shows the script's name.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

// The page test uses this fixture through TEST_F and has no parameter, so SetUp and the helpers
// must not call GetParam.
class ListKeys : public testing::TestWithParam<ScriptCase> {
protected:
    void SetUp() override {
        window = Shown(std::make_unique<RecordingWindow>(VlorEvalId));
        for (int i = 0; i < kLines; ++i) {
            // Starting at 100 gives every number three digits, so the sorted list keeps the order
            // of adding and line i holds 100 + i.
            const std::string line = std::to_string(100 + i) + "\tline";
            SendDlgItemMessage(window->HWindow, kList, LB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(line.c_str()));
        }
        list = dynamic_cast<ListBox*>(Item(window->HWindow, kList));
        ASSERT_NE(list, nullptr);
        QApplication::processEvents();
        list->setFocus(Qt::ShortcutFocusReason);
        // Counts whole lines only. It is measured here because it depends on the row height, and
        // tests use it in place of a fixed number.
        page = list->viewport()->height() / list->RowHeight();
        ASSERT_GT(page, 2);
    }
    void TearDown() override {
        // The window goes first; the loop then handles what its end left queued, before the next
        // test starts.
        window.reset();
        QApplication::processEvents();
    }

    void Play(const Stroke& s) {
        if (s.key != 0) {
            QTest::keyClick(list, static_cast<Qt::Key>(s.key), s.modifiers);
            return;
        }
        list->verticalScrollBar()->setValue(s.line);
        QApplication::processEvents();
        const int row = s.line - list->TopIndex();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, s.modifiers,
                          QPoint(20, row * list->RowHeight() + list->RowHeight() / 2));
    }
    static std::vector<int> Expand(const std::vector<int>& lines) {
        std::vector<int> out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i + 1 < lines.size() && lines[i + 1] < 0) {
                for (int k = lines[i]; k <= -lines[i + 1]; ++k) out.push_back(k);
                ++i;
            } else {
                out.push_back(lines[i]);
            }
        }
        return out;
    }
    // Reads the flags straight from the list's lines, without going through messages, and gives
    // them in ascending order as Expand's result must be.
    std::vector<int> Selected() const {
        std::vector<int> out;
        for (int i = 0; i < list->Lines().Count(); ++i)
            if (list->Lines().Selected(i)) out.push_back(i);
        return out;
    }

    std::unique_ptr<RecordingWindow> window;
    // Found inside the window and not owned here, so it must not be used once the window is reset.
    ListBox* list = nullptr;
    int page = 0;
};

TEST_P(ListKeys, MoveTheCurrentLineAndSelect) {
    const ScriptCase& c = GetParam();
    for (const Stroke& s : c.strokes) Play(s);
    EXPECT_EQ(list->Caret(), c.caret);
    EXPECT_EQ(Selected(), Expand(c.selected));
    // The current line is always in view.
    EXPECT_GE(list->Caret(), list->TopIndex());
    // A page counts whole lines, so this also rules out a current line cut off at the bottom.
    EXPECT_LT(list->Caret(), list->TopIndex() + page);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ListKeys,
    testing::Values(
        ScriptCase{"DownTwiceMovesWithoutSelecting", {Key(Qt::Key_Down), Key(Qt::Key_Down)}, 2, {}},
        ScriptCase{"UpAtTheTopStays", {Key(Qt::Key_Up)}, 0, {}},
        ScriptCase{"EndThenDownStaysOnTheLast", {Key(Qt::Key_End), Key(Qt::Key_Down)}, 39, {}},
        ScriptCase{"HomeAfterEnd", {Key(Qt::Key_End), Key(Qt::Key_Home)}, 0, {}},
        ScriptCase{"SpaceTogglesTheCurrentLine",
                   {Key(Qt::Key_Down), Key(Qt::Key_Space), Key(Qt::Key_Down), Key(Qt::Key_Down),
                    Key(Qt::Key_Space)},
                   3,
                   {1, 3}},
        ScriptCase{"SpaceTwiceTakesItBack", {Key(Qt::Key_Space), Key(Qt::Key_Space)}, 0, {}},
        ScriptCase{"ShiftDownExtendsFromTheAnchor",
                   {Key(Qt::Key_Down), Key(Qt::Key_Down), Shift(Qt::Key_Down), Shift(Qt::Key_Down),
                    Shift(Qt::Key_Down)},
                   5,
                   {2, -5}},
        ScriptCase{
            "ShiftUpTakesBackPartOfTheRange",
            {Shift(Qt::Key_Down), Shift(Qt::Key_Down), Shift(Qt::Key_Down), Shift(Qt::Key_Up)},
            2,
            {0, -2}},
        ScriptCase{"ShiftRangeCrossesTheAnchor",
                   {Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Down), Shift(Qt::Key_Down),
                    Shift(Qt::Key_Up), Shift(Qt::Key_Up)},
                   2,
                   {2, -3}},
        ScriptCase{
            "ShiftEndSelectsToTheLast", {Key(Qt::Key_Down), Shift(Qt::Key_End)}, 39, {1, -39}},
        ScriptCase{"ShiftHomeSelectsToTheFirst",
                   {Key(Qt::Key_End), Key(Qt::Key_Up), Shift(Qt::Key_Home)},
                   0,
                   {0, -38}},
        ScriptCase{"ARangeKeepsLinesSelectedBeforeIt",
                   {Key(Qt::Key_Space), Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Down),
                    Shift(Qt::Key_Down)},
                   4,
                   {0, 3, 4}},
        ScriptCase{"MovingWithoutShiftEndsTheRange",
                   {Shift(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Down), Shift(Qt::Key_Down)},
                   4,
                   {0, 1, 3, 4}},
        ScriptCase{"ShiftClickExtendsFromTheClickedLine",
                   {Click(2), Click(6, Qt::ShiftModifier)},
                   6,
                   {2, -6}},
        ScriptCase{"ShiftClickThenShiftUpFromTheSameAnchor",
                   {Click(2), Click(6, Qt::ShiftModifier), Shift(Qt::Key_Up)},
                   5,
                   {2, -5}},
        ScriptCase{
            "ShiftClickFromTheLineMovedTo",
            {Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Down), Click(0, Qt::ShiftModifier)},
            0,
            {0, -3}},
        ScriptCase{"CtrlASelectsAll", {Key(Qt::Key_A, Qt::ControlModifier)}, 0, {0, -39}}),
    vlor::test::ByName());

// A page is the number of whole lines in view.
TEST_F(ListKeys, PageKeysMoveByAPageAndShiftSelectsIt) {
    // The sums hold while two pages fit above the last line, so a page may have at most 19 lines.
    // With a page of 10 the caret goes to 10, 39, 29 and then 19.
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_EQ(list->Caret(), page);
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_EQ(list->Caret(), kLines - 1 - page);
    EXPECT_TRUE(Selected().empty());
    QTest::keyClick(list, Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(list->Caret(), kLines - 1 - 2 * page);
    // The range includes both its ends, so it has one line more than a page: 19 to 29 is eleven
    // lines.
    EXPECT_EQ(Selected(), Expand({kLines - 1 - 2 * page, -(kLines - 1 - page)}));
    EXPECT_GE(list->Caret(), list->TopIndex());
}

TEST(ListKeysEmpty, MovementAndSpaceOnAnEmptyListDoNothing) {
    auto window = Shown(std::make_unique<RecordingWindow>(VlorEvalId));
    auto* list = dynamic_cast<ListBox*>(Item(window->HWindow, kList));
    list->setFocus();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Space})
        QTest::keyClick(list, key, key == Qt::Key_Space ? Qt::NoModifier : Qt::ShiftModifier);
    EXPECT_EQ(list->Caret(), 0);
    EXPECT_EQ(list->Lines().SelectedCount(), 0);
}

// The current line shows a dotted focus mark while the list has the focus, and none without it.
TEST(ListKeysMark, TheCurrentLineCarriesTheFocusMark) {
    auto window = Shown(std::make_unique<RecordingWindow>(VlorEvalId));
    for (const char* line : {"1\ta", "2\tb", "3\tc"})
        SendDlgItemMessage(window->HWindow, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    auto* list = dynamic_cast<ListBox*>(Item(window->HWindow, kList));
    QApplication::processEvents();
    // Draws the viewport into an image and returns the rows whose left edge is not plain white.
    // Rows are counted from the top of the view, which equals line indexes for these three
    // unscrolled lines.
    auto markedRows = [&] {
        const QImage image = list->viewport()->grab().toImage();
        std::vector<int> rows;
        for (int r = 0; r < 3; ++r) {
            // The mark's dots run along the line's left edge, where no text is drawn.
            const int y = r * list->RowHeight() + list->RowHeight() / 2;
            // Two neighbouring pixels are tested because the mark is dotted, and one of them may
            // fall in a gap.
            if (image.pixelColor(0, y) != QColor(Qt::white) ||
                image.pixelColor(0, y + 1) != QColor(Qt::white))
                rows.push_back(r);
        }
        return rows;
    };
    // The caret already has a line here, but the list does not have the focus yet.
    EXPECT_TRUE(markedRows().empty());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(markedRows(), std::vector<int>{1});
}

} // namespace
