// libFuzzer target: the batch data file. Any bytes are decoded, classified and
// prepared as a record list under every file type without a fault; the records
// come out as text with CR between records and no line end of any other kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "batch/BatchProduction.h"
#include "batch/DataImport.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::start();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    bool latin1 = false;
    const std::string text = batch::decodeDataFile(bytes, &latin1);
    fuzzsupport::require(!latin1 || text.size() >= bytes.size(), "a Latin-1 file lost characters");

    (void)batch::classifyText(text);
    (void)batch::detectedType(text);
    for (int64_t sep = 0; sep <= 1; ++sep) {
        (void)batch::RetSpaceDetector(text, sep);
        (void)batch::SpaceRemover(text, sep);
        (void)batch::DSUEmptyFieldRemover(text, sep);
    }
    for (int64_t type = batch::CommaDelimited; type <= batch::AutoDetect; ++type) {
        const batch::ImportResult r = batch::prepareRecords(text, type);
        fuzzsupport::require(r.records.find('\n') == std::string::npos, "a record list kept a line feed");
    }

    // The positions of an imported extra text, from either end.
    if (size >= 2) {
        const int64_t from = int64_t(int8_t(data[0])), to = int64_t(int8_t(data[1]));
        for (bool ltr : {true, false}) (void)Module1::myImportText("", text, from, to, ltr);
    }
    return 0;
}
