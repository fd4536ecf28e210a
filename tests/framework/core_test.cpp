#include "framework/core.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "support/wait.h"

namespace {

struct Reported {
    std::string what, location, routine;
};

class Guard : public ::testing::Test {
protected:
    std::vector<Reported> reports;
    void SetUp() override {
        fw::setExceptionReporter([this](const std::exception* e, const std::string& loc, const std::string& routine) {
            reports.push_back({e ? e->what() : "(none)", loc, routine});
        });
    }
    void TearDown() override { fw::setExceptionReporter(nullptr); }
};

TEST_F(Guard, PassesTheResultThroughWhenNothingFails) {
    EXPECT_EQ(fw::guard("Module1", "Sum", [] { return 7; }, 0), 7);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Guard, ReportsLocationAndRoutineAndReturnsTheFallback) {
    std::vector<int> v;
    bool ok = fw::guard("CheckSums", "Mod10", [&] { return v.at(3) == 1; }, false);
    EXPECT_FALSE(ok);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].location, "CheckSums");
    EXPECT_EQ(reports[0].routine, "Mod10");

    std::string s = fw::guard("CodeWindow.DataField", "TextChange",
                              []() -> std::string { throw std::runtime_error("bad"); }, std::string("fallback"));
    EXPECT_EQ(s, "fallback");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].what, "bad");
    EXPECT_EQ(reports[1].location, "CodeWindow.DataField");
}

TEST_F(Guard, CatchesNonStandardExceptionsAndVoidBodies) {
    fw::guard("EPSModule", "myEPSsave", [] { throw 42; });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].what, "(none)");
    fw::guard("APP", "Quit", [] { throw fw::EndOfProgram(); });
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].what, std::string("EndOfProgram"));
}

TEST(Clock, TicksAreSixtiethsOfASecond) {
    // Each tick count is read between two readings of the other clock: a busy
    // machine may hold the test between any two calls, so the ticks are held
    // to the least and the most time that can have passed between them.
    const double u0 = fw::Microseconds();
    const int64_t t0 = fw::Ticks();
    const double u0after = fw::Microseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    const double u1 = fw::Microseconds();
    const int64_t dt = fw::Ticks() - t0;
    const double u1after = fw::Microseconds();
    EXPECT_GE(u1 - u0after, 110000.0);
    EXPECT_GE(dt, 6);
    // One tick either way for the whole ticks counted at each end.
    EXPECT_GE(double(dt), (u1 - u0after) * 60 / 1e6 - 1.0);
    EXPECT_LE(double(dt), (u1after - u0) * 60 / 1e6 + 1.0);
}

TEST(Beep, EveryBeepIsCounted) {
    fw::ResetBeepCount();
    fw::Beep();
    fw::Beep();
    EXPECT_EQ(fw::BeepCount(), 2);
}

TEST(Shell, ReportsExitStatusAndOutput) {
    auto r = fw::Shell("/bin/sh", {"-c", "echo out; echo err >&2; exit 3"});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.output, "out\n");
    EXPECT_EQ(r.errors, "err\n");

    auto ok = fw::Shell("/bin/sh", {"-c", "exit 0"});
    EXPECT_TRUE(ok.ok());
}

TEST(Shell, PassesArgumentsWithoutAShell) {
    // A blank, a quote and a semicolon reach the program as one argument each.
    auto r = fw::Shell("printf", {"%s|", "a b", "it's", "x; rm -rf /", "$HOME"});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.output, "a b|it's|x; rm -rf /|$HOME|");
}

TEST(Shell, FeedsInput) {
    auto r = fw::Shell("cat", {}, 10000, "line 1\nline 2\n");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.output, "line 1\nline 2\n");
}

TEST(Shell, MissingProgramIsNotStarted) {
    auto r = fw::Shell("/nonexistent/vrx-no-such-tool", {"x"});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.exitCode, -1);
}

// A program started to show a file runs as long as it likes: the caller goes
// on at once, and hears how it ended once it has. The program waits for a file
// the test makes only after the call returned, so no clock decides the case.
TEST(Shell, ThenGoesOnAtOnceAndTellsHowTheProgramEnded) {
    const std::filesystem::path gate =
        std::filesystem::temp_directory_path() / ("vrx-shell-gate-" + std::to_string(::getpid()));
    const std::string waitForGate = "while [ ! -e '" + gate.string() + "' ]; do sleep 0.02; done";
    const struct {
        std::string then;
        bool started;
        int exitCode;
    } cases[] = {{"; exit 3", true, 3}, {"", true, 0}};
    for (const auto& c : cases) {
        std::filesystem::remove(gate);
        std::optional<fw::ShellResult> ended;
        fw::ShellThen("/bin/sh", {"-c", waitForGate + c.then}, [&](const fw::ShellResult& r) { ended = r; });
        EXPECT_FALSE(ended) << "returned before the program ended";
        std::ofstream(gate).put('1');
        ASSERT_TRUE(vrxtest::waitUntil([&] { return ended.has_value(); }));
        EXPECT_EQ(ended->started, c.started);
        EXPECT_EQ(ended->exitCode, c.exitCode);
        EXPECT_FALSE(ended->timedOut);
    }
    std::filesystem::remove(gate);
    std::optional<fw::ShellResult> missing;
    fw::ShellThen("/nonexistent/vrx-no-such-tool", {}, [&](const fw::ShellResult& r) { missing = r; });
    ASSERT_TRUE(vrxtest::waitUntil([&] { return missing.has_value(); }));
    EXPECT_FALSE(missing->started);
}

TEST(Shell, TimeoutKillsTheProgram) {
    auto r = fw::Shell("/bin/sh", {"-c", "sleep 10"}, 200);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_FALSE(r.ok());
}

}  // namespace
