/*
 * Checks what vlor-roll does when its surroundings fail: a device that takes no data, a reader
 * that goes away, and too little address space. Each test runs the real program through the
 * helpers of ProgramRun.h and looks at its exit code, its signal and the text on its error stream.
 * One more test compares the peak memory of a small and a large run. The out of memory test first
 * searches for a limit under which the program starts, then raises the limit step by step for each
 * request.
 */
#include "CaseName.h"
#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

using testing::HasSubstr;
using testing::StartsWith;

namespace {

class FullDeviceTest : public testing::TestWithParam<std::vector<std::string>> {};

// Opening /dev/full succeeds and only writing to it fails. A short output that is still buffered
// may meet the error only when it is flushed at the end, so the requests range from a single roll
// to a million gems. The count of one line rules out a second message.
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
                                         std::vector<std::string>{"gems", "10", "--format", "csv"},
                                         std::vector<std::string>{"jewels", "5", "--format", "json",
                                                                  "--sorted", "--total"},
                                         std::vector<std::string>{"dice", "1", "6"},
                                         std::vector<std::string>{"--help"},
                                         std::vector<std::string>{"--version"}),
                         vlor::test::ByText());

// A million gems are far more than a pipe holds, so the program is still writing when the reader
// closes its end after the first bytes. At its default action SIGPIPE then ends the process, and
// no message may appear.
TEST(ClosedPipe, EndsTheRunBySignalAtItsDefault) {
    const ProgramRun run = RunRollIntoClosedPipe({"gems", "1000000", "--seed", "1"}, false);
    EXPECT_FALSE(run.out.empty());
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.signal, SIGPIPE) << "exit " << run.exitCode;
}

// With SIGPIPE ignored the write returns an error instead of ending the process, so the program
// itself must report it and exit with 1.
TEST(ClosedPipe, IsAFailedWriteWhenTheSignalIsIgnored) {
    for (const char* kind : {"gems", "jewels"}) {
        const ProgramRun run = RunRollIntoClosedPipe({kind, "1000000", "--sorted"}, true);
        // Shows that the output had begun before the pipe was closed.
        EXPECT_FALSE(run.out.empty());
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "vlor-roll: cannot write the output: Broken pipe\n");
    }
}

// Sorting and every format keep their memory to what the kinds of item need, whatever COUNT is:
// twenty times the items take no more room.
TEST(Memory, StaysFlatWhateverTheCount) {
    const std::vector<std::vector<std::string>> requests = {
        {"gems", "--sorted", "--total"},
        {"jewels", "--sorted", "--format", "json"},
        {"gems", "--format", "csv", "--total"},
        {"jewels", "--format", "md", "--sorted", "--header"},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(testing::PrintToString(request));
        std::vector<std::string> few = request;
        // Puts the count directly behind the kind, where the program expects it, and leaves the
        // options after it.
        few.insert(few.begin() + 1, "100000");
        std::vector<std::string> many = request;
        many.insert(many.begin() + 1, "2000000");
        const ProgramRun small = RunRoll(few, OutputTarget::DevNull);
        const ProgramRun large = RunRoll(many, OutputTarget::DevNull);
        ASSERT_EQ(small.exitCode, 0) << small.err;
        ASSERT_EQ(large.exitCode, 0) << large.err;
        // The large run has 1900000 more items. Keeping even one byte for each would add about
        // 1855 KiB, which is more than the 1024 KiB allowed here for chance differences.
        EXPECT_LT(large.peakKib, small.peakKib + 1024)
            << small.peakKib << " KiB for 100000, " << large.peakKib << " KiB for 2000000";
    }
}

// GCC defines the macro, while Clang answers through __has_feature. The second condition stands in
// an #if of its own because a preprocessor without __has_feature could not parse the call.
bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// Under a limit of its address space the program either does the whole work or says that it ran
// out of memory, on one line with exit 1; it never aborts. Limits are tried upwards from the
// least that lets the program start at all, which depends on the system, so that every point
// where an allocation can first fail is met.
TEST(OutOfMemory, EndsWithOneLineAndExitOne) {
    if (UnderAddressSanitizer()) {
        GTEST_SKIP() << "the address sanitizer reserves terabytes of address space at start, so "
                        "a limit on it cannot be set";
    }
    constexpr std::size_t kStep = 32 * 1024;
    const std::vector<std::vector<std::string>> requests = {
        {"gems", "20000", "--seed", "3", "--sorted", "--total"},
        {"jewels", "20000", "--seed", "3", "--total"},
        {"jewels", "20000", "--seed", "3", "--sorted"},
        {"dice", "3", "6", "--count", "100", "--seed", "3"},
        {"nonsense"},
    };
    std::size_t limit = 512 * 1024;
    // Climbs in steps of 32 KiB from 512 KiB until printing the version succeeds. The bound of 256
    // MiB ends the search if the program fails for another reason.
    while (RunRollWithMemoryLimit({"--version"}, limit).exitCode != 0) {
        limit += kStep;
        ASSERT_LT(limit, 256u * 1024 * 1024) << "the program does not start under any limit";
    }
    // Below the limit that lets the version be printed, the program may have failed to start.
    limit = limit > 8 * kStep ? limit - 8 * kStep : kStep;
    // Each request that draws at random has a fixed seed, since its limited runs are compared with
    // an unlimited one byte for byte.
    for (const auto& request : requests) {
        SCOPED_TRACE(testing::PrintToString(request));
        const ProgramRun unlimited = RunRoll(request);
        bool ranOut = false;
        bool finished = false;
        for (std::size_t bytes = limit; !finished; bytes += kStep) {
            // Stops the loop at 64 MiB above the first limit if the request never gets through.
            ASSERT_LT(bytes, limit + 64u * 1024 * 1024);
            const ProgramRun run = RunRollWithMemoryLimit(request, bytes);
            // Success means the same result as without a limit, not exit code 0, because the last
            // request is one the program rejects.
            if (run.exited && run.exitCode == unlimited.exitCode && run.out == unlimited.out &&
                run.err == unlimited.err) {
                finished = true;
            } else if (run.exited && run.exitCode == 1 && run.err == "vlor-roll: out of memory\n") {
                // The loop goes on after this, as a slightly higher limit can make a later
                // allocation the first to fail.
                ranOut = true;
            } else if (bytes >= limit + 8 * kStep || run.signal == SIGABRT) {
                // Within the first 8 steps, 256 KiB in all, other failures are accepted because
                // the program may not have started yet. An abort is an error at any limit.
                FAIL() << "under " << bytes << " bytes: exit " << run.exitCode << ", signal "
                       << run.signal << ", " << run.err;
            }
        }
        // Without at least one such run the test would have shown nothing about how the program
        // handles a failed allocation.
        EXPECT_TRUE(ranOut) << "no limit was tight enough to run out of memory";
    }
}
} // namespace
