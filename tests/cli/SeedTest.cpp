// --seed goes through a fixed hash, so that counting seeds upward gives unrelated runs; --state
// loads the generator as --seed did before.
#include "ArgumentParser.h"
#include "ProgramRun.h"
#include "Random.h"
#include "SeedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The generator's state after the arguments, as vlor-roll reads them.
std::uint32_t StateOf(const std::vector<std::string>& args) {
    const std::vector<std::string_view> words(args.begin(), args.end());
    const RollRequest request = ArgumentParser().Parse(words);
    EXPECT_TRUE(request.seed.has_value()) << request.problem;
    return request.seed.value_or(0);
}

// A seed's lines are fixed from this version on.
TEST(Seed, GivesTheSameLinesInEveryVersion) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"dice", "1", "100", "--count", "5", "--seed", "0"}, "17\n13\n15\n20\n22\n"},
        {{"dice", "1", "100", "--count", "5", "--seed", "1"}, "86\n22\n34\n42\n50\n"},
        {{"dice", "1", "100", "--count", "5", "--seed", "4294967295"}, "53\n48\n48\n21\n49\n"},
        {{"gems", "2", "--seed", "7"},
         "     100.0\tFANCY\tGarnet, Red\t0\t  1.0\n"
         "     100.0\tSEMI-PRECIOUS\tOnyx\t1\t  2.0\n"},
        {{"jewels", "2", "--seed", "7"},
         "      1000\tSilver, with gems\t\t0\t0\n"
         "       500\tWrought Silver and Gold\t0\t0\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunRoll(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << testing::PrintToString(c.args);
    }
}

// --seed S is --state of the hashed S, for every command that draws; --state is the state.
TEST(Seed, IsTheStateOfTheHashedSeed) {
    for (const std::uint32_t seed : {0u, 1u, 2u, 99u, 4294967295u}) {
        const std::string s = std::to_string(seed);
        const std::string state = std::to_string(StateOfSeed(seed));
        EXPECT_EQ(StateOf({"gems", "1", "--seed", s}), StateOfSeed(seed));
        EXPECT_EQ(StateOf({"gems", "1", "--state", s}), seed);
        for (const std::vector<std::string>& command : {std::vector<std::string>{"gems", "50"},
                                                        {"jewels", "50", "--sorted"},
                                                        {"dice", "3", "6", "--count", "20"},
                                                        {"roll", "2d6+1", "--count", "20"}}) {
            std::vector<std::string> seeded = command;
            seeded.insert(seeded.end(), {"--seed", s});
            std::vector<std::string> stated = command;
            stated.insert(stated.end(), {"--state", state});
            EXPECT_EQ(RunRoll(seeded).out, RunRoll(stated).out) << command[0] << " " << s;
        }
    }
    // A roll draws as dice does, from the state it is given.
    RandSeed = 42;
    std::string expected;
    for (int i = 0; i < 5; ++i) expected += std::to_string(MdN(1, 20)) + "\n";
    EXPECT_EQ(RunRoll({"roll", "d20", "--count", "5", "--state", "42"}).out, expected);
}

// The upper tail point of chi-square with df degrees of freedom at 1e-6 (Wilson-Hilferty).
double ChiSquareLimit(double df) {
    constexpr double z = 4.753424; // the normal quantile of 1 - 1e-6
    const double a = 2.0 / (9.0 * df);
    return df * std::pow(1 - a + z * std::sqrt(a), 3);
}

// The first die of seeds 1 to 1000 and of each seed's neighbour, as pairs: with the state
// loaded straight the pairs lie near the diagonal; hashed, they fill the square evenly.
TEST(Seed, NeighboursAreUnrelated) {
    for (const std::uint16_t sides : {std::uint16_t{6}, std::uint16_t{10}}) {
        std::vector<int> first;
        for (int seed = 1; seed <= 1000; ++seed) {
            RandSeed = StateOf({"dice", "1", "6", "--seed", std::to_string(seed)});
            first.push_back(Random(sides));
        }
        std::vector<double> pairs(static_cast<std::size_t>(sides * sides), 0.0);
        std::vector<double> faces(sides, 0.0);
        for (std::size_t i = 0; i + 1 < first.size(); ++i) {
            pairs[static_cast<std::size_t>(first[i] * sides + first[i + 1])] += 1;
        }
        for (const int face : first) faces[static_cast<std::size_t>(face)] += 1;
        auto chiSquare = [](const std::vector<double>& observed, double expected) {
            double chi = 0;
            for (const double o : observed) chi += (o - expected) * (o - expected) / expected;
            return chi;
        };
        const double serial = chiSquare(pairs, 999.0 / (sides * sides));
        EXPECT_LT(serial, ChiSquareLimit(sides * sides - 1)) << sides << " sides";
        const double uniform = chiSquare(faces, 1000.0 / sides);
        EXPECT_LT(uniform, ChiSquareLimit(sides - 1)) << sides << " sides";
    }
}

// Counting seeds upward gave 1 2 2 3 4 4 5 6 ... when the seed was the state.
TEST(Seed, CountingUpwardIsNotInOrder) {
    std::vector<int> rolls;
    for (int seed = 1; seed <= 16; ++seed) {
        const ProgramRun run = RunRoll({"roll", "d20", "--seed", std::to_string(seed)});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        rolls.push_back(std::stoi(run.out));
    }
    EXPECT_FALSE(std::is_sorted(rolls.begin(), rolls.end())) << testing::PrintToString(rolls);
}

} // namespace
