/*
 * Drives the gem generator with scripted draws and compares its tab-separated line, returned value
 * and advance with worked cases, then runs it on real seeds and checks what must hold for each
 * gem. A script or a counter acts on the draws without being passed to the generator, so it must
 * exist before GetGem is called. The text shows a rounded value while the return value keeps full
 * precision, which is why the two are checked separately.
 */
#include "ScriptedDraws.h"
#include "TGem.h"
#include "ValueReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::string Join(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
    return line;
}

struct GemCase {
    const char* what;
    // The order is the class roll, the modification rolls, a percentage roll if one is called for,
    // and the name. In {100, 95}, {10, 1}, {10, 3}, {6, 2}, {5, 1} the 1 steps up, the 3 asks for
    // a raise, the 2 makes it (2 + 1) x 10 per cent, and the last draw picks Diamond.
    std::vector<ScriptedDraws::Draw_> draws;
    std::vector<std::string> fields;
    // Unrounded, unlike the first field: 0.1 * 0.6 is expected here where the line shows 0.1.
    double value;
    int advance;
};

// Draws are (bound, result); fields are the line's five fields.
const GemCase kGemCases[] = {
    {"class 7 unchanged",
     {{100, 37}, {10, 5}, {13, 4}},
     {"      50.0", "SEMI-PRECIOUS", "Citrine", "0", "  1.0"},
     50.0,
     0},
    {"one step up, then raised by 30 per cent",
     {{100, 95}, {10, 1}, {10, 3}, {6, 2}, {5, 1}},
     {"    6500.0", "GEM (precious)", "Diamond", "1", "  1.3"},
     6500.0,
     1},
    {"two steps down, then lowered by 40 per cent, below the first category",
     {{100, 10}, {10, 0}, {10, 0}, {10, 9}, {4, 3}, {12, 0}},
     {"       0.6", "ORNAMENTAL", "Azurite", "-2", "  0.6"},
     0.6,
     -2},
    {"down to the bound -5; a further step neither moves nor draws",
     {{100, 10}, {10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}, {12, 1}},
     {"       0.1", "ORNAMENTAL", "Banded Agate", "-5", "  1.0"},
     0.1,
     -5},
    {"the smallest value, 0.06, shows as 0.1",
     {{100, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 9}, {4, 3}, {12, 11}},
     {"       0.1", "ORNAMENTAL", "Turquoise", "-5", "  0.6"},
     0.1 * 0.6,
     -5},
    {"up to the bound +7: 1000000 takes one leading blank",
     {{100, 99}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {5, 4}},
     {" 1000000.0", "GEM (precious)", "Ruby", "7", "  1.0"},
     1000000.0,
     7},
    {"the largest value: +7 then doubled",
     {{100, 99}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {10, 2}, {5, 0}},
     {" 2000000.0", "GEM (precious)", "Black Sapphire", "7", "  2.0"},
     2000000.0,
     7},
    {"a 9 after an upward step sets no flag",
     {{100, 60}, {10, 1}, {10, 9}, {6, 5}},
     {"     500.0", "FANCY (precious)", "Topaz", "1", "  1.0"},
     500.0,
     1},
    {"a 9 after a downward step lowers the value",
     {{100, 60}, {10, 0}, {10, 9}, {4, 0}, {13, 9}},
     {"      45.0", "SEMI-PRECIOUS", "Sardonyx", "-1", "  0.9"},
     45.0,
     -1},
    {"exactly 0.25 shows as 0.3",
     {{100, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 5}, {12, 0}},
     {"       0.3", "ORNAMENTAL", "Azurite", "-4", "  1.0"},
     0.25,
     -4},
    {"class 7 moved down one takes the first category's texts",
     {{100, 30}, {10, 0}, {10, 5}, {12, 6}},
     {"      10.0", "ORNAMENTAL", "Malachite", "-1", "  1.0"},
     10.0,
     -1},
    {"class 8 moved up three takes the last category's texts",
     {{100, 60}, {10, 1}, {10, 1}, {10, 1}, {10, 4}, {5, 3}},
     {"    5000.0", "GEM (precious)", "Oriental Emerald", "3", "  1.0"},
     5000.0,
     3},
    {"the longest line: category 4, its longest name, a two-character advance",
     {{100, 95}, {10, 0}, {10, 3}, {6, 5}, {6, 4}},
     {"     800.0", "FANCY (precious)", "Spinel, deep blue", "-1", "  1.6"},
     800.0,
     -1},
    {"doubled straight from the modification roll",
     {{100, 80}, {10, 2}, {6, 0}},
     {"    1000.0", "FANCY (precious)", "Aquamarine", "0", "  2.0"},
     1000.0,
     0},
};

TEST(TGem, WorkedDrawsGiveTheirLinesAndValues) {
    for (const GemCase& c : kGemCases) {
        SCOPED_TRACE(c.what);
        TGem gem;
        ScriptedDraws script(c.draws);
        char buffer[128];
        const double value = gem.GetGem(buffer);
        EXPECT_EQ(std::string(buffer), Join(c.fields));
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(gem.gmAdvance, c.advance);
        // Too few draws would mean that a roll was skipped even though the line came out right.
        EXPECT_EQ(script.Used(), script.Planned());
    }
}

TEST(TGem, LongestLineIsFiftyFourCharacters) {
    TGem gem;
    // Taken by position: entry 12 is the longest-line case, so entries added before it shift this
    // index. Its fields have 10 + 16 + 17 + 2 + 5 characters, and four tabs bring them to 54.
    ScriptedDraws script(kGemCases[12].draws);
    char buffer[128];
    gem.GetGem(buffer);
    EXPECT_EQ(std::string(buffer).size(), 54u);
}

TEST(TGem, ASmallBufferGetsWhatFitsAndIsTerminated) {
    TGem gem;
    ScriptedDraws script(kGemCases[0].draws);
    // Seven characters and the terminator fit, which cuts \"      50.0\" after its 5. No length is
    // passed, so the buffer has to remain an array here and not become a pointer.
    char buffer[8];
    gem.GetGem(buffer);
    EXPECT_EQ(std::string(buffer), "      5");
}

TEST(TGem, AGeneratorReleasedUnusedIsFine) {
    auto* gem = new TGem;
    EXPECT_TRUE(gem->gmDescription.empty());
    EXPECT_TRUE(gem->gmCategory.empty());
    delete gem;
}

int CountFields(const std::string& line) {
    // Counts separators, so an empty field still counts and an empty line has one field.
    return 1 + static_cast<int>(std::count(line.begin(), line.end(), '\t'));
}

// Over many seeds: line shape, bounds, one flag at most, the value read back within the shown
// decimal, and the draws each gem takes.
TEST(TGem, PropertiesHoldOverManySeeds) {
    // One generator serves all the gems, so an advance or flag left over from the previous gem
    // would break the checks below.
    TGem gem;
    CountingDraws counter;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        // The product wraps modulo 2^32; as the multiplier is odd, the 300 seeds are all
        // different.
        RandSeed = seed * 2246822519u + 1;
        for (int i = 0; i < 100; ++i) {
            char buffer[128];
            // The counter runs on across gems, so each gem's draws are the difference from this
            // mark.
            const std::size_t before = counter.count;
            const double value = gem.GetGem(buffer);
            const std::string line(buffer);
            ASSERT_LE(line.size(), 54u) << line;
            ASSERT_EQ(CountFields(line), 5) << line;
            ASSERT_GE(gem.gmAdvance, -5);
            ASSERT_LE(gem.gmAdvance, 7);
            ASSERT_LE(gem.flag2 + gem.flag3 + gem.flag9, 1);
            ASSERT_FALSE(gem.flag0 || gem.flag1);
            // One decimal is shown, so rounding moves the value by at most 0.05, as when 0.25
            // shows as 0.3; the 1e-9 allows for floating-point error at that edge.
            ASSERT_NEAR(ReadBackValue(ValueField(line)), value, 0.05 + 1e-9) << line;
            // Three draws are fixed: the class, the modification roll that ends the steps, and the
            // name. Each step adds one, and a raise or lowering adds its percentage roll: two
            // steps down and then a 9 take 3 + 2 + 1 = 6. Doubling adds none.
            const auto expected =
                static_cast<std::size_t>(3 + std::abs(gem.gmAdvance) + (gem.flag3 || gem.flag9));
            ASSERT_EQ(counter.count - before, expected) << line;
        }
    }
}

} // namespace
