// The prefs line checks and what follows from them: every line the reader takes
// over is checked against its own rule before anything is applied; a failing
// line is recorded under its number in a one-colour file, and the report then
// either puts the windows back to their fixed places (only window lines failed)
// or drops every stored setting for the factory values and says why.
#include <algorithm>
#include <cmath>

#include "framework/core.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "framework/views.h"
#include "state/WindowHooks.h"
#include "state/DesignLimits.h"
#include "state/Families.h"

namespace Module1 {

namespace {

int64_t lastPrefsLine() { return int64_t(thePrefsArray.size()) - 1; }

// Line n of the prefs, or nullptr when the list does not reach it.
const std::string* prefsLine(int64_t n) {
    if (n < 1 || n > lastPrefsLine()) return nullptr;
    return &thePrefsArray.at(size_t(n));
}

// Bounds are inclusive; a value that is not a finite number (a text such as
// "1e999" reads as infinity) is never within them.
bool within(double v, double min, double max) { return std::isfinite(v) && v >= min && v <= max; }

// The initial wide-to-narrow ratio of the code type the prefs name, 0 for a code
// type without one (EAN, UPC ...), -1 when the code table does not hold it.
double initialRatioOf(const std::string& name) {
    if (BCArray.Ubound1() < 8) return -1;
    for (int64_t i = 1; i <= RetCount && i <= BCArray.Ubound2(); ++i)
        if (fw::eq(BCArray.at(2, i), name)) return fw::Val(BCArray.at(8, i));
    return -1;
}

bool isWindowEntry(int64_t e) { return e >= 11 && e <= 18; }
bool isSettingsEntry(int64_t e) { return (e >= 1 && e <= 10) || (e >= 19 && e <= 74) || (e >= 79 && e <= 102); }

const char* messageLine(int64_t e) {
    switch (e) {
        case 1:
            return "Invalid Code Type Number";
        case 4:
            return "Invalid Magnification";
        case 5:
            return "Invalid Height";
        case 6:
            return "Invalid Imperial Height";
        case 7:
            return "Invalid Recommended Height";
        case 8:
            return "Invalid Mag/NarrowBar Setting";
        case 9:
            return "Invalid BarHeight Popup";
        case 10:
            return "Invalid MicronText";
        case 20:
            return "Invalid MeasUnits";
        case 21:
            return "Invalid NarrowBarMM";
        case 22:
            return "Invalid NarrowBarIN";
        case 23:
            return "Invalid Ratio";
        case 25:
            return "Invalid DefaultNameUsed";
        case 26:
            return "Invalid Array Size";
        case 27:
            return "Invalid Colour Type";
        case 28:
            return "Invalid Cyan Value";
        case 29:
            return "Invalid Magenta Value";
        case 30:
            return "Invalid Yellow Value";
        case 31:
            return "Invalid Black Value";
        case 33:
            return "Invalid Red Value";
        case 34:
            return "Invalid Green Value";
        case 35:
            return "Invalid Blue Value";
        case 36:
            return "Invalid BarColour Row";
        case 37:
            return "Invalid BG Colour Row";
        case 38:
            return "Invalid LMI";
        case 39:
            return "Invalid Show Start/Stop";
        case 40:
            return "Invalid Short Centre Bars";
        case 41:
            return "Invalid Short Guard Bars";
        case 42:
            return "Invalid Short Addon Bars";
        case 43:
            return "Invalid Bearer Bars";
        case 44:
            return "Invalid H-Guages";
        case 45:
            return "Invalid Left Guage";
        case 46:
            return "Invalid Right Guage";
        case 47:
            return "Invalid Bar Width Adjustment";
        case 48:
            return "Invalid Device Compensation";
        case 49:
            return "Invalid BWA Inches";
        case 50:
            return "Invalid DCInches";
        case 53:
            return "Invalid Data Kind";
        case 54:
            return "Invalid BCLen";
        case 55:
            return "Invalid Fixed Length Checked";
        case 56:
            return "Invalid Verify Menu Selection";
        case 57:
            return "Invalid ShowLabel";
        case 58:
            return "Invalid GripAmountMM";
        case 59:
            return "Invalid GripAmountIN";
        case 60:
            return "Invalid OverprintChecked";
        case 61:
            return "Invalid Minimize Length Setting";
        case 62:
            return "Invalid InfoOpen";
        case 63:
            return "Invalid Special Check";
        case 65:
            return "Invalid ET1String fields";
        case 66:
            return "Invalid ET2String fields";
        case 67:
            return "Invalid ETActiveFlag";
        case 68:
            return "Invalid ET1CheckFlag";
        case 69:
            return "Invalid ET2CheckFlag";
        case 70:
            return "Invalid ET1Style";
        case 71:
            return "Invalid ET2Style";
        case 72:
            return "Invalid CodeStyle";
        case 73:
            return "Invalid TempHide";
        case 74:
            return "Invalid LabelStyle";
        case 79:
            return "Invalid From1Data";
        case 80:
            return "Invalid To1Data";
        case 81:
            return "Invalid Counting1Data";
        case 82:
            return "Invalid Export1On";
        case 83:
            return "Invalid From2Data";
        case 84:
            return "Invalid To2Data";
        case 85:
            return "Invalid Counting2Data";
        case 86:
            return "Invalid Export2On";
        case 87:
            return "Invalid CheckUpdates";
        case 88:
            return "Invalid ShortNames";
        case 89:
            return "Invalid CheckHyphenation";
        case 90:
            return "Invalid theAddonCheck";
        case 91:
            return "Invalid RemoveAddon";
        case 92:
            return "Invalid theAddonDescription";
        case 93:
            return "Invalid theFullASCIIDelSetting";
        case 94:
            return "Invalid theUseOutlines";
        case 95:
            return "Invalid theJPEGres";
        case 96:
            return "Invalid theJPEGQuality";
        case 97:
            return "Invalid theTIFFRes";
        case 98:
            return "Invalid theTIFFComp";
        case 99:
            return "Invalid XtraQZ";
        case 100:
            return "Invalid BearAdj";
        case 101:
            return "Invalid BearAdjIn";
        case 102:
            return "Invalid RecBearer";
        case 200:
            return "PadChar1ET1NotZero";
        case 201:
            return "PadChar1ET2NotZero";
        case 202:
            return "PadChar2ET1NotZero";
        case 203:
            return "PadChar2ET2NotZero";
        case 204:
            return "OriginET1";
        case 205:
            return "OriginET2";
        case 206:
            return "PointSizeET1";
        case 207:
            return "PointSizeET2";
        case 208:
            return "BadUboundPrefsArrayET1";
        case 209:
            return "BadUboundPrefsArrayET2";
        default:
            return nullptr;
    }
}

}  // namespace

bool LineInRange(int64_t n, double min, double max) {
    return fw::guard<bool>(
        "Module1", "ValCheck",
        [&] {
        const std::string* s = prefsLine(n);
        return s != nullptr && within(fw::Val(*s), min, max);
        },
        false);
}

bool LineEmptyOrInRange(int64_t n, double min, double max) {
    return fw::guard<bool>(
        "Module1", "ValCheckB",
        [&] {
        const std::string* s = prefsLine(n);
        return s != nullptr && (s->empty() || within(fw::Val(*s), min, max));
        },
        false);
}

bool TextInRange(const std::string& text, double min, double max) {
    return fw::guard<bool>(
        "Module1", "ValCheckC", [&] { return within(fw::Val(text), min, max); }, false);
}

bool LineEmptyZeroOrInRange(int64_t n, double min, double max) {
    return fw::guard<bool>(
        "Module1", "ValCheckD",
        [&] {
        const std::string* s = prefsLine(n);
        if (s == nullptr) return false;
        const double v = fw::Val(*s);
        return s->empty() || v == 0.0 || within(v, min, max);
        },
        false);
}

bool BoolCheck(int64_t n) {
    return fw::guard<bool>(
        "Module1", "BoolCheck",
        [&] {
        const std::string* s = prefsLine(n);
        return s != nullptr && (fw::eq(*s, "true") || fw::eq(*s, "false"));
        },
        false);
}

bool ValidateC39ASCII(int64_t n) {
    return fw::guard<bool>(
        "Module1", "ValidateC39ASCII",
        [&] {
        const std::string* s = prefsLine(n);
        if (s == nullptr) return false;
        for (const char* ok : {"%T", "%X", "%Y", "%Z"})
            if (fw::eq(*s, ok)) return true;
        return false;
        },
        false);
}

bool ScreenCheck(const std::string& kind, int64_t n) {
    return fw::guard<bool>(
        "Module1", "ScreenCheck",
        [&] {
        const std::string* s = prefsLine(n);
        if (s == nullptr) return false;
        const double v = fw::Val(*s);
        const fw::ScreenSize screen = fw::mainScreenSize();
        const double W = double(screen.width), H = double(screen.height);
        if (fw::eq(kind, "L")) return within(v, 10, W - 10);
        if (fw::eq(kind, "T")) return within(v, 10, H - 10);
        if (fw::eq(kind, "W")) return within(v, 50, W - 10);
        if (fw::eq(kind, "H")) return within(v, 50, H - 10);
        return false;
    }, false);
}

bool ValidatePrefs() {
    return fw::guard<bool>("Module1", "ValidatePrefs", [] {
        PrefsErrors.clear();
        screenerrors = 0;
        const int64_t L = lastPrefsLine();
        auto check = [](bool ok, int64_t entry) {
            if (!ok) PrefsErrors.push_back(entry);
        };
        auto lineText = [](int64_t n) -> std::string {
            const std::string* s = prefsLine(n);
            return s ? *s : std::string();
        };
        const bool dataMatrix = family::of(CodeTypeNumber).matrixSized;
        // The settings stored in both units are read by the rule the document
        // open reads them by: a value beyond its limits is brought within them
        // (and the warning says so), never the whole design lost for it.
        PrefsBrought.clear();
        const bool inches = fw::ValInt(lineText(20)) == 1;
        auto pair = [&](const limits::TwoUnits& u, int64_t metric, int64_t imperial) {
            if (metric < 1 || imperial < 1 || metric > L || imperial > L) return;
            limits::keepTwoUnitsWithin(u, inches, thePrefsArray.at(size_t(metric)), thePrefsArray.at(size_t(imperial)),
                                       PrefsBrought);
        };
        if (!dataMatrix) {
            pair(limits::heightUnits(), 5, 6);
            pair(limits::narrowBarUnits(), 21, 22);
        }

        check(LineInRange(1, 1, double(family::rows().size())), 1);
        check(dataMatrix ? LineInRange(4, limits::kMinMagDataMatrix, limits::kMaxMagDataMatrix)
                         : LineInRange(4, limits::kMinMag, limits::kMaxMag),
              4);
        if (!dataMatrix) {
            check(LineInRange(5, limits::kMinHeightMM, limits::kMaxHeightMM), 5);
            check(LineInRange(6, limits::kMinHeightIn, limits::kMaxHeightIn), 6);
        }
        check(BoolCheck(7), 7);
        check(LineInRange(8, 0, 1), 8);
        check(BoolCheck(9), 9);
        check(LineInRange(10, 0, 1), 10);
        check(ScreenCheck("L", 11), 11);
        check(ScreenCheck("T", 12), 12);
        check(ScreenCheck("L", 13), 13);
        check(ScreenCheck("T", 14), 14);
        check(ScreenCheck("L", 15), 15);
        check(ScreenCheck("T", 16), 16);
        check(ScreenCheck("W", 17), 17);
        check(ScreenCheck("H", 18), 18);
        check(LineInRange(20, 0, 1), 20);
        // A narrow bar of 0 (or none) means the magnification rules; Data Matrix has none.
        for (int64_t n : {21, 22}) {
            const std::string t = lineText(n);
            if (dataMatrix || t.empty() || fw::Val(t) == 0.0) continue;
            check(n == 21 ? LineInRange(21, limits::kMinNarrowBarMM, limits::kMaxNarrowBarMM)
                          : LineInRange(22, limits::kMinNarrowBarIn, limits::kMaxNarrowBarIn),
                  n);
        }
        // A ratio of 0 (or none) is what a code type without wide bars stores; for a
        // code type that has a ratio it would draw bars of no width, so it fails.
        using limits::Range;
        auto in = [](int64_t n, Range r) { return LineInRange(n, r.lo, r.hi); };
        if (fw::Val(lineText(1)) == double(family::DataBar))
            check(LineEmptyZeroOrInRange(23, limits::kRatioDataBar.lo, limits::kRatioDataBar.hi), 23);
        else if (initialRatioOf(lineText(2)) == 0.0)
            check(LineEmptyZeroOrInRange(23, limits::kRatio.lo, limits::kRatio.hi), 23);
        else
            check(in(23, limits::kRatio), 23);
        if (prefsLine(24) != nullptr && thePrefsArray.at(24).empty()) thePrefsArray.at(24) = "untitled";
        check(in(25, limits::kFlag), 25);
        check(LineInRange(26, 5, 10000), 26);

        // The colours, as many as line 26 says. A colour whose lines the file does
        // not hold fails all of them; the walk ends there, so a count far beyond
        // the file costs one set of entries, not a walk of that length.
        const double count = fw::Val(lineText(26));
        const int64_t N = std::isfinite(count) && count >= 0 ? int64_t(std::min(count, 1e12)) : -1;
        int64_t a = 0;
        for (int64_t i = 0; i <= N; ++i) {
            const int64_t base = 27 + 9 * i;
            check(in(base, limits::kColourKind), 27);
            for (int64_t c = 1; c <= 4; ++c) check(LineEmptyOrInRange(base + c, 0, 1), 27 + c);
            for (int64_t c = 6; c <= 8; ++c)
                check(LineEmptyOrInRange(base + c, limits::kScreenColour.lo, limits::kScreenColour.hi), 27 + c);
            a = 9 * i;
            if (base + 8 > L) break;
        }
        // The rows after the colour block follow the file's own count, as the reader
        // takes them; with the walk cut short they are missing anyway.
        if (N > a / 9) a = 9 * N;
        pair(limits::barWidthAdjustmentUnits(), a + 47, a + 49);
        pair(limits::deviceCompensationUnits(), a + 48, a + 50);
        pair(limits::gripUnits(), a + 58, a + 59);
        pair(limits::bearerWidthUnits(), a + 100, a + 101);

        check(LineInRange(a + 36, 0, double(N)), 36);
        check(LineInRange(a + 37, 0, double(N)), 37);
        check(LineInRange(a + 38, 0, 1), 38);
        for (int64_t k = 39; k <= 42; ++k) check(LineInRange(a + k, -1, 1), k);
        check(LineInRange(a + 43, -1, 3), 43);
        check(LineInRange(a + 44, -1, 1), 44);
        check(LineEmptyOrInRange(a + 45, 0, 7), 45);
        check(LineEmptyOrInRange(a + 46, 0, 7), 46);
        check(in(a + 47, limits::kAdjustMicronsRange), 47);
        check(in(a + 48, limits::kAdjustMicronsRange), 48);
        check(in(a + 49, limits::kAdjustThouRange), 49);
        check(in(a + 50, limits::kAdjustThouRange), 50);
        check(LineInRange(a + 53, 0, 1), 53);
        check(in(a + 54, limits::kDataLength), 54);
        check(LineInRange(a + 55, 0, 1), 55);
        check(LineInRange(a + 56, -1, 2), 56);
        check(LineInRange(a + 57, -1, 1), 57);
        check(in(a + 58, limits::kGripMM), 58);
        check(in(a + 59, limits::kGripIn), 59);
        for (int64_t k = 60; k <= 63; ++k) check(in(a + k, limits::kFlag), k);

        // The two extra-text records: fields 1, 2, 4 and 9 of each.
        if (L < a + 66) {
            PrefsErrors.push_back(208);
            PrefsErrors.push_back(209);
        } else {
            for (int64_t j = 0; j <= 1; ++j) {
                const std::string& record = thePrefsArray.at(size_t(a + 65 + j));
                auto field = [&](int64_t f) { return fw::NthField(record, "\t", f); };
                check(TextInRange(field(1), -1, 1), 200 + j);
                check(TextInRange(field(2), -1, 1), 202 + j);
                check(TextInRange(field(4), 0, 3), 204 + j);
                check(TextInRange(field(9), 0, 256), 206 + j);
            }
        }
        for (int64_t k = 67; k <= 69; ++k) check(in(a + k, limits::kFlag), k);
        for (int64_t k = 70; k <= 72; ++k) check(LineInRange(a + k, 0, 3), k);
        check(LineInRange(a + 73, 0, 1), 73);
        check(LineInRange(a + 74, 0, 3), 74);

        // Older files end early; each group after here is checked only when the
        // file reaches its first line.
        auto done = [&] {
            if (!PrefsErrors.empty()) ManagePrefsErrors();
            // Settings reset say so; settings brought within their limits are told otherwise.
            if (PrefsSettingsErrors() == 0 && !PrefsBrought.empty() && WindowHooks::table.prefsWarningText != nullptr)
                WindowHooks::table.prefsWarningText(
                    "Some of your settings lay beyond what VRX takes back at a start and were brought within their "
                    "limits: " +
                    limits::listed(PrefsBrought) + ".");
            return true;
        };
        if (L < a + 79) return done();
        check(in(a + 79, limits::kImportPlace), 79);
        check(in(a + 80, limits::kImportPlace), 80);
        check(BoolCheck(a + 81), 81);
        check(BoolCheck(a + 82), 82);
        check(in(a + 83, limits::kImportPlace), 83);
        check(in(a + 84, limits::kImportPlace), 84);
        for (int64_t k = 85; k <= 88; ++k) check(BoolCheck(a + k), k);
        if (L < a + 89) return done();
        check(BoolCheck(a + 89), 89);
        check(BoolCheck(a + 90), 90);
        if (L < a + 91) return done();
        check(BoolCheck(a + 91), 91);
        if (L < a + 92) return done();
        check(BoolCheck(a + 92), 92);
        if (L < a + 93) return done();
        check(ValidateC39ASCII(a + 93), 93);
        if (L < a + 94) return done();
        check(BoolCheck(a + 94), 94);
        if (L < a + 95) return done();
        // An export resolution of 0 would make a picture of no pixels.
        check(LineInRange(a + 95, 300, 10000), 95);
        check(LineInRange(a + 96, 0, 101), 96);
        check(LineInRange(a + 97, 300, 10000), 97);
        check(BoolCheck(a + 98), 98);
        if (L < a + 99) return done();
        check(in(a + 99, limits::kExtraQuietZone), 99);
        if (L < a + 100) return done();
        check(in(a + 100, limits::kBearerWidthMM), 100);
        check(in(a + 101, limits::kBearerWidthIn), 101);
        check(BoolCheck(a + 102), 102);
        return done();
    }, false);
}

int64_t PrefsSettingsErrors() {
    int64_t s = 0;
    for (int64_t e : PrefsErrors)
        if (isSettingsEntry(e)) ++s;
    return s;
}

bool PrefsExtraTextFailed(int64_t which) {
    for (int64_t e : PrefsErrors) {
        if (e < 200 || e > 209) continue;
        if ((e % 2 == 0) == (which == 1)) return true;
    }
    return false;
}

bool ManagePrefsErrors() {
    return fw::guard<bool>(
        "Module1", "ManagePrefsErrors",
        [] {
        screenerrors = 0;
        int64_t S = 0;
        for (int64_t e : PrefsErrors) {
            if (isSettingsEntry(e))
                ++S;
            else if (isWindowEntry(e))
                ++screenerrors;
        }
        if (S >= 1) {
            PrefsFound = false;
            std::string lines;
            if (S <= 4) {
                for (int64_t e : PrefsErrors)
                    if (const char* m = messageLine(e)) lines += std::string(m) + "\r";
            }
            std::string text;
            if (S == 1)
                text =
                    "An error was found in your settings. All settings have been reset to default values. "
                    "The cause of the error was:\r" +
                    lines;
            else if (S <= 4)
                text =
                    "Errors were found in your settings. All settings have been reset to default values. "
                    "The causes of the errors were:\r" +
                    lines;
            else
                text =
                    "Errors were found in your settings. All settings have been reset to default values. "
                    "Multiple Errors were found.";
            text += "\r\rIf problems persist, please send a report to Tolvarin.";
            if (WindowHooks::table.prefsWarningText != nullptr) WindowHooks::table.prefsWarningText(text);
        } else if (screenerrors >= 1) {
            Window2left = 425;
            Window2top = 100;
            Window3left = 425;
            Window3top = 250;
            fw::Window& cw = WindowHooks::window(WindowHooks::Win::CodeWindow);
            cw.setTop(100);
            cw.setLeft(15);
            cw.setWidth(400);
            TempCWHeight = 370;
        }
        return true;
    }, false);
}

}  // namespace Module1
