/*
 * Sorts the command line into run, help, version or refusal without opening anything. Help returns
 * at once, while a version request and the first problem are only remembered until all words are
 * read, because a later word may still outrank them. Toolkit options are recognised just far
 * enough to step over them and their values; argv itself is left unchanged.
 */
#include "CommandLine.h"

#include "ShownArgument.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// The options that Qt's application objects and its window-system plug-ins take out of the
// command line, with or without a value; Qt accepts each with one dash or two.
constexpr std::array<std::string_view, 22> kToolkitOptionsWithValue = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowicon",
    "icon",
    "qwindowtitle",
    "title",
    "session",
    "style",
    "stylesheet",
    "display",
    "name",
    "visual",
    "cmap",
    "fn",
    "font",
    "bg",
    "fg",
    "btn",
};
constexpr std::array<std::string_view, 7> kToolkitFlags = {
    "reverse", "widgetcount", "iconic", "sync", "nograb", "dograb", "testability",
};
// These few also take their value after an equals sign.
constexpr std::array<std::string_view, 3> kToolkitJoinedValue = {"style", "stylesheet",
                                                                 "qmljsdebugger"};

bool Contains(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

} // namespace

StartRequest ReadCommandLine(int argc, const char* const* argv) {
    StartRequest request;
    std::string problem;
    bool versionAsked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i] != nullptr ? argv[i] : "";
        if (word == "-h" || word == "--help") {
            request.action = StartAction::Help;
            return request;
        }
        if (word == "-V" || word == "--version") {
            versionAsked = true;
            continue;
        }
        // After the first problem, later words are tested only for help and version, so the
        // message names the earliest fault and "foo --help" still gives help.
        if (!problem.empty()) continue;
        // A word without a leading dash, or of dashes alone such as "--", leaves an empty name and
        // is refused below.
        std::string_view name = word;
        if (name.starts_with("--"))
            name.remove_prefix(2);
        else if (name.starts_with("-"))
            name.remove_prefix(1);
        else
            name = {};
        const std::size_t equals = name.find('=');
        if (name.empty()) {
            problem = "unknown argument " + ShownArgument(word);
        } else if (equals != std::string_view::npos &&
                   Contains(kToolkitJoinedValue, name.substr(0, equals))) {
            // "-style=fusion" carries its value along, so no further word is skipped. "-title=x"
            // does not match here, is looked up as a whole and is refused.
            continue;
        } else if (Contains(kToolkitOptionsWithValue, name)) {
            // The value is stepped over unread: in "-title -V" the second word is a title, not a
            // version request.
            if (i + 1 >= argc)
                problem = "option " + ShownArgument(word) + " needs a value";
            else
                ++i;
        } else if (!Contains(kToolkitFlags, name)) {
            problem = "unknown argument " + ShownArgument(word);
        }
    }
    if (versionAsked) {
        request.action = StartAction::Version;
    } else if (!problem.empty()) {
        request.action = StartAction::Refuse;
        request.problem = std::move(problem);
    }
    return request;
}
