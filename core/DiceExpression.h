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

// A test of a die's face (or a group's total): = < > <= >= a number.
enum class DiceCompare { Equal, Less, Greater, LessEqual, GreaterEqual };

struct DiceComparePoint {
    DiceCompare compare = DiceCompare::Equal;
    std::int64_t value = 0;

    bool Holds(std::int64_t x) const {
        switch (compare) {
        case DiceCompare::Equal: return x == value;
        case DiceCompare::Less: return x < value;
        case DiceCompare::Greater: return x > value;
        case DiceCompare::LessEqual: return x <= value;
        case DiceCompare::GreaterEqual: return x >= value;
        }
        return false;
    }
    // The same for a fraction num / den, den > 0.
    bool Holds(std::int64_t num, std::int64_t den) const;
};

enum class DiceExplode { None, Explode, Compound, Penetrate };
enum class DiceReroll { None, Repeat, Once };
enum class DiceSort { None, Ascending, Descending };

// The dice of one NdM (or NdF) with every modifier after it, or the modifiers of a group.
struct DicePool {
    std::int32_t dice = 1;
    std::int32_t sides = 6;
    // Fudge dice show -1, 0 and +1: dF (or dF.2) on a third each, dF.1 on one side in six.
    int fudge = 0;
    DiceExplode explode = DiceExplode::None;
    DiceComparePoint explodeAt;
    bool explodeAtGiven = false;
    DiceReroll reroll = DiceReroll::None;
    DiceComparePoint rerollAt;
    bool unique = false;
    bool hasMinimum = false;
    std::int64_t minimum = 0;
    bool hasMaximum = false;
    std::int64_t maximum = 0;
    DiceKeep keep = DiceKeep::All;
    std::int32_t kept = 0;
    bool countsSuccesses = false;
    DiceComparePoint success;
    bool countsFailures = false;
    DiceComparePoint failure;
    DiceSort sort = DiceSort::None;

    // The faces one roll can show, lowest first.
    std::int64_t LowestFace() const { return fudge != 0 ? -1 : 1; }
    std::int64_t HighestFace() const { return fudge != 0 ? 1 : sides < 1 ? 1 : sides; }
};

enum class DiceNodeKind {
    Number,
    Pool,
    Group,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Floor,
    Ceil,
    Round,
    Abs,
    Min,
    Max,
    Parentheses
};

// One node of an expression's tree; children index the expression's nodes.
struct DiceNode {
    DiceNodeKind kind = DiceNodeKind::Number;
    std::size_t at = 0; // where the node begins in the text
    std::uint64_t constant = 0;
    DicePool pool;
    std::vector<std::size_t> children;
    // Bounds of every value the node can take, and of the denominator of its fractions.
    long double lowest = 0;
    long double highest = 0;
    long double denominator = 1;
};

// Dice notation: whole numbers, NdM, dM, d%, NdF, with modifiers after the dice (keep and drop,
// explode, compound, penetrate, re-roll, unique, min and max, success and failure counting,
// sorting), groups in braces, parentheses, + - * /, and floor ceil round abs min max. Blanks may
// stand between tokens. An expression of numbers and NdM terms joined by + and - with only
// khK, klK, dlK, dhK and ! after the dice is also read into Terms(), as it always was.
class DiceExpression {
public:
    static constexpr std::size_t kMaxLength = 1000;
    static constexpr std::int32_t kMaxDice = 65535;
    static constexpr std::int32_t kMaxSides = 65535;
    static constexpr std::uint64_t kMaxConstant = 4294967295u;
    // A die that shows its highest face rolls again and adds, at most this many times; a die
    // is re-rolled at most as often.
    static constexpr int kMaxExplosions = 100;
    // The largest value any part of an expression may reach, so that every sum and product of
    // two values is exact.
    static constexpr long double kMaxValue = 4611686018427387904.0L; // 2^62
    // The largest denominator of a fraction that division may make.
    static constexpr long double kMaxDenominator = 2147483648.0L; // 2^31

    // False, with Problem and ProblemAt set, when text is not a well-formed expression.
    bool Parse(std::string_view text);
    // The classic expression of these terms, as if parsed.
    static DiceExpression OfTerms(std::vector<DiceTerm> terms);

    // The terms of an expression in the classic notation; empty for any other.
    const std::vector<DiceTerm>& Terms() const { return terms_; }
    bool IsClassic() const { return !terms_.empty(); }
    const std::vector<DiceNode>& Nodes() const { return nodes_; }
    std::size_t Root() const { return root_; }

    const std::string& Problem() const { return problem_; }
    // The index in the parsed text of the first character that is wrong (its length when the
    // expression ends too early).
    std::size_t ProblemAt() const { return problemAt_; }

private:
    bool Fail(std::string problem, std::size_t at);
    bool ReadSum(std::size_t& node);
    bool ReadProduct(std::size_t& node);
    bool ReadSigned(std::size_t& node);
    bool ReadPrimary(std::size_t& node);
    bool ReadDice(std::size_t at, std::uint64_t count, std::size_t& node);
    bool ReadFunction(std::size_t& node);
    bool ReadGroup(std::size_t& node);
    bool ReadPoolModifiers(DicePool& pool, std::size_t at);
    bool ReadGroupModifiers(DicePool& pool, std::size_t members, std::size_t at);
    bool ReadKeep(DicePool& pool, std::size_t count, bool& haveKeep, const char* what);
    bool ReadCountOrSort(DicePool& pool, const char* what);
    bool ReadComparePoint(DiceComparePoint& point, bool& given);
    bool ReadSignedNumber(std::int64_t& number);
    // Reads digits at i_; false with a problem when there are none or the number passes largest.
    bool ReadNumber(std::uint64_t largest, const std::string& tooLargeProblem,
                    std::uint64_t& number);
    bool CheckPool(const DicePool& pool, std::size_t at);
    bool Bound(std::size_t node);
    std::size_t Add(DiceNode node);
    void SkipBlanks();
    bool At(std::string_view word) const;
    void MakeTerms();

    std::string_view text_;
    std::size_t i_ = 0;
    int depth_ = 0;
    std::vector<DiceNode> nodes_;
    std::size_t root_ = 0;
    std::vector<DiceTerm> terms_;
    std::string problem_;
    std::size_t problemAt_ = 0;
};
