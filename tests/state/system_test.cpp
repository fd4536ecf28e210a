#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/StartupConstants.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "render/Pass.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "ui/CodeWindow.h"
#include "support/decode_check.h"

namespace fs = std::filesystem;

TEST(FolderPermission, ModeTableByFirstOctalDigit) {
    struct Case {
        int64_t mode;
        bool writable;
    };
    for (Case c : {Case{0755, true},
                   {0700, true},
                   {0644, true},
                   {0600, true},
                   {0300, true},
                   {0555, false},
                   {0500, false},
                   {0444, false},
                   {0200, false},
                   {075, true},
                   {01777, false},
                   {0, false}})
        EXPECT_EQ(SettingsModule::IsPermittedMode(c.mode), c.writable) << std::oct << c.mode;
}

TEST(FolderPermission, AsksTheSystemForTheRunningUser) {
    std::string dir = vrxtest::scratchDir("permission");
    EXPECT_TRUE(SettingsModule::IsPermitted(dir));
    EXPECT_FALSE(SettingsModule::IsPermitted(dir + "/missing"));
    std::ofstream(dir + "/file") << "x";
    EXPECT_FALSE(SettingsModule::IsPermitted(dir + "/file"));  // not a folder
    if (::geteuid() != 0) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(SettingsModule::IsPermitted(dir));
        fs::permissions(dir, fs::perms::owner_all);
    }
}

TEST(SystemVersion, FixedMinorVersionKeepsPdfExportOn) {
    EXPECT_TRUE(SettingsModule::myGetOSVersion());
    EXPECT_EQ(SettingsModule::theMinorOSVersion, 15);
}

TEST(StartUpConstants, SeparatorsAndFactors) {
    EXPECT_TRUE(SettingsModule::myTempDefaults());
    EXPECT_EQ(SettingsModule::theSP, "|");
    EXPECT_DOUBLE_EQ(SettingsModule::thePointFac * 25.4, 72.0);
    EXPECT_DOUBLE_EQ(10 * SettingsModule::thePointFac, 28.34645669291339);
    EXPECT_DOUBLE_EQ(SettingsModule::theScale, 2.0);
    // The scratch picture takes the display's size at this moment.
    ASSERT_NE(Drawing::miniPict, nullptr);
    EXPECT_EQ(Drawing::miniPict->Width(), CodeWindow::instance().CodeDisplay.width());
    EXPECT_EQ(Drawing::miniPict->Height(), CodeWindow::instance().CodeDisplay.height());
    EXPECT_EQ(Module1::theSep, "\t");
    EXPECT_EQ(Module1::theCR, "\r");
}

namespace {
std::string readAll(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(PreferenceList, EachSaveWritesOneListOfEmptyValues) {
    std::string dir = vrxtest::scratchDir("plist");
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    EXPECT_TRUE(SettingsModule::myPrefsPListSave("Flush"));  // empty list: nothing to write
    EXPECT_FALSE(fs::exists(SettingsModule::myPrefsPListPath()));

    const std::vector<std::string> names = {"CodeTypeNumber", "CodeTypeName", "Mag", "[ Cyan ]"};
    SettingsModule::thePrefsPListKeys = names;
    EXPECT_TRUE(SettingsModule::myPrefsPListSave("flush"));
    std::string first = readAll(SettingsModule::myPrefsPListPath());
    EXPECT_NE(first.find("%%VRX:0:CodeTypeNumber\t\n"), std::string::npos);
    EXPECT_NE(first.find("%%VRX:3:[ Cyan ]\t\n"), std::string::npos);

    // The next save of the run appends its list again; the store stays one list.
    for (int save = 0; save < 5; ++save) {
        SettingsModule::thePrefsPListKeys.insert(SettingsModule::thePrefsPListKeys.end(), names.begin(), names.end());
        EXPECT_TRUE(SettingsModule::myPrefsPListSave("Flush"));
    }
    EXPECT_EQ(readAll(SettingsModule::myPrefsPListPath()), first);
}
