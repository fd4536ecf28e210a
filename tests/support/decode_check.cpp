#include "decode_check.h"

#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>

namespace vrxtest {

::testing::AssertionResult decodeCheck(const std::string& path, const std::string& expected,
                                       const std::string& format) {
    QStringList args{QString::fromStdString(path), "--expect", QString::fromStdString(expected)};
    if (!format.empty()) args << "--format" << QString::fromStdString(format);
    QProcess p;
    p.start(VRX_DECODE_CHECK, args);
    if (!p.waitForFinished(180000))
        return ::testing::AssertionFailure() << "decode-check did not finish for " << path;
    std::string out = p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return ::testing::AssertionSuccess() << out;
    return ::testing::AssertionFailure() << "decode-check " << path << " expecting \"" << expected
                                         << "\" (exit " << p.exitCode() << "):\n" << out;
}

bool decodeToolsPresent() {
    return std::filesystem::exists(VRX_DECODE_CHECK) &&
           !QStandardPaths::findExecutable("gs").isEmpty() &&
           !QStandardPaths::findExecutable("ZXingReader").isEmpty();
}

std::string scratchDir(const std::string& name) {
    namespace fs = std::filesystem;
    // Inside this process's own test home (see test_main.cpp): tests running
    // side by side may pick the same name without deleting each other's files.
    const char* home = std::getenv("HOME");
    fs::path base = home && *home ? fs::path(home) : fs::path(VRX_BUILD_DIR);
    fs::path dir = base / "scratch" / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir.string();
}

}  // namespace vrxtest
