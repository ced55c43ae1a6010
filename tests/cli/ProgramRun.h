#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where a started program's standard output goes.
enum class OutputTarget { Capture, DevFull, DevNull };

// The outcome of one run of a program, with what it wrote.
struct ProgramRun {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
    long peakKib = 0; // peak resident memory
    std::string out;
    std::string err;
};

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      OutputTarget target = OutputTarget::Capture);

inline ProgramRun RunRoll(const std::vector<std::string>& args,
                          OutputTarget target = OutputTarget::Capture) {
    return RunProgram(VLOR_ROLL_PATH, args, target);
}

// Starts vlor-roll writing into a pipe, reads a few bytes, closes the pipe and waits. With
// ignoreBrokenPipe the program sees the closed pipe as a failed write instead of a signal.
ProgramRun RunRollIntoClosedPipe(const std::vector<std::string>& args, bool ignoreBrokenPipe);

// Runs vlor-roll with its address space limited to bytes.
ProgramRun RunRollWithMemoryLimit(const std::vector<std::string>& args, std::size_t bytes);

std::vector<std::string> SplitLines(std::string_view text);
