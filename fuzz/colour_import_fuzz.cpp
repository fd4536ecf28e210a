// libFuzzer target: the custom-colour comments of an EPS file read into colours.
// Any text must be read to its end without a fault; every colour taken must
// carry four numbers from 0 to 1 and a name that a document can hold, and no
// more entries than the reader's bound are read.
//
//   scripts/fuzz colour_import [SECONDS]   (built in build-asan/)

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/ColourImport.h"
#include "framework/text.h"
#include "document/DocumentModule.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

bool fraction(const std::string& s) {
    const double v = fw::Val(s);
    return v >= 0 && v <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ColourImport::Result r = ColourImport::parseCustomColours(text);
    require(int64_t(r.colours.size() + r.refused.size()) <= ColourImport::kMaxEntries);
    for (const ColourImport::Colour& c : r.colours) {
        require(fraction(c.c) && fraction(c.m) && fraction(c.y) && fraction(c.k));
        require(!c.name.empty() && Module1::myColourNameProblem(c.name).empty());
    }
    return 0;
}
