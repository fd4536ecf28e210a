// The command line as a user types it, tried on the program itself: the help
// and the version answered without a display, an option the program does not
// know refused, a start with windows but without a display said in one line,
// and a start on a platform that needs no display (offscreen, minimal) made.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Ended {
    bool ended = false;
    int status = -1;
    std::string out, err;
};

// The program run to its end (a start that does not end is killed and fails
// the case) with the display variables given; nullptr leaves one unset.
Ended runProgram(const std::vector<std::string>& args, const char* platform, const char* display,
                 const std::vector<std::pair<std::string, std::string>>& extra = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "VRX_STARTUP_TIMING"}) env.remove(name);
    if (platform) env.insert("QT_QPA_PLATFORM", platform);
    if (display) env.insert("DISPLAY", display);
    for (const auto& [name, value] : extra) env.insert(QString::fromStdString(name), QString::fromStdString(value));
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(VRX_PROGRAM, list);
    Ended r;
    if (!program.waitForStarted(30000)) return r;
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished(10000);
        return r;
    }
    r.ended = program.exitStatus() == QProcess::NormalExit;
    r.status = program.exitCode();
    r.out = program.readAllStandardOutput().toStdString();
    r.err = program.readAllStandardError().toStdString();
    return r;
}

// Every form the usage promises.
void expectUsage(const std::string& text) {
    for (const char* part : {"Usage: vrx", "[FILE...]", "--headless", "--send EVENT [ARGS...]", "--send -", "--debug",
                             "--help", "--version"})
        EXPECT_NE(text.find(part), std::string::npos) << "the usage lacks " << part << ":\n" << text;
}

enum class Says { Nothing, Usage, Version, NoDisplay, StartedUp };

TEST(CommandLine, EachFormEndsWithItsStatusAndSaysWhatItShould) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* platform;
        const char* display;
        int status;
        Says out, err;
        const char* errHas = "";
    };
    using enum Says;
    // Without a display unless a case gives one: help, version and a refusal
    // are answered before Qt looks for a screen.
    const Case cases[] = {
        {"help", {"--help"}, nullptr, nullptr, 0, Usage, Nothing},
        {"help among files and options", {"--headless", "label.eps", "--help"}, nullptr, nullptr, 0, Usage, Nothing},
        {"version", {"--version"}, nullptr, nullptr, 0, Version, Nothing},
        {"version with a display", {"--version"}, "offscreen", ":99", 0, Version, Nothing},
        {"unknown option", {"--bogus"}, nullptr, nullptr, 2, Nothing, Usage, "vrx: unknown option '--bogus'"},
        {"short option after a file", {"label.eps", "-x"}, "offscreen", nullptr, 2, Nothing, Usage, "option '-x'"},
        {"an option's look-alike", {"--help=all"}, nullptr, nullptr, 2, Nothing, Usage, "unknown option '--help=all'"},
        {"--send not first", {"--debug", "--send", "quit"}, nullptr, nullptr, 2, Nothing, Usage, "--send comes first"},
        {"windows without a display",
         {},
         nullptr,
         nullptr,
         1,
         Nothing,
         NoDisplay,
         "(DISPLAY or WAYLAND_DISPLAY is not set)"},
        {"X chosen without a display", {"label.eps"}, "xcb", nullptr, 1, Nothing, NoDisplay, "(DISPLAY is not set)"},
        {"Wayland chosen without one", {}, "wayland", nullptr, 1, Nothing, NoDisplay, "(WAYLAND_DISPLAY is not set)"},
        {"Wayland, then X, without either",
         {},
         "wayland;xcb",
         nullptr,
         1,
         Nothing,
         NoDisplay,
         "(WAYLAND_DISPLAY or DISPLAY is not set)"},
        {"the debug window without a display", {"--debug"}, nullptr, nullptr, 1, Nothing, NoDisplay},
        // After "--" an option's name is a file's: the start goes on to the display.
        {"a file named like an option", {"--", "--bogus"}, nullptr, nullptr, 1, Nothing, NoDisplay},
        {"offscreen needs no display", {}, "offscreen", nullptr, 0, Nothing, StartedUp},
        {"nor does minimal", {}, "minimal", nullptr, 0, Nothing, StartedUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // VRX_STARTUP_TIMING=1 ends a start once its code window has painted.
        const Ended r = runProgram(c.args, c.platform, c.display, {{"VRX_STARTUP_TIMING", "1"}});
        ASSERT_TRUE(r.ended) << "the program did not end";
        EXPECT_EQ(r.status, c.status) << "stdout:\n" << r.out << "stderr:\n" << r.err;
        for (const auto& [says, text] : {std::pair{c.out, r.out}, std::pair{c.err, r.err}}) {
            switch (says) {
                case Says::Nothing:
                    EXPECT_EQ(text, "");
                    break;
                case Says::Usage:
                    expectUsage(text);
                    break;
                case Says::Version:
                    // The name and version, then the copyright and the licence.
                    EXPECT_EQ(text.substr(0, text.find('\n') + 1), std::string("VRX ") + VRX_VERSION + "\n");
                    EXPECT_NE(text.find("\nCopyright (C) "), std::string::npos) << text;
                    EXPECT_NE(text.find("\nLicense: "), std::string::npos) << text;
                    break;
                case Says::NoDisplay:
                    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
                    EXPECT_NE(text.find("display"), std::string::npos) << text;
                    EXPECT_NE(text.find("--headless"), std::string::npos) << text;
                    break;
                case Says::StartedUp:
                    EXPECT_NE(text.find("start-up shown"), std::string::npos) << text;
                    break;
            }
        }
        EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
        // The help says where to report faults.
        if (c.out == Says::Usage) EXPECT_NE(r.out.find("\nReport faults to <"), std::string::npos) << r.out;
    }
}

// The windowed start reads its pictures (the window icon among them) as the
// PNG files they are: an image reader left to guess a format, or an icon
// theme's search, loads every image-format plug-in and its libraries first, a
// good part of the start-up's time (docs/performance.md, "Start-up speed").
TEST(CommandLine, TheWindowedStartLoadsNoImageFormatPlugin) {
    const Ended r = runProgram({}, "offscreen", nullptr, {{"VRX_STARTUP_TIMING", "1"}, {"QT_DEBUG_PLUGINS", "1"}});
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_NE(r.err.find("start-up shown"), std::string::npos) << r.err;
    ASSERT_NE(r.err.find("libqoffscreen.so\" loaded library"), std::string::npos) << "Qt said nothing of its loads";
    for (size_t at = r.err.find("/imageformats/"); at != std::string::npos; at = r.err.find("/imageformats/", at + 1)) {
        const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
        EXPECT_EQ(line.find("\" loaded library"), std::string::npos) << "the start loaded " << line;
    }
}

// What --help and --version print cannot be written (a full disk): the
// program says so and fails, as a Unix tool does, rather than end in silence.
TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        QProcess program;
        program.setStandardOutputFile("/dev/full");
        program.start(VRX_PROGRAM, {option});
        ASSERT_TRUE(program.waitForFinished(120000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_NE(program.readAllStandardError().toStdString().find("cannot write to standard output"),
                  std::string::npos);
    }
}

}  // namespace
