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

// The suite needs an X server and Qt's Wayland plug-in, and weston or sway; without them it
// reports itself skipped (exit status 77) instead of failing.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (!OnPath(tool)) {
            std::printf("Skipped: %s is not installed.\n", tool);
            return 77;
        }
    }
    if (!QtWaylandPlugin()) {
        std::printf("Skipped: Qt's Wayland platform plug-in (qt6-wayland) is not installed.\n");
        return 77;
    }
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (result == 0 && run.test_to_run_count() > 0 &&
        run.skipped_test_count() == run.test_to_run_count()) {
        std::printf("Skipped: neither weston nor sway is installed.\n");
        return 77;
    }
    return result;
}
