#include "Process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <glob.h>

namespace {

bool QtWaylandPlugin() {
    glob_t found{};
    const bool any = glob("/usr/lib*/{,*/}qt6/plugins/platforms/libqwayland-*.so", GLOB_BRACE,
                          nullptr, &found) == 0 &&
                     found.gl_pathc > 0;
    globfree(&found);
    return any;
}

} // namespace

// The suite needs an X server, weston and Qt's Wayland plug-in; without them it reports itself
// skipped (exit status 77) instead of failing.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (const char* tool : {"Xvfb", "xdotool", "weston", "weston-debug"}) {
        if (!OnPath(tool)) {
            std::printf("Skipped: %s is not installed.\n", tool);
            return 77;
        }
    }
    if (!QtWaylandPlugin()) {
        std::printf("Skipped: Qt's Wayland platform plug-in (qt6-wayland) is not installed.\n");
        return 77;
    }
    return RUN_ALL_TESTS();
}
