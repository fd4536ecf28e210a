#pragma once
// The DOS EPS binary header of the program's documents, and the document as
// the writers put it into a file.
//
// Every document is a DOS EPS file: a 30-byte header, the TIFF preview (its
// 196-byte header and the pixel strip, see TIFFModule.h), then the PostScript.
// The header's numbers are least significant byte first, while the TIFF section
// in the same file is most significant byte first.

#include <cstdint>
#include <string>

#include "output/TIFFModule.h"

namespace EPSModule {

// The 30 bytes of the DOS EPS header (tHH_i) of a document whose TIFF header
// is tiffHeaderLength bytes, whose pixel strip is pixelLength bytes and whose
// PostScript text is postScriptLength bytes. The size fields are 32 bits wide:
// a document they cannot describe (30 + TIFF section or the PostScript at
// 2^32 bytes or more, or a negative length) is refused, reported through the
// failure guard, and gives the empty text, so a writer never puts a header
// that lies into a file.
std::string myEPSTIFFheader(int64_t tiffHeaderLength, int64_t pixelLength, int64_t postScriptLength);

// A document as the EPS writer makes it, in file order: the DOS EPS header
// (tHH_i), the preview's TIFF header (tTH_i) and pixel strip (tGtH_i), then
// the PostScript text. A writer that failed hands back an empty one.
struct EPSDocument {
    std::string dosHeader;
    TIFFModule::Preview preview;
    std::string text;

    bool empty() const { return text.empty(); }
    // The binary part in front of the text: the two headers, then the strip;
    // a writer can hand the strip to the file without joining it to the rest.
    std::string headers() const { return dosHeader + preview.header; }
    // The whole file.
    std::string bytes() const { return headers() + preview.strip + text; }
};

}  // namespace EPSModule
