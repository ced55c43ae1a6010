/*
 * Starts programs as child processes for the tests and returns how they ended, what they wrote and
 * how much memory they took. RunProgram and RunRollIntoClosedPipe use posix_spawn with the actions
 * and attributes of SpawnSettings, while RunRollWithMemoryLimit forks, since its limit must be set
 * inside the child before exec. Captured output goes to temporary files, which cannot fill up like
 * a pipe and block the child. They are read only after Wait has returned, when the text is
 * complete, and then removed.
 */
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The process id keeps test processes that run at the same time apart, and the counter does so for
// calls within one process.
std::string TempPath(std::string_view what) {
    static std::atomic<int> serial = 0;
    return testing::TempDir() + "cli_tests_" + std::to_string(getpid()) + "_" +
           std::to_string(serial++) + "_" + std::string(what);
}

std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The pointers lead into path and args, so both must outlive the result and stay unchanged until
// the program has started. The null pointer at the end is required by exec.
std::vector<char*> Argv(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Uses wait4 because it reports the resources of this one child. A wait interrupted by a signal is
// tried again, and any other error fails the test and leaves run as it was.
void Wait(pid_t pid, ProgramRun& run) {
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) ADD_FAILURE() << "waitpid failed";
        if (errno != EINTR) return;
    }
    run.exited = WIFEXITED(status);
    // A child ended by a signal has no exit code and gets -1, so it cannot be mistaken for a run
    // that exited with 0.
    run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // Linux gives this figure in KiB.
    run.peakKib = usage.ru_maxrss;
}

// The started program gets the default action for SIGPIPE unless asked otherwise, whatever the
// test runner has set.
struct SpawnSettings {
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        // Without this flag posix_spawn would ignore the signal set given above.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

} // namespace

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      OutputTarget target) {
    const std::string outPath = TempPath("out");
    const std::string errPath = TempPath("err");
    SpawnSettings settings;
    // With a device as the target nothing is captured, and run.out stays empty.
    if (target != OutputTarget::Capture) {
        const char* device = target == OutputTarget::DevFull ? "/dev/full" : "/dev/null";
        posix_spawn_file_actions_addopen(&settings.actions, STDOUT_FILENO, device, O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_addopen(&settings.actions, STDOUT_FILENO, outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&settings.actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv = Argv(path, args);
    ProgramRun run;
    pid_t pid = 0;
    // Takes the path as it stands, without a search through PATH, and returns an error number
    // directly, so anything but 0 means that no child was started and there is nothing to wait
    // for.
    if (posix_spawn(&pid, path.c_str(), &settings.actions, &settings.attributes, argv.data(),
                    environ) != 0) {
        ADD_FAILURE() << "cannot start " << path;
        return run;
    }
    Wait(pid, run);
    if (target == OutputTarget::Capture) run.out = ReadWhole(outPath);
    run.err = ReadWhole(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

// Reads the first bytes of the output, closes the pipe and then waits, so the program meets a
// reader that has gone. At most 64 bytes end up in run.out.
ProgramRun RunRollIntoClosedPipe(const std::vector<std::string>& args, bool ignoreBrokenPipe) {
    const std::string path = VLOR_ROLL_PATH;
    const std::string errPath = TempPath("err");
    int pipeEnds[2];
    ProgramRun run;
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "cannot make a pipe";
        return run;
    }
    SpawnSettings settings;
    // The actions run in the order they are added, so the write end is copied to standard output
    // before both original ends are closed. If the child kept the read end, the pipe would still
    // have a reader and writing to it would never fail.
    posix_spawn_file_actions_adddup2(&settings.actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&settings.actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&settings.actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&settings.actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // An ignored signal stays ignored across exec, which is how a shell or a service passes it on.
    struct sigaction previous {};
    if (ignoreBrokenPipe) {
        // Clears the flag set by SpawnSettings, which would put SIGPIPE back to its default in the
        // child.
        posix_spawnattr_setflags(&settings.attributes, 0);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &previous);
    }
    std::vector<char*> argv = Argv(path, args);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, path.c_str(), &settings.actions, &settings.attributes,
                                    argv.data(), environ);
    // The action for a signal belongs to the whole process, so the test runner's own setting is
    // restored as soon as the child has been started.
    if (ignoreBrokenPipe) sigaction(SIGPIPE, &previous, nullptr);
    // The parent has to give up its write end, or the read below would wait forever if the child
    // ended without writing.
    close(pipeEnds[1]);
    if (started != 0) {
        close(pipeEnds[0]);
        ADD_FAILURE() << "cannot start " << path;
        return run;
    }
    char head[64];
    const ssize_t got = read(pipeEnds[0], head, sizeof head);
    if (got > 0) run.out.assign(head, static_cast<std::size_t>(got));
    // Must come before Wait. With the read end still open the child would fill the pipe and block,
    // and both processes would wait for each other.
    close(pipeEnds[0]);
    Wait(pid, run);
    run.err = ReadWhole(errPath);
    std::remove(errPath.c_str());
    return run;
}

ProgramRun RunRollWithMemoryLimit(const std::vector<std::string>& args, std::size_t bytes) {
    const std::string path = VLOR_ROLL_PATH;
    const std::string outPath = TempPath("out");
    const std::string errPath = TempPath("err");
    // Built before the fork, because allocating memory in the child is not among the calls allowed
    // there.
    std::vector<char*> argv = Argv(path, args);
    ProgramRun run;
    // Only calls that are safe between fork and exec run in the child.
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "cannot fork";
        return run;
    }
    if (pid == 0) {
        // The files are opened before the limit is set, so a tight limit cannot get in the way of
        // capturing the output.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) {
            // _exit skips the exit handlers and the stream buffers copied from the parent, which
            // would otherwise be flushed twice. Code 126 stands for a failed preparation and 127,
            // further down, for a failed exec.
            _exit(126);
        }
        signal(SIGPIPE, SIG_DFL);
        const rlimit limit{bytes, bytes};
        // The limit survives exec, so it already applies while the new program is being loaded.
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        execve(path.c_str(), argv.data(), environ);
        _exit(127);
    }
    Wait(pid, run);
    run.out = ReadWhole(outPath);
    run.err = ReadWhole(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

// A newline ends a line and does not begin another: "a\n\nb\n" gives a, an empty line and b. Text
// behind the last newline counts as a line too, and an empty text gives none. A carriage return
// stays at the end of its line.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}
