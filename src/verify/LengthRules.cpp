// The length messages of the data and the add-on.

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/text.h"
#include "verify/Verify.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "state/Module1.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/datamatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/SettingsModule.h"

namespace Module1 {

void DataLengthErrorWarning(fw::Graphics& g) {
    fw::guard("Module1", "DataLengthErrorWarning", [&] {
        MyBadCharCount = 0;
        g.TextSize = 10;
        const int64_t d = fw::Len(verify::host().DataFieldText());
        const int64_t a = fw::Len(verify::host().AddonFieldText());
        // The first line of a call wipes what the picture showed, whichever rule
        // draws it: a line drawn over an older picture would be read with it.
        auto line = [&](const std::string& text) {
            if (MyBadCharCount == 0) verify::wipePicture(g);
            verify::drawErrorLine(g, text);
        };
        const std::string n = " digits";

        if (MinChars == MaxChars) {
            // The rule tests the row's length, so the message quotes it.
            if (d != MaxChars && OKtoCheckLengthAgain) {
                line("The barcode must contain " + fw::Str(MaxChars) + n);
                OKtoCheckLengthAgain = false;
            }
        } else if ((d > MaxChars || d < MinChars) && OKtoCheckLengthAgain) {
            line("The barcode must contain between " + fw::Str(MinChars) + " and " + fw::Str(MaxChars) + " " + n);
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
            if (AddonSubType == 2 && a % 2 == 1 && OKtoCheckAddonAgain) {
                line("The addon code must contain an even number of digits");
                OKtoCheckAddonAgain = false;
            }
        }

        if (CodeTypeNumber == 2 && MinChars < MaxChars && d % 2 == 1) {
            line("The barcode must contain an even number of digits");
            OKtoCheckLengthAgain = false;
        }
    });
}

}  // namespace Module1
