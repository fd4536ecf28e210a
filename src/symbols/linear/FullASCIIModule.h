#pragma once
// FullASCIIModule: Code 39 Full ASCII. The allowed-character sets of the two
// Full ASCII code types (and the Windows Latin-1 set of the Data Matrix batch
// check), the conversion of typed text or of a comma list of codes into Code 39
// character pairs, and the kept result.

#include <cstdint>
#include <string>

namespace FullASCIIModule {

// 1 for "Code 39  - Full ASCII A" (text), 2 for "Code 39  - Full ASCII N" (code list).
extern int64_t theC39FullASCIISetting;
// The Code 39 characters of the last conversion, or its failure message.
extern std::string theC39FullASCIIData;
// The printable form of the last code list: the character for codes 32 to 126,
// a space for the others.
extern std::string theC39FullASCIISubstitute;
// The pair that stands for DEL: "%T" (factory), "%X", "%Y" or "%Z".
extern std::string theC39FullASCIIDelSetting;

// 1: the 128 ASCII characters, code 127 first; 2: "0123456789,"; 3: the
// characters of Windows Latin-1, code 255 first, without the five codes the
// encoding leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), so a check against
// the set refuses them; any other type: "".
std::string myMakeFullASCIISet(int64_t setType);

// The Code 39 characters of one ASCII code; DEL gives the user's pair; "" outside 0 to 127.
std::string myC39FullASCIILookup(int64_t code);

// Type 1: the data as text, each character to its Code 39 form (codes above
// 127 drop out). Type 2: the data as a comma-separated list of codes; fills
// theC39FullASCIISubstitute; an empty field gives "An invalid character was
// entered. ", a value outside 0 to 127 "An invalid value was entered. " + the
// field. Other types: "".
std::string myC39FullASCIIConvert(int64_t conversionType, const std::string& data);

// The same conversion of `data` with `delPair` for DEL, the printable form of a
// code list going into `substitute` when one is given, and nothing kept: what a
// layout, the text's sizing and the maker take of the data they are handed
// (with the pass's pair). The kept result is the last verification's, which
// between passes may be another design's (the document open before, when the
// height controls measure a new one).
std::string myC39FullASCIIOf(int64_t conversionType, const std::string& data, const std::string& delPair,
                             std::string* substitute = nullptr);

}  // namespace FullASCIIModule
