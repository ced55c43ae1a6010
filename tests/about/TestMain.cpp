#include "platform/TApplication.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

// The window tests drive real widgets; they run offscreen unless told otherwise, also when the
// test list is read.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application("about_tests", argc, argv);
    return RUN_ALL_TESTS();
}
