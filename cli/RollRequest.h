#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class RollAction { Gems, Jewels, Dice, Help, Version, Refuse };

// What one command line asks for. For Refuse, problem holds the one-line complaint.
struct RollRequest {
    RollAction action = RollAction::Refuse;
    std::uint64_t count = 1;
    std::optional<std::uint32_t> seed;
    bool sorted = false;
    bool total = false;
    std::uint16_t dice = 0;
    std::uint16_t sides = 0;
    std::string problem;
};
