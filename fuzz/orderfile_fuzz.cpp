// libFuzzer target: an order file read into order lines and each line read into
// its values. Any text must be read to its end without a fault, no line may be
// empty, and every line taken must name a constants document and an output that
// stay inside their folders.
//
//   scripts/fuzz orderfile [SECONDS]   (built in build-asan/)

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "batch/LindqvelOrders.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

bool plainName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\:") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string extra;
    for (const LindqvelOrders::OrderLine& line : LindqvelOrders::myOrderLines(text)) {
        require(!line.fields.empty() && line.number >= 1);
        std::string error;
        const auto v = LindqvelOrders::myReadLine(line, extra, &error);
        if (!v) {
            require(!error.empty());
            continue;
        }
        require(LindqvelOrders::myCodeKindIsValid(v->kind));
        require(plainName(LindqvelOrders::myConstantName(v->kind, "H")));
        require(plainName(v->output));
        if (!v->interleaved) extra = v->extraText;
    }
    return 0;
}
