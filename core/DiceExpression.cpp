/*
 * Turns dice notation into a tree of nodes and refuses expressions that could leave the exact
 * range or roll without end. Parse moves one shared cursor, i_, through the text by recursive
 * descent: sums read products, products read primaries, and brackets and functions read sums
 * again. Children enter nodes_ before their parent, so Bound can derive the parent's range and
 * denominator as soon as it is added. Fail keeps the first problem, empties the results and
 * returns false, which the readers pass up. MakeTerms runs last and also fills terms_ when the
 * tree is a plain sum of constants and simple dice.
 */
#include "DiceExpression.h"

#include <algorithm>
#include <cmath>

namespace {

// Wide enough for the product of two signed 64-bit numbers. __extension__ keeps a pedantic build
// from complaining about a type outside the standard.
__extension__ using Wide = __int128;

// Bounds the recursion of the readers, so that a long row of opening brackets ends in a message
// and not in an exhausted stack.
constexpr int kMaxDepth = 50;

// These tests compare plain ranges because the functions of <cctype> depend on the locale and are
// undefined for negative char values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Shown(char c) {
    // Without the cast, a byte of 0x80 or more would be negative where char is signed, and would
    // be reported as a control character.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a control character";
    if (static_cast<unsigned char>(c) >= 0x80) return "a non-ASCII character";
    return std::string("'") + c + "'";
}

std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Whole(long double x) {
    char text[64];
    // Prints all digits without an exponent or a fraction. snprintf cuts a number that is too long
    // for the buffer instead of writing past it.
    std::snprintf(text, sizeof text, "%.0Lf", x);
    return text;
}

} // namespace

// Compares num / den with value without dividing: 7/2 > 3 becomes 7 > 3 * 2, which holds. den must
// be positive, as a negative one would turn the order round.
bool DiceComparePoint::Holds(std::int64_t num, std::int64_t den) const {
    const Wide left = num;
    const Wide right = static_cast<Wide>(value) * den;
    switch (compare) {
    case DiceCompare::Equal: return left == right;
    case DiceCompare::Less: return left < right;
    case DiceCompare::Greater: return left > right;
    case DiceCompare::LessEqual: return left <= right;
    case DiceCompare::GreaterEqual: return left >= right;
    }
    return false;
}

bool DiceExpression::Fail(std::string problem, std::size_t at) {
    // The first problem found is the one reported.
    if (problem_.empty()) {
        problem_ = std::move(problem);
        problemAt_ = at;
    }
    // A refused expression keeps no partial result. References into nodes_ are dead from here on,
    // so callers read what they need from a node while building the arguments and return at once.
    terms_.clear();
    nodes_.clear();
    return false;
}

void DiceExpression::SkipBlanks() {
    while (i_ < text_.size() && IsBlank(text_[i_])) ++i_;
}

// word must be given in lower case, since only the text is lowered before comparing. The cursor
// does not move.
bool DiceExpression::At(std::string_view word) const {
    // i_ is at most text_.size(), so this difference cannot wrap.
    if (text_.size() - i_ < word.size()) return false;
    for (std::size_t j = 0; j < word.size(); ++j) {
        if (Lower(text_[i_ + j]) != word[j]) return false;
    }
    return true;
}

// Nodes refer to each other by index because push_back may move them all; a reference or pointer
// held across this call could dangle.
std::size_t DiceExpression::Add(DiceNode node) {
    nodes_.push_back(std::move(node));
    return nodes_.size() - 1;
}

bool DiceExpression::Parse(std::string_view text) {
    // All state of an earlier parse is reset, so one object can parse again and again, also after
    // a failure.
    text_ = text;
    i_ = 0;
    depth_ = 0;
    nodes_.clear();
    terms_.clear();
    problem_.clear();
    problemAt_ = 0;
    root_ = 0;
    // The position kMaxLength, counted from 0, is that of the first character too many.
    if (text.size() > kMaxLength) {
        return Fail("the expression is longer than " + std::to_string(kMaxLength) + " characters",
                    kMaxLength);
    }
    SkipBlanks();
    if (i_ == text.size()) return Fail("the expression is empty", i_);
    if (!ReadSum(root_)) return false;
    SkipBlanks();
    // ReadSum stops without complaint at a character that cannot continue a sum, so whatever is
    // left over is judged here. In "2d6)" the ')' remains, and in "3 d6" the d does, because a
    // dice term takes no blank inside.
    if (i_ < text.size()) {
        if (text[i_] == ')' || text[i_] == '}' || text[i_] == ',') {
            return Fail(std::string("nothing to close or separate: ") + Shown(text[i_]), i_);
        }
        if (text[i_] == '%') return Fail("the remainder operator % is not supported", i_);
        if (text[i_] == '^') return Fail("powers (^ and **) are not supported", i_);
        return Fail("expected an operator (+ - * /) before " + Shown(text[i_]), i_);
    }
    MakeTerms();
    return true;
}

// Fills terms_ alone: no nodes are made, and none of the checks of Parse are applied to the terms
// given.
DiceExpression DiceExpression::OfTerms(std::vector<DiceTerm> terms) {
    DiceExpression e;
    e.terms_ = std::move(terms);
    return e;
}

// A sum or difference of products, left to right; a sign may begin it.
bool DiceExpression::ReadSum(std::size_t& node) {
    // Only the first product of a sum may carry a sign. "1--2" and "2*-3" are refused, while
    // "1-(-2)" is read, since the bracket begins a new sum.
    if (!ReadSigned(node)) return false;
    for (;;) {
        SkipBlanks();
        if (i_ == text_.size() || (text_[i_] != '+' && text_[i_] != '-')) return true;
        const std::size_t at = i_;
        const bool minus = text_[i_] == '-';
        ++i_;
        SkipBlanks();
        std::size_t right = 0;
        if (!ReadProduct(right)) return false;
        DiceNode n;
        n.kind = minus ? DiceNodeKind::Subtract : DiceNodeKind::Add;
        n.at = at;
        // The sum so far becomes the left child, so 10-3-2 is (10-3)-2 = 5. MakeTerms relies on
        // this left-leaning shape.
        n.children = {node, right};
        node = Add(std::move(n));
        if (!Bound(node)) return false;
    }
}

bool DiceExpression::ReadSigned(std::size_t& node) {
    SkipBlanks();
    if (i_ < text_.size() && (text_[i_] == '+' || text_[i_] == '-')) {
        const std::size_t at = i_;
        const bool minus = text_[i_] == '-';
        ++i_;
        SkipBlanks();
        // The sign covers the whole product: -2*3 becomes the negation of 2*3. A leading plus
        // leaves no node behind.
        if (!ReadProduct(node)) return false;
        if (!minus) return true;
        DiceNode n;
        n.kind = DiceNodeKind::Negate;
        n.at = at;
        n.children = {node};
        node = Add(std::move(n));
        return Bound(node);
    }
    return ReadProduct(node);
}

bool DiceExpression::ReadProduct(std::size_t& node) {
    if (!ReadPrimary(node)) return false;
    for (;;) {
        SkipBlanks();
        if (i_ == text_.size()) return true;
        // Must be tested before the single '*', or "2**3" would be reported as a missing number at
        // the second star.
        if (text_[i_] == '*' && i_ + 1 < text_.size() && text_[i_ + 1] == '*') {
            return Fail("powers (^ and **) are not supported", i_);
        }
        if (text_[i_] != '*' && text_[i_] != '/') return true;
        const std::size_t at = i_;
        const bool divide = text_[i_] == '/';
        ++i_;
        SkipBlanks();
        std::size_t right = 0;
        if (!ReadPrimary(right)) return false;
        DiceNode n;
        n.kind = divide ? DiceNodeKind::Divide : DiceNodeKind::Multiply;
        n.at = at;
        // Equal rank goes left to right, so 12/2/3 is (12/2)/3 = 2.
        n.children = {node, right};
        node = Add(std::move(n));
        if (!Bound(node)) return false;
    }
}

bool DiceExpression::ReadPrimary(std::size_t& node) {
    if (i_ == text_.size()) return Fail("a term is missing at the end", i_);
    const std::size_t at = i_;
    const char first = Lower(text_[i_]);
    if (first == '(' || first == '{') {
        // ReadFunction counts in the same depth_, so brackets, braces and calls share one limit.
        // Failing paths may leave depth_ raised; the parse is over then, and the next one starts
        // from 0.
        if (++depth_ > kMaxDepth) {
            return Fail("brackets nest at most " + std::to_string(kMaxDepth) + " deep", i_);
        }
        // The lambda is called on the spot, so that both kinds of bracket give one result and
        // share the step back in depth below.
        const bool ok = first == '(' ? [&] {
            ++i_;
            std::size_t inner = 0;
            if (!ReadSum(inner)) return false;
            SkipBlanks();
            if (i_ == text_.size() || text_[i_] != ')') {
                return Fail("a '(' is not closed: expected ')'", i_);
            }
            ++i_;
            DiceNode n;
            // The brackets keep a node of their own, which MakeTerms does not take as a term:
            // "(2d6)+1" has a tree but no terms.
            n.kind = DiceNodeKind::Parentheses;
            n.at = at;
            n.children = {inner};
            node = Add(std::move(n));
            return Bound(node);
        }()
                                     : ReadGroup(node);
        --depth_;
        return ok;
    }
    // A leading d means dice, so a function whose name begins with d could not be reached from
    // here.
    if (IsLetter(first) && first != 'd') return ReadFunction(node);
    if (!IsDigit(first) && first != 'd') {
        return Fail("expected a number or dice, not " + Shown(text_[i_]), i_);
    }
    // Dice without a count are one die: "d6" reads as 1d6.
    std::uint64_t number = 1;
    if (IsDigit(first) &&
        !ReadNumber(kMaxConstant, "a number is at most " + std::to_string(kMaxConstant), number)) {
        return false;
    }
    // The d must follow the digits directly; then the number is the count of dice, otherwise it
    // stands as a constant.
    if (i_ < text_.size() && Lower(text_[i_]) == 'd') return ReadDice(at, number, node);
    DiceNode n;
    n.kind = DiceNodeKind::Number;
    n.at = at;
    n.constant = number;
    node = Add(std::move(n));
    return Bound(node);
}

bool DiceExpression::ReadDice(std::size_t at, std::uint64_t count, std::size_t& node) {
    // Checked before the conversion to 32 bits below. A count of 0 is a valid number, so "0d6"
    // gets this far and is refused here.
    if (count < 1 || count > static_cast<std::uint64_t>(kMaxDice)) {
        return Fail("a term rolls 1 to " + std::to_string(kMaxDice) + " dice", at);
    }
    DiceNode n;
    n.kind = DiceNodeKind::Pool;
    n.at = at;
    DicePool& pool = n.pool;
    pool.dice = static_cast<std::int32_t>(count);
    ++i_; // the d
    // Directly after the d, '%' means 100 sides. After a finished term Parse reports it as the
    // unsupported remainder operator.
    if (i_ < text_.size() && text_[i_] == '%') {
        pool.sides = 100;
        ++i_;
    } else if (i_ < text_.size() && Lower(text_[i_]) == 'f') {
        ++i_;
        // dF and dF.2 both give fudge 2 with 3 sides, and dF.1 gives fudge 1 with 6 sides. Another
        // character after the dot, or none, is refused at the dot.
        pool.fudge = 2;
        pool.sides = 3;
        if (i_ + 1 < text_.size() && text_[i_] == '.' &&
            (text_[i_ + 1] == '1' || text_[i_ + 1] == '2')) {
            pool.fudge = text_[i_ + 1] - '0';
            pool.sides = pool.fudge == 1 ? 6 : 3;
            i_ += 2;
        } else if (i_ < text_.size() && text_[i_] == '.') {
            return Fail("fudge dice are dF, dF.1 or dF.2", i_);
        }
    } else {
        if (i_ == text_.size() || !IsDigit(text_[i_])) {
            return Fail("the number of sides is missing after 'd'", i_);
        }
        std::uint64_t sides = 0;
        if (!ReadNumber(kMaxSides, "a die has 0 to " + std::to_string(kMaxSides) + " sides",
                        sides)) {
            return false;
        }
        pool.sides = static_cast<std::int32_t>(sides);
    }
    // The modifiers must follow without a blank: in "4d6 k3" the pool ends at the blank, and Parse
    // then misses an operator before the k.
    if (!ReadPoolModifiers(pool, at)) return false;
    node = Add(std::move(n));
    return Bound(node);
}

bool DiceExpression::ReadFunction(std::size_t& node) {
    const std::size_t at = i_;
    std::size_t end = i_;
    while (end < text_.size() && IsLetter(text_[end])) ++end;
    std::string name;
    // i_ stays at the first letter until the name is known, so that a refusal points at the start
    // of the name. Lowering makes "MAX" the same as "max".
    for (std::size_t j = i_; j < end; ++j) name += Lower(text_[j]);
    constexpr std::pair<std::string_view, DiceNodeKind> kFunctions[] = {
        {"floor", DiceNodeKind::Floor}, {"ceil", DiceNodeKind::Ceil},
        {"round", DiceNodeKind::Round}, {"abs", DiceNodeKind::Abs},
        {"min", DiceNodeKind::Min},     {"max", DiceNodeKind::Max}};
    const auto known = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                    [&](const auto& f) { return f.first == name; });
    if (known == std::end(kFunctions)) {
        // Names familiar from other notations get a message that says they are not supported,
        // where the general one would show just their first letter.
        constexpr std::string_view kOthers[] = {"sqrt",  "pow", "sign", "exp", "log",
                                                "trunc", "sin", "cos",  "tan", "mod"};
        if (std::find(std::begin(kOthers), std::end(kOthers), name) != std::end(kOthers)) {
            return Fail("the function " + name + " is not supported", at);
        }
        return Fail("expected a number or dice, not " + Shown(text_[i_]), i_);
    }
    i_ = end;
    SkipBlanks();
    if (i_ == text_.size() || text_[i_] != '(') {
        return Fail("expected '(' after " + name, i_);
    }
    if (++depth_ > kMaxDepth) {
        return Fail("brackets nest at most " + std::to_string(kMaxDepth) + " deep", i_);
    }
    ++i_;
    DiceNode n;
    n.kind = known->second;
    n.at = at;
    // Only min and max take a list. For the others a comma falls through to the message about one
    // argument.
    const bool many = n.kind == DiceNodeKind::Min || n.kind == DiceNodeKind::Max;
    for (;;) {
        std::size_t argument = 0;
        if (!ReadSum(argument)) return false;
        // n stays a local until its arguments are read, because each ReadSum adds nodes and could
        // move one already stored.
        n.children.push_back(argument);
        SkipBlanks();
        if (i_ < text_.size() && text_[i_] == ',' && many) {
            ++i_;
            continue;
        }
        if (i_ == text_.size() || text_[i_] != ')') {
            return Fail(many ? "expected ',' or ')' in " + name
                             : "expected ')': " + name + " takes one argument",
                        i_);
        }
        ++i_;
        break;
    }
    --depth_;
    if (many && n.children.size() < 2) return Fail(name + " takes two or more arguments", at);
    node = Add(std::move(n));
    return Bound(node);
}

// The depth was already raised by ReadPrimary. One member is enough, as in "{4d6}", but an empty
// group fails, since ReadSum finds no term before the '}'.
bool DiceExpression::ReadGroup(std::size_t& node) {
    const std::size_t at = i_;
    ++i_; // the {
    DiceNode n;
    n.kind = DiceNodeKind::Group;
    n.at = at;
    for (;;) {
        std::size_t member = 0;
        if (!ReadSum(member)) return false;
        n.children.push_back(member);
        SkipBlanks();
        if (i_ < text_.size() && text_[i_] == ',') {
            ++i_;
            continue;
        }
        if (i_ == text_.size() || text_[i_] != '}') {
            return Fail("a '{' is not closed: expected ',' or '}'", i_);
        }
        ++i_;
        break;
    }
    // The modifiers come after the closing brace because keep and drop are checked against the
    // number of members.
    if (!ReadGroupModifiers(n.pool, n.children.size(), at)) return false;
    node = Add(std::move(n));
    return Bound(node);
}

bool DiceExpression::ReadNumber(std::uint64_t largest, const std::string& tooLargeProblem,
                                std::uint64_t& number) {
    const std::size_t start = i_;
    number = 0;
    bool tooLarge = false;
    while (i_ < text_.size() && IsDigit(text_[i_])) {
        // Once past largest, the number stops growing and the remaining digits are just skipped,
        // so a long row of digits cannot overflow. With largest 100, "12345" stops at 123 and the
        // problem points at the 1. largest must leave room for one more digit in 64 bits.
        if (!tooLarge) {
            number = number * 10 + static_cast<std::uint64_t>(text_[i_] - '0');
            tooLarge = number > largest;
        }
        ++i_;
    }
    if (i_ == start) return Fail("expected a number", i_);
    if (tooLarge) return Fail(tooLargeProblem, start);
    return true;
}

bool DiceExpression::ReadSignedNumber(std::int64_t& number) {
    bool negative = false;
    if (i_ < text_.size() && text_[i_] == '-') {
        negative = true;
        ++i_;
    }
    std::uint64_t n = 0;
    if (!ReadNumber(kMaxConstant, "a number is at most " + std::to_string(kMaxConstant), n)) {
        return false;
    }
    // Converted before it is negated, because minus on the unsigned n would wrap to a huge value.
    number = negative ? -static_cast<std::int64_t>(n) : static_cast<std::int64_t>(n);
    return true;
}

// A compare point: = < > <= >= and a number, or a bare number for =. given is false, and
// nothing is read, when none follows.
bool DiceExpression::ReadComparePoint(DiceComparePoint& point, bool& given) {
    given = false;
    if (i_ == text_.size()) return true;
    const char c = text_[i_];
    // A bare number may not be negative here: in "d6!-1" the '-' is left for ReadSum, which
    // subtracts 1 from the exploding die.
    if (IsDigit(c)) {
        point.compare = DiceCompare::Equal;
        given = true;
        return ReadSignedNumber(point.value);
    }
    if (c != '=' && c != '<' && c != '>') return true;
    const bool orEqual = c != '=' && i_ + 1 < text_.size() && text_[i_ + 1] == '=';
    point.compare = c == '='   ? DiceCompare::Equal
                    : c == '<' ? (orEqual ? DiceCompare::LessEqual : DiceCompare::Less)
                               : (orEqual ? DiceCompare::GreaterEqual : DiceCompare::Greater);
    i_ += orEqual ? 2 : 1;
    given = true;
    if (i_ == text_.size() || (!IsDigit(text_[i_]) && text_[i_] != '-')) {
        return Fail("a number is missing after the comparison", i_);
    }
    return ReadSignedNumber(point.value);
}

bool DiceExpression::ReadKeep(DicePool& pool, std::size_t count, bool& haveKeep, const char* what) {
    const std::size_t at = i_;
    const bool drop = Lower(text_[i_]) == 'd';
    ++i_;
    // Without h or l, keep means the highest and drop means the lowest, so "4d6k3" and "4d6d1"
    // both keep the highest three.
    bool highest = !drop;
    std::string written(1, text_[at]);
    if (i_ < text_.size() && (Lower(text_[i_]) == 'h' || Lower(text_[i_]) == 'l')) {
        highest = Lower(text_[i_]) == 'h';
        written += text_[i_];
        ++i_;
    }
    if (haveKeep) return Fail("a term takes one keep or drop", at);
    haveKeep = true;
    const std::size_t numberAt = i_;
    if (i_ == text_.size() || !IsDigit(text_[i_])) {
        return Fail("the number of " + std::string(what) + " is missing after '" + written + "'",
                    i_);
    }
    std::uint64_t k = 0;
    if (!ReadNumber(kMaxDice, "a term has at most " + std::to_string(kMaxDice) + " dice", k)) {
        return false;
    }
    // The text is compared as std::string, since == on two char pointers would compare addresses.
    const std::string pieces = what == std::string("dice") ? Plural(count, "die", "dice")
                                                           : Plural(count, "member", "members");
    if (drop) {
        // Dropping 0 is allowed and keeps all. Dropping 3 of 3 is refused, so kept is at least 1.
        if (k >= count) {
            return Fail("cannot drop " + std::to_string(k) + " of " + pieces +
                            ": at least one must stay",
                        numberAt);
        }
        // Dropping the lowest K keeps the highest N - K, and the other way round.
        pool.keep = highest ? DiceKeep::Lowest : DiceKeep::Highest;
        // For "5d6dh2" the two highest go, which is stored as keeping the lowest 5 - 2 = 3.
        pool.kept = static_cast<std::int32_t>(count - k);
    } else {
        if (k < 1 || k > count) {
            return Fail("cannot keep " + std::to_string(k) + " of " + pieces + ": keep 1 to " +
                            std::to_string(count),
                        numberAt);
        }
        pool.keep = highest ? DiceKeep::Highest : DiceKeep::Lowest;
        pool.kept = static_cast<std::int32_t>(k);
    }
    return true;
}

// Takes the modifiers in whatever order they come and refuses a second one of the same sort. Rules
// that join several of them wait for CheckPool at the end, as a later modifier can still change
// what an earlier one means.
bool DiceExpression::ReadPoolModifiers(DicePool& pool, std::size_t at) {
    bool haveKeep = false;
    bool haveExplode = false;
    bool haveReroll = false;
    const auto count = static_cast<std::size_t>(pool.dice);
    while (i_ < text_.size()) {
        const std::size_t here = i_;
        const char c = Lower(text_[i_]);
        // One character of lookahead settles the letters with two readings, such as r and ro, or a
        // d that begins a drop. '\0' at the end of the text matches none of them.
        const char next = i_ + 1 < text_.size() ? Lower(text_[i_ + 1]) : '\0';
        if (c == '!') {
            if (haveExplode) return Fail("a term explodes only once: one '!'", i_);
            haveExplode = true;
            ++i_;
            pool.explode = DiceExplode::Explode;
            if (next == '!') {
                pool.explode = DiceExplode::Compound;
                ++i_;
            } else if (next == 'p') {
                pool.explode = DiceExplode::Penetrate;
                ++i_;
            }
            // The default is set first, because ReadComparePoint leaves the point alone when no
            // comparison is written. A bare '!' thus explodes on the highest face.
            pool.explodeAt = {DiceCompare::Equal, pool.HighestFace()};
            if (!ReadComparePoint(pool.explodeAt, pool.explodeAtGiven)) return false;
            if (pool.sides <= 1 && pool.fudge == 0 && !pool.explodeAtGiven &&
                pool.explode == DiceExplode::Explode) {
                return Fail("a die of 1 side cannot explode: it would always show its highest",
                            here);
            }
        } else if (c == 'k' || (c == 'd' && (next == 'l' || next == 'h' || IsDigit(next)))) {
            if (!ReadKeep(pool, count, haveKeep, "dice")) return false;
        } else if (c == 'd') {
            return Fail("expected l, h or a number after 'd'", i_ + 1);
        } else if (c == 'r') {
            if (haveReroll) return Fail("a term takes one re-roll", i_);
            haveReroll = true;
            ++i_;
            pool.reroll = DiceReroll::Repeat;
            if (next == 'o') {
                pool.reroll = DiceReroll::Once;
                ++i_;
            }
            // A bare r re-rolls the lowest face, unless a comparison replaces this default.
            pool.rerollAt = {DiceCompare::Equal, pool.LowestFace()};
            bool given = false;
            if (!ReadComparePoint(pool.rerollAt, given)) return false;
        } else if (c == 'u') {
            if (pool.unique) return Fail("a term takes one 'u'", i_);
            pool.unique = true;
            ++i_;
        } else if (c == 'm' && (At("min") || At("max"))) {
            const bool minimum = At("min");
            if (minimum ? pool.hasMinimum : pool.hasMaximum) {
                return Fail(std::string("a term takes one ") + (minimum ? "min" : "max"), i_);
            }
            i_ += 3;
            if (i_ == text_.size() || (!IsDigit(text_[i_]) && text_[i_] != '-')) {
                return Fail(std::string("the number is missing after '") +
                                (minimum ? "min" : "max") + "'",
                            i_);
            }
            std::int64_t value = 0;
            if (!ReadSignedNumber(value)) return false;
            (minimum ? pool.minimum : pool.maximum) = value;
            (minimum ? pool.hasMinimum : pool.hasMaximum) = true;
        } else if (c == '=' || c == '<' || c == '>' || c == 'f' || c == 's') {
            // A comparison directly after '!' or 'r' has already been taken by that modifier. In
            // "5d6!=6>4" the =6 says when to explode, and >4 arrives here and counts successes.
            if (!ReadCountOrSort(pool, "term")) return false;
        } else if (c == 'c' && (next == 's' || next == 'f')) {
            return Fail("critical success and failure marks (cs, cf) are not supported", i_);
        } else {
            // Not a modifier, so the term ends here and the callers decide whether the character,
            // such as '+' or ')', may follow.
            break;
        }
    }
    return CheckPool(pool, at);
}

// Success and failure counting and sorting, which dice and groups take alike; what names the
// one in the messages.
bool DiceExpression::ReadCountOrSort(DicePool& pool, const char* what) {
    const char c = Lower(text_[i_]);
    const char next = i_ + 1 < text_.size() ? Lower(text_[i_ + 1]) : '\0';
    const std::string a = std::string("a ") + what;
    if (c == 'f') {
        if (pool.countsFailures) return Fail(a + " counts failures once", i_);
        ++i_;
        bool given = false;
        if (!ReadComparePoint(pool.failure, given)) return false;
        // Unlike '!' and 'r', f has no default to fall back on. A bare number will do: "f1" counts
        // the ones as failures.
        if (!given) return Fail("a comparison is missing after 'f'", i_);
        pool.countsFailures = true;
    } else if (c == 's') {
        if (pool.sort != DiceSort::None) return Fail(a + " is sorted once", i_);
        ++i_;
        pool.sort = DiceSort::Ascending;
        if (next == 'a' || next == 'd') {
            pool.sort = next == 'd' ? DiceSort::Descending : DiceSort::Ascending;
            ++i_;
        }
    } else {
        if (pool.countsSuccesses) return Fail(a + " counts successes once", i_);
        // given needs no check: the callers come here on '=', '<' or '>', where a comparison is
        // either read or refused.
        bool given = false;
        if (!ReadComparePoint(pool.success, given)) return false;
        pool.countsSuccesses = true;
    }
    return true;
}

bool DiceExpression::ReadGroupModifiers(DicePool& pool, std::size_t members, std::size_t at) {
    bool haveKeep = false;
    // Only this stored count is cut to kMaxDice; ReadKeep below gets the true number of members.
    pool.dice = static_cast<std::int32_t>(std::min<std::size_t>(members, kMaxDice));
    while (i_ < text_.size()) {
        const char c = Lower(text_[i_]);
        const char next = i_ + 1 < text_.size() ? Lower(text_[i_ + 1]) : '\0';
        if (c == 'k' || (c == 'd' && (next == 'l' || next == 'h' || IsDigit(next)))) {
            if (!ReadKeep(pool, members, haveKeep, "members")) return false;
        } else if (c == '=' || c == '<' || c == '>' || c == 'f' || c == 's') {
            if (!ReadCountOrSort(pool, "group")) return false;
        } else if (c == '!' || c == 'r' || c == 'u' || c == 'm') {
            return Fail("a group takes only keep, drop, success, failure and sort", i_);
        } else {
            break;
        }
    }
    // Repeated from CheckPool, because groups do not pass through it.
    if (pool.countsFailures && !pool.countsSuccesses) {
        return Fail("failures are counted with successes: write the success test first", at);
    }
    return true;
}

// What the modifiers of one pool must satisfy to be rolled: every loop must be able to stop.
bool DiceExpression::CheckPool(const DicePool& pool, std::size_t at) {
    const std::int64_t low = pool.LowestFace();
    const std::int64_t high = pool.HighestFace();
    // Tries the faces one by one and stops at the first that fails the test, so a long walk is
    // needed only when nearly all the low faces pass.
    auto always = [&](const DiceComparePoint& point) {
        for (std::int64_t f = low; f <= high; ++f) {
            if (!point.Holds(f)) return false;
        }
        return true;
    };
    if (pool.countsFailures && !pool.countsSuccesses) {
        return Fail("failures are counted with successes: write the success test first", at);
    }
    if (pool.hasMinimum && pool.hasMaximum && pool.minimum > pool.maximum) {
        return Fail("min is above max", at);
    }
    // "d6r<7" is refused here, since 1 to 6 are all below 7 and no roll could stand.
    if (pool.reroll != DiceReroll::None && always(pool.rerollAt)) {
        return Fail("the re-roll holds for every face, so it would never stop", at);
    }
    if (pool.explode != DiceExplode::None && pool.explodeAtGiven) {
        // The test is made on the face after min and max.
        bool every = true;
        for (std::int64_t f = low; f <= high && every; ++f) {
            std::int64_t v = f;
            // min is applied before max, in the same order as in Bound. "d6min5!>4" is refused:
            // the faces 1 to 6 count as 5, 5, 5, 5, 5, 6, and all of them are above 4.
            if (pool.hasMinimum) v = std::max(v, pool.minimum);
            if (pool.hasMaximum) v = std::min(v, pool.maximum);
            every = pool.explodeAt.Holds(v);
        }
        if (every) return Fail("the die would explode on every face", at);
    }
    if (pool.unique) {
        if (pool.fudge != 0 || pool.explode != DiceExplode::None ||
            pool.reroll != DiceReroll::None || pool.hasMinimum || pool.hasMaximum) {
            return Fail("unique dice (u) take no explode, re-roll, min or max", at);
        }
        // "7d6u" asks for seven different faces out of six. Fudge dice were refused above, so
        // sides is the number of faces here.
        if (pool.dice > pool.sides) {
            return Fail("cannot roll " + std::to_string(pool.dice) + " different faces on " +
                            Plural(static_cast<std::size_t>(pool.sides), "side", "sides"),
                        at);
        }
    }
    return true;
}

// The bounds of a node from those of its children, refused where a value could leave the
// exact range or a divisor could be 0.
bool DiceExpression::Bound(std::size_t index) {
    // The reference holds because nothing is added to nodes_ before the return. The range found
    // may be wider than the values that can come up, but must not be narrower, since the limits
    // are tested on it.
    DiceNode& n = nodes_[index];
    auto child = [&](std::size_t c) -> const DiceNode& { return nodes_[n.children[c]]; };
    long double lo = 0;
    long double hi = 0;
    long double den = 1;
    switch (n.kind) {
    case DiceNodeKind::Number: lo = hi = static_cast<long double>(n.constant); break;
    case DiceNodeKind::Pool: {
        const DicePool& p = n.pool;
        auto face = [&](long double f) {
            if (p.hasMinimum) f = std::max(f, static_cast<long double>(p.minimum));
            if (p.hasMaximum) f = std::min(f, static_cast<long double>(p.maximum));
            return f;
        };
        long double dieLow = face(static_cast<long double>(p.LowestFace()));
        long double dieHigh = face(static_cast<long double>(p.HighestFace()));
        if (p.explode != DiceExplode::None) {
            const long double less = p.explode == DiceExplode::Penetrate ? 1 : 0;
            // Further dice may or may not come, so they widen an end only where they push it
            // outwards. With K for kMaxExplosions, d6! reaches from 1 to 6 + 6K, and a penetrating
            // d6 to 6 + 5K, each extra die counting one less.
            dieLow += DiceExpression::kMaxExplosions * std::min(0.0L, dieLow - less);
            dieHigh += DiceExpression::kMaxExplosions * std::max(0.0L, dieHigh - less);
        }
        // Dropped dice add nothing to the sum: "4d6k3" lies between 3 * 1 and 3 * 6 = 18.
        const long double counted = p.keep == DiceKeep::All ? p.dice : p.kept;
        if (p.countsSuccesses) {
            // Each counted die gives one success, one failure or neither, so "5d6>4f1" lies
            // between -5 and 5.
            lo = p.countsFailures ? -counted : 0;
            hi = counted;
        } else {
            lo = counted * dieLow;
            hi = counted * dieHigh;
        }
        break;
    }
    case DiceNodeKind::Group: {
        const DicePool& p = n.pool;
        std::vector<long double> lows;
        std::vector<long double> highs;
        for (std::size_t c = 0; c < n.children.size(); ++c) {
            lows.push_back(child(c).lowest);
            highs.push_back(child(c).highest);
            den = std::max(den, child(c).denominator);
        }
        const std::size_t counted =
            p.keep == DiceKeep::All ? n.children.size() : static_cast<std::size_t>(p.kept);
        if (p.countsSuccesses) {
            lo = p.countsFailures ? -static_cast<long double>(counted) : 0;
            hi = static_cast<long double>(counted);
            // Counting members gives a whole number, whatever fractions the members have.
            den = 1;
        } else {
            // Which members are kept is not known yet, so the smallest lows and the largest highs
            // are summed. "{1d4,1d20,1d6}k2" gets 1 + 1 = 2 and 20 + 6 = 26.
            std::sort(lows.begin(), lows.end());
            std::sort(highs.begin(), highs.end(), std::greater<>());
            for (std::size_t c = 0; c < counted; ++c) {
                lo += lows[c];
                hi += highs[c];
            }
            // A sum of halves and thirds needs sixths, so the denominators multiply, dropped
            // members included. With one member, den already holds that member's own from the loop
            // above.
            if (n.children.size() > 1) {
                den = 1;
                for (std::size_t c = 0; c < n.children.size(); ++c) den *= child(c).denominator;
            }
        }
        break;
    }
    case DiceNodeKind::Parentheses:
        lo = child(0).lowest;
        hi = child(0).highest;
        den = child(0).denominator;
        break;
    case DiceNodeKind::Negate:
        // Negation swaps the ends: 1 to 6 becomes -6 to -1.
        lo = -child(0).highest;
        hi = -child(0).lowest;
        den = child(0).denominator;
        break;
    case DiceNodeKind::Abs:
        // A range on both sides of 0 has 0 as its smallest size: -3 to 5 becomes 0 to 5.
        lo = child(0).lowest > 0 ? child(0).lowest : child(0).highest < 0 ? -child(0).highest : 0;
        hi = std::max(std::fabs(child(0).lowest), std::fabs(child(0).highest));
        den = child(0).denominator;
        break;
    case DiceNodeKind::Floor:
    case DiceNodeKind::Ceil:
    case DiceNodeKind::Round:
        // One range serves all three roundings: 2.5 to 3.5 becomes 2 to 4. den stays 1, as the
        // result is whole.
        lo = std::floor(child(0).lowest);
        hi = std::ceil(child(0).highest);
        break;
    case DiceNodeKind::Min:
    case DiceNodeKind::Max:
        lo = child(0).lowest;
        hi = child(0).highest;
        for (std::size_t c = 0; c < n.children.size(); ++c) {
            // Both ends take the same choice as the function. For 1 to 4 and 3 to 8, min lies in 1
            // to 4 and max in 3 to 8.
            lo = n.kind == DiceNodeKind::Min ? std::min(lo, child(c).lowest)
                                             : std::max(lo, child(c).lowest);
            hi = n.kind == DiceNodeKind::Min ? std::min(hi, child(c).highest)
                                             : std::max(hi, child(c).highest);
            den = c == 0 ? child(c).denominator : den * child(c).denominator;
        }
        break;
    case DiceNodeKind::Add:
    case DiceNodeKind::Subtract: {
        const DiceNode& a = child(0);
        const DiceNode& b = child(1);
        const bool minus = n.kind == DiceNodeKind::Subtract;
        // Subtracting takes the opposite end of the right side: 1d6-1d4 runs from 1 - 4 = -3 to 6
        // - 1 = 5.
        lo = a.lowest + (minus ? -b.highest : b.lowest);
        hi = a.highest + (minus ? -b.lowest : b.highest);
        den = a.denominator * b.denominator;
        break;
    }
    case DiceNodeKind::Multiply:
    case DiceNodeKind::Divide: {
        const DiceNode& a = child(0);
        const DiceNode& b = child(1);
        // The range decides, not the values that can come up: "1/(2*1d2-3)" is refused because its
        // divisor lies in -1 to 1, though only -1 and 1 occur. The test must precede the divisions
        // below, which use both ends of b.
        if (n.kind == DiceNodeKind::Divide && b.lowest <= 0 && b.highest >= 0) {
            return Fail("a divisor must not be able to be 0, and this one lies between " +
                            Whole(std::floor(b.lowest)) + " and " + Whole(std::ceil(b.highest)),
                        b.at);
        }
        const long double xs[] = {a.lowest, a.highest};
        const long double ys[] = {b.lowest, b.highest};
        // The extremes of a product or quotient of two ranges lie at their corners, as the
        // divisor's range leaves out 0. For -1 to 2 times -3 to 1 the corners are 3, -1, -6 and 2,
        // so the range is -6 to 3.
        lo = hi = n.kind == DiceNodeKind::Divide ? a.lowest / b.lowest : a.lowest * b.lowest;
        for (const long double x : xs) {
            for (const long double y : ys) {
                const long double v = n.kind == DiceNodeKind::Divide ? x / y : x * y;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        den = a.denominator * b.denominator;
        if (n.kind == DiceNodeKind::Divide) {
            // Dividing puts the divisor's numerator below the line, and that is at most its
            // largest size times its denominator. For 1d6/1d4 den becomes 1 * 1 * 4 * 1 = 4.
            den *= std::max(std::fabs(b.lowest), std::fabs(b.highest)) * b.denominator;
        }
        break;
    }
    }
    // Twice the limit is still above it, so the test below refuses a den that was cut here.
    den = std::min(den, kMaxDenominator * 2);
    n.lowest = lo;
    n.highest = hi;
    n.denominator = den;
    if (den > kMaxDenominator) {
        return Fail("the fractions of this expression could have denominators above " +
                        Whole(kMaxDenominator),
                    n.at);
    }
    // The product bounds the numerator, not only the value: a result up to 10 in sixths may have a
    // numerator of 60.
    if (std::max(std::fabs(lo), std::fabs(hi)) * den > kMaxValue) {
        return Fail("the values of this expression could pass " + Whole(kMaxValue), n.at);
    }
    return true;
}

// The classic notation keeps its terms, so that it rolls and counts exactly as it always did.
void DiceExpression::MakeTerms() {
    // Collected apart and moved over at the end, so one part that does not fit leaves terms_ empty
    // and not half filled.
    std::vector<DiceTerm> terms;
    auto classic = [](const DicePool& p) {
        // Keep, drop and a plain '!' pass. A pool with a written explosion test, or one of the
        // other modifiers, stays in the tree alone.
        return p.fudge == 0 && p.sides >= 1 &&
               (p.explode == DiceExplode::None ||
                (p.explode == DiceExplode::Explode && !p.explodeAtGiven)) &&
               p.reroll == DiceReroll::None && !p.unique && !p.hasMinimum && !p.hasMaximum &&
               !p.countsSuccesses && !p.countsFailures && p.sort == DiceSort::None;
    };
    auto leaf = [&](std::size_t index, bool negative) {
        const DiceNode& n = nodes_[index];
        DiceTerm t;
        t.negative = negative;
        if (n.kind == DiceNodeKind::Number) {
            t.isConstant = true;
            t.constant = n.constant;
        } else if (n.kind == DiceNodeKind::Pool && classic(n.pool)) {
            t.dice = n.pool.dice;
            t.sides = n.pool.sides;
            t.keep = n.pool.keep;
            t.kept = n.pool.kept;
            t.explodes = n.pool.explode == DiceExplode::Explode;
        } else {
            // Products, functions, groups and brackets end up here, which gives up the terms of
            // the whole expression.
            return false;
        }
        terms.push_back(t);
        return true;
    };
    // Walks the left-leaning chain of + and - down to its first term.
    std::vector<std::pair<std::size_t, bool>> right;
    std::size_t index = root_;
    while (nodes_[index].kind == DiceNodeKind::Add ||
           nodes_[index].kind == DiceNodeKind::Subtract) {
        // Only the left child is followed, as the right one is a product and so not itself a bare
        // sum. For 2d6+3-1d4 this collects 1d4 as negative, then 3, and stops at 2d6.
        right.emplace_back(nodes_[index].children[1], nodes_[index].kind == DiceNodeKind::Subtract);
        index = nodes_[index].children[0];
    }
    bool negative = false;
    // A sign can stand only before the first term, so this is the one place where a Negate is
    // taken off. If it covers a product, leaf refuses what is under it.
    if (nodes_[index].kind == DiceNodeKind::Negate) {
        negative = true;
        index = nodes_[index].children[0];
    }
    if (!leaf(index, negative)) return;
    // The parts were collected from last to first, so going backwards restores the written order:
    // 2d6, 3, 1d4.
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        if (!leaf(it->first, it->second)) return;
    }
    terms_ = std::move(terms);
}
