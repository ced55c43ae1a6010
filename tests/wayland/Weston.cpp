/*
 * Runs weston in a runtime folder of its own, reads its windows from a text dump and steers its
 * pointer through the X server. The constructor either brings the compositor up or fills problem_,
 * which is to be checked before other use. Views, Find and PopupShown all rest on SceneGraph,
 * which starts weston-debug anew for each call, so two calls may see different states. Drag and
 * Click both go through LeadPointerTo before they press a button.
 */
#include "Weston.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Given to weston as its output size, and used again by LeadPointerTo to pick a point outside the
// output; the two uses must agree.
constexpr int kOutputWidth = 1200;
constexpr int kOutputHeight = 860;

} // namespace

Weston::Weston() {
    if (!server_.Ready()) {
        problem_ = server_.Problem();
        return;
    }
    char dir[] = "/tmp/vlor-wayland-XXXXXX";
    if (mkdtemp(dir) == nullptr || chmod(dir, 0700) != 0) {
        problem_ = "no runtime folder";
        return;
    }
    runtimeDir_ = dir;
    socket_ = "vlor-" + std::to_string(getpid());
    // Its log goes to a file of the run, shown only where weston does not start.
    const std::string log = runtimeDir_ + "/weston.log";
    // The log path becomes $0 of the script and what follows it becomes "$@", weston's options.
    // exec puts weston in the shell's place, so stopping the process stops weston itself.
    compositor_ = Process("/bin/sh",
                          {"-c", "exec weston \"$@\" >\"$0\" 2>&1", log, "--backend=x11-backend.so",
                           "--use-pixman", "--width=" + std::to_string(kOutputWidth),
                           "--height=" + std::to_string(kOutputHeight), "--socket=" + socket_,
                           "--no-config", "--debug", "-i", "0"},
                          {"DISPLAY=" + server_.Display(), "XDG_RUNTIME_DIR=" + runtimeDir_});
    // Ready once its shell has put up the panel.
    if (!Desktop::WaitFor(
            [&] { return SceneGraph().find("panel for output") != std::string::npos; }, 20s)) {
        // The log is copied into the message now, because the destructor removes it with the
        // folder.
        std::ifstream in(log);
        problem_ = "weston did not start on the X server: " +
                   std::string((std::istreambuf_iterator<char>(in)), {});
    }
}

Weston::~Weston() {
    // Weston has to be gone before its folder is; the folder name is empty where the constructor
    // gave up before making one.
    compositor_.Stop();
    std::error_code error;
    if (!runtimeDir_.empty()) std::filesystem::remove_all(runtimeDir_, error);
}

std::vector<std::string> Weston::Environment() const {
    return {"WAYLAND_DISPLAY=" + socket_, "XDG_RUNTIME_DIR=" + runtimeDir_,
            "QT_QPA_PLATFORM=wayland", "LC_ALL=C"};
}

// The two variables are set for this one command only, so the test's own environment stays as it
// is. A failure gives an empty text, which callers read as no windows.
std::string Weston::SceneGraph() const {
    const std::string command = "WAYLAND_DISPLAY='" + socket_ + "' XDG_RUNTIME_DIR='" +
                                runtimeDir_ + "' weston-debug scene-graph 2>/dev/null";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
        pclose(pipe);
    }
    return text;
}

// Walks the dump line by line, with current pointing at the view whose block is being read, or
// null outside the blocks of process pid.
std::vector<Weston::View> Weston::Views(int pid) const {
    // A view's block: its heading line, then its position and its opaque region.
    static const std::regex heading(
        R"(View \d+ \(role xdg_toplevel, PID (\d+), surface ID \d+, top-level window '(.*)' of)");
    static const std::regex corners(R"(\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))");
    // Turns two corners into a position and a size: (10, 20) -> (210, 120) becomes x 10, y 20,
    // width 200, height 100.
    const auto rect = [](const std::smatch& m) {
        const int x = std::stoi(m[1]), y = std::stoi(m[2]);
        return Desktop::Rect{x, y, std::stoi(m[3]) - x, std::stoi(m[4]) - y};
    };
    std::vector<View> views;
    std::istringstream lines(SceneGraph());
    std::string line;
    View* current = nullptr;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_search(line, m, heading)) {
            current = nullptr;
            // With current already null, the lines of another process's block are passed over as
            // well.
            if (std::stoi(m[1]) != pid) continue;
            views.push_back(View{m[2], {}, {}});
            // Taken afresh after each push_back, since growing the vector may move its elements
            // and leave an older pointer dangling.
            current = &views.back();
        } else if (current != nullptr && line.find("View ") != std::string::npos) {
            // The heading of some other kind of view, such as a pop-up, ends the block; otherwise
            // its position would overwrite that of the window before it.
            current = nullptr;
        } else if (current != nullptr && std::regex_search(line, m, corners)) {
            if (line.find("position:") != std::string::npos) current->whole = rect(m);
            if (line.find("opaque:") != std::string::npos) current->opaque = rect(m);
        }
    }
    return views;
}

bool Weston::PopupShown(int pid) const {
    return SceneGraph().find("role xdg_popup, PID " + std::to_string(pid)) != std::string::npos;
}

std::optional<Weston::View> Weston::Find(int pid, const std::string& title) const {
    for (const View& view : Views(pid))
        if (view.title == title) return view;
    return std::nullopt;
}

void Weston::LeadPointerTo(int x, int y) {
    // With an output of 1200 by 860 this starts at (1250, 910), beyond its corner, and then enters
    // to the point wanted.
    server_.Input({Desktop::MoveTo(kOutputWidth + 50, kOutputHeight + 50),
                   Desktop::MoveTo(x, y, 30), Desktop::MoveTo(x, y, 30)});
    Desktop::Pause(50ms);
}

void Weston::Drag(int x, int y, int dx, int dy, int steps, int pause) {
    LeadPointerTo(x, y);
    std::vector<Desktop::Pointer> input{Desktop::Press()};
    // Each point is reckoned from the start, not from the point before, so rounding does not add
    // up and the last step lands exactly on the full distance. A dx of 100 in 3 steps gives 33, 66
    // and 100.
    for (int k = 1; k <= steps; ++k)
        input.push_back(Desktop::MoveTo(x + dx * k / steps, y + dy * k / steps, pause));
    input.push_back(Desktop::Release(1, pause));
    server_.Input(input);
}

void Weston::Click(int x, int y, int button) {
    LeadPointerTo(x, y);
    server_.Input({Desktop::Press(button), Desktop::Release(button, 20)});
}
