/*
 * Presses the main window's copy button and compares the clipboard with the text expected from the
 * list. Each test starts with a known text on the clipboard, so a copy that must not happen can be
 * told from one that does. The cases cover which lines are taken and in what order, a text longer
 * than 65535 characters, a copy that cannot succeed, and the clipboard function called directly.
 * Where lines are added by hand, the expected text is those lines sorted, picked by index and
 * joined.
 */
#include "MainWindowTest.h"
#include "ScriptedGems.h"

#include "CaseName.h"
#include "QtAccess.h"
#include "StandIns.h"

#include <algorithm>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The list orders these as text, not by value: a blank sorts before a digit, so 900 behind seven
// blanks comes before 50.0 behind six. The list order is 0.5, 900, 50.0, 17000.
const std::vector<std::string> kFourLines{
    "       0.5\tORNAMENTAL\tAzurite\t-2\t  1.0",
    "      50.0\tSEMI-PRECIOUS\tCitrine\t0\t  1.0",
    "       900\tWrought Gold\t\t0\t0",
    "     17000\tPlatinum, with gems\t1\t10000",
};

std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The last line gets its CR LF too, so an empty line still adds two characters. The indexes count
// within the vector given, so callers pass lines already in list order.
QString Joined(const std::vector<std::string>& lines, const std::vector<int>& indexes) {
    std::string text;
    for (int index : indexes) text += lines[static_cast<std::size_t>(index)] + "\r\n";
    return QString::fromLatin1(text);
}

} // namespace

class Copy : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SetClipboardText(QStringLiteral("held before"));
    }
    // Runs even when a test stops at a failed assertion, so neither switch stays on for the next
    // test.
    void TearDown() override {
        SetClipboardHeldElsewhere(false);
        FailNextGlobalAllocs(0);
        MainWindowTest::TearDown();
    }
    void Fill(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) AddLine(line);
    }
};

struct CopyCase {
    const char* name;
    std::vector<std::string> lines;
    // Positions in the sorted list, in click order: 2 then 0 picks the lines of 50.0 and 0.5.
    std::vector<int> clicked;
    std::vector<int> copied;
};

void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

class CopyCases : public Copy, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyCases, PutsTheLinesInListOrderEachWithCrLf) {
    Fill(GetParam().lines);
    for (int index : GetParam().clicked) ClickLine(index);
    const std::vector<int> selected = Selected();
    // A marker that no total would produce, so a copy that rewrote the field would show.
    SetDlgItemText(Window(), id_tbTotValue, "total text");
    const int beeps = BeepCount();

    Click(id_bnCopy);
    EXPECT_EQ(ClipboardText(), Joined(Sorted(GetParam().lines), GetParam().copied));
    EXPECT_EQ(BeepCount(), beeps);
    EXPECT_EQ(Lines(), Sorted(GetParam().lines));
    EXPECT_EQ(Selected(), selected);
    EXPECT_EQ(Text(id_tbTotValue), "total text");
}

INSTANTIATE_TEST_SUITE_P(
    Window, CopyCases,
    ::testing::Values(CopyCase{"AllWhenNoneSelected", kFourLines, {}, {0, 1, 2, 3}},
                      CopyCase{"SelectedInListOrder", kFourLines, {2, 0}, {0, 2}},
                      CopyCase{"OneSelected", kFourLines, {3}, {3}},
                      CopyCase{"TheOnlyLine", {kFourLines[2]}, {}, {0}},
                      // Bytes above ASCII are Latin-1 letters; an empty line is its line end.
                      CopyCase{
                          "LatinLettersAndAnEmptyLine", {"caf\xe9\tx", "", "\x7f"}, {}, {0, 1, 2}}),
    vlor::test::ByName());

TEST_F(Copy, ALongListCopiesWhole) {
    ScriptedGems draws;
    Generate("3000");
    const std::vector<std::string> lines = Lines();
    std::vector<int> all(lines.size());
    std::iota(all.begin(), all.end(), 0);
    const QString expected = Joined(lines, all);
    // The 3000 lines must average about 22 characters to get past 65535; a shorter text would not
    // test the long case.
    ASSERT_GT(expected.size(), 65535);
    Click(id_bnCopy);
    EXPECT_EQ(ClipboardText(), expected);
}

struct FailureCase {
    const char* name;
    bool withLines;
    bool heldElsewhere;
    int failedAllocs;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class CopyFailures : public Copy, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CopyFailures, BeepAndLeaveTheClipboardAsItWas) {
    if (GetParam().withLines) Fill(kFourLines);
    SetClipboardHeldElsewhere(GetParam().heldElsewhere);
    // Set after the lines are in and right before the click, so that the failing allocation falls
    // in the copy and not in the filling.
    FailNextGlobalAllocs(GetParam().failedAllocs);
    const int beeps = BeepCount();
    Click(id_bnCopy);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(ClipboardText(), QStringLiteral("held before"));

    // The failure holds nothing back: the next copy goes through.
    SetClipboardHeldElsewhere(false);
    FailNextGlobalAllocs(0);
    // The empty list gets its lines only now, so that every case ends with the same four lines to
    // copy.
    if (!GetParam().withLines) Fill(kFourLines);
    Click(id_bnCopy);
    EXPECT_EQ(ClipboardText(), Joined(Sorted(kFourLines), {0, 1, 2, 3}));
    EXPECT_EQ(BeepCount(), beeps + 1);
}

INSTANTIATE_TEST_SUITE_P(Window, CopyFailures,
                         ::testing::Values(FailureCase{"EmptyList", false, false, 0},
                                           FailureCase{"HeldElsewhere", true, true, 0},
                                           FailureCase{"NoMemory", true, false, 1}),
                         vlor::test::ByName());

struct ClipCase {
    const char* name;
    const char* text;
    // Both the result expected of the call and whether the text arrives; when false, the text from
    // SetUp must still be there.
    bool handed;
};

void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

class PutClipTextCases : public Copy, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(PutClipTextCases, HandsOverOnlyAText) {
    EXPECT_EQ(PutClipText(Window(), GetParam().text), GetParam().handed);
    EXPECT_EQ(ClipboardText(), GetParam().handed ? QString::fromLatin1(GetParam().text)
                                                 : QStringLiteral("held before"));
}

INSTANTIATE_TEST_SUITE_P(Window, PutClipTextCases,
                         ::testing::Values(ClipCase{"Nil", nullptr, false},
                                           ClipCase{"Empty", "", false},
                                           ClipCase{"Text", "a\tb\r\n", true}),
                         vlor::test::ByName());
