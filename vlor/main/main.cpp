/*
 * Acts on the parsed command line: help, version and refusal print and return before any
 * application object exists, and a run request returns the result of the application's loop.
 */
#include "CommandLine.h"
#include "TVlorApplication.h"

#include <cstdio>
#include <string_view>

namespace {

// Writes the texts to the stream; false when they could not all be written.
bool Print(std::FILE* stream, std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts)
        if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) return false;
    // Buffered text can still fail to reach its target, so success waits for the flush; a failure
    // makes help or version exit with 1.
    return std::fflush(stream) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const StartRequest request = ReadCommandLine(argc, argv);
    switch (request.action) {
    case StartAction::Help: return Print(stdout, {kProgramUsage, kProgramHelp}) ? 0 : 1;
    case StartAction::Version: return Print(stdout, {kProgramVersion}) ? 0 : 1;
    case StartAction::Refuse:
        Print(stderr, {"vlor: ", request.problem, "\n", kProgramUsage});
        return 2;
    case StartAction::Run: break;
    }
    TVlorApplication TVlorApp("TVlor", argc, argv);
    return TVlorApp.Run();
}
