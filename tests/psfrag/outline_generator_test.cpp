// The build's outline-library generator: a face it cannot read fails the build
// and leaves the library it would have replaced as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/core.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "resources/ResourceText.h"
#include "support/decode_check.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The build writes the generator beside the bundle's Resources folder.
std::string generator() { return res::ResourcesFolderPath() + "/../tools/make_outlines"; }

TEST(OutlineGenerator, UnreadableFaceFailsAndKeepsTheOldLibrary) {
    const std::string tool = generator();
    if (tool.empty() || !std::filesystem::exists(tool)) GTEST_SKIP() << "the generator is not built here: " << tool;
    const std::string dir = vrxtest::scratchDir("outline_generator");
    const std::string sans = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
    if (!std::filesystem::exists(sans)) GTEST_SKIP() << "no font file";
    std::string map = "# test map\n";
    for (const char* line : {"Wenlow-Bold\tX\tBold\t", "Wenlow-Condensed\tX\tRegular\t", "VRX3Symbols\tX\tBook\t",
                             "Rovena\tX\tRegular\t", "Trevanor\tX\tMedium\t"})
        map += std::string(line) + sans + "\tNimbusSans-Regular\n";
    map += "Dellimar\tX\tRegular\t" + dir + "/missing.otf\tMissing\n";
    std::ofstream(dir + "/FaceMap.txt", std::ios::binary) << map;
    std::ofstream(dir + "/DellimarEPSLib.txt", std::ios::binary) << "old library";

    const auto r = fw::Shell(tool, {dir + "/FaceMap.txt", dir}, 60000);
    EXPECT_TRUE(r.started);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.errors.find("missing.otf"), std::string::npos) << r.errors;
    EXPECT_EQ(readFile(dir + "/DellimarEPSLib.txt"), "old library");
    // The faces it could read are written, records and all.
    const std::string rovena = readFile(dir + "/RovenaEPSLib.txt");
    EXPECT_NE(EPSModule::myPSextractFrom(rovena, 'R'), "");
    EXPECT_FALSE(std::filesystem::exists(dir + "/RovenaEPSLib.txt.tmp"));
}

}  // namespace
