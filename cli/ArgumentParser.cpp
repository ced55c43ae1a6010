/*
 * Turns the words of a command line into a RollRequest, or into a request that carries only a
 * problem to report. A first pass sorts the words into operands and options, keeping option values
 * as raw text; a second picks the command, refuses options that do not belong to it and converts
 * the text. Nothing throws or stops at an error: Complain records the first problem, work may go
 * on with placeholder values, and Parse discards the half-built request at the end. A request for
 * help or the version overrides problems.
 */
#include "ArgumentParser.h"

#include "ArgumentExcerpt.h"
#include "SeedState.h"
#include "ShownArgument.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace {

constexpr std::uint64_t kLargestCount = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kLargestSeed = std::numeric_limits<std::uint32_t>::max();
// Also the limit that lets Build narrow M and N to 16 bits without loss.
constexpr std::uint64_t kLargestDiceNumber = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint64_t kLargestOddsCount = 65535;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A word such as "-1" is a number that went wrong, not an option, and deserves the number's
// complaint; "-d4+10", "-1d6", "- 1d6" and "-(2d6)" are dice expressions. No option is a dash
// and a d, a blank or a bracket.
bool LooksLikeOperand(std::string_view word) {
    // The length test comes first, so that word[1] is read only where it exists. An empty word and
    // a lone "-" thus count as operands.
    return word.size() < 2 || word[0] != '-' || IsDigit(word[1]) || word[1] == 'd' ||
           word[1] == 'D' || word[1] == ' ' || word[1] == '\t' || word[1] == '(' || word[1] == '{';
}

} // namespace

// Starts from a fresh parser, so nothing of an earlier call remains in the operands, options or
// problem.
RollRequest ArgumentParser::Parse(std::span<const std::string_view> args) {
    *this = ArgumentParser();
    ReadWords(args);
    RollRequest request;
    // Tested before the problem, so "--bogus --help" still gives help.
    if (early_) {
        request.action = *early_;
        return request;
    }
    // Build runs only if the words were read without complaint, and can itself complain, hence the
    // second test. The request is then made anew, so that no half-filled field reaches the caller
    // beside the problem.
    if (problem_.empty()) request = Build();
    if (!problem_.empty()) {
        request = RollRequest();
        request.problem = problem_;
        request.problemDetail = problemDetail_;
    }
    return request;
}

void ArgumentParser::ReadWords(std::span<const std::string_view> args) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        // Only the first "--" ends the options; a later one is an operand like any other word.
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (optionsEnded || LooksLikeOperand(word)) {
            operands_.push_back(word);
        } else {
            // Takes i by reference, as an option may use up the next word as its value.
            ReadOption(word, args, i);
        }
    }
}

void ArgumentParser::ReadOption(std::string_view word, std::span<const std::string_view> args,
                                std::size_t& i) {
    std::string_view name = word;
    std::optional<std::string_view> value;
    if (word.starts_with("--")) {
        // "--seed=5" splits into "--seed" and "5". "--seed=" gives a value that is present but
        // empty, so the next word is not taken. Words with a single dash are not split, which
        // makes "-h=1" an unknown option.
        if (const std::size_t equals = word.find('='); equals != std::string_view::npos) {
            name = word.substr(0, equals);
            value = word.substr(equals + 1);
        }
    }
    if (name == "--help" || name == "--version" || name == "-h" || name == "-V") {
        if (value) {
            Complain(std::string(name) + " takes no value");
        } else if (!early_) {
            // Of several help and version options the first decides.
            early_ = name == "--help" || name == "-h" ? RollAction::Help : RollAction::Version;
        }
    } else if (name == "--seed") {
        TakeValue(seed_, name, value, args, i);
    } else if (name == "--state") {
        TakeValue(state_, name, value, args, i);
    } else if (name == "--count") {
        TakeValue(count_, name, value, args, i);
    } else if (name == "--sorted") {
        TakeFlag(sortedGiven_, name, value);
    } else if (name == "--total") {
        TakeFlag(totalGiven_, name, value);
    } else if (name == "--verbose") {
        TakeFlag(verboseGiven_, name, value);
    } else if (name == "--format") {
        TakeValue(format_, name, value, args, i);
    } else if (name == "--header") {
        TakeFlag(headerGiven_, name, value);
    } else {
        Complain("unknown option " + ShownArgument(word));
    }
}

void ArgumentParser::TakeValue(ValueOption& option, std::string_view name,
                               std::optional<std::string_view> value,
                               std::span<const std::string_view> args, std::size_t& i) {
    if (!value) {
        if (i + 1 >= args.size()) {
            Complain(std::string(name) + " needs a value");
            return;
        }
        // The next word is taken whatever it looks like: "--seed --total" makes "--total" the text
        // of the seed, which ReadNumber later rejects.
        value = args[++i];
    }
    // Tested after the value is taken, so the value of a repeated option is not left behind as an
    // operand.
    if (option.given) {
        Complain(std::string(name) + " given twice");
        return;
    }
    option.given = true;
    option.text = *value;
}

void ArgumentParser::TakeFlag(bool& flag, std::string_view name,
                              std::optional<std::string_view> value) {
    if (value) {
        Complain(std::string(name) + " takes no value");
    } else if (flag) {
        Complain(std::string(name) + " given twice");
    } else {
        flag = true;
    }
}

// Only records the problem; callers must return or carry on with a harmless value themselves. An
// empty problem_ means that none was found, so a message must never be empty.
void ArgumentParser::Complain(std::string problem) {
    // The first problem is the one worth naming; later ones are often its consequences.
    if (problem_.empty()) problem_ = std::move(problem);
}

RollRequest ArgumentParser::Build() {
    RollRequest request;
    if (operands_.empty()) {
        Complain("missing command: gems, jewels, dice, roll or odds");
        return request;
    }
    const std::string_view command = operands_[0];
    const auto operands = std::span<const std::string_view>(operands_).subspan(1);
    // Refusals come before the operands are checked, so "gems --count 3" is told that --count does
    // not apply, not that COUNT is missing.
    if (command == "gems" || command == "jewels" || command == "dice") {
        RefuseOption(verboseGiven_, "--verbose", command);
    }
    if (command == "roll") RefuseOption(format_.given, "--format", command);
    if (command == "roll" || command == "odds") RefuseOption(headerGiven_, "--header", command);
    if (command == "odds") RefuseOption(verboseGiven_, "--verbose", command);
    if (command == "gems" || command == "jewels") {
        RefuseOption(count_.given, "--count", command);
        if (!HaveOperands(operands, {"COUNT"})) return request;
        request.action = command == "gems" ? RollAction::Gems : RollAction::Jewels;
        request.count = ReadNumber(operands[0], "COUNT", kLargestCount);
        request.sorted = sortedGiven_;
        request.total = totalGiven_;
        // Must be read before the header test below, which depends on the format.
        if (format_.given) request.format = ReadFormat(format_.text);
        // Every JSON record names its fields, so there is no header to add.
        if (headerGiven_ && request.format == ItemFormat::Json) {
            Complain("--header does not apply to --format json");
        }
        request.header = headerGiven_;
    } else if (command == "dice") {
        RefuseOption(sortedGiven_, "--sorted", command);
        RefuseOption(totalGiven_, "--total", command);
        RefuseOption(format_.given, "--format", command);
        RefuseOption(headerGiven_, "--header", command);
        if (!HaveOperands(operands, {"M", "N"})) return request;
        request.action = RollAction::Dice;
        request.dice = static_cast<std::uint16_t>(ReadNumber(operands[0], "M", kLargestDiceNumber));
        request.sides =
            static_cast<std::uint16_t>(ReadNumber(operands[1], "N", kLargestDiceNumber));
        // Without --count the request keeps the count it was constructed with.
        if (count_.given) request.count = ReadNumber(count_.text, "--count", kLargestCount);
    } else if (command == "roll") {
        BuildRoll(operands, request);
    } else if (command == "odds") {
        BuildOdds(operands, request);
        // Skips the seed handling below; BuildOdds has already refused both options.
        return request;
    } else {
        Complain("unknown command " + ShownArgument(command));
        return request;
    }
    // Both are still read below, but the complaint makes Parse drop the result.
    if (seed_.given && state_.given) Complain("--seed and --state cannot both be given");
    if (seed_.given) {
        // A seed is converted by StateOfSeed, while --state below is used as the generator's state
        // unchanged.
        request.seed =
            StateOfSeed(static_cast<std::uint32_t>(ReadNumber(seed_.text, "--seed", kLargestSeed)));
    }
    if (state_.given) {
        request.seed = static_cast<std::uint32_t>(ReadNumber(state_.text, "--state", kLargestSeed));
    }
    return request;
}

bool ArgumentParser::HaveOperands(std::span<const std::string_view> operands,
                                  std::initializer_list<std::string_view> names) {
    if (operands.size() < names.size()) {
        // The number of operands present is the index of the first missing name: "dice 3" has one,
        // so names[1] gives "missing N".
        Complain("missing " + std::string(names.begin()[operands.size()]));
        return false;
    }
    if (operands.size() > names.size()) {
        Complain("extra operand " + ShownArgument(operands[names.size()]));
        return false;
    }
    return true;
}

void ArgumentParser::RefuseOption(bool given, std::string_view name, std::string_view command) {
    if (given) Complain(std::string(name) + " does not apply to " + std::string(command));
}

std::uint64_t ArgumentParser::ReadNumber(std::string_view text, std::string_view what,
                                         std::uint64_t largest) {
    std::uint64_t number = 0;
    // The digit test rules out signs, blanks and trailing letters; leading zeros pass, so "007" is
    // 7. from_chars then reports numbers too big for 64 bits, and the last comparison applies the
    // caller's own limit.
    bool digitsOnly = !text.empty();
    for (const char c : text) digitsOnly = digitsOnly && IsDigit(c);
    if (digitsOnly) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size() && number <= largest) {
            return number;
        }
    }
    Complain(std::string(what) + " must be a whole number from 0 to " + std::to_string(largest) +
             ", not " + ShownArgument(text));
    // A placeholder: the complaint above keeps it from reaching the caller of Parse.
    return 0;
}

void ArgumentParser::BuildRoll(std::span<const std::string_view> operands, RollRequest& request) {
    RefuseOption(sortedGiven_, "--sorted", "roll");
    RefuseOption(totalGiven_, "--total", "roll");
    if (operands.empty()) {
        Complain("missing EXPR");
        return;
    }
    request.action = RollAction::Roll;
    for (const std::string_view text : operands) {
        std::optional<DiceExpression> expression = ReadExpression(text);
        // Stops at the first bad expression, whose problem ReadExpression has recorded.
        if (!expression) return;
        request.expressions.push_back(std::move(*expression));
    }
    request.verbose = verboseGiven_;
    if (count_.given) request.count = ReadNumber(count_.text, "--count", kLargestCount);
}

void ArgumentParser::BuildOdds(std::span<const std::string_view> operands, RollRequest& request) {
    RefuseOption(sortedGiven_, "--sorted", "odds");
    RefuseOption(totalGiven_, "--total", "odds");
    RefuseOption(seed_.given, "--seed", "odds");
    RefuseOption(state_.given, "--state", "odds");
    if (!HaveOperands(operands, {"gems, jewels or EXPR"})) return;
    request.action = RollAction::Odds;
    if (operands[0] == "gems") {
        request.oddsSubject = OddsSubject::Gems;
    } else if (operands[0] == "jewels") {
        request.oddsSubject = OddsSubject::Jewels;
    } else {
        // An expression has no count of items, so the option is refused here and the block below
        // is for gems and jewels only.
        RefuseOption(count_.given, "--count", "the odds of an expression");
        std::optional<DiceExpression> expression = ReadExpression(operands[0]);
        if (!expression) return;
        request.expressions.push_back(std::move(*expression));
    }
    // Does not use ReadNumber, whose range and message start at 0; here 0 is refused and the
    // message says from 1.
    if (count_.given && request.oddsSubject != OddsSubject::Expression) {
        std::uint64_t count = 0;
        const std::string_view text = count_.text;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        const bool digitsOnly = !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
        if (!digitsOnly || error != std::errc() || end != text.data() + text.size() || count < 1 ||
            count > kLargestOddsCount) {
            Complain("--count must be a whole number from 1 to " +
                     std::to_string(kLargestOddsCount) + ", not " + ShownArgument(text));
        }
        request.count = count;
    }
    // Odds have their own set of formats: text is known only here, while tsv and md, which
    // ReadFormat takes, are refused.
    if (format_.given) {
        if (format_.text == "text") {
            request.oddsFormat = OddsFormat::Text;
        } else if (format_.text == "csv") {
            request.oddsFormat = OddsFormat::Csv;
        } else if (format_.text == "json") {
            request.oddsFormat = OddsFormat::Json;
        } else {
            Complain("--format for odds must be text, csv or json, not " +
                     ShownArgument(format_.text));
        }
    }
}

std::optional<DiceExpression> ArgumentParser::ReadExpression(std::string_view text) {
    DiceExpression expression;
    if (expression.Parse(text)) return expression;
    // An earlier problem stays the one reported, so the detail must not be written: the caret
    // would otherwise stand under a message about something else.
    if (!problem_.empty()) return std::nullopt;
    std::size_t column = 0;
    const std::string shown = ArgumentExcerpt::Of(text, expression.ProblemAt(), column);
    Complain(expression.Problem());
    // Both lines are indented by two blanks, so the caret falls under the marked character: with
    // column 3 it follows five blanks, below the fourth column of the excerpt.
    problemDetail_ = "  " + shown + "\n  " + std::string(column, ' ') + "^\n";
    return std::nullopt;
}

ItemFormat ArgumentParser::ReadFormat(std::string_view text) {
    constexpr std::pair<std::string_view, ItemFormat> kNames[] = {{"tsv", ItemFormat::Tsv},
                                                                  {"csv", ItemFormat::Csv},
                                                                  {"json", ItemFormat::Json},
                                                                  {"md", ItemFormat::Markdown}};
    for (const auto& [name, format] : kNames) {
        if (text == name) return format;
    }
    // Names must match exactly, in lower case. The format returned after the complaint is only a
    // placeholder.
    Complain("--format must be tsv, csv, json or md, not " + ShownArgument(text));
    return ItemFormat::Tsv;
}
