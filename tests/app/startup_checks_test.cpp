// What the start-up checks before it builds on the Resources folder: a damaged
// table stops it with one plain message and no document window; and the debug
// switches preset from "DebugState.txt" in the preferences folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/window.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "support/fresh_process.h"

namespace {

struct Damage {
    const char* name;
    const char* file;       // the table that is replaced
    std::string (*text)();  // its new content; nullptr: the file is removed
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// A sound code-table row: the first row of the shipped table.
std::string soundRow() {
    std::string row;
    std::ifstream in(std::string(std::getenv("VRX_BUNDLE")) + "/Resources/CodeDat.txt", std::ios::binary);
    std::getline(in, row, '\r');
    return row + "\r";
}

std::string withField(int n, const std::string& value) {
    std::string row = soundRow();
    size_t start = 0;
    for (int i = 1; i < n; ++i) start = row.find('\t', start) + 1;
    const size_t end = row.find_first_of("\t\r", start);
    return row.replace(start, end - start, value);
}

// Lines `from` (from 0) to `to` - 1 of a shipped LF table, each with its LF.
std::string shippedLines(const std::string& file, size_t to, size_t from = 0) {
    std::ifstream in(std::string(std::getenv("VRX_BUNDLE")) + "/Resources/" + file, std::ios::binary);
    std::string line, out;
    for (size_t n = 0; n < to && std::getline(in, line, '\n'); ++n)
        if (n >= from) out += line + "\n";
    return out;
}

std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

const Damage kDamages[] =
    {
        {"CodeTableEmpty", "CodeDat.txt", [] { return std::string(); }},
        {"CodeTableMissing", "CodeDat.txt", nullptr},
        {"CodeTableBinary", "CodeDat.txt",
         [] {
    return std::string(
               "\x7f"
               "ELF\x02\x01\x01\x00\x00\x00",
               10) +
           soundRow();
         }},
        {"CodeTableThreeFields", "CodeDat.txt", [] { return soundRow() + "1\tEAN-13\tshort\r"; }},
        {"CodeTableHugeDigitCount", "CodeDat.txt", [] { return withField(13, "9223372036854775808"); }},
        {"CodeTableWordForNumber", "CodeDat.txt", [] { return withField(6, "abc"); }},
        {"TextTableShortRow", "theHRCDa.txt", [] { return std::string("1\t2\t3\r"); }},
        {"PatternTableMissing", "bpEAN.txt", nullptr},
        {"PostScriptPieceMissing", "PSProcs.txt", nullptr},
        {"FiveOf13Missing", "FiveOf13.txt", nullptr},
        // 1286 good lines: the last codeword would have no character.
        {"FiveOf13Short", "FiveOf13.txt", [] { return shippedLines("FiveOf13.txt", 1286); }},
        {"FiveOf13CRLF", "FiveOf13.txt", [] { return crlf(shippedLines("FiveOf13.txt", 1287)); }},
        // A character with four bits set, and one listed twice.
        {"FiveOf13WrongCharacter", "FiveOf13.txt", [] { return "0,000F\n" + shippedLines("FiveOf13.txt", 1287, 1); }},
        {"FiveOf13Repeated", "FiveOf13.txt", [] { return "0,1F00\n" + shippedLines("FiveOf13.txt", 1287, 1); }},
        {"TwoOf13Binary", "TwoOf13.txt",
         [] {
    return std::string(
        "\x7f"
        "ELF\x02\x01\x01\x00",
        8);
         }},
             };

class DamagedTables : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedTables, StopTheStartWithOneMessage) {
    if (vrxtest::ranInAFreshProcess()) return;
    namespace fs = std::filesystem;
    const Damage& d = GetParam();
    const std::string bundle = vrxtest::scratchDir("bundle");
    fs::copy(std::string(std::getenv("VRX_BUNDLE")) + "/Resources", bundle + "/Resources", fs::copy_options::recursive);
    const std::string target = bundle + "/Resources/" + d.file;
    const std::string text = d.text ? d.text() : std::string();
    fs::remove(target);
    if (d.text) std::ofstream(target, std::ios::binary) << text;
    setenv("VRX_BUNDLE", bundle.c_str(), 1);

    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    fw::clearShownMessages();
    APP::OpenZero();
    ASSERT_EQ(fw::shownMessages().size(), 1u);
    const std::string message = fw::shownMessages().at(0).message;
    EXPECT_NE(message.find(std::string("\"") + d.file + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("is damaged"), std::string::npos) << message;
    EXPECT_NE(message.find("reinstall VRX"), std::string::npos) << message;
    EXPECT_FALSE(CodeWindow::exists()) << "no window built on a damaged table";
    fw::setMessageAnswerer(nullptr);
    fw::destroyAllWindows();
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedTables, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupChecks, TheShippedTablesAreSound) { EXPECT_EQ(APP::myStartupTablesProblem(), ""); }

TEST(DebugSwitches, PresetFromTheFileInThePreferencesFolder) {
    const struct {
        const char* text;
        int64_t level;
    } cases[] = {
        {"3,5,30", (int64_t{1} << 3) + (int64_t{1} << 5) + (int64_t{1} << 30)},
        {"3,5\n", int64_t{1} << 3},        // the line break belongs to the field
        {"05, 5,5.0,+5,0,31,-2,word", 0},  // none is a plain numeral from 1 to 30
        {"7,7", 128},                      // named twice, counted once
        {"", 0},
    };
    const fw::FolderItem file = APP::myDebugStateFile();
    EXPECT_EQ(file.Parent().NativePath(), fw::SpecialFolder::Preferences().NativePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GraphicsModule::theDebugLevel = 0;
        std::ofstream(file.NativePath(), std::ios::binary) << c.text;
        EXPECT_TRUE(APP::myOpenZero());
        EXPECT_EQ(GraphicsModule::theDebugLevel, c.level);
    }
    std::filesystem::remove(file.NativePath());
    GraphicsModule::theDebugLevel = 0;
    EXPECT_TRUE(APP::myOpenZero()) << "no file is no error";
    EXPECT_EQ(GraphicsModule::theDebugLevel, 0);
}

}  // namespace
