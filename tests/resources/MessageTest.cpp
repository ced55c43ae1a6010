/*
 * Checks how message patterns are filled and that the windows' messages exist. Each case hands a
 * pattern and up to two parts to the filling function and compares the whole result, including
 * marks and percent signs that must stay as they are. A separate test walks the message ids
 * through the string table.
 */
#include "Message.h"
#include "CaseName.h"
#include "ResourceIds.h"
#include "StringTable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Up to two parts; a null part is not given.
struct FillCase {
    const char* name;
    const char* pattern;
    const char* first;
    const char* second;
    const char* filled;
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class FillIn : public testing::TestWithParam<FillCase> {};

TEST_P(FillIn, PutsEachPartInItsMark) {
    const FillCase& c = GetParam();
    // The number of parts passed follows from which pointers are set, so a case with a second part
    // must have a first one too.
    const std::string filled = c.second != nullptr
                                   ? resources::FillIn(c.pattern, {c.first, c.second})
                               : c.first != nullptr ? resources::FillIn(c.pattern, {c.first})
                                                    : resources::FillIn(c.pattern, {});
    EXPECT_EQ(filled, c.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FillIn,
    testing::Values(FillCase{"InOrder", "%1 lines deleted, total %2", "2", "1220.0",
                             "2 lines deleted, total 1220.0"},
                    FillCase{"OutOfOrder", "%2 then %1", "a", "b", "b then a"},
                    // A part is put in as it is, marks and all.
                    FillCase{"PartWithAMark", "%1 and %2", "%2", "x", "%2 and x"},
                    FillCase{"MarkWithoutAPart", "total %2", "5", nullptr, "total %2"},
                    FillCase{"LonePercent", "100% at the end %", nullptr, nullptr,
                             "100% at the end %"}),
    vlor::test::ByName());

// Every message a window says is in the string table.
TEST(Messages, AreInTheStringTable) {
    // Walks the ids as one unbroken run: a gap in the numbering fails, and a message numbered
    // after the last id is not checked.
    for (unsigned id = ids_SaidItems; id <= ids_SaidChosen; ++id)
        EXPECT_TRUE(resources::FindString(id).has_value()) << id;
}

} // namespace
