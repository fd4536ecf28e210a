// libFuzzer target: a custom format file in the bundle's "Custom Formats"
// folder. Any bytes are read without a fault, and the code table keeps one
// row per line in both of its tables whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/APP.h"
#include "framework/text.h"
#include "fuzz_support.h"
#include "state/Module1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::start();
    namespace fs = std::filesystem;
    static const fs::path bundle = [] {
        const fs::path b = fuzzsupport::scratch("bundle");
        setenv("VRX_BUNDLE", b.c_str(), 1);
        return b;
    }();
    fuzzsupport::writeFile(bundle / "Custom Formats" / "fuzzed.txt",
                           std::string(reinterpret_cast<const char*>(data), size));
    Module1::DataPark = "1\tBuilt In\r";
    Module1::HRCDataVar = "1\t\t\tBuilt In\r";
    APP::AddCodeDat.clear();
    APP::AddHRCDat.clear();
    (void)APP::myGetCustomFormats();
    fuzzsupport::require(fw::SplitB(Module1::DataPark, "\r").size() == fw::SplitB(Module1::HRCDataVar, "\r").size(),
                         "the code table's two halves have different row counts");
    fuzzsupport::require(Module1::DataPark.rfind("1\tBuilt In", 0) == 0, "the built-in rows were lost");
    return 0;
}
