#pragma once
// The Code 128 data preparation: what the code type and the document ask of
// the Code 128 encoder (Code128Encoder.h, which this header brings in), and the
// codeword lists under the document's settings. The preparation reads the
// design and the value list it is handed; the encoder reads nothing else.

#include <cstdint>
#include <string>

#include "state/Design.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/Code128Encoder.h"

namespace BarPatternModule {

// The codeword list of `data` (whose run list is `runs`, myC128Format) under the
// document's Minimize Length setting (myC128Encode); "" when the data has no
// Code 128 form.
std::string myC128Breakdown(const std::string& runs, const std::string& data);

// The codeword list of a Subset A value list (myC128EncodeA), "" for none.
std::string myC128BreakdownA(const std::string& valueList);

// The Code 128 keyboard's value list ("A64,B65,": set letter and Code 128 value
// per character), which a Subset A symbol encodes. The keyboard builds it
// (C128Keyboard::C128FontMap names it there); it outlives the window.
inline std::string theC128FontMap;

// What the preparation reads beside the data: the design (its code type and
// Minimize Length) and the keyboard's value list, a pass's copies of them.
struct C128Inputs {
    const state::Design& design;
    const std::string& valueList;
};

// The Code 128 data preparation of the design's code type for the data of the
// pass (theBarCodeString): FNC1 in front of sub-type 2 data, which `data` then
// keeps, the text the automatic encoder reads (`free128`, the pass's copy of
// theFree128String: the verifier's element string for the GS1 variants, which
// gets the FNC1 too; the data for the others), and the layout's codeData. The
// number of codewords; 0 (the symbol's error saying why) when the data has no
// Code 128 form. `batchData`, when given, is the batch record's own data: a
// Subset A symbol of a batch run encodes it rather than the keyboard's value
// list. `symbol`, when given, receives the encoder's result, which the maker
// paints.
int64_t myC128Prepare(const C128Inputs& in, Layout& layout, std::string& data, std::string& free128,
                      const std::string* batchData = nullptr, c128::Symbol* symbol = nullptr);
// Steps 1 and 2 of the preparation (they write `data` and `free128`) and the
// encoder's request they lead to.
c128::Request myC128Request(const C128Inputs& in, std::string& data, std::string& free128,
                            const std::string* batchData = nullptr);

}  // namespace BarPatternModule
