// Every seed and every saved finding of the fuzz targets, replayed through its
// target in the normal suite: a reader that crashes, trips a sanitizer or fails
// its target's checks on one of them fails here too, without clang or libFuzzer.
// The targets are compiled in with their entry renamed (see tests/CMakeLists.txt).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzzseeds/fuzz_targets.h"

namespace vrxtest {
// Test names and failures show the target by its name.
void PrintTo(const FuzzTarget& t, std::ostream* os) { *os << t.name; }
}  // namespace vrxtest

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class FuzzSeeds : public ::testing::TestWithParam<vrxtest::FuzzTarget> {};

TEST_P(FuzzSeeds, EverySeedReadsWithoutAFinding) {
    const vrxtest::FuzzTarget& target = GetParam();
    // The seeds are few and their order fixed: the settings blocks are also
    // checked after another document (see fuzz/settings_block_fuzz.cpp).
    setenv("VRX_FUZZ_REOPEN", "1", 0);
    const fs::path folder = fs::path(VRX_FUZZ_SEEDS) / target.name;
    ASSERT_TRUE(fs::is_directory(folder)) << "every target has seeds: " << folder;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << folder;
    for (const fs::path& f : files) {
        // A target stops the process on a finding: the last name printed is the seed.
        std::cerr << "seed " << f.string() << std::endl;
        const std::string bytes = readFile(f);
        EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0) << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzSeeds, ::testing::ValuesIn(vrxtest::fuzzTargets()),
                         [](const ::testing::TestParamInfo<vrxtest::FuzzTarget>& info) {
    return std::string(info.param.name);
});

}  // namespace
