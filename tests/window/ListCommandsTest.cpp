/*
 * Checks what generating, deleting and replacing do to the item list, its header and the total of
 * the main window. The tests drive the window by its controls, then compare the list's lines, the
 * text of the total and the number in window->totalvalue. Expected totals come from the values the
 * lines show, read back with LineValue, since a line may show a rounded value. Some tests generate
 * their items, while others put in fixed lines with Fill.
 */
#include "MainWindowTest.h"
#include "ScriptedGems.h"

#include "core/NumberText.h"
#include "resources/StringTable.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The id must exist in the string table, as the result is dereferenced without a check.
std::string StringEntry(unsigned id) { return std::string(*resources::FindString(id)); }

// A jewel's value is a whole number, so no point comes before the first tab. A line with no point
// at all passes too, because npos is greater than any position.
bool IsJewelLine(const std::string& line) {
    return line.find('.') > line.find('\t') && std::count(line.begin(), line.end(), '\t') >= 3;
}

// A gem's value has a decimal, so the point comes before the first tab: in "
// 1.5\tORNAMENTAL..." the point is at 8 and the tab at 10. No line can pass both this and
// IsJewelLine.
bool IsGemLine(const std::string& line) {
    return line.find('.') < line.find('\t') && std::count(line.begin(), line.end(), '\t') == 4;
}

// The start value 0.0 makes the sum a double; a plain 0 would cut it to an int at each step.
double SumOfLines(const std::vector<std::string>& lines) {
    return std::accumulate(
        lines.begin(), lines.end(), 0.0,
        [](double sum, const std::string& line) { return sum + LineValue(line); });
}

// Six lines of known, distinct values in list order, and their sum as the total.
const std::vector<std::string> kSixLines{
    "       1.5\tORNAMENTAL\tAzurite\t0\t  1.0", "      10.0\tORNAMENTAL\tOnyx\t0\t  1.0",
    "     100.0\tFANCY\tAmber\t0\t  1.0",        "     500.0\tFANCY (precious)\tTopaz\t0\t  1.0",
    "    1000.0\tGEM\tOpal\t0\t  1.0",           "    5000.0\tGEM (precious)\tRuby\t0\t  1.0",
};

} // namespace

class ListCommands : public MainWindowTest {
protected:
    // Sets the number behind the total directly and does not write the total's text field, so a
    // test that reads that text needs a command to write it first.
    void Fill(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) AddLine(line);
        window->totalvalue = SumOfLines(lines);
    }
    void ChooseJewels() { Click(id_rbJewels); }
};

// One kind of item, with the string id of the header its list carries: 4 for gems, 5 for jewels.
struct KindCase {
    const char* name;
    bool jewels;
    unsigned header;
};

class QuantityZero : public ListCommands, public ::testing::WithParamInterface<KindCase> {};

// Three gems are generated first, so that there is something to empty. In the jewel case the
// header must also change, although no jewel is ever listed.
TEST_P(QuantityZero, EmptiesTheListAndShowsTheHeaderOfTheKindAndAZeroTotal) {
    Generate("3");
    ASSERT_EQ(Lines().size(), 3u);
    if (GetParam().jewels) ChooseJewels();
    Generate("0");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Text(id_tbItemHeader), StringEntry(GetParam().header));
    EXPECT_EQ(Text(id_tbTotValue), "       0.0");
    EXPECT_EQ(window->totalvalue, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Window, QuantityZero,
                         ::testing::Values(KindCase{"Gems", false, 4}, KindCase{"Jewels", true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

class UnreadableQuantity : public ListCommands,
                           public ::testing::WithParamInterface<const char*> {};

// Jewels are chosen before the bad quantity is entered, so a header still reading as for gems
// shows that the quantity is refused before the header is touched.
TEST_P(UnreadableQuantity, ChangesNothingNotEvenTheHeader) {
    ScriptedGems draws;
    Generate("2");
    const std::vector<std::string> before = Lines();
    const std::string total = Text(id_tbTotValue);
    ChooseJewels();
    Generate(GetParam());
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Text(id_tbTotValue), total);
    EXPECT_EQ(Text(id_tbItemHeader), StringEntry(4));
}

// 65536 is one more than an unsigned 16-bit number holds; the others are empty, signed, or not
// digits throughout.
INSTANTIATE_TEST_SUITE_P(Window, UnreadableQuantity,
                         ::testing::Values("", "abc", "-1", "65536", "1 2", "4x"));

// The order is that of plain string comparison over the whole line, which is what is_sorted checks
// here.
TEST_F(ListCommands, ThreeJewelsComeInTextOrderUnderTheJewelHeaderWithTheirSum) {
    ChooseJewels();
    Generate("3");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), IsJewelLine));
    EXPECT_EQ(Text(id_tbItemHeader), StringEntry(5));
    // Jewel values are whole numbers, so the lines give back exactly what was added.
    EXPECT_EQ(window->totalvalue, SumOfLines(lines));
    EXPECT_EQ(Text(id_tbTotValue), FormatTotal(SumOfLines(lines)));
}

// 32767 is the largest signed 16-bit number; in such a variable 40000 would turn into -25536, so
// the stored quantity is checked along with the lines.
TEST_F(ListCommands, AQuantityAbove32767GeneratesThatManyLines) {
    ScriptedGems draws;
    Generate("40000");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 40000u);
    EXPECT_EQ(window->qnty, 40000);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), IsGemLine));
    EXPECT_GT(window->totalvalue, 0.0);
}

TEST_F(ListCommands, DeleteOfLines1And3And4OfSixLeavesLines0And2And5) {
    Fill(kSixLines);
    ClickLines({4, 1, 3});
    ASSERT_EQ(Selected(), (std::vector<int>{1, 3, 4}));
    const double total = window->totalvalue;
    Click(id_bnDelete);
    EXPECT_EQ(Lines(), (std::vector<std::string>{kSixLines[0], kSixLines[2], kSixLines[5]}));
    // The six values add up to 6611.5, and taking off 1510 leaves 5101.5. All of them are exact in
    // binary, so comparing doubles for equality holds.
    const double expected = total - 10.0 - 500.0 - 1000.0;
    EXPECT_EQ(window->totalvalue, expected);
    EXPECT_EQ(Text(id_tbTotValue), "    5101.5");
    EXPECT_TRUE(Selected().empty());
}

TEST_F(ListCommands, DeletingAJewelLineTakesExactlyItsValueOff) {
    ChooseJewels();
    Generate("5");
    const std::vector<std::string> before = Lines();
    const double total = window->totalvalue;
    ClickLine(2);
    Click(id_bnDelete);
    // Whole numbers of this size subtract without rounding, so the totals can be compared exactly.
    EXPECT_EQ(window->totalvalue, total - LineValue(before[2]));
    EXPECT_EQ(Text(id_tbTotValue), FormatTotal(total - LineValue(before[2])));
    std::vector<std::string> expected = before;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(Lines(), expected);
}

TEST_F(ListCommands, DeletingAGemTakesOffTheValueItsLineShows) {
    {
        // The scripted draw is needed only while the gem is generated, and ends with this block
        // before the deletion.
        ScriptedGems draws(kQuarterGem);
        Generate("1");
    }
    ASSERT_EQ(Lines(), std::vector<std::string>{kQuarterGemLine});
    EXPECT_EQ(window->totalvalue, 0.25);
    EXPECT_EQ(Text(id_tbTotValue), "       0.3");
    ClickLine(0);
    Click(id_bnDelete);
    EXPECT_TRUE(Lines().empty());
    // The gem added 0.25, but its line shows 0.3, and the deletion takes off what is shown. That
    // leaves about -0.05, which the total shows as -0.1.
    EXPECT_EQ(window->totalvalue, 0.25 - 0.3);
    EXPECT_EQ(Text(id_tbTotValue), "      -0.1");
}

TEST_F(ListCommands, AValueFieldThatIsNoNumberCountsAsZeroAndItsLineGoesAllTheSame) {
    Fill({"       7.0\ta\tb\t0\t  1.0", "      x7.0\ta\tb\t0\t  1.0"});
    // Set by hand to the one readable value, so the total must stay at 7.0 when the unreadable
    // line goes.
    window->totalvalue = 7.0;
    ClickLine(1);
    Click(id_bnDelete);
    EXPECT_EQ(Lines(), std::vector<std::string>{"       7.0\ta\tb\t0\t  1.0"});
    EXPECT_EQ(window->totalvalue, 7.0);
}

TEST_F(ListCommands, ReplaceOfTwoOfFiveKeepsTheOthersAndAddsTwoNewItems) {
    ChooseJewels();
    Generate("5");
    const std::vector<std::string> before = Lines();
    const double total = window->totalvalue;
    ClickLines({1, 3});
    Click(id_bnReplace);

    // A copy to be used up: each kept line is found and erased from it, until only the two new
    // ones remain. The list is sorted again after a replacement, so new lines may stand anywhere.
    std::vector<std::string> after = Lines();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));
    for (int kept : {0, 2, 4}) {
        const auto found = std::find(after.begin(), after.end(), before[kept]);
        ASSERT_NE(found, after.end()) << before[kept];
        // Erases one occurrence only, so a new item equal to a kept one is still left over.
        after.erase(found);
    }
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), IsJewelLine));
    const double expected = total - LineValue(before[1]) - LineValue(before[3]) +
                            LineValue(after[0]) + LineValue(after[1]);
    EXPECT_EQ(window->totalvalue, expected);
    EXPECT_EQ(Text(id_tbTotValue), FormatTotal(expected));
}

// The replacements follow the kind chosen at the time of the click, not the kind of the lines they
// replace. The header changes only with a new list, so it stays that of the gems.
TEST_F(ListCommands, ReplaceAfterSwitchingToJewelsPutsJewelsBesideGemsUnderTheGemHeader) {
    ScriptedGems draws;
    Generate("4");
    ClickLines({0, 2});
    ChooseJewels();
    Click(id_bnReplace);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), IsGemLine), 2);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), IsJewelLine), 2);
    EXPECT_EQ(Text(id_tbItemHeader), StringEntry(4));
}

class NothingSelected : public ListCommands, public ::testing::WithParamInterface<int> {};

TEST_P(NothingSelected, ChangesNothingAndDoesNotRewriteTheTotal) {
    Fill(kSixLines);
    // A text no command would write, so even rewriting the same total would show.
    SetDlgItemText(Window(), id_tbTotValue, "as it was");
    Click(GetParam());
    EXPECT_EQ(Lines(), kSixLines);
    EXPECT_EQ(Text(id_tbTotValue), "as it was");
    EXPECT_EQ(window->totalvalue, SumOfLines(kSixLines));
}

INSTANTIATE_TEST_SUITE_P(Window, NothingSelected, ::testing::Values(id_bnDelete, id_bnReplace),
                         [](const auto& info) {
                             // The parameters are bare control ids, so the names keep the test
                             // output readable; GoogleTest wants them unique and free of spaces.
                             return info.param == id_bnDelete ? "Delete" : "Replace";
                         });
