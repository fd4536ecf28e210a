// The quiet-zone table: every family's zones, the variants that keep their
// own, and where each value comes from. Values are what the program has always
// drawn; where one differs from its standard the entry says so, and the
// document a user has printed from stays what it was.

#include "symbols/linear/QuietZones.h"

#include <array>
#include <stdexcept>
#include <string>

#include "framework/text.h"
#include "state/Families.h"

namespace BarPatternModule {

namespace {

using enum QZUnit;
using enum QZPass;

constexpr std::string_view kEANUPC = "ISO/IEC 15420 (EAN/UPC), GS1 General Specifications";
constexpr std::string_view kAddon = "ISO/IEC 15420: an add-on 7 to 12 modules after its main symbol, 5 after it";
constexpr std::string_view kCustomer = "the customer's own rules for the variant";
constexpr std::string_view kITF = "ISO/IEC 16390 (ITF, at least 10 modules); GS1 General Specifications for ITF-14";
constexpr std::string_view kPostal = "USPS Domestic Mail Manual 202.5 gives 1/8 inch beside the bars";

// clang-format off
constexpr std::array kTable{
    // EAN-13 (with its add-ons beside it, where the right zone is the gap before
    // the add-on), ISBN and ISSN: 11 modules left as the standard has it; 8 right
    // where the standard asks for 7.
    QuietZones{family::EAN, 1, {}, Any, Modules, 11, 8, 1, 1, 0, 0, true, kEANUPC},
    QuietZones{family::EAN, 3, {}, Any, Modules, 11, 8, 1, 1, 0, 0, true, kEANUPC},
    QuietZones{family::EAN, 4, {}, Any, Modules, 11, 8, 1, 1, 0, 0, true, kEANUPC},
    QuietZones{family::ISBN, 0, {}, Any, Modules, 11, 8, 1, 1, 0, 0, true, kEANUPC},
    QuietZones{family::ISSN, 0, {}, Any, Modules, 11, 8, 1, 1, 0, 0, true, kEANUPC},
    // EAN-8: 7 modules either side.
    QuietZones{family::EAN, 2, {}, Any, Modules, 7, 7, 1, 1, 0, 0, true, kEANUPC},
    // The 2- and 5-digit add-ons: drawn alone, the standard's zones around an
    // add-on; in a main symbol's add-on pass, one module (its place comes from
    // the main layout). Below them the room their text takes.
    QuietZones{family::EAN, 5, {}, Alone, Modules, 7, 5, 1, 6, 0, 0, false, kAddon},
    QuietZones{family::EAN, 6, {}, Alone, Modules, 7, 5, 1, 6, 0, 0, false, kAddon},
    QuietZones{family::EAN, 5, {}, AddonPass, Modules, 1, 1, 1, 6, 0, 0, false, kAddon},
    QuietZones{family::EAN, 6, {}, AddonPass, Modules, 1, 1, 1, 6, 0, 0, false, kAddon},
    // UPC-A: 10 modules either side where the standard asks for 9; with an
    // add-on, 9 before it. UPC-E: 10 and 8 where the standard asks for 9 and 7.
    QuietZones{family::UPC, 1, {}, Any, Modules, 10, 10, 1, 1, 0, 0, true, kEANUPC},
    QuietZones{family::UPC, 2, {}, Any, Modules, 10, 9, 1, 1, 0, 0, true, kEANUPC},
    QuietZones{family::UPC, 3, {}, Any, Modules, 10, 9, 1, 1, 0, 0, true, kEANUPC},
    QuietZones{family::UPC, 4, {}, Any, Modules, 10, 8, 1, 1, 0, 0, true, kEANUPC},
    QuietZones{family::UPC, 5, {}, Any, Modules, 10, 9, 1, 1, 0, 0, true, kEANUPC},
    QuietZones{family::UPC, 6, {}, Any, Modules, 10, 9, 1, 1, 0, 0, true, kEANUPC},
    // Customer variants of EAN-13 and EAN-8, all four sides their own.
    QuietZones{family::EAN, 1, "EAN13 - Fenwold", Any, Modules, 14.27, 12.58, 2.85, 3.05, 0, 0, true, kCustomer},
    QuietZones{family::EAN, 2, "Telmor7a", Any, Modules, 12, 12, 1, 1, 0, 0, true, kCustomer},
    QuietZones{family::EAN, 2, "Telmor7b", Any, Modules, 12, 12, 1, 1, 0, 0, true, kCustomer},
    QuietZones{family::EAN, 2, "Telmor8a", Any, Modules, 12, 12, 1, 1, 0, 0, true, kCustomer},
    QuietZones{family::EAN, 2, "EAN8 - Fenwold", Any, Modules, 10.4, 10.4, 3.15, 2.39, 0, 0, true, kCustomer},

    // ITF and ITF-14, with and without add-ons: the light margin of 10.9 mm at
    // X = 1.016 mm, about 10.7 modules.
    QuietZones{family::ITF, 0, {}, Any, Modules, kITFLightMarginModules, kITFLightMarginModules, 0, 0, 0, 0, true,
               kITF},
    QuietZones{family::ITF, 1, "ITF-14 Merrow Pashby", Any, Modules, 12, 12, 0, 0, 0, 0, true, kCustomer},
    // The ITF add-ons drawn alone stand beside their ITF-14: no zones of their
    // own, the wide one 6.7 modules.
    QuietZones{family::ITF, 1, "ITF-Addon 2", Any, Modules, 0, 0, 0, 0, 0, 0, false, kCustomer},
    QuietZones{family::ITF, 1, "ITF-Addon 4", Any, Modules, 0, 0, 0, 0, 0, 0, false, kCustomer},
    QuietZones{family::ITF, 1, "ITF-Addon 6", Any, Modules, 0, 0, 0, 0, 0, 0, false, kCustomer},
    QuietZones{family::ITF, 1, "ITF-Addon 6 Wide", Any, Modules, 6.7, 6.7, 0, 0, 0, 0, false, kCustomer},
    // The wide add-on beside an ITF-14 keeps 6.7 modules of its own to the right.
    QuietZones{family::ITF, 2, "ITF-14 + 6 Wide", Any, Modules, kITFLightMarginModules, kITFLightMarginModules, 0, 0,
               0, 6.7, true, kCustomer},

    // Code 39 (Full ASCII, Code 32 and PZN too) and Codabar: 10 modules, at
    // least 2.54 points.
    QuietZones{family::Code39, 0, {}, Any, Modules, 10, 10, 0, 0, 2.54, 0, true,
               "ISO/IEC 16388 (Code 39): at least 10 modules"},
    QuietZones{family::Codabar, 0, {}, Any, Modules, 10, 10, 0, 0, 2.54, 0, true,
               "EN 798 (Codabar): at least 10 modules"},
    // Code 128 and GS1-128: 10 modules; one customer's GS1-128 15 mm at any size.
    QuietZones{family::Code128, 0, {}, Any, Modules, 10, 10, 0, 0, 0, 0, true,
               "ISO/IEC 15417 (Code 128), GS1 General Specifications for GS1-128: at least 10 modules"},
    QuietZones{family::Code128, 0, "AI (2)14(2)n  -  Varnick", Any, FixedMillimetres, 15, 15, 0, 0, 0, 0, true,
               kCustomer},

    // The postal codes, in millimetres at the magnification. Intelligent Mail
    // (2 mm, where the USPS asks 1/8 inch beside and 0.028 inch above and below)
    // and the 4-state customer code (Royal Mail's 2 mm all round).
    QuietZones{family::IntelligentMail, 0, {}, Any, Millimetres, 2, 2, 2, 2, 0, 0, false, kPostal},
    QuietZones{family::FourState, 0, {}, Any, Millimetres, 2, 2, 2, 2, 0, 0, false,
               "Royal Mail 4-state customer code: 2 mm all round"},
    // POSTNET and PLANET, and the POSTNET form of an Intelligent Mail add-on:
    // 3.46 mm beside the bars (the USPS asks 1/8 inch, 3.175 mm), 1 mm above and
    // below (0.04 inch, 1.016 mm, asked).
    QuietZones{family::IntelligentMail, 0, "POSTNET", Any, Millimetres, 3.46362, 3.46362, 1, 1, 0, 0, false, kPostal},
    QuietZones{family::IntelligentMail, 0, "PLANET", Any, Millimetres, 3.46362, 3.46362, 1, 1, 0, 0, false, kPostal},
    QuietZones{family::IntelligentMail, 0, {}, AddonPass, Millimetres, 3.46362, 3.46362, 1, 1, 0, 0, false, kPostal},

    // QR Code: 4 modules all round.
    QuietZones{family::QRCode, 0, {}, Any, Modules, 4, 4, 4, 4, 0, 0, true, "ISO/IEC 18004 (QR Code): 4 modules"},
    // GS1 DataBar: none; its guard patterns end the symbol.
    QuietZones{family::DataBar, 0, {}, Any, Modules, 0, 0, 0, 0, 0, 0, true,
               "ISO/IEC 24724 (GS1 DataBar): no quiet zone required"},
    // Data Matrix: 2 modules all round, twice the standard's least.
    QuietZones{family::DataMatrix, 0, {}, Any, Modules, 2, 2, 2, 2, 0, 0, true,
               "ISO/IEC 16022 (Data Matrix): at least 1 module; GS1 General Specifications"},
};
// clang-format on

}  // namespace

const QuietZones* myQuietZones(int64_t family, int64_t subType, std::string_view codeTypeName, bool addonPass) {
    const QuietZones* best = nullptr;
    int bestScore = -1;
    for (const QuietZones& z : kTable) {
        if (z.family != family) continue;
        if (z.subType != 0 && z.subType != subType) continue;
        if (!z.variant.empty() && !fw::eq(std::string(codeTypeName), std::string(z.variant))) continue;
        if (z.pass != Any && (z.pass == AddonPass) != addonPass) continue;
        // The most particular entry holds: a variant's, then a sub-type's, then a pass's.
        const int score = (z.variant.empty() ? 0 : 4) + (z.subType == 0 ? 0 : 2) + (z.pass == Any ? 0 : 1);
        if (score > bestScore) {
            best = &z;
            bestScore = score;
        }
    }
    return best;
}

const QuietZones& myQuietZonesOf(int64_t family, int64_t subType, std::string_view codeTypeName, bool addonPass) {
    const QuietZones* z = myQuietZones(family, subType, codeTypeName, addonPass);
    if (z == nullptr)
        throw std::out_of_range("no quiet zones for family " + std::to_string(family) + ", sub-type " +
                                std::to_string(subType));
    return *z;
}

std::span<const QuietZones> myQuietZoneTable() { return kTable; }

}  // namespace BarPatternModule
