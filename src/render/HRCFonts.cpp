// HRCModule: the extra-text helpers and the small text conversions.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/core.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/Array2D.h"
#include "render/HRCSteps.h"
#include "render/Pass.h"
#include "state/Families.h"

#include "state/CodeVariants.h"

namespace HRCModule {

namespace {
const std::string kTab(1, '\t');
const std::string kCR(1, '\r');
}  // namespace

// ---------------------------------------------------------------------------
// Stored extra-text record: ten fields and the rotation as field 11.
// ---------------------------------------------------------------------------
std::string myETrotStrip(state::Design::ExtraTexts& texts, const std::string& line, int64_t textNumber) {
    return fw::guard<std::string>(
        "HRCModule", "myETrotStrip",
        [&] {
        int64_t& rotation = textNumber == 1 ? texts.rotation1 : texts.rotation2;
        const std::vector<std::string> f = line.empty() ? std::vector<std::string>{} : fw::SplitB(line, kTab);
        if (f.size() < 11) {
            rotation = 0;
            return std::string();
        }
        std::string out;
        for (size_t j = 0; j < 10; ++j) out += (j ? kTab : "") + f.at(j);
        // A stored rotation outside the four quarter turns (a damaged prefs line
        // or document) reads as unturned: nothing downstream draws other values.
        const double v = fw::Val(f.at(10));
        const int64_t q = (std::isfinite(v) && std::fabs(v) < 4) ? int64_t(v) : 0;  // no cast out of range
        rotation = (q >= 0 && q <= 3) ? q : 0;
        return out;
        },
        std::string());
}

bool myHideHRC(const std::string& name) {
    return fw::guard<bool>(
        "HRCModule", "myHideHRC", [&] { return state::variantOf(name) == state::Variant::Code128SubsetA; }, false);
}

// ---------------------------------------------------------------------------
// Character codes.
// ---------------------------------------------------------------------------
int64_t myAsc(const std::string& character) {
    return fw::guard<int64_t>(
        "HRCModule", "myAsc",
        [&]() -> int64_t {
            if (character.empty()) return 0;
            const char32_t c = char32_t(fw::Asc(character));
            if (c <= 127) return int64_t(c);
            if (c == 0x20AC) return 219;  // the euro sign took the old currency sign's place
            if (c == 0x00A4) return 0;
            if (c == 0xF8FF) return 240;
            const int b = fw::MacRomanByte(c);
            return b >= 128 && b <= 255 ? int64_t(b) : 0;
        },
        0);
}

int64_t myPSasc(const std::string& character) {
    return fw::guard<int64_t>(
        "HRCModule", "myPSasc",
        [&]() -> int64_t {
            if (character.empty()) return 0;
            const char32_t c = char32_t(fw::Asc(character));
            if (c <= 127) return int64_t(c);
            if (c >= 0xA0 && c <= 0xFF) return int64_t(c);
            struct Pair {
                char32_t cp;
                int64_t code;
            };
            static const Pair table[] = {
                // Windows-1252's 0x80..0x9F (euro sign aside)
                {0x0152, 140},
                {0x0153, 156},
                {0x0160, 138},
                {0x0161, 154},
                {0x0178, 159},
                {0x017D, 142},
                {0x017E, 158},
                {0x0192, 131},
                {0x02C6, 136},
                {0x02DC, 152},
                {0x2013, 150},
                {0x2014, 151},
                {0x2018, 145},
                {0x2019, 146},
                {0x201A, 130},
                {0x201C, 147},
                {0x201D, 148},
                {0x201E, 132},
                {0x2020, 134},
                {0x2021, 135},
                {0x2022, 149},
                {0x2026, 133},
                {0x2030, 137},
                {0x2039, 139},
                {0x203A, 155},
                {0x2122, 153},
                // Mac Roman characters that Windows-1252 lacks
                {0x0131, 245},
                {0x02C7, 255},
                {0x02D8, 249},
                {0x02D9, 250},
                {0x02DA, 251},
                {0x02DB, 254},
                {0x02DD, 253},
                {0x03A9, 189},
                {0x03C0, 185},
                {0x2202, 182},
                {0x2206, 198},
                {0x220F, 184},
                {0x2211, 183},
                {0x221A, 195},
                {0x221E, 176},
                {0x222B, 186},
                {0x2248, 197},
                {0x2260, 173},
                {0x2264, 178},
                {0x2265, 179},
                {0x25CA, 215},
                {0xF8FF, 240},
                {0xFB01, 222},
                {0xFB02, 223},
                // combining accents, the fraction slash and the euro sign keep their code points
                {0x0303, 0x0303},
                {0x0304, 0x0304},
                {0x0306, 0x0306},
                {0x0307, 0x0307},
                {0x0308, 0x0308},
                {0x030A, 0x030A},
                {0x030B, 0x030B},
                {0x0327, 0x0327},
                {0x0328, 0x0328},
                {0x2044, 0x2044},
                {0x20AC, 0x20AC}};
            for (const Pair& p : table)
                if (p.cp == c) return p.code;
            return 0;
        },
        0);
}

double myESR(const std::string& text) {
    return fw::guard<double>(
        "HRCModule", "myESR", [&] { return fw::Val(fw::ReplaceAllB(text, ",", ".")); }, 0.0);
}

std::string myLimitAsc(const std::string& text, const std::string& context) {
    return fw::guard<std::string>(
        "HRCModule", "myLimitAsc", [&] { return fw::eq(context, "AE") ? text : std::string(); }, std::string());
}

// ---------------------------------------------------------------------------
// Outline fonts, extra-text lines, rotations.
// ---------------------------------------------------------------------------
bool myOutlineList(const std::string& font) {
    return fw::guard<bool>(
        "HRCModule", "myOutlineList",
        [&] {
        for (const char* name : {"Wenlow-Bold", "Wenlow-Condensed", "Dellimar", "Trevanor", "Rovena", "VRX3Symbols"})
            if (fw::eq(font, name)) return true;
        return false;
        },
        false);
}

int64_t myHRCident(const Drawing::Pass& pass, int64_t piece) {
    const TextLayout& L = pass.text;
    const state::Design& design = pass.given();
    return fw::guard<int64_t>(
        "HRCModule", "myHRCident",
        [&]() -> int64_t {
            if (piece == 0) piece = L.HRCPd_i;
            // A stacked record with more than 16 rows moves the extra texts behind
            // its rows; they still answer as pieces 17 and 18.
            const int64_t base = std::max<int64_t>(17, L.HRCPetBase_i);
            if (piece >= 17 && piece < base) return 0;
            if (piece >= base) piece = piece - base + 17;
            const bool mainPass = pass.theAddonState == 0;
            if (piece == 17) {
                if (design.texts.ET1CheckFlag == "1" && mainPass && design.texts.ET1flag) return 1;
                if (design.texts.ET2CheckFlag == "1" && mainPass && design.texts.ET2flag) return 2;
                return 0;
            }
            if (piece == 18) return design.texts.ET2flag ? 2 : 0;
            return 0;
        },
        0);
}

float myHRCrotation(const state::Design& design, int64_t line) {
    return fw::guard<float>(
        "HRCModule", "myHRCrotation",
        [&]() -> float {
            int64_t q = 0;
            if (line == 1)
                q = design.texts.rotation1;
            else if (line == 2)
                q = design.texts.rotation2;
            else
                return 0.0f;
            if (q < 1 || q > 3) return 0.0f;
            return float((90.0 * double(q)) / rads_d);
        },
        0.0f);
}

}  // namespace HRCModule
