// The verification pass: its scopes, reset of the pass state, the length gate,
// the character rules and the stop rule before the check character.

#include <algorithm>
#include <memory>

#include "framework/viewhold.h"
#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "verify/Steps.h"
#include "verify/Verify.h"
#include "symbols/linear/FullASCIIModule.h"
#include "state/Module1.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/SettingsModule.h"
#include "state/CodeVariants.h"

namespace verify {

using family::Characters;

namespace {

bool gPassRunning = false;
// The lines standing in the picture are the length messages of this cycle.
bool gStandingFromLength = false;

const std::string kSet82 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!%&'()*+,-./:;<=>?_\"";

// A length rule failed. The messages are drawn once per drawing cycle; a pass that
// fails again in the same cycle must still leave a failed state and true lines,
// so the display never goes back to the symbol of older data.
void lengthFailure(fw::Graphics& g, const Inputs& in) {
    Module1::DataLengthErrorWarning(g, in);
    if (Module1::MyBadCharCount > 0) {
        gStandingFromLength = true;
        return;
    }
    if (gStandingFromLength && !theStandingLines.empty()) {
        Module1::MyBadCharCount = int64_t(theStandingLines.size());
        return;
    }
    // Whatever the picture shows is not about this data: draw the messages again.
    Module1::OKtoCheckLengthAgain = true;
    Module1::OKtoCheckAddonAgain = true;
    Module1::DataLengthErrorWarning(g, in);
    // No length rule names the fault: the pass must still not read as drawn.
    if (Module1::MyBadCharCount == 0) {
        wipePicture(g, in);
        drawErrorLine(g, kCannotDrawMessage);
    }
    gStandingFromLength = true;
}

// Extra texts go through the text limiter; a report of a bad character is drawn.
void extraTextCheck(fw::Graphics& g, const std::string& text, const std::string& label) {
    Module1::VCDetac_s = HRCModule::myLimitAsc(text, "");
    if (fw::InStr(Module1::VCDetac_s, "Invalid") > 0) {
        drawErrorLine(g, label + " has an invalid character '" + fw::Right(Module1::VCDetac_s, 1) + "'.");
    }
}

void itfEvenCheck(fw::Graphics& g) {
    if (!family::of(Module1::CodeTypeNumber).digitPairs || Module1::MinChars >= Module1::MaxChars) return;
    if (fw::Len(state::theDesign.shown.DataField_prf) % 2 == 1) {
        drawErrorLine(g, "The barcode must contain an even number of digits");
        Module1::OKtoCheckLengthAgain = false;
    }
}

// A batch record's pass runs while the batch thread shuts the interactive pass out.
Verdict runPass(fw::Graphics& g, const Inputs& in, bool batchRecord) {
    using namespace Module1;
    Verdict v;
    // The code window's drawing sets it again when its pass draws an add-on
    // (CodeWindow.AddonGlobal); a batch record leaves the window's alone.
    if (!batchRecord) v.window.addonAway = true;
    if (areWeWaitingToRunABatchThread_b && !batchRecord) return v;
    resetPassState();
    if (AppIsQuitting) DetectChange = false;
    if (!DetectChange) return v;

    theDrawnLines.clear();
    theLastPass = PassResult::Failed;
    theLastPassCheckedTheData = false;
    if (!in.batchProcessing) v.window.correctEnabled = false;

    const std::string& data = state::theDesign.shown.DataField_prf;
    const int64_t length = fw::Len(data);
    if (length < MinChars || length > MaxChars) {
        lengthFailure(g, in);
        return v;
    }
    const int64_t addonLength = fw::Len(state::theDesign.shown.AddonField_prf);
    // Only a row with an add-on (a minimum of 1 or more) looks at the add-on field.
    // A negative minimum hides the row from the selection and nothing more: the
    // add-on drawn alone and the retired postal codes are loaded by documents and
    // scripts, take no add-on and must draw their data.
    const bool addonOK = AddonMinChars <= 0 || (addonLength >= AddonMinChars && addonLength <= AddonMaxChars);
    if (!addonOK) {
        lengthFailure(g, in);
        return v;
    }

    MyBadCharCount = 0;
    wipeWholePicture(g);
    gStandingFromLength = false;
    theLastPassCheckedTheData = true;

    extraTextCheck(g, state::theDesign.shown.ExtraText1_prf, "Extra Text 1");
    extraTextCheck(g, state::theDesign.shown.ExtraText2_prf, "Extra Text 2");
    vcdtempCharsAllowed = chooseCharsAllowed();

    g.TextSize = 10;
    CheckGS1Data(g, in, v.window);

    VCDi_local.at(1) = length;
    characterTest(g);
    itfEvenCheck(g);
    CheckDataFormats(g, in, v.window);

    if (MyBadCharCount != 0) return v;
    v.halves = checkDigitStep(g, in, v.window);
    return v;
}

PassResult painted(bool drawn) { return drawn ? PassResult::Drawn : PassResult::Failed; }

}  // namespace

void resetPassState() {
    using namespace Module1;
    areWeDoingNormalDrawing_b = true;
    vcdDashCount = 0;
    VCDavCheck_s.clear();
    VCDc_i = 0;
    VCDd_i = 0;
    VCDerror_s.Redim(7, 9);
    VCDetac_s.clear();
    VCDfree_s.clear();
    VCDi = 0;
    VCDi_local.assign(2, 0);
    VCDprefix_s.clear();
    vcdtempCharsAllowed.clear();
    vcdTestChar.clear();
    VCDwhole_s.clear();
    vcdUPCE = family::zeroSuppressedSubType(CodeTypeNumber, SubTypeNumber);
    OriginalCodeString = state::theDesign.shown.DataField_prf;
    CheckErrorString.clear();
}

bool PassRunning() { return gPassRunning; }

void keepDrawnHalf(const Drawing::Pass& drawn) {
    const Drawing::WindowChanges& changes = drawn.windowChanges;
    changes.height.into(state::theDesign);
    if (changes.qrSymbolVersion) qrModuleTKD::takeVersion(*changes.qrSymbolVersion);
    if (changes.free128) BarPatternModule::theFree128String = *changes.free128;
    if (changes.canSave) Module1::SavePrintEnabled = *changes.canSave;
    if (drawn.pictures.surface) BarPatternModule::theSurfacePic = drawn.pictures.surface;
}

InteractivePass::InteractivePass() {
    if (gPassRunning) return;
    entered_ = true;
    gPassRunning = true;
    running_ = std::make_unique<Drawing::PassRunning>();
    fw::RestartYieldSlice();
    hold_.emplace();
}

InteractivePass::~InteractivePass() {
    if (!entered_) return;
    // The events' changes stand before the windows show the pass.
    running_.reset();
    hold_.reset();
    gPassRunning = false;
    Module1::areWeDoingNormalDrawing_b = false;
}

Verdict InteractivePass::check(fw::Graphics& g, const Inputs& in) {
    return entered_ ? runPass(g, in, false) : Verdict{};
}
void InteractivePass::drawn(bool ok) { theLastPass = painted(ok); }

BatchRecordPass::BatchRecordPass()
    : outer_(gPassRunning),
      wasDrawing_(Module1::areWeDoingNormalDrawing_b),
      running_(std::make_unique<Drawing::PassRunning>()) {
    gPassRunning = true;
    theLastPass = PassResult::NotRun;
    fw::RestartYieldSlice();
}

BatchRecordPass::~BatchRecordPass() {
    running_.reset();
    gPassRunning = outer_;
    // The batch pass is no interactive drawing: the thread's wait must not see one.
    Module1::areWeDoingNormalDrawing_b = wasDrawing_;
}

Verdict BatchRecordPass::check(fw::Graphics& g, const Inputs& in) { return runPass(g, in, true); }
void BatchRecordPass::drawn(bool ok) { theLastPass = painted(ok); }
void BatchRecordPass::failed() { theLastPass = PassResult::Failed; }

std::string chooseCharsAllowed() {
    using namespace Module1;
    const std::string fnc1 = fw::Chr(185);
    const std::string& name = CodeTypeName;
    const family::Row& row = family::of(CodeTypeNumber);
    std::string set;
    if (DataKind == 1) {
        set = CharsAllowed;
        if (state::variantOf(name) == state::Variant::GS1_128Freeform) set = kSet82;
        if (row.characters == Characters::DataBar) {
            set = (state::variantOf(name) == state::Variant::DataBarExpanded ||
                   state::variantOf(name) == state::Variant::DataBarExpandedStacked)
                      ? kSet82
                      : "0123456789";
        }
    } else {
        set = row.numericKeys;
        if (row.fnc1) {
            set = "0123456789" + fnc1;
            // The variants that start with FNC1 take brackets here: the free-form
            // one reads them, the GS1 step has already said why the others
            // refuse them.
            if (state::variantOf(name) == state::Variant::GS1_128Freeform ||
                (row.bracketsSubType != 0 && SubTypeNumber == row.bracketsSubType))
                set = "()0123456789" + fnc1;
        }
        if (fw::eq(fw::Left(name, 7), "ISBN 13")) set = "0123456789-";
        if (fw::eq(fw::Left(name, 16), "ISBN 13 Freeform")) set = "0123456789";
        if (fw::eq(fw::Left(name, 20), "ISBN 13 + 2 Freeform")) set = "0123456789";
        if (fw::eq(fw::Left(name, 20), "ISBN 13 + 5 Freeform")) set = "0123456789";
    }
    if (state::variantOf(name) == state::Variant::DataBarCoupon) set = "0123456789()";
    if (state::variantOf(name) == state::Variant::Code39FullASCIIA) set = FullASCIIModule::myMakeFullASCIISet(1);
    if (state::variantOf(name) == state::Variant::Code39FullASCIIN) set = FullASCIIModule::myMakeFullASCIISet(2);
    return set;
}

int CharacterFaults(char32_t code, const std::string& set) {
    using namespace Module1;
    const bool digit = code >= U'0' && code <= U'9';
    const family::Characters rule = family::of(CodeTypeNumber).characters;
    if (rule == Characters::QR) {
        if (DataKind == 0) return digit ? 0 : 1;
        if (code > 9999) return 0;
        const bool ok =
            code == 13 || (code >= 32 && code <= 126) || (code >= 161 && code <= 172) || (code >= 174 && code <= 255);
        return ok ? 0 : 1;
    }
    if (rule == Characters::DataMatrix) {
        // Data Matrix takes the characters of Windows Latin-1.
        const int byte = fw::Windows1252Byte(code);
        int faults = 0;
        if (DataKind == 0) {
            if (!digit) ++faults;
        } else {
            const int a = byte < 0 ? '?' : byte;
            const bool ok = (a >= 1 && a <= 128) || a == 131 || (a >= 133 && a <= 140) || a == 142 ||
                            (a >= 145 && a <= 156) || a == 158 || a == 159 || (a >= 161 && a <= 255);
            if (!ok) ++faults;
        }
        // A character code page 1252 cannot hold would be written as "?".
        if (code != U'?' && byte < 0) ++faults;
        return faults;
    }
    return fw::InStr(set, fw::FromCodePoints({code})) == 0 ? 1 : 0;
}

std::string DataRefusal(const std::string& data) {
    // The text is decoded once: a walk that cut each character out of the text
    // afresh would take time growing with the square of its length.
    const std::vector<char32_t> cps = fw::ToCodePoints(data);
    const std::string length = DataLengthMessage(int64_t(cps.size()));
    if (!length.empty()) return length;
    const std::string set = chooseCharsAllowed();
    for (char32_t code : cps)
        if (CharacterFaults(code, set) > 0)
            return "The character '" + fw::FromCodePoints({code}) + "' is not allowed in this bar code";
    return "";
}

void characterTest(fw::Graphics& g) {
    using namespace Module1;
    const std::string& data = state::theDesign.shown.DataField_prf;
    const std::vector<char32_t> cps = fw::ToCodePoints(data);
    const int64_t bound = VCDi_local.at(1);
    for (int64_t p = 1; p <= bound && p <= int64_t(cps.size()); ++p) {
        VCDi = p;
        const char32_t code = cps.at(size_t(p - 1));
        vcdTestChar = fw::FromCodePoints({code});
        for (int k = CharacterFaults(code, vcdtempCharsAllowed); k > 0; --k)
            drawErrorLine(g, "The character '" + vcdTestChar + "' is not allowed in this bar code");
        fw::YieldWhenDue();
    }
}

}  // namespace verify
