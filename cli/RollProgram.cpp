#include "cli/RollProgram.h"

#include "cli/ArgumentParser.h"
#include "cli/HelpText.h"
#include "cli/LineTally.h"
#include "cli/OutputBuffer.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "core/TGem.h"
#include "core/TJewel.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr std::string_view kProgramName = "vlor-roll: ";

// Writes the lines of request.count items, each drawn by next, in generation order or sorted,
// and the total of their values in generation order.
template <typename NextItem>
void RollItems(const RollRequest& request, OutputBuffer& out, NextItem next) {
    std::array<char, 128> line{};
    double sum = 0.0;
    LineTally tally;
    for (std::uint64_t i = 0; i < request.count && !out.Failed(); ++i) {
        line[0] = '\0';
        sum += next(std::span<char>(line));
        const std::size_t length = strnlen(line.data(), line.size() - 1);
        if (request.sorted) {
            tally.Add(std::string_view(line.data(), length));
        } else {
            out.AppendLine(line, length);
        }
    }
    if (request.sorted) tally.WriteSorted(out);
    if (request.total) {
        out.Append("Total\t");
        out.AppendLine(FormatTotal(sum));
    }
}

} // namespace

int RollProgram::Run(std::span<const std::string_view> args) {
    const RollRequest request = ArgumentParser().Parse(args);
    if (request.action == RollAction::Refuse) return Refuse(request.problem);

    OutputBuffer out(STDOUT_FILENO);
    switch (request.action) {
    case RollAction::Help:
        out.Append(kUsageText);
        out.Append(kHelpDetails);
        break;
    case RollAction::Version: out.Append(kVersionText); break;
    case RollAction::Gems: RollGems(request, out); break;
    case RollAction::Jewels: RollJewels(request, out); break;
    case RollAction::Dice: RollDice(request, out); break;
    case RollAction::Refuse: break;
    }
    return Finish(out);
}

int RollProgram::Refuse(std::string_view problem) {
    OutputBuffer err(STDERR_FILENO);
    err.Append(kProgramName);
    err.AppendLine(problem);
    err.Append(kUsageText);
    err.Flush();
    return kBadArgument;
}

int RollProgram::Finish(OutputBuffer& out) {
    if (out.Flush()) return kSuccess;
    // A reader that stopped reading (head, less) has all it wanted; that is no failure.
    if (out.Error() == EPIPE) return kSuccess;
    OutputBuffer err(STDERR_FILENO);
    err.Append(kProgramName);
    err.Append("cannot write the output: ");
    err.AppendLine(std::strerror(out.Error()));
    err.Flush();
    return kWriteFailed;
}

void RollProgram::RollGems(const RollRequest& request, OutputBuffer& out) {
    TGem gem;
    if (request.seed) RandSeed = *request.seed;
    RollItems(request, out, [&gem](std::span<char> line) { return gem.GetGem(line); });
}

void RollProgram::RollJewels(const RollRequest& request, OutputBuffer& out) {
    TJewel jewel;
    if (request.seed) RandSeed = *request.seed;
    RollItems(request, out, [&jewel](std::span<char> line) { return jewel.GetJewel(line); });
}

void RollProgram::RollDice(const RollRequest& request, OutputBuffer& out) {
    if (request.seed) {
        RandSeed = *request.seed;
    } else {
        Randomize();
    }
    // Room for any 64-bit integer with its sign.
    std::array<char, 32> text{};
    for (std::uint64_t i = 0; i < request.count && !out.Failed(); ++i) {
        out.AppendLine(text, FormatInteger(MdN(request.dice, request.sides), text.data()));
    }
}
