#include "RollProgram.h"

#include "ArgumentParser.h"
#include "DiceOdds.h"
#include "DiceRoller.h"
#include "FreshSeed.h"
#include "HelpText.h"
#include "ItemFormat.h"
#include "ItemKinds.h"
#include "ItemLine.h"
#include "ItemOdds.h"
#include "KeyTally.h"
#include "NumberText.h"
#include "OddsWriter.h"
#include "OutputBuffer.h"
#include "Random.h"
#include "RecordCache.h"
#include "RunningTotal.h"
#include "TGem.h"
#include "TJewel.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Calls in a row must not repeat each other, so the clock alone will not do without a seed.
std::uint32_t SeedOf(const RollRequest& request) {
    return request.seed ? *request.seed : FreshSeed();
}

// The records of the tallied items in the order of their lines, ascending by bytes, each as
// often as it was drawn; their values go into total when there is one.
template <typename Generator>
void WriteSorted(const KeyTally& tally, const ItemFormatter& format, OutputBuffer& out,
                 RunningTotal* total) {
    using Draw = decltype(std::declval<Generator&>().Draw());
    struct Item {
        std::string line;
        std::string record;
        std::uint64_t count;
    };
    std::vector<Item> items;
    for (const auto& [key, count] : tally.Occurred()) {
        const Draw draw = Draw::FromKey(key);
        char text[std::max(ItemLine::kFastRoom, ItemFormatter::kMaxRecord)];
        Item& item = items.emplace_back();
        item.line.assign(text, Generator::WriteLine(draw, text));
        if (format.Tabbed()) {
            item.record = item.line + '\n';
        } else {
            item.record.assign(text, format.Record(CellsOf(draw), text));
        }
        item.count = count;
        if (total != nullptr) total->Add(item.line, count);
    }
    // std::string compares its characters as unsigned char, which is byte order.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.line < b.line; });
    for (const Item& item : items) {
        for (std::uint64_t i = 0; i < item.count && !out.Failed(); ++i) out.Append(item.record);
    }
}

constexpr std::string_view kProgramName = "vlor-roll: ";

// Writes the records of request.count items of one generator in the format asked for, in
// generation order or sorted, and the total of their values as the lines show them, as the
// window sums them. Tab-separated lines are built in place in the output; the records of the other
// formats are built once for each kind of item and copied.
template <typename Generator> void RollItems(const RollRequest& request, OutputBuffer& out) {
    Generator generator;
    RandSeed = SeedOf(request);
    using Draw = decltype(generator.Draw());
    const ItemFormatter format(request.format, ColumnsOf(generator));
    out.Append(format.Header(request.header));
    RunningTotal total;
    if (request.sorted) {
        KeyTally tally(Draw::kKeys);
        for (std::uint64_t i = 0; i < request.count; ++i) {
            tally.Add(generator.Draw().Key());
        }
        WriteSorted<Generator>(tally, format, out, request.total ? &total : nullptr);
    } else if (format.Tabbed()) {
        constexpr std::size_t kRoom = ItemLine::kFastRoom;
        for (std::uint64_t i = 0; i < request.count && !out.Failed(); ++i) {
            const Draw draw = generator.Draw();
            char* line = out.Reserve(kRoom + 1);
            const std::size_t length = Generator::WriteLine(draw, std::span<char>(line, kRoom));
            if (request.total) total.Add(std::string_view(line, length));
            line[length] = '\n';
            out.Commit(length + 1);
        }
    } else {
        RecordCache records(Draw::kKeys);
        for (std::uint64_t i = 0; i < request.count && !out.Failed(); ++i) {
            const Draw draw = generator.Draw();
            if (request.total) total.Add(CellsOf(draw).cells[0]);
            out.Append(records.Get(draw.Key(), ItemFormatter::kMaxRecord, [&](char* record) {
                return format.Record(CellsOf(draw), record);
            }));
        }
    }
    if (request.total) out.Append(format.Total(total.Text()));
}

} // namespace

int RollProgram::Run(std::span<const std::string_view> args) {
    const RollRequest request = ArgumentParser().Parse(args);
    if (request.action == RollAction::Refuse) return Refuse(request);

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
    case RollAction::Roll: RollExpressions(request, out); break;
    case RollAction::Odds:
        if (!WriteOdds(request, out)) return kBadArgument;
        break;
    case RollAction::Refuse: break;
    }
    return Finish(out);
}

void RollProgram::OutOfMemory() {
    // Written without any buffer, since none can be had; what is still buffered is dropped.
    constexpr std::string_view kLine = "vlor-roll: out of memory\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine.data(), kLine.size());
    ::_exit(kFailed);
}

int RollProgram::Refuse(const RollRequest& request) {
    OutputBuffer err(STDERR_FILENO);
    err.Append(kProgramName);
    err.AppendLine(request.problem);
    err.Append(request.problemDetail.empty() ? kUsageText : request.problemDetail);
    err.Flush();
    return kBadArgument;
}

int RollProgram::Finish(OutputBuffer& out) {
    if (out.Flush()) return kSuccess;
    OutputBuffer err(STDERR_FILENO);
    err.Append(kProgramName);
    err.Append("cannot write the output: ");
    err.AppendLine(std::strerror(out.Error()));
    err.Flush();
    return kFailed;
}

void RollProgram::RollGems(const RollRequest& request, OutputBuffer& out) {
    RollItems<TGem>(request, out);
}

void RollProgram::RollJewels(const RollRequest& request, OutputBuffer& out) {
    RollItems<TJewel>(request, out);
}

void RollProgram::RollDice(const RollRequest& request, OutputBuffer& out) {
    RandSeed = SeedOf(request);
    // Room for any 64-bit integer with its sign and the line feed.
    constexpr std::size_t kRoom = 24;
    for (std::uint64_t i = 0; i < request.count && !out.Failed(); ++i) {
        char* line = out.Reserve(kRoom);
        const std::size_t length = FormatInteger(MdN(request.dice, request.sides), line);
        line[length] = '\n';
        out.Commit(length + 1);
    }
}

void RollProgram::RollExpressions(const RollRequest& request, OutputBuffer& out) {
    RandSeed = SeedOf(request);
    DiceRoller roller;
    std::string shown;
    for (const DiceExpression& expression : request.expressions) {
        for (std::uint64_t i = 0; i < request.count && !out.Failed(); ++i) {
            if (!expression.IsClassic()) {
                const Rational total =
                    roller.Evaluate(expression, request.verbose ? &shown : nullptr);
                out.AppendLine(request.verbose ? DiceRoller::Text(total) + "\t" + shown
                                               : DiceRoller::Text(total));
            } else if (request.verbose) {
                const std::int64_t total = roller.Roll(expression, shown);
                out.AppendLine(std::to_string(total) + "\t" + shown);
            } else {
                out.AppendLine(std::to_string(roller.Roll(expression)));
            }
        }
    }
}

bool RollProgram::WriteOdds(const RollRequest& request, OutputBuffer& out) {
    if (request.oddsSubject == OddsSubject::Expression) {
        DiceOdds odds;
        if (!odds.Compute(request.expressions.front())) {
            OutputBuffer err(STDERR_FILENO);
            err.Append(kProgramName);
            err.AppendLine(odds.Problem());
            err.Flush();
            return false;
        }
        OddsWriter(request.oddsFormat, "sum").Write(odds.TakeTable(), out);
        return true;
    }
    const ItemOdds odds =
        request.oddsSubject == OddsSubject::Gems ? ItemOdds::Gems() : ItemOdds::Jewels();
    const OddsTable table = odds.TotalTable(static_cast<std::uint32_t>(request.count));
    OddsWriter(request.oddsFormat, request.count == 1 ? "value" : "total").Write(table, out);
    return true;
}
