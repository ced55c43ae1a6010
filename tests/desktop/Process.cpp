/*
 * Starts child programs with fork and exec, follows them by polling waitpid, and ends them when
 * their owner goes away. The constructor leaves the child's pid, and the first poll that finds the
 * child ended stores its decoded status; waiting, stopping and freezing all go through that poll.
 * RunToEnd builds on this for programs that finish by themselves.
 */
#include "Process.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Follows the shell's convention: a child killed by SIGKILL (9) gives 137.
int Decode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

Process::Process(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& extraEnvironment, int keepFd) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    for (const std::string& extra : extraEnvironment) {
        // Keeps the '=' in the name, so that setting A=1 replaces A=0 but leaves AB=0 alone.
        const std::string name = extra.substr(0, extra.find('=') + 1);
        std::erase_if(environment, [&](const std::string& e) { return e.starts_with(name); });
        environment.push_back(extra);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // Takes pointers into the strings, so environment must not change from here on.
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // Ends with the test program, even when that is killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come; the changed
        // parent pid reveals that.
        if (getppid() != parent) _exit(127);
        const int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) dup2(devnull, STDIN_FILENO);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd) close(fd);
        execvpe(program.c_str(), argv.data(), envp.data());
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
}

Process::~Process() { Stop(); }

Process::Process(Process&& other) noexcept : pid_(other.pid_), status_(other.status_) {
    // Leaves the source without a child, so its destructor does not stop the one handed over.
    other.pid_ = -1;
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        Stop();
        pid_ = other.pid_;
        status_ = other.status_;
        other.pid_ = -1;
    }
    return *this;
}

bool Process::Running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    // A successful waitpid reaps the child, so its status is kept and the pid is not polled again.
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = Decode(status);
    return !status_;
}

std::optional<int> Process::Wait(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (Running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return status_;
}

// A frozen child does not act on SIGTERM, so it lasts the full five seconds until SIGKILL, which
// works on stopped processes too.
void Process::Stop() {
    if (!Running()) return;
    kill(pid_, SIGTERM);
    if (!Wait(std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        status_ = Decode(status);
    }
}

void Process::Freeze(bool frozen) {
    if (Running()) kill(pid_, frozen ? SIGSTOP : SIGCONT);
}

int RunToEnd(const std::string& program, const std::vector<std::string>& args,
             const std::vector<std::string>& extraEnvironment) {
    Process process(program, args, extraEnvironment);
    if (!process.Started()) return -1;
    // After 30 seconds the result is -1, and the destructor stops the child.
    return process.Wait(std::chrono::seconds(30)).value_or(-1);
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string rest = path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string dir = rest.substr(0, colon);
        std::error_code error;
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program, error))
            return true;
        if (colon == std::string::npos) break;
        rest = rest.substr(colon + 1);
    }
    return false;
}
