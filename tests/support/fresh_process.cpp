#include "support/fresh_process.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdlib>
#include <string>
#include <gtest/gtest.h>

namespace vrxtest {

namespace {
constexpr const char* kFreshRun = "VRX_TEST_FRESH_RUN";
constexpr int kDeadlineMs = 300000;
}  // namespace

bool ranInAFreshProcess(const std::vector<std::pair<std::string, std::string>>& environment) {
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    // Run twice over (--gtest_repeat), a test alone is no longer the first of its process.
    const bool alone = all.test_to_run_count() == 1 && GTEST_FLAG_GET(repeat) == 1;
    if (environment.empty() && (std::getenv(kFreshRun) || alone)) return false;
    bool held = !environment.empty();
    for (const auto& [name, value] : environment) {
        const char* now = std::getenv(name.c_str());
        held = held && now && value == now;
    }
    if (held) return false;
    const ::testing::TestInfo& test = *all.current_test_info();
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kFreshRun, "1");
    for (const auto& [name, value] : environment)
        env.insert(QString::fromStdString(name), QString::fromStdString(value));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QString::fromStdString("--gtest_filter=" + name)});
    // The deadline only ends a hang, well before the test runner's own.
    const bool ended = run.waitForFinished(kDeadlineMs);
    if (!ended) {
        run.kill();
        run.waitForFinished(10000);
    }
    const std::string output = run.readAll().toStdString();
    EXPECT_TRUE(ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
        << name << " alone in a new process" << (ended ? "" : " had not ended after five minutes") << ":\n"
        << output;
    // A test that skipped there (it needs what this machine lacks) skips here, for its reason.
    if (ended && output.find("[  SKIPPED ] 1 test") != std::string::npos) {
        const auto at = output.find("Skipped\n");
        const std::string why =
            at == std::string::npos ? output : output.substr(at + 8, output.find('\n', at + 8) - at - 8);
        ::testing::internal::AssertHelper(::testing::TestPartResult::kSkip, __FILE__, __LINE__, why.c_str()) =
            ::testing::Message();
        return true;
    }
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << name << " did not run alone:\n" << output;
    return true;
}

}  // namespace vrxtest
