#include <QApplication>
#include <gtest/gtest.h>

// The window tests need an application object; they run offscreen unless told otherwise, also
// when the test list is read.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
