#pragma once
// FullASCIIModule: Code 39 Full ASCII, the data as Full ASCII character pairs.

#include <cstdint>
#include <string>

namespace FullASCIIModule {

inline std::string theC39FullASCIIData;        // the data as Code 39 Full ASCII characters
inline std::string theC39FullASCIISubstitute;  // the characters a "Full ASCII N" entry stands for
inline int64_t theC39FullASCIISetting = 0;     // 1 characters typed, 2 a list of codes
inline std::string theC39FullASCIIDelSetting;

// 1: the characters with codes 127 down to 0; 2: "0123456789,"; 3: the 256
// characters of code page 1252, codes 255 down to 0; otherwise "".
std::string myMakeFullASCIISet(int64_t n);

// Kind 1: each character (code 0 to 127) to its Code 39 Full ASCII form. Kind 2:
// a comma-separated list of codes; an empty entry gives "An invalid character was
// entered. " + entry, a value outside 0 to 127 "An invalid value was entered. " +
// entry. Other kinds: "".
std::string myC39FullASCIIConvert(int64_t kind, const std::string& data);

}  // namespace FullASCIIModule
