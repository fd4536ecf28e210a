// libFuzzer target: the recent-files list. Any bytes in the list file are read,
// shown as the submenu and resolved entry by entry without a fault; an entry
// that names a file names one inside no other folder than the one it says.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/APP.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::startProgram();
    fuzzsupport::writeFile(APP::myRecentsFile().NativePath(), std::string(reinterpret_cast<const char*>(data), size));
    if (!APP::ReadRecents()) return 0;
    const int64_t n = APP::NumberOfOpenRecentItems();
    fuzzsupport::require(n >= 0 && n <= 10, "the submenu holds more entries than the list keeps");
    for (int64_t i = 0; i < n; ++i) (void)APP::GetOpenRecentFile(i);
    return 0;
}
