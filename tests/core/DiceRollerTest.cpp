/*
 * Checks the roller in two ways. With the seeded generator, total and final seed must equal those
 * of MdN; with scripted draws, the total, the shown text and the number of draws used must match a
 * worked case. RandSeed and the active script are state outside the roller, so each is put in
 * place before Roll is called.
 */
#include "DiceRoller.h"
#include "CaseName.h"
#include "DiceExpression.h"
#include "Random.h"
#include "ScriptedDraws.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

DiceExpression Parsed(const std::string& text) {
    DiceExpression e;
    // EXPECT rather than ASSERT, since gtest's fatal checks need a function returning void; after
    // a failed parse the test goes on with whatever e holds.
    EXPECT_TRUE(e.Parse(text)) << e.Problem();
    return e;
}

// Plain dice draw exactly as MdN does, so that a seed gives the same total both ways.
TEST(DiceRoller, PlainDiceDrawAsMdN) {
    for (const std::uint32_t seed : {0u, 1u, 12345u, 4294967295u}) {
        for (const auto& [dice, sides] :
             std::vector<std::pair<int, int>>{{2, 6}, {1, 100}, {7, 3}, {100, 65535}, {65535, 2}}) {
            RandSeed = seed;
            const std::int64_t expected = MdN(dice, sides);
            const std::uint32_t after = RandSeed;
            RandSeed = seed;
            DiceRoller roller;
            const DiceExpression e = Parsed(std::to_string(dice) + "d" + std::to_string(sides));
            EXPECT_EQ(roller.Roll(e), expected);
            // Equal totals could still hide an extra draw; an equal seed afterwards shows that
            // later rolls are unaffected too.
            EXPECT_EQ(RandSeed, after);
            // Showing the dice draws no differently.
            RandSeed = seed;
            std::string shown;
            EXPECT_EQ(roller.Roll(e, shown), expected);
            EXPECT_EQ(RandSeed, after);
        }
    }
}

struct ScriptedRoll {
    std::string expression;
    std::vector<ScriptedDraws::Draw_> draws;
    std::int64_t total;
    std::string shown;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScriptedRoll.
void PrintTo(const ScriptedRoll& c, std::ostream* out) { *out << c.expression; }

class DiceRollerScripted : public testing::TestWithParam<ScriptedRoll> {};

TEST_P(DiceRollerScripted, KeepsDropsAndExplodes) {
    const ScriptedRoll& c = GetParam();
    const DiceExpression e = Parsed(c.expression);
    std::string shown;
    {
        // The block ends this script before the second one starts, so each Roll overload consumes
        // the full list of draws from its beginning.
        ScriptedDraws draws(c.draws);
        EXPECT_EQ(DiceRoller().Roll(e, shown), c.total);
        EXPECT_EQ(draws.Used(), draws.Planned());
    }
    EXPECT_EQ(shown, c.shown);
    ScriptedDraws draws(c.draws);
    EXPECT_EQ(DiceRoller().Roll(e), c.total);
    EXPECT_EQ(draws.Used(), draws.Planned());
}

// A draw's result is one less than the face: {6, 2} and {6, 4} show 3 and 5, and the constant
// makes 9. In 2d6!kh1 the chain 6!1 is one die worth 7, so it is kept over the 5.
INSTANTIATE_TEST_SUITE_P(
    Rolls, DiceRollerScripted,
    testing::Values(ScriptedRoll{"2d6+1", {{6, 2}, {6, 4}}, 9, "[3 5] + 1"},
                    ScriptedRoll{"4d6kh3", {{6, 0}, {6, 5}, {6, 2}, {6, 3}}, 13, "[(1) 6 3 4]"},
                    ScriptedRoll{"4d6dl1", {{6, 0}, {6, 5}, {6, 2}, {6, 3}}, 13, "[(1) 6 3 4]"},
                    ScriptedRoll{"4d6kl1", {{6, 0}, {6, 5}, {6, 2}, {6, 3}}, 1, "[1 (6) (3) (4)]"},
                    ScriptedRoll{"3d6dh1", {{6, 4}, {6, 4}, {6, 1}}, 7, "[5 (5) 2]"},
                    // Of equal dice the first ones count.
                    ScriptedRoll{"3d6kh2", {{6, 3}, {6, 3}, {6, 3}}, 8, "[4 4 (4)]"},
                    ScriptedRoll{"d6!", {{6, 5}, {6, 5}, {6, 1}}, 14, "[6!6!2]"},
                    ScriptedRoll{"2d6!kh1", {{6, 5}, {6, 0}, {6, 4}}, 7, "[6!1 (5)]"},
                    ScriptedRoll{"10-d4", {{4, 3}}, 6, "10 - [4]"},
                    ScriptedRoll{"-d4", {{4, 0}}, -1, "-[1]"},
                    ScriptedRoll{"d%", {{100, 99}}, 100, "[100]"}),
    vlor::test::ByField<&ScriptedRoll::expression>());

// A die that always shows its highest explodes 100 times and stops: 101 rolls.
TEST(DiceRoller, ExplosionsStopAtTheLimit) {
    std::vector<ScriptedDraws::Draw_> highest(DiceExpression::kMaxExplosions + 1, {2, 1});
    ScriptedDraws draws(highest);
    EXPECT_EQ(DiceRoller().Roll(Parsed("d2!")), 2 * (DiceExpression::kMaxExplosions + 1));
    EXPECT_EQ(draws.Used(), highest.size());
}

// The largest totals hold without wrap.
TEST(DiceRoller, LargeTotalsHold) {
    RandSeed = 3;
    const std::int64_t total = DiceRoller().Roll(Parsed("65535d65535+65535d65535+4294967295"));
    // Even the least total, 131070 + 4294967295 = 4295098365, is above what 32 bits hold, so a
    // wrapped sum would fall below this bound.
    EXPECT_GE(total, 2 * 65535 + 4294967295ll);
    EXPECT_LE(total, 2ll * 65535 * 65535 + 4294967295ll);
    EXPECT_GT(total, 65535ll * 65535);
}

} // namespace
