/*
 * Drives generate, delete and replace through the main window's controls and checks that the list,
 * its header, the running total and the total shown stay in step. The running total lives in the
 * window as whole tenths, so the tests compare it exactly with the sum of the values read back
 * from the lines. Lines come either from a generate or from Fill, which adds fixed lines and
 * counts them itself. Most tests take the lines and the total before a command, because the
 * removed values can no longer be read from the list afterwards.
 */
#include "MainWindowTest.h"

#include "CaseName.h"
#include "ScriptedGems.h"

#include "NumberText.h"
#include "RunningTotal.h"
#include "StringTable.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The id must be in the string table, because the lookup's result is dereferenced directly.
std::string StringEntry(unsigned id) { return std::string(*resources::FindString(id)); }

// A jewel's value has no decimal point, so the first point comes after the first tab or is
// missing; a missing one gives npos, which is greater than any position. A line with no tab fails,
// as npos is not greater than npos. Three tabs are the least, and a fourth is allowed.
bool IsJewelLine(const std::string& line) {
    return line.find('.') > line.find('\t') && std::count(line.begin(), line.end(), '\t') >= 3;
}

// A gem's value has a decimal point ahead of the first tab: in "       0.5" the point is at 8 and
// the tab at 10. The four tabs part five columns.
bool IsGemLine(const std::string& line) {
    return line.find('.') < line.find('\t') && std::count(line.begin(), line.end(), '\t') == 4;
}

// The values of the lines as they show them, in tenths.
std::int64_t SumOfLines(const std::vector<std::string>& lines) {
    // The 64-bit start value sets the type of the whole sum; a plain 0 would add up in int.
    return std::accumulate(lines.begin(), lines.end(), std::int64_t{0},
                           [](std::int64_t sum, const std::string& line) {
                               return sum + RunningTotal::ValueTenths(line);
                           });
}

// Turns tenths into the text of the total field: 51015 becomes 5101.5, padded on the left to ten
// characters.
std::string TotalText(std::int64_t tenths) { return FormatTotal(static_cast<double>(tenths) / 10); }

// Six lines of known, distinct values in list order, and their sum as the total.
const std::vector<std::string> kSixLines{
    "       1.5\tORNAMENTAL\tAzurite\t0\t  1.0", "      10.0\tORNAMENTAL\tOnyx\t0\t  1.0",
    "     100.0\tFANCY\tAmber\t0\t  1.0",        "     500.0\tFANCY (precious)\tTopaz\t0\t  1.0",
    "    1000.0\tGEM\tOpal\t0\t  1.0",           "    5000.0\tGEM (precious)\tRuby\t0\t  1.0",
};

} // namespace

class ListCommands : public MainWindowTest {
protected:
    // Counts each line into the running total alongside adding it, after clearing what was there,
    // so that list and total start in step. Tests that click by index pass their lines already in
    // text order, so that the indexes match the list.
    void Fill(const std::vector<std::string>& lines) {
        window->totalvalue.Clear();
        for (const std::string& line : lines) {
            AddLine(line);
            window->totalvalue.Add(line);
        }
    }
    void ChooseJewels() { Click(id_rbJewels); }
    void SelectAll() {
        // An index of -1 makes LB_SETSEL apply to every line, and the 1 selects rather than
        // deselects.
        SendDlgItemMessage(Window(), id_lbItemization, LB_SETSEL, 1, static_cast<LPARAM>(-1));
    }
    std::int64_t Total() const { return window->totalvalue.Tenths(); }
};

struct KindCase {
    const char* name;
    bool jewels;
    unsigned header;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class QuantityZero : public ListCommands, public ::testing::WithParamInterface<KindCase> {};

TEST_P(QuantityZero, EmptiesTheListAndShowsTheHeaderOfTheKindAndAZeroTotal) {
    // Puts lines and a total in place first, so that the zero has something to clear away.
    Generate("3");
    ASSERT_EQ(Lines().size(), 3u);
    if (GetParam().jewels) ChooseJewels();
    Generate("0");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Text(id_tbItemHeader), StringEntry(GetParam().header));
    EXPECT_EQ(Text(id_tbTotValue), "       0.0");
    EXPECT_EQ(Total(), 0);
}

INSTANTIATE_TEST_SUITE_P(Window, QuantityZero,
                         ::testing::Values(KindCase{"Gems", false, ids_GemHeader},
                                           KindCase{"Jewels", true, ids_JewelHeader}),
                         vlor::test::ByName());

class UnreadableQuantity : public ListCommands,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableQuantity, ChangesNothingNotEvenTheHeader) {
    ScriptedGems draws;
    Generate("2");
    const std::vector<std::string> before = Lines();
    const std::string total = Text(id_tbTotValue);
    // Chosen after the gems are listed, so that a generate that went through would change the
    // header to the jewel one. Without this switch the header check could not tell the difference.
    ChooseJewels();
    Generate(GetParam());
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Text(id_tbTotValue), total);
    EXPECT_EQ(Text(id_tbItemHeader), StringEntry(ids_GemHeader));
}

// A text counts whole or not at all: "4x" is not read as 4, nor "1 2" as 1. 65536 is one past the
// largest quantity.
INSTANTIATE_TEST_SUITE_P(Window, UnreadableQuantity,
                         ::testing::Values("", "abc", "-1", "65536", "1 2", "4x"),
                         vlor::test::ByText());

TEST_F(ListCommands, ThreeJewelsComeInTextOrderUnderTheJewelHeaderWithTheirSum) {
    ChooseJewels();
    Generate("3");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), IsJewelLine));
    EXPECT_EQ(Text(id_tbItemHeader), StringEntry(ids_JewelHeader));
    EXPECT_EQ(Total(), SumOfLines(lines));
    EXPECT_EQ(Text(id_tbTotValue), TotalText(SumOfLines(lines)));
}

TEST_F(ListCommands, AQuantityAbove32767GeneratesThatManyLines) {
    ScriptedGems draws;
    Generate("40000");
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 40000u);
    // 40000 does not fit a signed 16-bit number, where it would turn into -25536.
    EXPECT_EQ(window->qnty, 40000);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), IsGemLine));
    EXPECT_EQ(Total(), SumOfLines(lines));
}

TEST_F(ListCommands, DeleteOfLines1And3And4OfSixLeavesLines0And2And5) {
    Fill(kSixLines);
    ClickLines({4, 1, 3});
    ASSERT_EQ(Selected(), (std::vector<int>{1, 3, 4}));
    const std::int64_t total = Total();
    Click(id_bnDelete);
    EXPECT_EQ(Lines(), (std::vector<std::string>{kSixLines[0], kSixLines[2], kSixLines[5]}));
    // The lines removed are worth 10.0, 500.0 and 1000.0, given here in tenths; 66115 less 15100
    // leaves 51015.
    EXPECT_EQ(Total(), total - 100 - 5000 - 10000);
    EXPECT_EQ(Text(id_tbTotValue), "    5101.5");
    EXPECT_TRUE(Selected().empty());
}

TEST_F(ListCommands, DeletingAJewelLineTakesExactlyItsValueOff) {
    ChooseJewels();
    Generate("5");
    const std::vector<std::string> before = Lines();
    const std::int64_t total = Total();
    ClickLine(2);
    Click(id_bnDelete);
    const std::int64_t left = total - RunningTotal::ValueTenths(before[2]);
    EXPECT_EQ(Total(), left);
    EXPECT_EQ(Text(id_tbTotValue), TotalText(left));
    std::vector<std::string> expected = before;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(Lines(), expected);
}

// A gem worth 0.25 shows 0.3 and counts as 0.3 both ways, so deleting its line leaves 0.0.
TEST_F(ListCommands, AGemCountsAsItsLineShowsItWhenAddedAndWhenDeleted) {
    {
        ScriptedGems draws(kQuarterGem);
        Generate("1");
    }
    ASSERT_EQ(Lines(), std::vector<std::string>{kQuarterGemLine});
    // Three tenths: the running total takes the rounded 0.3 of the line, not the 0.25 behind it.
    EXPECT_EQ(Total(), 3);
    EXPECT_EQ(Text(id_tbTotValue), "       0.3");
    ClickLine(0);
    Click(id_bnDelete);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Total(), 0);
    EXPECT_EQ(Text(id_tbTotValue), "       0.0");
}

struct DeleteAllCase {
    const char* quantity;
    int quarterGems; // how many of the first gems are worth 0.25 and show 0.3
};

void PrintTo(const DeleteAllCase& c, std::ostream* out) {
    *out << c.quantity << " gems, " << c.quarterGems << " of them quarters";
}

// Summed unrounded, every quarter gem used to leave -0.05 behind once its line was deleted.
class EveryLineDeleted : public ListCommands,
                         public ::testing::WithParamInterface<DeleteAllCase> {};

TEST_P(EveryLineDeleted, LeavesATotalOfZero) {
    std::deque<std::uint16_t> script;
    // One full set of draws per quarter gem, end to end, so the first gems generated are the
    // quarter gems.
    for (int i = 0; i < GetParam().quarterGems; ++i)
        script.insert(script.end(), kQuarterGem.begin(), kQuarterGem.end());
    ScriptedGems draws(script);
    Generate(GetParam().quantity);
    const std::vector<std::string> lines = Lines();
    // Also requires that no gem drawn after the script shows the same line, or the count would be
    // too high.
    ASSERT_EQ(std::count(lines.begin(), lines.end(), kQuarterGemLine), GetParam().quarterGems);
    EXPECT_EQ(Total(), SumOfLines(lines));
    EXPECT_EQ(Text(id_tbTotValue), TotalText(SumOfLines(lines)));
    SelectAll();
    Click(id_bnDelete);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Total(), 0);
    EXPECT_EQ(Text(id_tbTotValue), "       0.0");
}

INSTANTIATE_TEST_SUITE_P(Window, EveryLineDeleted,
                         ::testing::Values(DeleteAllCase{"1", 1}, DeleteAllCase{"3", 3},
                                           DeleteAllCase{"300", 2}, DeleteAllCase{"5000", 0}),
                         [](const auto& instance) {
                             // Test names may hold only letters, digits and underscores, so the
                             // numbers are set between words, as in Quantity300Quarters2.
                             return std::string("Quantity") + instance.param.quantity + "Quarters" +
                                    std::to_string(instance.param.quarterGems);
                         });

TEST_F(ListCommands, ReplacingLinesAgainAndAgainKeepsTheTotalTheSumOfTheLinesShown) {
    ScriptedGems draws;
    Generate("40");
    for (int round = 0; round < 25; ++round) {
        // Rounds 4, 9, 14, 19 and 24 replace all forty lines at once; the others replace a few.
        if (round % 5 == 4) {
            SelectAll();
        } else {
            // The indexes move through 0 to 6, 10 to 20, and from 39 down to 16, so they stay
            // inside the forty lines. In round 20 the last two are both 19; the checks below hold
            // for whatever selection results.
            ClickLines({round % 7, 10 + round % 11, 39 - round});
        }
        Click(id_bnReplace);
        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), 40u);
        ASSERT_EQ(Total(), SumOfLines(lines)) << "round " << round;
        ASSERT_EQ(Text(id_tbTotValue), TotalText(SumOfLines(lines))) << "round " << round;
    }
}

TEST_F(ListCommands, AValueFieldThatIsNoNumberCountsAsZeroAndItsLineGoesAllTheSame) {
    Fill({"       7.0\ta\tb\t0\t  1.0", "      x7.0\ta\tb\t0\t  1.0"});
    // Only the first line counts, as 70 tenths; had the second been read as 7.0, this would be
    // 140.
    ASSERT_EQ(Total(), 70);
    ClickLine(1);
    Click(id_bnDelete);
    EXPECT_EQ(Lines(), std::vector<std::string>{"       7.0\ta\tb\t0\t  1.0"});
    EXPECT_EQ(Total(), 70);
}

TEST_F(ListCommands, ReplaceOfTwoOfFiveKeepsTheOthersAndAddsTwoNewItems) {
    ChooseJewels();
    Generate("5");
    const std::vector<std::string> before = Lines();
    const std::int64_t total = Total();
    ClickLines({1, 3});
    Click(id_bnReplace);

    std::vector<std::string> after = Lines();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));
    // The new items are sorted in among the old, so the kept lines are found by text and not by
    // position. Each is erased once found, which counts equal lines separately and leaves only the
    // new items in after.
    for (const std::size_t kept : {0u, 2u, 4u}) {
        const auto found = std::find(after.begin(), after.end(), before[kept]);
        ASSERT_NE(found, after.end()) << before[kept];
        after.erase(found);
    }
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), IsJewelLine));
    // By now after holds just the two new items, so the total must lose the two old values and
    // gain these.
    const std::int64_t expected = total - SumOfLines({before[1], before[3]}) + SumOfLines(after);
    EXPECT_EQ(Total(), expected);
    EXPECT_EQ(Text(id_tbTotValue), TotalText(expected));
}

TEST_F(ListCommands, ReplaceAfterSwitchingToJewelsPutsJewelsBesideGemsUnderTheGemHeader) {
    ScriptedGems draws;
    Generate("4");
    ClickLines({0, 2});
    // The lines stay selected while the kind changes. Replace draws its new items from the kind
    // chosen at that moment but leaves the header alone, so gem and jewel lines end up in one
    // list.
    ChooseJewels();
    Click(id_bnReplace);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), IsGemLine), 2);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), IsJewelLine), 2);
    EXPECT_EQ(Text(id_tbItemHeader), StringEntry(ids_GemHeader));
}

class NothingSelected : public ListCommands, public ::testing::WithParamInterface<int> {};

TEST_P(NothingSelected, ChangesNothingAndDoesNotRewriteTheTotal) {
    Fill(kSixLines);
    // A text no command would write, so even a rewrite with the same total would show.
    SetDlgItemText(Window(), id_tbTotValue, "as it was");
    Click(GetParam());
    EXPECT_EQ(Lines(), kSixLines);
    EXPECT_EQ(Text(id_tbTotValue), "as it was");
    EXPECT_EQ(Total(), SumOfLines(kSixLines));
}

INSTANTIATE_TEST_SUITE_P(Window, NothingSelected, ::testing::Values(id_bnDelete, id_bnReplace),
                         [](const auto& instance) {
                             return instance.param == id_bnDelete ? "Delete" : "Replace";
                         });
