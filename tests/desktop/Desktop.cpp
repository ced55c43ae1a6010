/*
 * Starts an X server, and openbox on request, as child processes and examines the windows on it
 * over one xcb connection. The constructor works in a fixed order: server, display number through
 * a pipe, connection, root window, manager; a step that fails leaves its reason in problem_ and
 * ends the construction early. Window queries are blocking round trips that turn a null reply into
 * an empty result, because a window can vanish between two requests. Input goes to the server as
 * XTest requests or through xdotool, and its effects come later, so callers poll for them with
 * WaitFor().
 */
#include "Desktop.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <xcb/xtest.h>

namespace {

// xcb hands out replies as malloc'ed memory that the caller must free, hence free as the deleter.
// A null reply is fine to hold: unique_ptr skips the deleter then.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> Take(T* reply) { return Reply<T>(reply, &std::free); }

// The display number Xvfb writes to the pipe once it listens; empty when it does not in time.
std::string ReadDisplayNumber(int fd) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The number counts only once its newline is there, since a read may deliver part of it:
    // "12\n" gives "12", while "1" alone is read on.
    while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd wait{fd, POLLIN, 0};
        // Waits in slices of 100 ms so that the deadline is checked even when nothing arrives; a
        // timeout and an interrupted poll both just go round again.
        if (poll(&wait, 1, 100) <= 0) continue;
        char buffer[32];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // End of file means that no process holds the write end any more, so there is no point in
        // waiting out the 30 seconds.
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    const std::size_t newline = text.find('\n');
    return newline == std::string::npos ? std::string() : text.substr(0, newline);
}

} // namespace

Desktop::Desktop(bool withManager, int width, int height) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        problem_ = "no pipe for Xvfb";
        return;
    }
    // -displayfd names the pipe's write end by its number, so the server must have that descriptor
    // open under the same number.
    server_ =
        Process("Xvfb",
                {"-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                {}, pipeFds[1]);
    // This process must drop its own copy of the write end, or a server that dies early would
    // never show up as end of file in ReadDisplayNumber().
    close(pipeFds[1]);
    const std::string number = ReadDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty()) {
        problem_ = "Xvfb did not start";
        return;
    }
    display_ = ":" + number;
    int screen = 0;
    connection_ = xcb_connect(display_.c_str(), &screen);
    // xcb_connect returns an object even when it fails, and that object still has to be
    // disconnected. Setting the pointer to null afterwards makes Ready() false and keeps the
    // destructor from disconnecting again.
    if (xcb_connection_has_error(connection_)) {
        problem_ = "cannot connect to " + display_;
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    if (!withManager) return;

    // openbox's own settings, not those of whoever runs the tests.
    char dir[] = "/tmp/vlor-desktop-XXXXXX";
    if (mkdtemp(dir) != nullptr) configHome_ = dir;
    // A manager that cannot yet reach a server just started ends at once; it is started again.
    const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
    for (int attempt = 0; attempt < 3; ++attempt) {
        manager_ =
            Process("openbox", {}, {"DISPLAY=" + display_, "XDG_CONFIG_HOME=" + configHome_});
        // The wait ends when the root window names a manager or when the process has ended; asking
        // Running() again tells the two apart. A manager that exits costs its attempt at once, one
        // that hangs costs WaitFor's default of 20 seconds.
        if (WaitFor([&] {
                return !Cardinals(root_, check, XCB_ATOM_WINDOW).empty() || !manager_.Running();
            }) &&
            manager_.Running())
            return;
    }
    problem_ = "openbox did not start";
}

// The clients go before the server they are connected to, and the settings folder goes once
// openbox no longer uses it. After EndServer() the Stop() calls here are the second ones, so
// stopping twice has to be harmless. The error_code overload keeps a failed removal from throwing
// out of the destructor.
Desktop::~Desktop() {
    manager_.Stop();
    if (connection_ != nullptr) xcb_disconnect(connection_);
    server_.Stop();
    std::error_code error;
    if (!configHome_.empty()) std::filesystem::remove_all(configHome_, error);
}

// Leaves connection_ in place for the destructor, so Ready() does not change; queries made after
// this get null replies and return empty results.
void Desktop::EndServer() {
    manager_.Stop();
    server_.Stop();
}

std::vector<std::string> Desktop::Environment() const {
    std::vector<std::string> environment{"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb", "LC_ALL=C"};
    // Read when the environment is built, so SetScale() has to come before the program is started.
    if (!scale_.empty()) environment.push_back("QT_SCALE_FACTOR=" + scale_);
    return environment;
}

// The type and the struts are set before the window is first mapped, so the manager finds them
// when it takes the window over. The window's id is not kept: it lives until the connection
// closes. With no manager to publish a work area, this returns false after WaitFor's default
// timeout.
bool Desktop::AddTopPanel(int height) {
    const Rect screen = Screen();
    const xcb_window_t panel = xcb_generate_id(connection_);
    const xcb_screen_t* setup = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, panel, root_, 0, 0,
                      static_cast<std::uint16_t>(screen.w), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, setup->root_visual, 0, nullptr);
    const xcb_atom_t dock = Atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, panel, Atom("_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    // left, right, top, bottom, then the start and end of each strip.
    const std::uint32_t strut[12] = {0, 0, static_cast<std::uint32_t>(height),       0, 0, 0, 0,
                                     0, 0, static_cast<std::uint32_t>(screen.w - 1), 0, 0};
    // With height 30 on a screen 1280 wide, the top entry is 30 and its strip runs from 0 to 1279,
    // both ends included, hence the width less one.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, panel, Atom("_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    // The older property holds only the four widths, which are the first four entries of the same
    // array.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, panel, Atom("_NET_WM_STRUT"),
                        XCB_ATOM_CARDINAL, 32, 4, strut);
    const xcb_atom_t workArea = Atom("_NET_WORKAREA");
    // A manager that has only just started may drop the first request to map it.
    return WaitFor([&] {
        auto attributes = Take(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, panel), nullptr));
        // Asks again on each poll only while the window is still unmapped, so a request that was
        // dropped is repeated and one that worked is not.
        if (attributes && attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
            xcb_map_window(connection_, panel);
            xcb_flush(connection_);
        }
        const std::vector<std::uint32_t> area = Cardinals(root_, workArea, XCB_ATOM_CARDINAL);
        // The work area is x, y, width, height for each virtual desktop; the y of the first equals
        // the panel's height once the strip is reserved.
        return area.size() >= 4 && static_cast<int>(area[1]) == height;
    });
}

// Creates the atom if it does not exist yet (the 0 is only_if_exists), so a property can be polled
// for before any program has set it. Each call is a round trip.
xcb_atom_t Desktop::Atom(const char* name) const {
    auto reply = Take(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Reads a property of 32-bit items, at most 64 of them. A missing property has format 0, and one
// of another type comes back without a value, so both give an empty list, as does a window that is
// gone. The length is in bytes: 16 bytes are 4 values.
std::vector<std::uint32_t> Desktop::Cardinals(xcb_window_t window, xcb_atom_t property,
                                              xcb_atom_t type) const {
    auto reply = Take(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, 64), nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::string Desktop::Name(xcb_window_t window) const {
    // The UTF-8 name wins; the older WM_NAME, in whatever type it has, is used only when the first
    // is missing or empty.
    for (const auto& [property, type] :
         {std::pair{Atom("_NET_WM_NAME"), Atom("UTF8_STRING")},
          std::pair{xcb_atom_t{XCB_ATOM_WM_NAME}, xcb_atom_t{XCB_ATOM_ANY}}}) {
        // The length is in units of four bytes, so a name is cut after 1024 bytes.
        auto reply = Take(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, 256),
            nullptr));
        if (reply && reply->format == 8 && xcb_get_property_value_length(reply.get()) > 0)
            return std::string(
                static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }
    return {};
}

// Walks the tree depth first and adds a match before its descendants. It has to go below the
// root's children because a manager puts client windows inside its frames, and it goes on below a
// match too.
void Desktop::Collect(xcb_window_t window, int pid, const std::string& title,
                      std::vector<xcb_window_t>& found) const {
    auto tree =
        Take(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    const xcb_atom_t pidAtom = Atom("_NET_WM_PID");
    for (int i = 0; i < count; ++i) {
        const xcb_window_t child = children[i];
        auto attributes = Take(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, child), nullptr));
        // Viewable means mapped along with all its ancestors, so nothing below a window skipped
        // here could be viewable either.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        const std::vector<std::uint32_t> owner = Cardinals(child, pidAtom, XCB_ATOM_CARDINAL);
        if (!owner.empty() && static_cast<int>(owner[0]) == pid &&
            (title.empty() || Name(child) == title))
            found.push_back(child);
        Collect(child, pid, title, found);
    }
}

std::vector<xcb_window_t> Desktop::Windows(int pid, const std::string& title) const {
    std::vector<xcb_window_t> found;
    Collect(root_, pid, title, found);
    return found;
}

xcb_window_t Desktop::PopupMenu(int pid) const {
    // Pop-ups place themselves and pass the manager by: they are the program's override-redirect
    // windows.
    for (xcb_window_t window : Windows(pid, {})) {
        // Windows() returns ids only, so the attributes are asked for again; a menu that has
        // closed since gives a null reply and is passed over.
        auto attributes = Take(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        if (attributes && attributes->override_redirect) return window;
    }
    return 0;
}

Desktop::Rect Desktop::Screen() const {
    auto geometry =
        Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr));
    return geometry ? Rect{0, 0, geometry->width, geometry->height} : Rect{};
}

std::optional<Desktop::Rect> Desktop::ClientRect(xcb_window_t window) const {
    auto geometry =
        Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    // A window's geometry is relative to its parent, which is the frame when there is one.
    // Translating the window's own 0,0 to the root gives its place on the screen: a client at 1,20
    // in a borderless frame at 96,24 is at 97,44.
    auto origin = Take(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !origin) return std::nullopt;
    return Rect{origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

std::optional<Desktop::Rect> Desktop::FrameRect(xcb_window_t window) const {
    xcb_window_t top = window;
    for (;;) {
        auto tree =
            Take(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, top), nullptr));
        if (!tree) return std::nullopt;
        // Stops at the ancestor directly below the root, which is the window itself when it has no
        // frame. Only the root has no parent, so passing the root ends here too.
        if (tree->parent == root_ || tree->parent == XCB_WINDOW_NONE) break;
        top = tree->parent;
    }
    auto geometry =
        Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, top), nullptr));
    if (!geometry) return std::nullopt;
    // X places a window by the outer corner of its border but leaves the border out of the size,
    // so it is added on both sides: 500 wide with a border of 1 is 502.
    const int border = geometry->border_width;
    return Rect{geometry->x, geometry->y, geometry->width + 2 * border,
                geometry->height + 2 * border};
}

bool Desktop::Framed(xcb_window_t window) const {
    auto tree =
        Take(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
    return tree && tree->parent != root_ && tree->parent != XCB_WINDOW_NONE;
}

std::optional<Desktop::MotifHints> Desktop::Motif(xcb_window_t window) const {
    const xcb_atom_t motif = Atom("_MOTIF_WM_HINTS");
    // This property's type is the same atom as its name.
    const std::vector<std::uint32_t> values = Cardinals(window, motif, motif);
    if (values.size() < 3) return std::nullopt;
    return MotifHints{values[0], values[1], values[2]};
}

std::optional<Desktop::SizeHints> Desktop::NormalHints(xcb_window_t window) const {
    const std::vector<std::uint32_t> values =
        Cardinals(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    // Entry 0 holds the flags, 1 to 4 are obsolete position and size fields, 5 and 6 the minimum
    // and 7 and 8 the maximum. The sizes mean something only where the flags say so, which is left
    // to the caller to check.
    if (values.size() < 9) return std::nullopt;
    return SizeHints{values[0], static_cast<int>(values[5]), static_cast<int>(values[6]),
                     static_cast<int>(values[7]), static_cast<int>(values[8])};
}

// Returns 0 both when the property is missing, as without a manager, and when the manager reports
// no active window.
xcb_window_t Desktop::ActiveWindow() const {
    const std::vector<std::uint32_t> active =
        Cardinals(root_, Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return active.empty() ? 0 : active[0];
}

// Empty until the manager has set the property, so check the size before indexing.
std::vector<std::uint32_t> Desktop::FrameExtents(xcb_window_t window) const {
    return Cardinals(window, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
}

void Desktop::Input(const std::vector<Pointer>& steps) const {
    for (const Pointer& step : steps) {
        // Steps without a wait stay in the output buffer and reach the server back to back. Before
        // a wait they must be flushed, or the pause would pass here with the earlier steps still
        // unsent.
        if (step.after > 0) {
            xcb_flush(connection_);
            Pause(std::chrono::milliseconds(step.after));
        }
        switch (step.kind) {
        case Pointer::Kind::Move:
            // Detail 0 makes the coordinates absolute positions on the root window.
            xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                                static_cast<std::int16_t>(step.x),
                                static_cast<std::int16_t>(step.y), 0);
            break;
        case Pointer::Kind::Press:
        case Pointer::Kind::Release:
            // A button event carries no position: it happens wherever the pointer is, so a Move
            // has to come before it.
            xcb_test_fake_input(
                connection_,
                step.kind == Pointer::Kind::Press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE,
                static_cast<std::uint8_t>(step.button), XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
            break;
        }
    }
    // A round trip: the server has handled every request before it answers this one.
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

std::optional<std::chrono::milliseconds> Desktop::Ping(xcb_window_t window,
                                                       std::chrono::milliseconds timeout) const {
    // The answer goes to the root window for whoever watches its structure.
    const std::uint32_t watch = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Each client has its own event mask on a window, so this leaves the manager's selection on
    // the root alone.
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &watch);
    const xcb_atom_t protocols = Atom("WM_PROTOCOLS");
    const xcb_atom_t ping = Atom("_NET_WM_PING");
    // A new number for each ping keeps a late answer to one that timed out from being taken for
    // the answer to this one. It travels in the message's timestamp field, which the program sends
    // back unchanged.
    const std::uint32_t serial = ++pings_;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = serial;
    message.data.data32[2] = window;
    const auto start = std::chrono::steady_clock::now();
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection_);
    std::optional<std::chrono::milliseconds> answered;
    const auto end = start + timeout;
    while (!answered && std::chrono::steady_clock::now() < end) {
        // Empties the whole queue before sleeping: events xcb has already read no longer make the
        // socket readable, so poll() alone would miss them. Events other than the answer are
        // dropped here.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const auto* reply = reinterpret_cast<const xcb_client_message_event_t*>(event);
            // The answer comes through SendEvent, which sets the top bit of the type: 161 & 0x7f
            // is 33, a client message. The other fields are read only after that test.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && reply->type == protocols &&
                reply->data.data32[0] == ping && reply->data.data32[1] == serial)
                answered = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start);
            std::free(event);
        }
        if (answered || xcb_connection_has_error(connection_)) break;
        pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&wait, 1, 20);
    }
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    // Replaces this connection's whole mask on the root, so an event selected there for another
    // purpose would be lost with it.
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &none);
    xcb_flush(connection_);
    return answered;
}

// The owner window is created once, never mapped, and reused by later calls. Requests for the
// contents arrive as events on this connection, where nothing replies to them; Ping() merely
// discards them.
void Desktop::HoldSelections(bool hold) {
    if (selectionOwner_ == 0) {
        selectionOwner_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, selectionOwner_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    for (const xcb_atom_t selection : {Atom("CLIPBOARD"), xcb_atom_t{XCB_ATOM_PRIMARY}})
        xcb_set_selection_owner(connection_, hold ? selectionOwner_ : xcb_window_t{XCB_WINDOW_NONE},
                                selection, XCB_CURRENT_TIME);
    // The round trip makes sure the change of owner is in force before the caller triggers a
    // paste.
    free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// Reports no result, so a caller has to check for the effect of the keys.
void Desktop::Xdotool(const std::vector<std::string>& commands) const {
    RunToEnd("xdotool", commands, {"DISPLAY=" + display_});
}

std::optional<std::string> Desktop::Clipboard() const {
    const std::string command =
        "DISPLAY=" + display_ + " xclip -selection clipboard -o 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, got);
    // xclip's exit status is available only here. A failure gives none even if some text was read,
    // while an owned but empty clipboard gives an empty string.
    if (pclose(pipe) != 0) return std::nullopt;
    return text;
}

// Tests before looking at the clock, so done() runs at least once even with a timeout of zero, and
// once more after the last sleep. The timeout does not interrupt done(), so a slow one can overrun
// it.
bool Desktop::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void Desktop::Pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }
