// The length messages of the data and the add-on.

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/text.h"
#include "verify/Steps.h"
#include "verify/Verify.h"
#include "symbols/linear/FullASCIIModule.h"
#include "state/Module1.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/SettingsModule.h"

namespace {

const std::string kEvenMessage = "The barcode must contain an even number of digits";

// The row's length limits for data of `d` characters; "" within them.
std::string limitsMessage(const state::Design& design, int64_t d) {
    const int64_t MinChars = design.row.MinChars, MaxChars = design.row.MaxChars;
    const std::string n = " digits";
    // A fixed length is quoted as it stands in the row.
    if (MinChars == MaxChars) return d != MaxChars ? "The barcode must contain " + fw::Str(MaxChars) + n : "";
    if (d > MaxChars || d < MinChars)
        return "The barcode must contain between " + fw::Str(MinChars) + " and " + fw::Str(MaxChars) + " " + n;
    return "";
}

// Variable-length ITF pairs its digits.
bool oddITF(const state::Design& design, int64_t d) {
    return family::of(design.code.CodeTypeNumber).digitPairs && design.row.MinChars < design.row.MaxChars && d % 2 == 1;
}

}  // namespace

namespace verify {

std::string AddonRefusal() {
    const state::Design& design = state::theDesign;
    const int64_t AddonMinChars = design.row.AddonMinChars, AddonMaxChars = design.row.AddonMaxChars;
    // The pass's add-on rule: only a row with a minimum of 1 or more looks at it.
    if (AddonMinChars <= 0) return "";
    const int64_t a = fw::Len(design.shown.AddonField_prf);
    if (a >= AddonMinChars && a <= AddonMaxChars) return "";
    if (AddonMinChars == AddonMaxChars) return "The addon code must contain " + fw::Str(AddonMaxChars) + " digits";
    return "The addon code must contain between " + fw::Str(AddonMinChars) + " and " + fw::Str(AddonMaxChars) +
           "  digits";
}

std::string DataLengthMessage(int64_t length) {
    const std::string limits = limitsMessage(state::theDesign, length);
    if (!limits.empty()) return limits;
    return oddITF(state::theDesign, length) ? kEvenMessage : std::string();
}

}  // namespace verify

namespace Module1 {

void DataLengthErrorWarning(fw::Graphics& g, const verify::Inputs& in) {
    fw::guard("Module1", "DataLengthErrorWarning", [&] {
        const state::Design& design = verify::designOf(in);
        const int64_t AddonMinChars = design.row.AddonMinChars, AddonMaxChars = design.row.AddonMaxChars;
        MyBadCharCount = 0;
        g.TextSize = 10;
        const int64_t d = fw::Len(design.shown.DataField_prf);
        const int64_t a = fw::Len(design.shown.AddonField_prf);
        // The first line of a call wipes what the picture showed, whichever rule
        // draws it: a line drawn over an older picture would be read with it.
        auto line = [&](const std::string& text) {
            if (MyBadCharCount == 0) verify::wipePicture(g, in);
            verify::drawErrorLine(g, text);
        };
        const std::string n = " digits";

        if (const std::string limits = limitsMessage(design, d); !limits.empty() && OKtoCheckLengthAgain) {
            line(limits);
            OKtoCheckLengthAgain = false;
        }

        if (AddonMaxChars > 0) {
            if (AddonMinChars == AddonMaxChars) {
                if (a != AddonMaxChars && OKtoCheckAddonAgain) {
                    line("The addon code must contain " + fw::Str(AddonMaxChars) + n);
                    OKtoCheckAddonAgain = false;
                }
            } else if ((a > AddonMaxChars || a < AddonMinChars) && OKtoCheckAddonAgain) {
                line("The addon code must contain between " + fw::Str(AddonMinChars) + " and " +
                     fw::Str(AddonMaxChars) + " " + n);
                OKtoCheckAddonAgain = false;
            }
            if (design.row.AddonSubType == 2 && a % 2 == 1 && OKtoCheckAddonAgain) {
                line("The addon code must contain an even number of digits");
                OKtoCheckAddonAgain = false;
            }
        }

        if (oddITF(design, d)) {
            line(kEvenMessage);
            OKtoCheckLengthAgain = false;
        }
    });
}

}  // namespace Module1
