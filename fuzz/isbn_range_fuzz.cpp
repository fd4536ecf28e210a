// libFuzzer target: the ISBN range lists. Any bytes under each of the three
// list names are loaded and built into their table without a fault, and every
// lookup against the table gives an answer of the form it promises.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/text.h"
#include "fuzz_support.h"
#include "symbols/linear/ISBNModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::start();
    namespace fs = std::filesystem;
    static const fs::path bundle = [] {
        const fs::path b = fuzzsupport::scratch("bundle");
        setenv("VRX_BUNDLE", b.c_str(), 1);
        return b;
    }();
    if (size == 0) return 0;
    static const char* const kNames[] = {"978RangeList.tab", "979RangeList.tab", "Addon5RangeList.tab"};
    const int64_t kind = data[0] % 3 + 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzzsupport::writeFile(bundle / "Data" / kNames[kind - 1], text);
    ISBNModule::myLoadRangeFiles(kNames[kind - 1]);
    fuzzsupport::require(ISBNModule::myBuildRange(kind), "a damaged list went to the exception reporter");

    // Probes across the number range, and digits made from the list's own bytes.
    std::string own;
    for (size_t i = 0; i < 10; ++i) own += char('0' + (i < text.size() ? uint8_t(text[i]) : i) % 10);
    const std::string probes[] = {"0000000000", "9999999999", "1234567890", "6000000000", "8000000000",    own,
                                  "00000",      "59999",      "90000",      "99999",      own.substr(0, 5)};
    for (const std::string& p : probes) {
        const std::string r = ISBNModule::myRangeFinder(kind, p);
        if (kind != 3 && p.size() == 10 && r.find('-') != std::string::npos) {
            fuzzsupport::require(fw::CountFieldsB(r, "-") == 4, "a hyphenation without its four parts");
            fuzzsupport::require(fw::ReplaceAllB(r, "-", "") == p, "a hyphenation changed the digits");
        }
    }
    return 0;
}
