// The recent-files list: newest first, ten at most, the same path (in any letter
// case) once; its file written as an XML property list with the paths escaped
// and read back, also when another tool wrote it; the Open Recent submenu
// follows; and an entry whose file has gone says so. Also the custom formats and
// the coupon's human-readable text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/TemplatesModule.h"
#include "framework/dialogs.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "support/decode_check.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class RecentFiles : public ::testing::Test {
protected:
    fw::MenuItem* sub = nullptr;
    void SetUp() override {
        // The list lives in the prefs folder: each test starts without one, also
        // after a test that opened documents in the same process.
        setenv("XDG_CONFIG_HOME", vrxtest::scratchDir("recent-files-prefs").c_str(), 1);
        fw::MenuItem& file = fw::app().menuBar.append("FileMenu", "&File");
        sub = &file.append("FileOpenRecents", "OpenRecent...");
        sub->append("OpenRecentSub", "None available");
        Module1::RecentsArray.clear();
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();
    }
    void TearDown() override {
        fw::app().menuBar.removeAll();
        fw::setMessageAnswerer(nullptr);
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (int64_t i = 0; i < sub->count(); ++i) out.push_back(sub->item(i).text());
        return out;
    }
};

TEST_F(RecentFiles, NewestFirstTenAtMostOnceEach) {
    EXPECT_FALSE(APP::ReadRecents()) << "no list yet";
    EXPECT_EQ(captions(), std::vector<std::string>{"None available"});
    for (int i = 1; i <= 11; ++i) APP::ManageRecents("/docs/label" + std::to_string(i) + ".eps");
    ASSERT_EQ(Module1::RecentsArray.size(), 10u);
    EXPECT_EQ(Module1::RecentsArray.front(), "/docs/label11.eps");
    EXPECT_EQ(Module1::RecentsArray.back(), "/docs/label2.eps");
    // Reopening an entry moves it up; the others keep their order.
    APP::ManageRecents("/DOCS/Label5.eps");
    ASSERT_EQ(Module1::RecentsArray.size(), 10u);
    EXPECT_EQ(Module1::RecentsArray.at(0), "/DOCS/Label5.eps");
    EXPECT_EQ(Module1::RecentsArray.at(1), "/docs/label11.eps");
    EXPECT_EQ(Module1::RecentsArray.at(6), "/docs/label6.eps");
    EXPECT_EQ(Module1::RecentsArray.at(7), "/docs/label4.eps");
    const auto c = captions();
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c.at(0), "Label5.eps");
    EXPECT_EQ(c.at(9), "label2.eps");

    const std::string text = readFile(APP::myRecentsFile().Path());
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r", 0), 0u);
    EXPECT_NE(text.find("\r<key>Path1</key>\r<string>/DOCS/Label5.eps</string>\r"), std::string::npos);
    EXPECT_NE(text.find("<key>Path10</key>"), std::string::npos);
    EXPECT_EQ(text.find("<key>Path11</key>"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 16), "</dict>\r</plist>");
}

// Two documents of one name are told apart by their folders; a name of its own
// stays alone.
TEST_F(RecentFiles, TwoFilesOfOneNameShowTheirFolders) {
    const std::string home = fw::SpecialFolder::Home().NativePath();
    const std::string deep = "/srv/prepress/customers/north-east region/2026/december/carton lines";
    APP::ManageRecents(home + "/jobs/a/label.eps");
    APP::ManageRecents("/srv/other.eps");
    APP::ManageRecents(deep + "/LABEL.eps");
    const auto c = captions();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c.at(0), "LABEL.eps \xE2\x80\x94 \xE2\x80\xA6" + fw::Right(deep, 47));
    EXPECT_EQ(c.at(1), "other.eps");
    EXPECT_EQ(c.at(2), "label.eps \xE2\x80\x94 ~/jobs/a");
    // The captions only show: each entry still opens its own file.
    EXPECT_EQ(APP::GetOpenRecentFile(2)->NativePath(), home + "/jobs/a/label.eps");
}

// Paths are XML text: "&" and "<" are escaped in the file and come back whole.
TEST_F(RecentFiles, PathsAreEscapedAndReadBack) {
    const std::string odd = "/docs/Fish & Chips <large>.eps";
    APP::ManageRecents("/docs/plain.eps");
    APP::ManageRecents(odd);
    const std::string text = readFile(APP::myRecentsFile().Path());
    EXPECT_NE(text.find("<string>/docs/Fish &amp; Chips &lt;large&gt;.eps</string>"), std::string::npos);
    Module1::RecentsArray.clear();
    ASSERT_TRUE(APP::ReadRecents());
    EXPECT_EQ(Module1::RecentsArray, (std::vector<std::string>{odd, "/docs/plain.eps"}));
    // A caption's "&" marks a mnemonic: doubled, the menu shows the name as it is.
    EXPECT_EQ(captions().at(0), "Fish && Chips <large>.eps");
}

// A list written by another tool: LF line ends, indentation, no keys, an
// unclosed element, an empty one and more than ten; only the strings count.
TEST_F(RecentFiles, AListFromAnotherToolReadsByItsStrings) {
    std::string text = "<?xml version=\"1.0\"?>\n<plist>\n  <dict>\n";
    text += "    <string></string>\n    <string>/a/one.eps</string>\n    <string>/a/Tom &amp; Jerry.eps\n";
    for (int i = 0; i < 12; ++i) text += "    <string>/b/" + std::to_string(i) + ".eps</string>\n";
    text += "  </dict>\n</plist>\n";
    fs::create_directories(APP::myRecentsFile().Parent().Path());
    std::ofstream(APP::myRecentsFile().Path(), std::ios::binary) << text;
    ASSERT_TRUE(APP::ReadRecents());
    ASSERT_EQ(Module1::RecentsArray.size(), 10u);
    EXPECT_EQ(Module1::RecentsArray.at(0), "/a/one.eps");
    EXPECT_EQ(fw::Trim(Module1::RecentsArray.at(1)), "/a/Tom & Jerry.eps");
    EXPECT_EQ(Module1::RecentsArray.at(2), "/b/0.eps");
    EXPECT_EQ(sub->count(), 10);
}

// The list cannot be written: the open stands and the list in the menu is new;
// nothing of the document changes.
TEST_F(RecentFiles, AnUnwritableListChangesNothingOfTheDocument) {
    const fs::path folder = APP::myRecentsFile().Parent().Path();
    fs::remove_all(folder);
    std::ofstream(folder.string()) << "not a folder";
    Module1::HasSavedFile = true;
    EXPECT_TRUE(APP::ManageRecents("/docs/label.eps"));
    EXPECT_TRUE(Module1::HasSavedFile);
    EXPECT_EQ(captions().at(0), "label.eps");
    fs::remove(folder);
}

TEST_F(RecentFiles, AnEntryWhoseFileHasGoneSaysSoAndStays) {
    APP::ManageRecents("/nowhere/gone.eps");
    EXPECT_TRUE(APP::_OpenRecentSub_Action(0));
    ASSERT_EQ(fw::shownMessages().size(), 1u);
    EXPECT_EQ(fw::shownMessages().at(0).message, "The file could not be found, it may have been moved or renamed.");
    EXPECT_EQ(Module1::RecentsArray, std::vector<std::string>{"/nowhere/gone.eps"});
    EXPECT_FALSE(TemplatesModule::theTemplateOpen);
    EXPECT_FALSE(Module1::FileOpening);
    EXPECT_FALSE(APP::GetOpenRecentFile(5).has_value());
}

// ---- custom formats -------------------------------------------------------------

std::string tabRow(int fields, const std::string& family, const std::string& name, int nameField) {
    std::vector<std::string> f(size_t(fields), "");
    f.at(0) = family;
    f.at(size_t(nameField - 1)) = name;
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) out += (i ? "\t" : "") + f[i];
    return out;
}

std::string customFormat(const std::string& name, int codeFields = 47, int textFields = 166,
                         const std::string& marker = "%%vrx ") {
    const char rs = char(30);
    return marker + rs + tabRow(codeFields, "1", name, 2) + "\r" + rs + tabRow(textFields, "1", name, 4) + "\r";
}

TEST(CustomFormats, AcceptedRowsJoinBothTablesInNameOrder) {
    const fs::path bundle = vrxtest::scratchDir("custom-bundle");
    setenv("VRX_BUNDLE", bundle.c_str(), 1);
    const fs::path folder = bundle / "Custom Formats";
    fs::create_directories(folder / "a sub-folder");
    auto put = [&](const std::string& file, const std::string& text) {
        std::ofstream(folder / file, std::ios::binary) << text;
    };
    put("b.txt", customFormat("Custom B"));
    put("a.txt", customFormat("Custom A"));
    put("c-note.txt", "just a note");
    put("d-48.txt", customFormat("Custom D", 48));
    put("e-165.txt", customFormat("Custom E", 47, 165));
    put("f-marker.txt", customFormat("Custom F", 47, 166, "%%vrx"));
    put("g-upper.txt", customFormat("Custom G", 47, 166, "%%VRX "));
    put("h-breaks.txt", std::string("%%vrx ") + char(30) + "1\tCustom H\r1\tmore" + char(30) + "x");
    Module1::DataPark = "1\tBuilt In";  // no closing line end
    Module1::HRCDataVar = "1\t\t\tBuilt In\r";
    EXPECT_TRUE(APP::myGetCustomFormats());
    const auto rows = fw::SplitB(Module1::DataPark, "\r");
    ASSERT_EQ(rows.size(), 5u) << Module1::DataPark;
    EXPECT_EQ(fw::NthField(rows.at(0), "\t", 2), "Built In");
    EXPECT_EQ(fw::NthField(rows.at(1), "\t", 2), "Custom A");
    EXPECT_EQ(fw::NthField(rows.at(2), "\t", 2), "Custom B");
    EXPECT_EQ(fw::NthField(rows.at(3), "\t", 2), "Custom G");
    EXPECT_EQ(rows.at(4), "");
    EXPECT_EQ(fw::SplitB(Module1::HRCDataVar, "\r").size(), 5u);
    EXPECT_EQ(fw::NthField(APP::AddCodeDat, "\t", 2), "Custom G");
}

struct CouponCase {
    const char* data;
    const char* text;
};

TEST(CouponText, CompanyPrefixAndOfferCode) {
    const CouponCase cases[] = {
        {"(8110)0123456654321999", "123456-654321"},
        {"(8110)6123456789012654321", "123456789012-654321"},
        {"(8110)", "-"},
        {"(8110)1123", "123-"},
        {"8110012345665432", ""},
        {"0123456654321", ""},
        {"(8110)A1234566543217", "123456-654321"},
        {"(8110)11234567765432199", "1234567-765432"},
    };
    for (const auto& c : cases) EXPECT_EQ(APP::SmallCouponReader(c.data), c.text) << c.data;
}

}  // namespace
