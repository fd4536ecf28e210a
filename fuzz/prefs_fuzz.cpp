// libFuzzer target: the prefs file and its line checks. Any bytes are read,
// checked and, when they pass, applied without a fault; prefs that pass are
// written out by the program and must then read, pass and write again to the
// same lines.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/APP.h"
#include "framework/text.h"
#define VRX_FUZZ_STARTS_PROGRAM
#include "fuzz_support.h"
#include "state/Module1.h"
#include "state/Prefs.h"

namespace {

// Reads the prefs file as start-up does; true when it passed its checks.
bool readBack() {
    Module1::myReadPrefs();
    return Module1::PrefsFound && Module1::PrefsErrors.empty();
}

std::string asFile(const std::vector<std::string>& lines) {
    std::string s;
    for (size_t i = 1; i < lines.size(); ++i) s += lines[i] + "\r";
    return s + "0\r";  // the closing checksum line is not a value
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::startProgram();
    const std::string path = Module1::myPrefsFilePath();
    fuzzsupport::writeFile(path, std::string(reinterpret_cast<const char*>(data), size));
    if (!readBack()) return 0;
    Module1::myApplyPrefs();
    const std::vector<std::string> first = APP::myPrefsLines();

    fuzzsupport::writeFile(path, asFile(first));
    fuzzsupport::require(readBack(), "prefs the program wrote fail their own checks");
    Module1::myApplyPrefs();
    const std::vector<std::string> again = APP::myPrefsLines();
    for (size_t i = 0; i < std::max(first.size(), again.size()); ++i)
        if (i >= first.size() || i >= again.size() || first[i] != again[i]) {
            std::fprintf(stderr, "line %zu: \"%s\" became \"%s\"\n", i, i < first.size() ? first[i].c_str() : "",
                         i < again.size() ? again[i].c_str() : "");
            break;
        }
    fuzzsupport::require(again == first, "applied prefs do not write back the same");
    return 0;
}
