/*
 * Pins the random generator to exact sequences, so that a seed keeps giving the same rolls. All
 * draws share the global RandSeed, which each test sets before it rolls. A draw steps the state to
 * state * 134775813 + 1 modulo 2^32, then scales the new state to the bound by taking the upper 32
 * bits of their product. The dice tests compare the state left behind as well as the sum, because
 * an extra or missing draw would shift every later roll.
 */
#include "Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// From seed 0 with bound 100 the states are 1 and 134775814. The first gives 100 >> 32 = 0, the
// second 13477581400 >> 32 = 3.
std::vector<int> Draws(std::uint32_t seed, std::uint16_t bound, int count) {
    RandSeed = seed;
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(Random(bound));
    return out;
}

TEST(Random, ReproducesTheKnownSequencesFromZero) {
    EXPECT_EQ(Draws(0, 100, 5), (std::vector<int>{0, 3, 86, 20, 27}));
    EXPECT_EQ(Draws(0, 6, 5), (std::vector<int>{0, 0, 5, 1, 1}));
    RandSeed = 0;
    Random(100);
    EXPECT_EQ(RandSeed, 1u);
}

TEST(Random, BoundsZeroAndOneGiveZeroAndStillAdvance) {
    for (const std::uint16_t bound : {std::uint16_t{0}, std::uint16_t{1}}) {
        RandSeed = 12345;
        for (int i = 0; i < 100; ++i) {
            const std::uint32_t before = RandSeed;
            EXPECT_EQ(Random(bound), 0);
            EXPECT_EQ(RandSeed, before * 134775813u + 1u);
        }
    }
}

// The new state is 4160191484, which gives 63478; scaling the old state instead would give 65534.
TEST(Random, UsesTheHighBitsOfTheNewState) {
    RandSeed = 0xFFFFFFFFu; // wraps to 0xFFFFFFFF * 134775813 + 1 mod 2^32
    const std::uint32_t next = 0xFFFFFFFFu * 134775813u + 1u;
    EXPECT_EQ(Random(65535), (std::uint64_t{next} * 65535) >> 32);
}

struct DiceCase {
    int m, n;
    long long sum; // -1: any in range
    int draws;
};

// No dice, or a negative count, give 0 without a draw. A die with 0 sides counts 1, since
// Random(0) is 0 and 1 is added, so four of them make 4 and still use four draws.
TEST(MdN, SumsAndDrawCounts) {
    const DiceCase cases[] = {
        {0, 6, 0, 0}, {-2, 6, 0, 0}, {3, 1, 3, 3}, {4, 0, 4, 4}, {1, 1, 1, 1},
    };
    for (const DiceCase& c : cases) {
        RandSeed = 777;
        std::uint32_t expected = 777;
        for (int i = 0; i < c.draws; ++i) expected = expected * 134775813u + 1u;
        EXPECT_EQ(MdN(c.m, c.n), c.sum) << c.m << "d" << c.n;
        EXPECT_EQ(RandSeed, expected) << c.m << "d" << c.n;
    }
}

// Rolls take exactly one draw per die, in order, however many dice there are.
TEST(MdN, EqualsOneRandomPerDieAndLeavesTheSameState) {
    for (int m = 0; m <= 41; ++m) {
        for (int n : {0, 1, 6, 100, 65535}) {
            const std::uint32_t seed = 0x9E3779B9u * static_cast<std::uint32_t>(m + n);
            RandSeed = seed;
            long long expected = 0;
            for (int i = 0; i < m; ++i) expected += Random(static_cast<std::uint16_t>(n)) + 1;
            const std::uint32_t after = RandSeed;
            // The same seed again, so that MdN starts from the state the loop above started from.
            RandSeed = seed;
            ASSERT_EQ(MdN(m, n), expected) << m << "d" << n;
            ASSERT_EQ(RandSeed, after) << m << "d" << n;
        }
    }
}

TEST(MdN, StaysWithinItsRangeOverManySeeds) {
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        // The multiplier is odd, so the 2000 products stay distinct modulo 2^32.
        RandSeed = seed * 2654435761u;
        const auto twoD6 = MdN(2, 6);
        EXPECT_GE(twoD6, 2);
        EXPECT_LE(twoD6, 12);
        const auto d100 = MdN(1, 100);
        EXPECT_GE(d100, 1);
        EXPECT_LE(d100, 100);
    }
}

TEST(MdN, WidensSumsBeyondSixteenBits) {
    RandSeed = 99;
    std::uint32_t seed = 99;
    long long expected = 0;
    // Steps the state by hand, without Random, so the expected sum does not depend on the code
    // under test.
    for (int i = 0; i < 65535; ++i) {
        seed = seed * 134775813u + 1u;
        expected += static_cast<long long>((std::uint64_t{seed} * 65535) >> 32) + 1;
    }
    const auto sum = MdN(65535, 65535);
    EXPECT_EQ(sum, expected);
    EXPECT_GT(sum, 65535LL * 65535 / 4); // far beyond 16 and 31 bits would wrap
    EXPECT_LE(sum, 65535LL * 65535);
    RandSeed = 5;
    EXPECT_EQ(MdN(40000, 1), 40000);
}

// One byte each: second 9 is 09, hundredths 47 is 2F, hour 14 is 0E and minute 5 is 05.
TEST(Randomize, SeedTakesSecondAndHundredthsHighHourAndMinuteLow) {
    EXPECT_EQ(SeedFromTime(14, 5, 9, 47), 0x092F0E05u);
    EXPECT_EQ(SeedFromTime(0, 0, 0, 0), 0u);
    EXPECT_EQ(SeedFromTime(23, 59, 59, 99), 0x3B63173Bu);
}

TEST(Randomize, ReplacesTheStateWithAClockSeed) {
    RandSeed = 0xDEADBEEF; // no valid clock seed: minute 0xEF is out of range
    Randomize();
    EXPECT_LE(RandSeed & 0xFF, 59u);         // minute
    EXPECT_LE((RandSeed >> 8) & 0xFF, 23u);  // hour
    EXPECT_LE((RandSeed >> 16) & 0xFF, 99u); // hundredths
    EXPECT_LE((RandSeed >> 24) & 0xFF, 59u); // second
}

} // namespace
