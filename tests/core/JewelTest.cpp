/*
 * Tests the jewel generator first against scripted draws with known lines and values, then against
 * rules that must hold for jewels from many seeds. In the worked cases ScriptedDraws supplies the
 * results and tells whether the whole script was used; in the seeded test CountingDraws counts the
 * draws, which must match the number that the finished jewel implies.
 */
#include "ScriptedDraws.h"
#include "TJewel.h"
#include "ValueReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A die of `sides` showing `face`, as the draw that makes it.
ScriptedDraws::Draw_ Die(int sides, int face) {
    // Draws count from 0 and faces from 1, so a six-sided die showing 4 is the draw 3 out of 6.
    return {static_cast<std::uint16_t>(sides), static_cast<std::uint16_t>(face - 1)};
}

struct JewelCase {
    const char* what;
    std::vector<ScriptedDraws::Draw_> draws;
    const char* line;
    double value;
};

// The draws come in the generator's order: d100 for the class, d10 for upgrades, d8 for a bonus
// from class 5 up, d6 for its doublings, then the value dice. In the second case 88 gives class 6,
// a 1 lifts it to 7, the bonus of 5000 doubles once, and 3 + 4 makes 7000, so the value is 17000.
const JewelCase kJewelCases[] = {
    {"class 3, its kind ends in a tab",
     {Die(100, 35), Die(10, 4), Die(6, 3), Die(6, 4), Die(6, 2)},
     "       900\tWrought Gold\t\t0\t0",
     900},
    {"one upgrade to class 7, where the cap ends the loop; bonus doubled once",
     {Die(100, 88), Die(10, 1), Die(10, 1), Die(8, 1), Die(6, 1), Die(6, 4), Die(6, 3), Die(6, 4)},
     "     17000\tPlatinum, with gems\t1\t10000",
     17000},
    {"class 1, no upgrade",
     {Die(100, 5), Die(10, 7), Die(10, 6)},
     "       600\tIvory or wrought Silver\t0\t0",
     600},
    {"class 7 never upgrades: one upgrade roll",
     {Die(100, 95), Die(10, 1), Die(8, 2), Die(6, 6), Die(6, 6)},
     "     12000\tPlatinum, with gems\t0\t0",
     12000},
    {"class 1 climbs to class 7 with six upgrades",
     {Die(100, 1), Die(10, 1), Die(10, 1), Die(10, 1), Die(10, 1), Die(10, 1), Die(10, 1),
      Die(10, 1), Die(8, 5), Die(6, 1), Die(6, 1)},
     "      2000\tPlatinum, with gems\t6\t0",
     2000},
    {"the bonus stops at 640000 after one more roll: the largest value",
     {Die(100, 91), Die(10, 2), Die(8, 1), Die(6, 1), Die(6, 1), Die(6, 1), Die(6, 1), Die(6, 1),
      Die(6, 1), Die(6, 1), Die(6, 1), Die(6, 6), Die(6, 6)},
     "    652000\tPlatinum, with gems\t0\t640000",
     652000},
    {"class 4 upgraded to 5 gets the bonus roll",
     {Die(100, 45), Die(10, 1), Die(10, 5), Die(8, 2), Die(6, 3)},
     "      3000\tSilver, with gems\t\t1\t0",
     3000},
    {"class 4 that stays draws no bonus roll; the longest line",
     {Die(100, 50), Die(10, 5), Die(6, 1), Die(6, 1), Die(6, 1), Die(6, 1), Die(6, 1)},
     "       500\tJade, Coral, or wrought Platinum\t0\t0",
     500},
    {"class 6, two dice of four",
     {Die(100, 71), Die(10, 10), Die(8, 8), Die(4, 4), Die(4, 1)},
     "      5000\tGold, with gems\t\t0\t0",
     5000},
};

TEST(TJewel, WorkedDrawsGiveTheirLinesAndValues) {
    for (const JewelCase& c : kJewelCases) {
        SCOPED_TRACE(c.what);
        TJewel jewel;
        ScriptedDraws script(c.draws);
        char buffer[128];
        EXPECT_EQ(jewel.GetJewel(buffer), c.value);
        EXPECT_EQ(std::string(buffer), c.line);
        EXPECT_EQ(script.Used(), script.Planned());
    }
    // Index 7 is the case of the longest line, whose 47 characters are the limit used in the test
    // over many seeds. A case inserted before it would shift the index.
    EXPECT_EQ(std::string(kJewelCases[7].line).size(), 47u);
}

TEST(TJewel, AGeneratorReleasedUnusedIsFine) {
    auto* jewel = new TJewel;
    EXPECT_TRUE(jewel->jwDescription.empty());
    delete jewel;
}

// The number of value dice for each final class; classes start at 1, so entry 0 only fills the
// place.
int DiceOf(int jewelClass) {
    constexpr int dice[8] = {0, 1, 2, 3, 5, 1, 2, 2};
    return dice[jewelClass];
}

int Doublings(int bonus) {
    int n = 0;
    for (int b = 5000; b < bonus; b *= 2) ++n;
    return n;
}

TEST(TJewel, PropertiesHoldOverManySeeds) {
    TJewel jewel;
    CountingDraws counter;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        RandSeed = seed * 2246822519u + 7;
        for (int i = 0; i < 100; ++i) {
            char buffer[128];
            const std::size_t before = counter.count;
            const double value = jewel.GetJewel(buffer);
            const std::string line(buffer);
            ASSERT_LE(line.size(), 47u) << line;
            const int c = jewel.plupVals;
            ASSERT_GE(c, 1);
            ASSERT_LE(c, 7);
            const bool tabbed = c == 3 || c == 5 || c == 6;
            ASSERT_EQ(std::count(line.begin(), line.end(), '\t'), tabbed ? 4 : 3) << line;
            ASSERT_EQ(line.find("\t\t") != std::string::npos, tabbed) << line;
            ASSERT_GE(jewel.jwAdvance, 0);
            ASSERT_LE(jewel.jwAdvance, 6);
            const int bonus = jewel.jwAdjust;
            // 640000 is 5000 x 128, so the two remainders admit just 5000 doubled up to seven
            // times. Testing for 0 first keeps the remainder from dividing by 0.
            ASSERT_TRUE(bonus == 0 ||
                        (c >= 5 && bonus <= 640000 && 640000 % bonus == 0 && bonus % 5000 == 0))
                << bonus;
            ASSERT_EQ(ReadBackValue(ValueField(line)), value) << line;
            // One class roll, one upgrade roll more than there were upgrades, and the value dice.
            // From class 5 up comes the bonus roll, and a bonus adds a roll for each doubling and
            // one more that ends them. The second worked case has 2 + 1 + 2 and then 1 + 1 + 1,
            // which are its 8 draws.
            int expected = 2 + jewel.jwAdvance + DiceOf(c);
            if (c >= 5) expected += 1 + (bonus ? 1 + Doublings(bonus) : 0);
            ASSERT_EQ(counter.count - before, static_cast<std::size_t>(expected)) << line;
        }
    }
}

} // namespace
