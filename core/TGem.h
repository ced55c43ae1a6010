#pragma once

#include "GemDraw.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The fields of a gem's line, as the line shows them.
struct GemTexts {
    std::string_view value; // right-aligned in 10 characters
    std::string_view category;
    std::string_view description;
    std::string_view advance;
    std::string_view factor; // right-aligned in 5 characters
};

// One random gem per GetGem: value class, a chain of modification rolls along the 18-step value
// table, a value factor, and a category and name from the string table.
class TGem {
public:
    // Reseeds the random source as its last step.
    TGem();
    virtual ~TGem() = default;

    virtual void modify1(std::int16_t& p);
    virtual void modify2();
    virtual void modify3();
    virtual void modify9();
    virtual void modify0(std::int16_t& p);
    // Overwrites buffer with the gem's item line (at most 54 characters and a terminator; a
    // smaller buffer gets what fits) and returns its value in gold pieces.
    virtual double GetGem(std::span<char> gembuffer);

    // The draws of one gem exactly as GetGem makes them, setting every field but the two texts,
    // for callers that lay out the item themselves.
    GemDraw Draw();
    // The line of a drawn gem with the string table's texts, built in place in buffer as
    // GetGem builds it but not terminated; returns its length. A buffer of ItemLine::kFastRoom
    // characters takes it fastest.
    static std::size_t WriteLine(const GemDraw& draw, std::span<char> buffer);
    static GemTexts TextsOf(const GemDraw& draw);

    // The rules' tables, for the exact odds of a gem's value.
    static constexpr std::int16_t kLowestAdvance = -5;
    static constexpr std::int16_t kHighestAdvance = 7;
    static constexpr int kFactorCount = 12;
    // The value class of a class roll of 0..99.
    static std::int16_t ClassOfRoll(std::uint16_t roll);
    // Gold pieces of value step 1..18.
    static double StepValue(int step);
    // Factor 0 is none, 1 doubles, 2..7 raise by 10..60 per cent, 8..11 lower by 10..40 per
    // cent; each worked out as the rule does it.
    static double FactorValue(int index);

    std::string gmDescription;
    std::string gmCategory;
    double gmValue = 0.0;
    double gmAdjust = 1.0;
    std::int16_t gmAdvance = 0;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
    bool flag9 = false;
    bool flag0 = false;
    std::int16_t plupVals = 0;
};
using PGem = TGem*;
