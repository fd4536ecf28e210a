#pragma once
#include <gtest/gtest.h>
#include <string>

namespace vrxtest {

// Reads the symbol in `path` (EPS, PDF or PNG) back with the independent
// decoders and compares it with `expected`. The decoder's output is part of
// the failure message.
::testing::AssertionResult decodeCheck(const std::string& path, const std::string& expected,
                                       const std::string& format = "");

// True when the decoding tools are on this machine.
bool decodeToolsPresent();

// A fresh, empty folder for one test's files, private to the test process
// and removed when it ends.
std::string scratchDir(const std::string& name);

}  // namespace vrxtest
