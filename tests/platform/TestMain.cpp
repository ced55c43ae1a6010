#include "platform/TApplication.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The tests drive real widgets without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application("platform_tests", argc, argv);
    return RUN_ALL_TESTS();
}
