#pragma once

#include "OddsTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The exact distribution of one gem's or one jewel's value, worked out from the generators'
// tables by following their rules draw by draw, each draw a fair one; and the distribution of
// the total of several items.
class ItemOdds {
public:
    __extension__ using Weight = unsigned __int128;

    // Gem values are held in thousandths of a gold piece, where every one of them is whole.
    static constexpr std::int64_t kGemScale = 1000;
    // The totals of several items are listed one by one while there are at most this many;
    // beyond, their quantiles are worked out on this many points.
    static constexpr std::size_t kMaxExactTotals = 20000;
    static constexpr std::size_t kQuantilePoints = 4096;
    static constexpr double kQuantileLevels[] = {0.01, 0.05, 0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 0.99};

    struct Outcome {
        std::int64_t value = 0; // in units of 1/Scale()
        Weight weight = 0;      // of Denominator()
    };

    static ItemOdds Gems();
    static ItemOdds Jewels();

    // Ascending by value, each value once, every weight above zero.
    const std::vector<Outcome>& Outcomes() const { return outcomes_; }
    Weight Denominator() const { return denominator_; }
    std::int64_t Scale() const { return scale_; }
    long double Probability(const Outcome& outcome) const;

    // The total of count items (count >= 1): every total while there are few enough, otherwise
    // its quantiles; the mean and standard deviation are exact either way.
    OddsTable TotalTable(std::uint32_t count) const;

private:
    struct Point {
        double value = 0.0;
        double mass = 0.0;
    };

    void Add(std::int64_t value, Weight weight) { outcomes_.push_back({value, weight}); }
    void Gather();
    OddsTable ExactTable() const;
    bool ExactTotals(std::uint32_t count, OddsTable& table) const;
    OddsTable QuantileTable(std::uint32_t count) const;
    static std::vector<Point> Convolve(const std::vector<Point>& a, const std::vector<Point>& b);

    std::vector<Outcome> outcomes_;
    Weight denominator_ = 1;
    std::int64_t scale_ = 1;
};
