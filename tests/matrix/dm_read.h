#pragma once
// Reads a Data Matrix module grid back with libdmtx and ZXing, in process.

#include <cstdint>
#include <string>
#include <vector>

namespace dmtest {

struct Grid {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> modules;  // row-major, 1 dark
};

// The bytes each reader gives back; `ok` false when it found no symbol.
struct Reading {
    bool ok = false;
    std::string bytes;
};

Reading readWithDmtx(const Grid& grid);
Reading readWithZXing(const Grid& grid);

// Latin-1 bytes of a UTF-8 text (test data only holds characters up to 255).
std::string latin1(const std::string& utf8);

}  // namespace dmtest
