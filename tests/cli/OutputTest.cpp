#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

using testing::HasSubstr;
using testing::StartsWith;

namespace {

class FullDeviceTest : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(FullDeviceTest, ReportsTheFailedWriteAndExitsWithOne) {
    const ProgramRun run = RunRoll(GetParam(), OutputTarget::DevFull);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, StartsWith("vlor-roll: cannot write the output"));
    EXPECT_EQ(SplitLines(run.err).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Requests, FullDeviceTest,
                         testing::Values(std::vector<std::string>{"gems", "10"},
                                         std::vector<std::string>{"gems", "1000000", "--seed", "1"},
                                         std::vector<std::string>{"jewels", "10", "--sorted"},
                                         std::vector<std::string>{"gems", "0", "--total"},
                                         std::vector<std::string>{"dice", "1", "6"},
                                         std::vector<std::string>{"--help"},
                                         std::vector<std::string>{"--version"}));

class ClosedPipeTest : public testing::TestWithParam<bool> {};

TEST_P(ClosedPipeTest, EndsQuietly) {
    const ProgramRun run = RunRollIntoClosedPipe({"gems", "1000000", "--seed", "1"}, GetParam());
    EXPECT_FALSE(run.out.empty());
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE((run.exited && run.exitCode == 0) || run.signal == SIGPIPE)
        << "exit " << run.exitCode << ", signal " << run.signal;
    if (GetParam()) {
        EXPECT_TRUE(run.exited && run.exitCode == 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BrokenPipeSignal, ClosedPipeTest, testing::Bool());

} // namespace
