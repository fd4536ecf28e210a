// The application's Intelligent Mail tables as start-up fills them: only the
// last four characters of a line (of its second comma field in the 5-of-13
// table) count, read as hexadecimal; a line the table lacks stores "0".

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "symbols/linear/IntelligentMailCharacters.h"
#include "support/decode_check.h"
#include "support/fresh_process.h"

namespace {

TEST(StartupTables, ThirteenTablesReadTheLastFourCharacters) {
    if (vrxtest::ranInAFreshProcess()) return;
    namespace fs = std::filesystem;
    const std::string bundle = vrxtest::scratchDir("thirteen");
    fs::create_directories(bundle + "/Resources");
    // Short tables: the entries they lack must be "0", never a crash.
    std::ofstream(bundle + "/Resources/TwoOf13.txt", std::ios::binary) << "0003\n1287 1800\nab\n";
    std::ofstream(bundle + "/Resources/FiveOf13.txt", std::ios::binary) << "0,001F\n1,1F\n2\n3,x,0400\n";
    setenv("VRX_BUNDLE", bundle.c_str(), 1);

    ASSERT_TRUE(APP::myThirteenArrayPopulate());
    const struct {
        const std::vector<std::string>& table;
        size_t entry;
        const char* value;
    } cases[] = {
        {APP::TwoofThirteenArray, 0, "3"},
        {APP::TwoofThirteenArray, 1, "6144"},  // "1287 " before the digits is not read
        {APP::TwoofThirteenArray, 2, "171"},   // fewer than four: all of them
        {APP::TwoofThirteenArray, 3, "0"},     // the empty line after the last LF
        {APP::TwoofThirteenArray, 77, "0"},
        {APP::FiveofThirteenArray, 0, "31"},
        {APP::FiveofThirteenArray, 1, "31"},
        {APP::FiveofThirteenArray, 2, "0"},  // no second field
        {APP::FiveofThirteenArray, 3, "0"},  // field 2 is "x"; field 3 is not read
        {APP::FiveofThirteenArray, 1286, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.table.at(c.entry), c.value) << c.entry;
}

}  // namespace
