// The companion's argument parser on any words (the input split at zero bytes): the same request
// twice, a complaint exactly when the request is refused, and a complaint that is one short line
// of printable text whatever the words hold. Nothing here names the commands or options, so new
// ones need no change.
#include "ArgumentParser.h"
#include "FuzzCheck.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool Printable(std::string_view s, bool lines) {
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && !(lines && c == '\n')) || u == 0x7f) return false;
    }
    return true;
}

bool Same(const RollRequest& a, const RollRequest& b) {
    if (a.expressions.size() != b.expressions.size()) return false;
    for (std::size_t i = 0; i < a.expressions.size(); ++i)
        if (a.expressions[i].Terms().size() != b.expressions[i].Terms().size()) return false;
    return a.action == b.action && a.count == b.count && a.seed == b.seed && a.sorted == b.sorted &&
           a.total == b.total && a.format == b.format && a.header == b.header && a.dice == b.dice &&
           a.sides == b.sides && a.verbose == b.verbose && a.oddsSubject == b.oddsSubject &&
           a.oddsFormat == b.oddsFormat && a.problem == b.problem &&
           a.problemDetail == b.problemDetail;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> words;
    for (std::size_t from = 0; from <= input.size();) {
        const std::size_t end = std::min(input.find('\0', from), input.size());
        words.push_back(input.substr(from, end - from));
        from = end + 1;
    }
    if (input.empty()) words.clear();

    const RollRequest request = ArgumentParser().Parse(words);
    FuzzCheck(Same(request, ArgumentParser().Parse(words)), "the same request twice");
    FuzzCheck((request.action == RollAction::Refuse) == !request.problem.empty(),
              "a complaint exactly when the request is refused");
    FuzzCheck(Printable(request.problem, false), "the complaint is one line of printable text");
    // An argument is shown cut to 40 characters, each escaped in at most four.
    FuzzCheck(request.problem.size() <= 300, "the complaint is short");
    FuzzCheck(Printable(request.problemDetail, true), "the detail is printable lines");
    FuzzCheck(request.action == RollAction::Refuse || request.problemDetail.empty(),
              "no detail without a complaint");
    return 0;
}
