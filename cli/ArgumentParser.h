#pragma once

#include "cli/RollRequest.h"

#include <cstdint>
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
    RollRequest Build();
    bool RefuseOption(bool given, std::string_view name, std::string_view command);
    std::optional<std::uint64_t> ReadNumber(std::string_view text, std::string_view what,
                                            std::uint64_t largest);

    std::vector<std::string_view> operands_;
    std::optional<RollAction> early_;
    std::string problem_;
    ValueOption seed_;
    ValueOption count_;
    bool sortedGiven_ = false;
    bool totalGiven_ = false;
};
