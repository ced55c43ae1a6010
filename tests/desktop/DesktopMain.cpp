#include "Process.h"

#include <gtest/gtest.h>

#include <cstdio>

// The suite needs an X server and a window manager of its own; without them it reports itself
// skipped (exit status 77) instead of failing.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
        if (!OnPath(tool)) {
            std::printf("Skipped: %s is not installed.\n", tool);
            return 77;
        }
    }
    return RUN_ALL_TESTS();
}
