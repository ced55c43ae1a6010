#pragma once

#include "Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

// Answers Random with a fixed list of (bound, result) draws, checking each bound on the way.
class ScriptedDraws : public DrawSource {
public:
    using Draw_ = std::pair<std::uint16_t, std::uint16_t>;

    explicit ScriptedDraws(std::vector<Draw_> draws) : draws_(std::move(draws)) {
        SetDrawSource(this);
    }
    ~ScriptedDraws() override { SetDrawSource(nullptr); }

    std::uint16_t Draw(std::uint16_t n) override {
        if (next_ >= draws_.size()) {
            ADD_FAILURE() << "unexpected draw " << next_ + 1 << " with bound " << n;
            // Counting on lets Used exceed Planned after surplus draws. Leftover draws are not
            // reported here; a test has to compare the two.
            ++next_;
            return 0;
        }
        const auto [bound, result] = draws_[next_++];
        EXPECT_EQ(n, bound) << "bound of draw " << next_;
        return result;
    }

    std::size_t Used() const { return next_; }
    std::size_t Planned() const { return draws_.size(); }

private:
    std::vector<Draw_> draws_;
    std::size_t next_ = 0;
};

// Counts draws while giving the generator's own results.
class CountingDraws : public DrawSource {
public:
    CountingDraws() { SetDrawSource(this); }
    ~CountingDraws() override { SetDrawSource(nullptr); }

    std::uint16_t Draw(std::uint16_t n) override {
        ++count;
        // Reads RandSeed without stepping it, so the result matches the generator's only if the
        // state has already advanced.
        return static_cast<std::uint16_t>((std::uint64_t{RandSeed} * n) >> 32);
    }

    std::size_t count = 0;
};
