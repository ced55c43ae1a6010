#pragma once

#include <span>
#include <string_view>

class OutputBuffer;
struct RollRequest;

// The whole run of vlor-roll: reads the arguments, rolls, writes, and returns the exit status.
class RollProgram {
public:
    static constexpr int kSuccess = 0;
    // The output could not be written, or memory could not be had.
    static constexpr int kFailed = 1;
    static constexpr int kBadArgument = 2;

    int Run(std::span<const std::string_view> args);
    // Says that the run ran out of memory and ends it with kFailed.
    [[noreturn]] static void OutOfMemory();

private:
    int Refuse(const RollRequest& request);
    int Finish(OutputBuffer& out);
    void RollGems(const RollRequest& request, OutputBuffer& out);
    void RollJewels(const RollRequest& request, OutputBuffer& out);
    void RollDice(const RollRequest& request, OutputBuffer& out);
    void RollExpressions(const RollRequest& request, OutputBuffer& out);
    // False, with the complaint written, when the odds are beyond the limits.
    bool WriteOdds(const RollRequest& request, OutputBuffer& out);
};
