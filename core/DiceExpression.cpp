#include "DiceExpression.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void SkipBlanks(std::string_view text, std::size_t& i) {
    while (i < text.size() && IsBlank(text[i])) ++i;
}

std::string Shown(char c) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a control character";
    if (static_cast<unsigned char>(c) >= 0x80) return "a non-ASCII character";
    return std::string("'") + c + "'";
}

} // namespace

bool DiceExpression::Fail(std::string problem, std::size_t at) {
    problem_ = std::move(problem);
    problemAt_ = at;
    terms_.clear();
    return false;
}

bool DiceExpression::Parse(std::string_view text) {
    terms_.clear();
    problem_.clear();
    problemAt_ = 0;
    if (text.size() > kMaxLength) {
        return Fail("the expression is longer than " + std::to_string(kMaxLength) + " characters",
                    kMaxLength);
    }
    std::size_t i = 0;
    SkipBlanks(text, i);
    if (i == text.size()) return Fail("the expression is empty", i);
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
        SkipBlanks(text, i);
    }
    if (!ReadTerm(text, i, negative)) return false;
    for (;;) {
        SkipBlanks(text, i);
        if (i == text.size()) return true;
        if (text[i] != '+' && text[i] != '-') {
            return Fail("expected + or - before " + Shown(text[i]), i);
        }
        negative = text[i] == '-';
        ++i;
        SkipBlanks(text, i);
        if (!ReadTerm(text, i, negative)) return false;
    }
}

bool DiceExpression::ReadTerm(std::string_view text, std::size_t& i, bool negative) {
    if (i == text.size()) return Fail("a term is missing at the end", i);
    const char first = Lower(text[i]);
    if (!IsDigit(first) && first != 'd') {
        return Fail("expected a number or dice, not " + Shown(text[i]), i);
    }
    DiceTerm term;
    term.negative = negative;
    const std::size_t start = i;
    std::uint64_t number = 1;
    if (IsDigit(first) &&
        !ReadNumber(text, i, kMaxConstant, "a number is at most " + std::to_string(kMaxConstant),
                    number)) {
        return false;
    }
    if (i == text.size() || Lower(text[i]) != 'd') {
        term.isConstant = true;
        term.constant = number;
        terms_.push_back(term);
        return true;
    }
    if (number < 1 || number > static_cast<std::uint64_t>(kMaxDice)) {
        return Fail("a term rolls 1 to " + std::to_string(kMaxDice) + " dice", start);
    }
    term.dice = static_cast<std::int32_t>(number);
    ++i; // the d
    if (i < text.size() && text[i] == '%') {
        term.sides = 100;
        ++i;
    } else {
        const std::size_t sidesAt = i;
        if (i == text.size() || !IsDigit(text[i])) {
            return Fail("the number of sides is missing after 'd'", i);
        }
        const std::string range = "a die has 1 to " + std::to_string(kMaxSides) + " sides";
        if (!ReadNumber(text, i, kMaxSides, range, number)) return false;
        if (number < 1) return Fail(range, sidesAt);
        term.sides = static_cast<std::int32_t>(number);
    }
    if (!ReadModifiers(text, i, term)) return false;
    terms_.push_back(term);
    return true;
}

bool DiceExpression::ReadModifiers(std::string_view text, std::size_t& i, DiceTerm& term) {
    bool haveKeep = false;
    while (i < text.size()) {
        const char c = Lower(text[i]);
        if (c == '!') {
            if (term.explodes) return Fail("a term explodes only once: one '!'", i);
            if (term.sides == 1) {
                return Fail("a die of 1 side cannot explode: it would always show its highest", i);
            }
            term.explodes = true;
            ++i;
            continue;
        }
        if (c != 'k' && !(c == 'd' && i + 1 < text.size() &&
                          (Lower(text[i + 1]) == 'l' || Lower(text[i + 1]) == 'h'))) {
            if (c == 'd') return Fail("expected l or h after 'd'", i + 1);
            return true;
        }
        const std::size_t at = i;
        if (haveKeep) return Fail("a term takes one keep or drop", at);
        haveKeep = true;
        const bool drop = c == 'd';
        ++i;
        if (i == text.size() || (Lower(text[i]) != 'h' && Lower(text[i]) != 'l')) {
            return Fail("expected h or l after 'k'", i);
        }
        const bool highest = Lower(text[i]) == 'h';
        ++i;
        const std::size_t numberAt = i;
        if (i == text.size() || !IsDigit(text[i])) {
            return Fail(std::string("the number of dice is missing after '") + text[at] +
                            text[at + 1] + "'",
                        i);
        }
        std::uint64_t k = 0;
        if (!ReadNumber(text, i, kMaxDice,
                        "a term has at most " + std::to_string(kMaxDice) + " dice", k)) {
            return false;
        }
        const auto n = static_cast<std::uint64_t>(term.dice);
        if (drop) {
            if (k >= n) {
                return Fail("cannot drop " + std::to_string(k) + " of " + std::to_string(n) +
                                (n == 1 ? " die" : " dice") + ": at least one must stay",
                            numberAt);
            }
            // Dropping the lowest K keeps the highest N - K, and the other way round.
            term.keep = highest ? DiceKeep::Lowest : DiceKeep::Highest;
            term.kept = static_cast<std::int32_t>(n - k);
        } else {
            if (k < 1 || k > n) {
                return Fail("cannot keep " + std::to_string(k) + " of " + std::to_string(n) +
                                (n == 1 ? " die" : " dice") + ": keep 1 to " + std::to_string(n),
                            numberAt);
            }
            term.keep = highest ? DiceKeep::Highest : DiceKeep::Lowest;
            term.kept = static_cast<std::int32_t>(k);
        }
    }
    return true;
}

bool DiceExpression::ReadNumber(std::string_view text, std::size_t& i, std::uint64_t largest,
                                const std::string& tooLargeProblem, std::uint64_t& number) {
    const std::size_t start = i;
    number = 0;
    bool tooLarge = false;
    while (i < text.size() && IsDigit(text[i])) {
        if (!tooLarge) {
            number = number * 10 + static_cast<std::uint64_t>(text[i] - '0');
            tooLarge = number > largest;
        }
        ++i;
    }
    if (i == start) return Fail("expected a number", i);
    if (tooLarge) {
        return Fail(tooLargeProblem, start);
    }
    return true;
}
