#pragma once
// The application object's start-up code tables (IntelligentMailCharacters.cpp):
// the Intelligent Mail characters of the standard, as decimal texts. They live
// with the encoder that reads them, below the start-up that fills them first.
// Entry n of FiveofThirteenArray is the 5-of-13 character of codeword n (0 to
// 1286), entry n of TwoofThirteenArray the 2-of-13 character of codeword
// 1287 + n. Empty until start-up stage two fills them from "FiveOf13.txt" and
// "TwoOf13.txt".

#include <string>
#include <vector>

namespace APP {

inline std::vector<std::string> TwoofThirteenArray = std::vector<std::string>(78);
inline std::vector<std::string> FiveofThirteenArray = std::vector<std::string>(1287);
// Fills both from their tables: a missing line or field stores "0". True unless
// a failure was reported.
bool myThirteenArrayPopulate();

}  // namespace APP
