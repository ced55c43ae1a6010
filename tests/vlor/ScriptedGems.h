#pragma once

#include "Random.h"

#include <cstdint>
#include <deque>
#include <utility>

// Answers the first draws from a script and every later one from a fixed-seed sequence of its
// own, so that generated lines do not depend on the clock.
class ScriptedGems : public DrawSource {
public:
    explicit ScriptedGems(std::deque<std::uint16_t> script = {}) : script_(std::move(script)) {
        SetDrawSource(this);
    }
    ~ScriptedGems() override { SetDrawSource(nullptr); }
    ScriptedGems(const ScriptedGems&) = delete;
    ScriptedGems& operator=(const ScriptedGems&) = delete;

    std::uint16_t Draw(std::uint16_t n) override {
        if (!script_.empty()) {
            const std::uint16_t answer = script_.front();
            script_.pop_front();
            return answer;
        }
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint16_t>(((state_ >> 32) * n) >> 32);
    }

private:
    std::deque<std::uint16_t> script_;
    std::uint64_t state_ = 20240601;
};

// The draws of one gem worth exactly 0.25: class 6, moved down four steps, no factor, the first
// name of the first category.
inline const std::deque<std::uint16_t> kQuarterGem{0, 0, 0, 0, 0, 5, 0};
inline constexpr const char* kQuarterGemLine = "       0.3\tORNAMENTAL\tAzurite\t-4\t  1.0";
