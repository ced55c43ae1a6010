#include "Drive.h"
#include "TApplication.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <cstring>
#include <memory>

namespace {

// The window system is opened once for the whole run, and only when tests run, so that listing
// the tests needs no display.
class WindowSystem : public ::testing::Environment {
public:
    WindowSystem(int& argc, char** argv) : argc_(argc), argv_(argv) {}

    void SetUp() override { application_ = std::make_unique<TApplication>("TVlor", argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<TApplication> application_;
};

} // namespace

// Real widgets, offscreen unless told otherwise.
int main(int argc, char** argv) {
    // The start-up tests run their program again to open the window system and nothing more.
    if (argc == 2 && std::strcmp(argv[1], "--open-window-system") == 0) {
        TApplication application("vlor_tests", argc, argv);
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    SetDriveFailure([](const std::string& what) { FAIL() << what; });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::AddGlobalTestEnvironment(new WindowSystem(argc, argv));
    return RUN_ALL_TESTS();
}
