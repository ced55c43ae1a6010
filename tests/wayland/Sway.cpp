/*
 * Starts sway in a runtime folder of its own and answers questions about its windows. The
 * constructor leaves either a compositor that answers or a text in problem_, so that has to be
 * looked at first. Find reads a window out of the JSON text that Tree fetches anew through
 * swaymsg, over the socket that Socket looks up. MovesAsked takes its number from the log in the
 * same folder, which lasts until the destructor.
 */
#include "Sway.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Gives an empty text when the pipe cannot be opened. The exit status is dropped, so a command
// that fails silently looks the same as one that prints nothing.
std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
        pclose(pipe);
    }
    return text;
}

} // namespace

Sway::Sway() {
    if (!server_.Ready()) {
        problem_ = server_.Problem();
        return;
    }
    const bool root = geteuid() == 0;
    const passwd* nobody = root ? getpwnam("nobody") : nullptr;
    if (root && (nobody == nullptr || !OnPath("runuser"))) {
        problem_ = "sway refuses root, and there is no user nobody to run it as";
        return;
    }
    char dir[] = "/tmp/vlor-sway-XXXXXX";
    // Under root the folder is handed to nobody, as sway runs under that user and has to create
    // its sockets in it.
    if (mkdtemp(dir) == nullptr || chmod(dir, 0700) != 0 ||
        (root && chown(dir, nobody->pw_uid, nobody->pw_gid) != 0)) {
        problem_ = "no runtime folder";
        return;
    }
    runtimeDir_ = dir;
    log_ = runtimeDir_ + "/sway.log";
    const std::string& log = log_;
    // The first argument after the script becomes $0, here the log, and the rest become "$@", the
    // command to run. So no path needs quoting within the script.
    std::vector<std::string> args{"-c", "exec \"$@\" >\"$0\" 2>&1", log};
    if (root) args.insert(args.end(), {"runuser", "-u", "nobody", "--"});
    args.insert(args.end(),
                {"env", "XDG_RUNTIME_DIR=" + runtimeDir_, "HOME=" + runtimeDir_,
                 "DISPLAY=" + server_.Display(), "WLR_BACKENDS=x11", "WLR_RENDERER=pixman",
                 // The requests it takes from clients, written to its log, show when a program
                 // has asked it for something.
                 "WAYLAND_DEBUG=server", "WLR_X11_OUTPUTS=1", "sway", "-c", "/dev/null"});
    compositor_ = Process("/bin/sh", args, {});
    // Until the socket exists and swaymsg gets an answer, Tree gives an empty text, which simply
    // counts as not ready yet.
    if (!Desktop::WaitFor([&] { return Tree().find("\"type\": \"output\"") != std::string::npos; },
                          20s)) {
        std::ifstream in(log);
        problem_ = "sway did not start on the X server: " +
                   std::string((std::istreambuf_iterator<char>(in)), {});
    }
}

Sway::~Sway() {
    // The compositor is stopped first, since it works in the folder that is removed next.
    compositor_.Stop();
    std::error_code error;
    if (!runtimeDir_.empty()) std::filesystem::remove_all(runtimeDir_, error);
}

std::vector<std::string> Sway::Environment() const {
    return {"WAYLAND_DISPLAY=wayland-1", "XDG_RUNTIME_DIR=" + runtimeDir_,
            "QT_QPA_PLATFORM=wayland", "LC_ALL=C"};
}

std::string Sway::Socket() const {
    std::error_code error;
    // With the error code passed, a folder that cannot be opened gives an empty range instead of
    // an exception, and so an empty path.
    for (const auto& entry : std::filesystem::directory_iterator(runtimeDir_, error))
        if (entry.path().filename().string().starts_with("sway-ipc.")) return entry.path();
    return {};
}

std::string Sway::Tree() const {
    const std::string socket = Socket();
    if (socket.empty()) return {};
    return Output("swaymsg -s '" + socket + "' -r -t get_tree 2>/dev/null");
}

std::optional<Sway::Window> Sway::Find(const std::string& title) const {
    // Each node of the tree gives its type and its rectangle before its name.
    const std::string tree = Tree();
    // The closing quote is part of the search, so "Vlor" does not match a window named "Vlor
    // Help".
    const std::size_t name = tree.find("\"name\": \"" + title + "\"");
    if (name == std::string::npos) return std::nullopt;
    // Searching backwards from the name finds the nearest rectangle and type before it, which are
    // the node's own.
    const std::size_t rect = tree.rfind("\"rect\": {", name);
    const std::size_t type = tree.rfind("\"type\": \"", name);
    if (rect == std::string::npos || type == std::string::npos) return std::nullopt;
    static const std::regex numbers(
        R"x("rect": \{\s*"x": (-?\d+),\s*"y": (-?\d+),\s*"width": (\d+),\s*"height": (\d+))x");
    std::smatch m;
    const std::string part = tree.substr(rect, name - rect);
    if (!std::regex_search(part, m, numbers)) return std::nullopt;
    Window window;
    window.rect = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
    static const std::string floating = "\"type\": \"floating_con\"";
    window.floating = tree.compare(type, floating.size(), floating) == 0;
    return window;
}

// Counts over the whole log since sway started, so a caller notes the number beforehand and waits
// for it to grow. A log that cannot be opened counts as 0.
int Sway::MovesAsked() const {
    // A request as libwayland-server prints it: "[time] xdg_toplevel@29.move(wl_seat@8, 41)".
    static const std::regex move(R"(\] xdg_toplevel@\d+\.move\()");
    std::ifstream in(log_);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(".move(") != std::string::npos && std::regex_search(line, move)) ++count;
    return count;
}
