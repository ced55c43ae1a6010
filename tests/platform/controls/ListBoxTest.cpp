/*
 * Sends list box messages, clicks and keys to the list of a shown dialog and checks the answers.
 * One test plays long random runs against a sorted vector; the others pin down single rules with a
 * few chosen lines. The fixture's helpers work through the messages themselves, asking for a size
 * first and fetching the data second. The list sorts what it is given, so expected indexes follow
 * the order of the texts and not the order of adding. Tests that click or scroll run the event
 * loop between adding lines and using them.
 */
#include "RecordingWindow.h"

#include "CaseName.h"
#include "DialogUnits.h"
#include "EraLook.h"
#include "LineBatch.h"
#include "ListBox.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kList = id_lbItemization;

class ListMessages : public ShownWindow<VlorEvalId> {
protected:
    LRESULT Send(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendDlgItemMessage(dialog, kList, message, wParam, lParam);
    }
    LRESULT Add(const std::string& text) {
        return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The buffer has one character more than the length, for the terminator, and starts full of
    // '#', so a null at its end can only have been written by the list. The index must be valid:
    // LB_ERR is -1, which would make the buffer empty and leave no last character to check.
    std::string TextAt(int index) {
        const LRESULT length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(index));
        std::string text(static_cast<std::size_t>(length) + 1, '#');
        EXPECT_EQ(
            Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data())),
            length);
        EXPECT_EQ(text.back(), '\0');
        text.pop_back();
        return text;
    }
    // The vector is exactly as long as the count, so both messages must agree on the number. With
    // nothing selected the maximum passed is 0 and the answer must be 0 too.
    std::vector<int> Selected() {
        const LRESULT n = Send(LB_GETSELCOUNT);
        std::vector<int> indexes(static_cast<std::size_t>(n));
        EXPECT_EQ(
            Send(LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(indexes.data())),
            n);
        return indexes;
    }
    ListBox* List() { return dynamic_cast<ListBox*>(Item(dialog, kList)); }
};

// The model: each pair holds a line's text and whether it is selected, and its place in the vector
// is the index the list should use.
struct Reference {
    std::vector<std::pair<std::string, bool>> lines;
};

class ListProperty : public ListMessages, public testing::WithParamInterface<unsigned> {};

// Random sequences of the list's messages, with the event loop run now and then, answer exactly
// what a plain sorted vector says they should.
TEST_P(ListProperty, AnswersAsASortedVectorWould) {
    // The parameter is the seed, so a failing run can be repeated with the same library.
    std::mt19937 random(GetParam());
    Reference ref;
    std::uniform_int_distribution<int> pick(0, 99);
    for (int step = 0; step < 1500; ++step) {
        // Of 100 values, 45 add a line, 15 try to delete, 20 set selections, 8 query one line, 2
        // empty the list, 5 run the event loop and 5 compare everything. Adding outweighs
        // deleting, so the list grows between resets.
        const int op = pick(random);
        const int count = static_cast<int>(ref.lines.size());
        // Reaches two places past either end: with 3 lines it gives -2 to 4, of which 0, 1 and 2
        // are valid. On an empty list no value is valid.
        const int index = std::uniform_int_distribution<int>(-2, count + 1)(random);
        const bool valid = index >= 0 && index < count;
        if (op < 45) {
            std::string text = std::to_string(std::uniform_int_distribution<int>(0, 30)(random));
            // Padding to six characters makes text order agree with number order, as 7 then sorts
            // before 12. Just 31 different texts exist, so duplicates are frequent.
            text.insert(0, 6 - text.size(), ' ');
            text += "\tgem";
            // The upper bound puts a duplicate after its equals: adding 5 to 3, 5, 5, 9 gives
            // index 3.
            auto at =
                std::upper_bound(ref.lines.begin(), ref.lines.end(), text,
                                 [](const std::string& t, const auto& l) { return t < l.first; });
            // Taken before the insertion, which may move the vector's storage and invalidate the
            // iterator.
            const auto expected = at - ref.lines.begin();
            ref.lines.insert(at, {text, false});
            ASSERT_EQ(Add(text), expected);
        } else if (op < 60) {
            // The answer is the number of lines left. A negative index turns into a huge unsigned
            // value in the cast and must still be refused.
            ASSERT_EQ(Send(LB_DELETESTRING, static_cast<WPARAM>(index)),
                      valid ? count - 1 : LB_ERR);
            if (valid) ref.lines.erase(ref.lines.begin() + index);
        } else if (op < 80) {
            const bool on = op % 2 == 0;
            // LB_SETSEL takes the index in lParam, unlike the other messages here. The condition
            // groups as (valid or -1): -1 means all lines and succeeds even on an empty list,
            // while -2 is an error.
            ASSERT_EQ(Send(LB_SETSEL, on ? 1 : 0, index), valid || index == -1 ? 0 : LB_ERR);
            if (valid) ref.lines[static_cast<std::size_t>(index)].second = on;
            if (index == -1)
                for (auto& line : ref.lines) line.second = on;
        } else if (op < 88) {
            ASSERT_EQ(Send(LB_GETSEL, static_cast<WPARAM>(index)),
                      valid ? (ref.lines[static_cast<std::size_t>(index)].second ? 1 : 0) : LB_ERR);
            // The length leaves out the terminator: six padded characters and "\tgem" make 10.
            ASSERT_EQ(Send(LB_GETTEXTLEN, static_cast<WPARAM>(index)),
                      valid ? static_cast<LRESULT>(
                                  ref.lines[static_cast<std::size_t>(index)].first.size())
                            : LB_ERR);
        } else if (op < 90) {
            Send(LB_RESETCONTENT);
            ref.lines.clear();
        } else if (op < 95) {
            // Nothing is asserted here; a change made by the loop would show in the answers of
            // later steps.
            QApplication::processEvents();
        } else {
            ASSERT_EQ(Send(LB_GETCOUNT), count);
            // Built in ascending order, so the list must report its selected indexes in that order
            // too.
            std::vector<int> expected;
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(TextAt(i), ref.lines[static_cast<std::size_t>(i)].first);
                if (ref.lines[static_cast<std::size_t>(i)].second) expected.push_back(i);
            }
            ASSERT_EQ(Selected(), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ListProperty, testing::Values(3u, 11u, 4096u),
                         vlor::test::BySeed());

TEST_F(ListMessages, BadIndexesAndBuffersAreErrors) {
    Add("a");
    char buffer[4];
    // The list holds one line, so index 1 is the first one past the end. The next check has a
    // valid index but a null buffer.
    EXPECT_EQ(Send(LB_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
    EXPECT_EQ(Send(LB_GETTEXT, 0, 0), LB_ERR);
    EXPECT_EQ(Send(LB_GETTEXTLEN, static_cast<WPARAM>(-1)), LB_ERR);
    EXPECT_EQ(Send(LB_DELETESTRING, 1), LB_ERR);
    EXPECT_EQ(Send(LB_GETSEL, 5), LB_ERR);
    EXPECT_EQ(Send(LB_SETSEL, 1, 1), LB_ERR);
    EXPECT_EQ(Send(LB_GETCOUNT), 1);
}

TEST_F(ListMessages, SelectedItemsStopAtTheCallersMaximum) {
    for (const char* line : {"a", "b", "c", "d"}) Add(line);
    Send(LB_SETSEL, 1, -1);
    // The third slot lies beyond the maximum of 2 passed below; it keeps its -1 only if the list
    // stops in time, though four lines are selected.
    int indexes[3] = {-1, -1, -1};
    EXPECT_EQ(Send(LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(indexes)), 2);
    EXPECT_EQ(indexes[0], 0);
    EXPECT_EQ(indexes[1], 1);
    EXPECT_EQ(indexes[2], -1);
}

TEST_F(ListMessages, ClickTogglesOneLineWithoutDisturbingTheOthers) {
    for (const char* line : {"d", "c", "b", "a"}) Add(line);
    QApplication::processEvents();
    ListBox* list = List();
    // Aims at the middle of a row, counted from the top of the viewport, so it equals the line's
    // index only while the list is not scrolled. With rows of 16 pixels, row 2 is clicked at y =
    // 40.
    auto clickLine = [&](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(10, row * list->RowHeight() + list->RowHeight() / 2));
    };
    clickLine(2);
    clickLine(0);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
    clickLine(2);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    // Below the last line there is nothing to select.
    clickLine(6);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
}

TEST_F(ListMessages, KeysMoveTheCaretSpaceTogglesAndCtrlASelectsAll) {
    for (const char* line : {"a", "b", "c"}) Add(line);
    QApplication::processEvents();
    ListBox* list = List();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(Selected().empty());
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ListMessages, TabStopsAreDialogUnitsInPixels) {
    const int stops[] = {36, 100, 170, 195};
    EXPECT_NE(Send(LB_SETTABSTOPS, 4, reinterpret_cast<LPARAM>(stops)), 0);
    const DialogUnits units(EraLook::DialogFont());
    EXPECT_EQ(List()->TabStops(),
              (std::vector<int>{units.X(36), units.X(100), units.X(170), units.X(195)}));
}

TEST_F(ListMessages, ScrollBarCoversEveryLineAfterTheLoopRuns) {
    for (int i = 0; i < 1000; ++i) Add(std::to_string(i));
    QApplication::processEvents();
    ListBox* list = List();
    QScrollBar* bar = list->verticalScrollBar();
    // The division drops a partly visible line. The bar's maximum is the top index that shows the
    // last full page: with 12 lines in view, 988.
    const int visible = list->viewport()->height() / list->RowHeight();
    EXPECT_EQ(bar->maximum(), 1000 - visible);
    bar->setValue(bar->maximum());
    EXPECT_EQ(list->TopIndex(), 1000 - visible);
    // Each deletion moves the next line to index 0, so a thousand of them empty the list.
    for (int i = 0; i < 1000; ++i) Send(LB_DELETESTRING, 0);
    QApplication::processEvents();
    EXPECT_EQ(bar->maximum(), 0);
}

// Lines given in one batch come out as the same lines added one by one would, and lines deleted
// together as the same deleted one by one, last first; the caret keeps to its line.
TEST_F(ListMessages, BatchesOfLinesAnswerAsLinesOneByOne) {
    const std::vector<std::string> first{"      10.0\tb", "       5.0\ta", "      10.0\ta"};
    const std::vector<std::string> second{"     100.0\tc", "      10.0\ta", "\tnone", ""};
    LineBatch batch;
    batch.Reserve(first.size(), 127);
    for (const std::string& line : first) batch.Append(line);
    EXPECT_EQ(Send(LB_ADDLINES, 0, reinterpret_cast<LPARAM>(&batch)), 3);
    // The caret goes to the batch's first line in a list that was empty.
    EXPECT_EQ(List()->Caret(), 2);
    batch.Reserve(second.size(), 127);
    // The first three lines must be gone from the batch by now: the answer 7 is 3 + 4, where
    // keeping them would give 10.
    for (const std::string& line : second) batch.Append(line);
    EXPECT_EQ(Send(LB_ADDLINES, 0, reinterpret_cast<LPARAM>(&batch)), 7);
    // The caret stood at 2, on the first batch's "10.0\tb". Three of the new lines sort before it
    // and "100.0\tc" after it, so its line is now at 5.
    EXPECT_EQ(List()->Caret(), 5);
    // The empty text comes first, and a tab sorts before a blank, so "\tnone" precedes the padded
    // numbers.
    const std::vector<std::string> expected{"",
                                            "\tnone",
                                            "       5.0\ta",
                                            "      10.0\ta",
                                            "      10.0\ta",
                                            "      10.0\tb",
                                            "     100.0\tc"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(TextAt(i), expected[static_cast<std::size_t>(i)]);

    // Descending order, an index equal to the count, and a negative index. One bad entry refuses
    // the whole request, so the valid indexes beside it are not deleted either.
    const int refused[][2] = {{3, 2}, {1, 7}, {-1, 0}};
    for (const auto& indexes : refused)
        EXPECT_EQ(Send(LB_DELETELINES, 2, reinterpret_cast<LPARAM>(indexes)), LB_ERR);
    EXPECT_EQ(Send(LB_GETCOUNT), 7);
    Send(LB_SETSEL, 1, 4);
    const int indexes[] = {0, 2, 6};
    EXPECT_EQ(Send(LB_DELETELINES, 3, reinterpret_cast<LPARAM>(indexes)), 4);
    EXPECT_EQ(List()->Caret(), 3);
    EXPECT_EQ(TextAt(0), "\tnone");
    EXPECT_EQ(TextAt(3), "      10.0\tb");
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    // A null batch adds nothing and answers the count as it stands.
    EXPECT_EQ(Send(LB_ADDLINES, 0, 0), 4);
}

} // namespace
