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
}

bool ranInAFreshProcess(const std::vector<std::pair<std::string, std::string>>& environment) {
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    if (environment.empty() && (std::getenv(kFreshRun) || all.test_to_run_count() == 1)) return false;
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
    const bool ended = run.waitForFinished(-1);
    const std::string output = run.readAll().toStdString();
    EXPECT_TRUE(ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
        << name << " alone in a new process:\n"
        << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << name << " did not run alone:\n" << output;
    return true;
}

}  // namespace vrxtest
