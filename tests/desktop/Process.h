#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A child process that dies with the test program, whatever ends it.
class Process {
public:
    Process() = default;
    // Starts program with args; extraEnvironment ("NAME=value") is added to this process's own.
    // keepFd stays open in the child (for Xvfb's -displayfd), -1 for none.
    Process(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& extraEnvironment, int keepFd = -1);
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    bool Running();
    // The exit status once the process has ended within timeout; none otherwise. A process killed
    // by a signal reports 128 + the signal.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    void Stop();
    // Stops the process where it is, or lets it go on (SIGSTOP, SIGCONT).
    void Freeze(bool frozen);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs program with args to its end; its exit status, or -1 when it could not run.
int RunToEnd(const std::string& program, const std::vector<std::string>& args,
             const std::vector<std::string>& extraEnvironment);

// Whether program is found on PATH.
bool OnPath(const std::string& program);
