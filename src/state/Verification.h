#pragma once
// The verification's record: what the check of a design and the drawing of an
// add-on half leave behind for the asker, the writers and the steps after them
// in the same pass. One value; the names the code has always used
// (Module1::MainCodeString, Module1::CheckErrorString, Module1::MyBadCharCount
// ...) are references into it. Every pass starts its working values afresh
// (verify::resetPassState).

#include <cstdint>
#include <string>
#include <vector>

#include "state/Array2D.h"

namespace state {

struct Verification {
    // What the check hands on: the data as it is drawn (its check character
    // added), the data as the pass found it, the data and the check characters
    // a correction compares, the check-digit message, the lines of error text
    // drawn into the preview picture.
    struct Result {
        std::string MainCodeString;
        std::string OriginalCodeString;
        std::string TempCodeString;
        std::string EnteredCheck;
        std::string VerifiedCheck;
        std::string CheckErrorString;
        int64_t MyBadCharCount = 0;
    } result;
    // The checks' working values: the positions, counts and pieces of the data
    // the character, element-string and format checks walk through.
    struct Scratch {
        int64_t vcdlength = 0;
        std::string vcdTestChar;
        std::string vcdtempCharsAllowed;
        int64_t VCDi = 0;
        int64_t vcdDashCount = 0;
        int64_t VCDc_i = 0;
        int64_t VCDd_i = 0;
        std::string VCDfree_s;
        std::string VCDprefix_s;
        std::string VCDwhole_s;
        std::string VCDavCheck_s;
        std::string VCDetac_s;
        bool vcdUPCE = false;
        bool vcdAIcheck_b = false;
        state::Array2D<std::string> VCDerror_s{7, 9};
        std::vector<int64_t> VCDi_local = std::vector<int64_t>(2, 0);
    } scratch;
    // The main code's identity and settings, kept while the add-on half is
    // drawn with the add-on's row and put back when it ends.
    struct MainCode {
        int64_t PrevCodeNumber = 0;
        std::string PrevCodeName;
        int64_t PrevSubNumber = 0;
        int64_t PrevVerifyCheckDigit = 0;
        int64_t PrevShowStartStop = 0;
        int64_t PrevShortGuardBars = 0;
        int64_t PrevShortCentreBars = 0;
        int64_t PrevShortAddon = 0;
        int64_t PrevShowLabel = 0;
        std::string PrevLabelFont;
        int64_t PrevHGuages = 0;
        int64_t PrevBearerBars = 0;
        std::string PrevCheckAlgorithm;
        std::string PrevStructure;
        double PrevSavedHeight = 0.0;
    } mainCode;
    // An interactive pass is checking (a batch record's pass keeps it as it was).
    bool areWeDoingNormalDrawing_b = false;
};

inline Verification theVerification;

}  // namespace state
