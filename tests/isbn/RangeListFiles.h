#pragma once
// Helpers of the range-list tests: a scratch bundle whose Data folder holds
// exactly the bytes a test writes, and a watch on the exception reporter (a
// damaged list must never reach it).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/decode_check.h"
#include "framework/core.h"
#include "symbols/linear/ISBNModule.h"

namespace isbntest {

// Points the program at a fresh bundle folder with an empty Data folder
// (or none) and returns the Data folder's path.
inline std::string freshBundle(const std::string& name, bool withDataFolder = true) {
    const std::string root = vrxtest::scratchDir("isbn-" + name);
    const std::string data = root + "/Data";
    if (withDataFolder) std::filesystem::create_directories(data);
    setenv("VRX_BUNDLE", root.c_str(), 1);
    return data;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Loads and builds the three lists in the start-up's order.
inline void loadAllLists() {
    ISBNModule::myLoadRangeFiles("978RangeList");
    ISBNModule::myBuildRange(1);
    ISBNModule::myLoadRangeFiles("979RangeList");
    ISBNModule::myBuildRange(2);
    ISBNModule::myLoadRangeFiles("Addon5RangeList");
    ISBNModule::myBuildRange(3);
}

// Counts the failures that reach the exception reporter while it lives.
struct ReporterWatch {
    int calls = 0;
    std::string last;
    ReporterWatch() {
        fw::setExceptionReporter([this](const std::exception* e, const std::string& loc, const std::string& routine) {
            ++calls;
            last = loc + "." + routine + ": " + (e ? e->what() : "unknown");
        });
    }
    ~ReporterWatch() { fw::setExceptionReporter(nullptr); }
};

}  // namespace isbntest
