#include "TApplication.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

int main(int argc, char** argv) {
    // The start-up test runs this program again to open the window system and nothing more.
    if (argc == 2 && std::strcmp(argv[1], "--open-window-system") == 0) {
        TApplication application("platform_tests", argc, argv);
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    // The tests drive real widgets without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application("platform_tests", argc, argv);
    return RUN_ALL_TESTS();
}
