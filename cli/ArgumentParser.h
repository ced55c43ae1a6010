#pragma once

#include "RollRequest.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Turns the words after the program name into a RollRequest. Options may stand before, between or
// after the operands; "--" ends the options.
class ArgumentParser {
public:
    RollRequest Parse(std::span<const std::string_view> args);

private:
    struct ValueOption {
        bool given = false;
        std::string_view text;
    };

    void ReadWords(std::span<const std::string_view> args);
    void ReadOption(std::string_view word, std::span<const std::string_view> args, std::size_t& i);
    void TakeValue(ValueOption& option, std::string_view name,
                   std::optional<std::string_view> value, std::span<const std::string_view> args,
                   std::size_t& i);
    void TakeFlag(bool& flag, std::string_view name, std::optional<std::string_view> value);
    void Complain(std::string problem);
    // The request that the words read ask for; on a problem, Complain has named it.
    RollRequest Build();
    bool HaveOperands(std::span<const std::string_view> operands,
                      std::initializer_list<std::string_view> names);
    void RefuseOption(bool given, std::string_view name, std::string_view command);
    // The number, or 0 after a complaint when text is not a whole number from 0 to largest.
    std::uint64_t ReadNumber(std::string_view text, std::string_view what, std::uint64_t largest);
    void BuildRoll(std::span<const std::string_view> operands, RollRequest& request);
    void BuildOdds(std::span<const std::string_view> operands, RollRequest& request);
    // The parsed expression, or after a complaint that points at its fault, nothing.
    std::optional<DiceExpression> ReadExpression(std::string_view text);
    // The format that text names; tab-separated after a complaint when it names none.
    ItemFormat ReadFormat(std::string_view text);

    std::vector<std::string_view> operands_;
    std::optional<RollAction> early_;
    std::string problem_;
    ValueOption seed_;
    ValueOption state_;
    ValueOption count_;
    bool sortedGiven_ = false;
    bool totalGiven_ = false;
    bool verboseGiven_ = false;
    ValueOption format_;
    bool headerGiven_ = false;
    std::string problemDetail_;
};
