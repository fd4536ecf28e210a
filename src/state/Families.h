#pragma once
// The thirteen symbol families, by the number the code table's first column
// and the settings block's first line give them (Module1::CodeTypeNumber).
// The numbers are stored in documents and prefs: they never change.

#include <cstdint>

namespace family {

enum Family : int64_t {
    EAN = 1,
    ITF = 2,
    ISBN = 3,
    UPC = 4,
    Code39 = 5,            // with Full ASCII, Code 32 and PZN
    IntelligentMail = 6,   // with POSTNET and PLANET
    Code128 = 7,           // with GS1-128
    ISSN = 8,
    Codabar = 9,
    FourState = 10,        // the 4-state customer code
    QRCode = 11,
    DataBar = 12,
    DataMatrix = 13,
};

// The postal families and Data Matrix set no extra texts: the text palette
// greys their controls, and a script's extra text is refused, never dropped.
inline bool setsExtraTexts(int64_t f) { return f != IntelligentMail && f != FourState && f != DataMatrix; }

}  // namespace family
