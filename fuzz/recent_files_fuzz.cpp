// libFuzzer target: the recent-files list. Any bytes in the list file are read,
// shown as the submenu and resolved entry by entry (and one past either end)
// without a fault, and the list never holds more than it keeps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/APP.h"
#define VRX_FUZZ_STARTS_PROGRAM
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::startProgram();
    fuzzsupport::writeFile(APP::myRecentsFile().NativePath(), std::string(reinterpret_cast<const char*>(data), size));
    if (!APP::ReadRecents()) return 0;
    const int64_t n = APP::NumberOfOpenRecentItems();
    // The last index of the list (-1 when it is empty); the list keeps ten.
    fuzzsupport::require(n >= -1 && n <= 9, "the list holds more entries than it keeps");
    for (int64_t i = -1; i <= n + 1; ++i) (void)APP::GetOpenRecentFile(i);
    return 0;
}
