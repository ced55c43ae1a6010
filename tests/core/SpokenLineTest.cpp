/*
 * Checks how a tab-separated list line is turned into words to be spoken. The full form puts a
 * column name before each field, while the short form keeps the value and the names and drops the
 * last numbers. Both trim the padding and turn an empty line into empty text.
 */
#include "SpokenLine.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct SpokenCase {
    const char* name;
    const char* line;
    const char* spoken;
};

// Failure messages then show the case name instead of the raw bytes of the struct.
void PrintTo(const SpokenCase& c, std::ostream* out) { *out << c.name; }

class Spoken : public ::testing::TestWithParam<SpokenCase> {};

// The field count alone does not settle the columns. ORNAMENTAL and Wrought Gold both stand second
// in five fields with the third empty, yet one is read as Category and the other as Description.
// Empty fields are left out, and fields beyond Adj. follow without a name.
TEST_P(Spoken, ReadsEachFieldAfterItsColumn) {
    EXPECT_EQ(SpokenLine(GetParam().line), GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Spoken,
    ::testing::Values(
        SpokenCase{"Gem", "     500.0\tFANCY (precious)\tPeridot\t0\t  1.0",
                   "Value 500.0, Category FANCY (precious), Description Peridot, Adv. 0, Adj. 1.0"},
        SpokenCase{"GemMovedDown", "       0.3\tORNAMENTAL\tAzurite\t-4\t  0.6",
                   "Value 0.3, Category ORNAMENTAL, Description Azurite, Adv. -4, Adj. 0.6"},
        SpokenCase{"Jewel", "     17000\tPlatinum, with gems\t1\t10000",
                   "Value 17000, Description Platinum, with gems, Adv. 1, Adj. 10000"},
        SpokenCase{"JewelWithAnEmptyField", "       900\tWrought Gold\t\t0\t0",
                   "Value 900, Description Wrought Gold, Adv. 0, Adj. 0"},
        // A gem whose name could not be loaded keeps the other fields under their columns.
        SpokenCase{"GemWithAnEmptyName", "      10.0\tORNAMENTAL\t\t0\t  1.0",
                   "Value 10.0, Category ORNAMENTAL, Adv. 0, Adj. 1.0"},
        SpokenCase{"MoreFieldsThanColumns", "1\ta\tb\tc\td\te",
                   "Value 1, Description a, Adv. b, Adj. c, d, e"},
        SpokenCase{"NoTab", "  42  ", "Value 42"}, SpokenCase{"Empty", "", ""}),
    vlor::test::ByName());

// A separate fixture, because cases are attached per test suite and the same line has a different
// expected text here.
class ShortSpoken : public ::testing::TestWithParam<SpokenCase> {};

TEST_P(ShortSpoken, SaysTheValueAndNamesOnly) {
    EXPECT_EQ(ShortSpokenLine(GetParam().line), GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShortSpoken,
    ::testing::Values(
        SpokenCase{"Gem", "     450.0\tFANCY\tAmethyst\t0\t  1.0", "450.0 FANCY Amethyst"},
        SpokenCase{"Jewel", "     17000\tPlatinum, with gems\t1\t10000",
                   "17000 Platinum, with gems"},
        SpokenCase{"JewelWithAnEmptyField", "       900\tWrought Gold\t\t0\t0", "900 Wrought Gold"},
        SpokenCase{"NoTab", "  42  ", "42"}, SpokenCase{"Empty", "", ""}),
    vlor::test::ByName());

} // namespace
