#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Which dice of a term count towards its total.
enum class DiceKeep { All, Highest, Lowest };

// One term of a dice expression: a whole number, or dice of one size with their modifiers.
struct DiceTerm {
    bool negative = false;
    bool isConstant = false;
    std::uint64_t constant = 0;
    std::int32_t dice = 0;
    std::int32_t sides = 0;
    DiceKeep keep = DiceKeep::All;
    std::int32_t kept = 0; // how many dice count, for Highest and Lowest
    bool explodes = false;
};

// Dice notation as game books write it: terms NdM, dM, d% and whole numbers joined by + and -,
// with khK, klK, dlK, dhK and ! after a dice term, and blanks between terms.
class DiceExpression {
public:
    static constexpr std::size_t kMaxLength = 1000;
    static constexpr std::int32_t kMaxDice = 65535;
    static constexpr std::int32_t kMaxSides = 65535;
    static constexpr std::uint64_t kMaxConstant = 4294967295u;
    // A die that shows its highest face rolls again and adds, at most this many times.
    static constexpr int kMaxExplosions = 100;

    // False, with Problem and ProblemAt set, when text is not a well-formed expression.
    bool Parse(std::string_view text);

    const std::vector<DiceTerm>& Terms() const { return terms_; }
    const std::string& Problem() const { return problem_; }
    // The index in the parsed text of the first character that is wrong (its length when the
    // expression ends too early).
    std::size_t ProblemAt() const { return problemAt_; }

private:
    bool Fail(std::string problem, std::size_t at);
    bool ReadTerm(std::string_view text, std::size_t& i, bool negative);
    bool ReadModifiers(std::string_view text, std::size_t& i, DiceTerm& term);
    // Reads digits at i; false with a problem when there are none or the number passes largest.
    bool ReadNumber(std::string_view text, std::size_t& i, std::uint64_t largest,
                    const std::string& tooLargeProblem, std::uint64_t& number);

    std::vector<DiceTerm> terms_;
    std::string problem_;
    std::size_t problemAt_ = 0;
};
