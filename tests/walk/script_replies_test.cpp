// A script's events get the same replies from the program with its windows as
// from the program without them, each within a deadline: nobody is at the
// screen to answer a message for the script. The same random sequences of
// events, drawn from the program's own tables (its events, its properties and
// the forms of their values, the code table's rows and the data each family
// takes), with data that overflows its symbol, data the code type refuses,
// heights in and out of their limits, and values and file names with quotes
// and escapes, go to a windowed program under Xvfb and openbox and to a
// headless one; their replies are compared line by line, and the windowed
// program is left with no message on its screen.
//
// VRX_SCRIPT_SEED changes the sequences, VRX_SCRIPT_SEQUENCES their number;
// with VRX_SCRIPT_DUMP naming a folder, each sequence's lines are written there
// whole (sequence-N.txt), to be sent again by hand.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/localmessage.h"
#include "framework/text.h"
#include "scripting/AEModule.h"
#include "state/Families.h"
#include "support/decode_check.h"
#include "support/row_data.h"
#include "walk/desktop.h"
#include "walk/walk_steps.h"

namespace {

constexpr int kDeadlineMs = 120000;

struct Replies {
    bool inTime = false;
    std::vector<std::string> lines;
};

// The lines through `vrx --send -` in the environment given, from the folder
// given, every reply by the deadline.
Replies sendLines(const QProcessEnvironment& env, const std::string& folder, const std::vector<std::string>& lines) {
    QProcess client;
    client.setProcessEnvironment(env);
    client.setWorkingDirectory(QString::fromStdString(folder));
    client.start(QString::fromStdString(walk::Desktop::program()), {"--send", "-"});
    Replies r;
    if (!client.waitForStarted(10000)) return r;
    std::string in;
    for (const std::string& l : lines) in += l + "\n";
    client.write(in.data(), qint64(in.size()));
    client.closeWriteChannel();
    r.inTime = client.waitForFinished(kDeadlineMs);
    if (!r.inTime) {
        client.kill();
        client.waitForFinished(10000);
    }
    r.lines = fw::SplitB(client.readAllStandardOutput().toStdString(), "\n");
    if (!r.lines.empty() && r.lines.back().empty()) r.lines.pop_back();
    // A reply names its own program's folder where it names a file.
    for (std::string& l : r.lines) l = fw::ReplaceAllB(l, folder, "FOLDER");
    return r;
}

QProcessEnvironment environmentOf(const std::vector<std::string>& vars) {
    QProcessEnvironment env;
    for (const std::string& v : vars) {
        const size_t eq = v.find('=');
        if (eq != std::string::npos)
            env.insert(QString::fromStdString(v.substr(0, eq)), QString::fromStdString(v.substr(eq + 1)));
    }
    return env;
}

// The program without windows, with a home and a runtime folder of its own.
class Headless {
public:
    Headless() {
        const std::string home = vrxtest::scratchDir("script_replies_home");
        env_ = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "VRX_KEYS_PROBE", "VRX_SOCKET"}) env_.remove(name);
        env_.insert("HOME", QString::fromStdString(home));
        env_.insert("XDG_CONFIG_HOME", QString::fromStdString(home + "/config"));
        env_.insert("XDG_DOCUMENTS_DIR", QString::fromStdString(home));
        env_.insert("XDG_RUNTIME_DIR", QString::fromStdString(vrxtest::runtimeFolder()));
        env_.insert("QT_QPA_PLATFORM", "offscreen");
        program_.setProcessEnvironment(env_);
        program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_.start(QString::fromStdString(walk::Desktop::program()), {"--headless"});
        if (!program_.waitForStarted(10000)) return;
        const std::string socket = env_.value("XDG_RUNTIME_DIR").toStdString();
        for (int i = 0; i < 1200 && !up_; ++i) {
            for (const auto& e : std::filesystem::directory_iterator(socket))
                up_ = up_ || e.path().extension() == ".socket";
            if (!up_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ~Headless() {
        if (program_.state() == QProcess::NotRunning) return;
        sendLines(env_, "/", {"quit"});
        if (!program_.waitForFinished(60000)) program_.kill();
    }
    bool up() const { return up_; }
    const QProcessEnvironment& env() const { return env_; }

private:
    QProcess program_;
    QProcessEnvironment env_;
    bool up_ = false;
};

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Random event lines from the program's tables.
class Events {
public:
    explicit Events(uint32_t seed) : rng_(seed), rows_(vrxtest::codeTableRows()) {}

    std::vector<std::string> sequence(size_t steps) {
        std::vector<std::string> lines = {"new"};
        family_ = family::Code39;  // a new design is Code 39
        saved_.clear();
        while (lines.size() < steps) step(lines);
        return lines;
    }

private:
    template <class T>
    const T& pick(const std::vector<T>& v) {
        return v.at(std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng_));
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // Letters and digits, more than the largest QR Code holds at its highest quality.
    std::string overflowing() {
        static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::string s;
        for (int i = 0; i < 2300; ++i) s += alphabet.at(std::uniform_int_distribution<size_t>(0, 61)(rng_));
        return s;
    }

    std::string data() {
        const double r = std::uniform_real_distribution<double>(0, 1)(rng_);
        if (r < 0.55) return quoted(pick(vrxtest::rowCandidates(family_)));
        if (r < 0.65) return quoted(overflowing());
        if (r < 0.75) return "\"ab\\ncd\"";
        if (r < 0.85) return "ab\\ncd";
        if (r < 0.92) return "\"x\\ty\"";
        return quoted("(01)(01)");
    }

    std::string text() {
        static const std::vector<std::string> texts = {"\"Batch 7\"",    "\"\"",
                                                       "\"x\\ny\"",      "a\\nb",
                                                       "\"tab\\there\"", "\"say \\\"hi\\\"\"",
                                                       "x\"y z\"",       "1234567890123456789012345678901"};
        return pick(texts);
    }

    std::string number(const std::string& code) {
        static const std::vector<std::string> heights = {"40", "12.5", "2", "0", "-1", "600", "abc", "\"20\\n\"", "30"};
        static const std::vector<std::string> numbers = {"100", "150", "10", "2.5", "0.5", "4", "-12", "abc", "1e9"};
        return code == "pBHt" || code == "pHgt" ? pick(heights) : pick(numbers);
    }

    std::string fileName() {
        static const std::vector<std::string> odd = {"a.eps\\nquit", "\"c.eps\\nzz\"", "\"Order 12.5 mm\"",
                                                     "\"tab\\tname\"", "label.txt"};
        if (chance(0.4)) return pick(odd);
        return "out" + std::to_string(std::uniform_int_distribution<int>(0, 9)(rng_));
    }

    void set(std::vector<std::string>& lines) {
        const EventModule::Property& p = pick(EventModule::theProperties());
        const std::string code = p.code;
        using F = EventModule::Property::Form;
        std::string value;
        if (code == "pTNm") {
            const vrxtest::TableRow& row = pick(rows_);
            value = quoted(row.name);
            family_ = row.family;
        } else if (code == "pCdt") {
            value = data();
        } else if (p.form == F::Text || p.form == F::ReadOnly) {
            value = text();
        } else if (p.form == F::Number) {
            value = number(code);
        } else if (p.form == F::WholeNumber) {
            value = pick(std::vector<std::string>{"300", "600", "100", "2401"});
        } else if (p.form == F::Flag) {
            value = pick(std::vector<std::string>{"true", "false", "maybe"});
        } else if (p.form == F::Units) {
            value = pick(std::vector<std::string>{"mm", "inches", "furlongs"});
        } else {
            value = chance(0.8) ? quoted(pick(p.words)) : "bogus";
        }
        lines.push_back("set " + code + " " + value);
    }

    void step(std::vector<std::string>& lines) {
        // A QR Code whose data no longer fits at the quality asked for: the
        // message that says so raised no reply with windows.
        if (chance(0.06)) {
            lines.push_back("set pTNm \"QR Code\"");
            lines.push_back("set pCdt " + quoted(overflowing().substr(0, 1500)));
            lines.push_back("set pQQy high");
            family_ = family::QRCode;
            return;
        }
        const std::string word = pick(AEModule::theEventWords());
        if (word == "quit") return;  // the sequence goes on
        if (word == "new") {
            lines.push_back("new");
            family_ = family::Code39;
        } else if (word == "close") {
            lines.push_back(chance(0.7) ? "close untitled" : "close nothing");
        } else if (word == "get") {
            lines.push_back("get " + std::string(chance(0.9) ? pick(EventModule::theProperties()).code : "pXyz"));
        } else if (word == "set") {
            set(lines);
            if (chance(0.5)) set(lines);
        } else if (word == "open") {
            lines.push_back("open " + (saved_.empty() || chance(0.2) ? std::string("missing.eps") : pick(saved_)));
        } else if (word == "pdf" && chance(0.7)) {
            // Ghostscript is slow: fewer PDFs than other files.
            lines.push_back("save " + fileName());
        } else {
            const std::string name = fileName();
            lines.push_back(word + " " + name);
            if (word == "save" && name.rfind("out", 0) == 0) saved_.push_back(name + ".eps");
        }
    }

    std::mt19937 rng_;
    std::vector<vrxtest::TableRow> rows_;
    int64_t family_ = family::Code39;
    std::vector<std::string> saved_;
};

uint32_t seedFromEnvironment() {
    const char* s = std::getenv("VRX_SCRIPT_SEED");
    return s && *s ? uint32_t(std::strtoul(s, nullptr, 10)) : 116u;
}

size_t sequencesFromEnvironment() {
    const char* s = std::getenv("VRX_SCRIPT_SEQUENCES");
    return s && *s ? size_t(std::strtoul(s, nullptr, 10)) : 6u;
}

TEST(ScriptReplies, WindowsAndNoWindowsAnswerEveryEventAlikeAndAtOnce) {
    walk::Desktop d;
    if (!d.start(1.0)) GTEST_SKIP() << d.why();
    ASSERT_TRUE(walk::readyForData(d)) << d.last().where() << "\n" << d.log();
    Headless headless;
    ASSERT_TRUE(headless.up()) << "the headless program never served";
    const QProcessEnvironment windowedEnv = environmentOf(d.clientEnvironment());
    const std::string windowedFolder = vrxtest::scratchDir("script_replies_windowed");
    const std::string headlessFolder = vrxtest::scratchDir("script_replies_headless");

    const uint32_t seed = seedFromEnvironment();
    Events events(seed);
    for (size_t n = 0; n < sequencesFromEnvironment(); ++n) {
        const std::vector<std::string> lines = events.sequence(30);
        if (const char* dump = std::getenv("VRX_SCRIPT_DUMP"); dump && *dump) {
            std::ofstream out(std::string(dump) + "/sequence-" + std::to_string(n) + ".txt");
            for (const std::string& l : lines) out << l << "\n";
        }
        std::string shown;
        for (const std::string& l : lines) shown += "  " + (l.size() > 120 ? l.substr(0, 120) + "..." : l) + "\n";
        SCOPED_TRACE("seed " + std::to_string(seed) + ", sequence " + std::to_string(n) + ":\n" + shown);
        const Replies without = sendLines(headless.env(), headlessFolder, lines);
        const Replies with = sendLines(windowedEnv, windowedFolder, lines);
        ASSERT_TRUE(without.inTime) << "the headless program did not answer by the deadline";
        ASSERT_TRUE(with.inTime) << "the windowed program did not answer by the deadline: " << d.probe().where();
        ASSERT_EQ(with.lines.size(), without.lines.size());
        for (size_t i = 0; i < with.lines.size(); ++i)
            EXPECT_EQ(with.lines[i], without.lines[i]) << "after " << lines.at(i);
        // Nothing waits on the screen for someone to press OK.
        d.settle();
        EXPECT_EQ(d.last().modal, "-") << d.last().where();
    }
}

}  // namespace
