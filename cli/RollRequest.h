#pragma once

#include "DiceExpression.h"
#include "ItemFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class RollAction { Gems, Jewels, Dice, Roll, Odds, Help, Version, Refuse };

// What the odds command works out, and how it prints it.
enum class OddsSubject { Expression, Gems, Jewels };
enum class OddsFormat { Text, Csv, Json };

// What one command line asks for. For Refuse, problem holds the one-line complaint, and
// problemDetail, when there is one, the lines that point at it instead of the usage.
struct RollRequest {
    RollAction action = RollAction::Refuse;
    std::uint64_t count = 1;
    // The generator's first state: --state as given, --seed through its hash; none for a fresh
    // seed.
    std::optional<std::uint32_t> seed;
    bool sorted = false;
    bool total = false;
    ItemFormat format = ItemFormat::Tsv;
    bool header = false;
    std::uint16_t dice = 0;
    std::uint16_t sides = 0;
    std::vector<DiceExpression> expressions;
    bool verbose = false;
    OddsSubject oddsSubject = OddsSubject::Expression;
    OddsFormat oddsFormat = OddsFormat::Text;
    std::string problem;
    std::string problemDetail;
};
