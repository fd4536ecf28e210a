#pragma once
// The DOS EPS binary header of the program's documents, and the byte arrays the
// document writers put in front of the PostScript text.
//
// Every document is a DOS EPS file: a 30-byte header, the TIFF preview (its
// 196-byte header and the pixel strip, see TIFFModule.h), then the PostScript.
// The header's numbers are least significant byte first, while the TIFF section
// in the same file is most significant byte first.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace EPSModule {

// One byte (0 to 255) per element from element 1; element 0 is never written,
// so the upper bound is size() - 1 and an empty array has upper bound -1.
extern std::vector<int64_t> tHH_i;  // the DOS EPS header (upper bound 30)
extern std::vector<int64_t> tTH_i;  // the TIFF header of the preview (upper bound 196)
// The preview's pixel strip (upper bound 3 x W x H), held as bytes: it is
// hundreds of kilobytes, and eight bytes an element were most of its cost.
extern std::vector<uint8_t> tGtH_i;

// Rebuilds tHH_i for a document whose TIFF header is tiffHeaderLength bytes,
// whose pixel strip is pixelLength bytes and whose PostScript text is
// postScriptLength bytes. The size fields are 32 bits wide: a document they
// cannot describe (30 + TIFF section or the PostScript at 2^32 bytes or more,
// or a negative length) is refused, reported through the failure guard and
// leaves tHH_i empty, so a writer never puts a header that lies into a file.
// False after a failure.
bool myEPSTIFFheader(int64_t tiffHeaderLength, int64_t pixelLength, int64_t postScriptLength);

// The binary part that precedes the PostScript text in a document file: elements
// 1 to the upper bound of tHH_i, tTH_i and tGtH_i in that order, the low eight
// bits of each as one byte.
std::string myBinaryPreamble();
// The same bytes in two parts, for a writer that hands them to the file
// without joining them: the DOS EPS and TIFF headers, then the preview
// strip itself (a view of tGtH_i, valid until it changes).
std::string myBinaryPreambleHeaders();
std::string_view myPreviewStripBytes();

}  // namespace EPSModule
