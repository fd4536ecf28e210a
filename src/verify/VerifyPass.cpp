// The verification pass: its scopes, reset of the pass state, the length gate,
// the character rules and the stop rule before the check character.

#include <algorithm>
#include <array>
#include <memory>

#include "framework/viewhold.h"
#include "framework/core.h"
#include "framework/eventturns.h"
#include "framework/graphics.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "verify/Steps.h"
#include "verify/Verify.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/linear/IntelligentMail.h"
#include "symbols/linear/ISBNModule.h"
#include "state/Design.h"
#include "state/Module1.h"
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "state/BatchWindowSnapshot.h"
#include "state/FontTables.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/Code128.h"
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

void itfEvenCheck(fw::Graphics& g, const state::Design& d) {
    if (!family::of(d.code.CodeTypeNumber).digitPairs || d.row.MinChars >= d.row.MaxChars) return;
    if (fw::Len(d.shown.DataField_prf) % 2 == 1) {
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
    const state::Design& d = designOf(in);
    resetPassState(d);
    // Nothing is drawn while the quit closes the windows, nor while the
    // windows' change detection is off. While a quit's question waits the
    // windows draw as ever, and so does a script's event served meanwhile: the
    // pass left undone made its export write the symbol drawn before, under
    // the new design, and say True. A batch record is the run's: it is drawn
    // whatever the windows do (the question of a File > Quit asked during a
    // run made the next record read as not valid, and ended the run); the
    // quit, once decided, stops the run between records.
    if (!batchRecord) {
        if (AppIsQuitting && fw::quitInProgress()) DetectChange = false;
        if (!DetectChange) return v;
    }

    theDrawnLines.clear();
    theLastPass = PassResult::Failed;
    theLastPassCheckedTheData = false;
    if (!in.batchProcessing) v.window.correctEnabled = false;

    const std::string& data = d.shown.DataField_prf;
    const int64_t length = fw::Len(data);
    if (length < d.row.MinChars || length > d.row.MaxChars) {
        lengthFailure(g, in);
        return v;
    }
    const int64_t addonLength = fw::Len(d.shown.AddonField_prf);
    // Only a row with an add-on (a minimum of 1 or more) looks at the add-on field.
    // A negative minimum hides the row from the selection and nothing more: the
    // add-on drawn alone and the retired postal codes are loaded by documents and
    // scripts, take no add-on and must draw their data.
    const int64_t addonMin = d.row.AddonMinChars, addonMax = d.row.AddonMaxChars;
    const bool addonOK = addonMin <= 0 || (addonLength >= addonMin && addonLength <= addonMax);
    if (!addonOK) {
        lengthFailure(g, in);
        return v;
    }

    MyBadCharCount = 0;
    wipeWholePicture(g);
    gStandingFromLength = false;
    theLastPassCheckedTheData = true;

    extraTextCheck(g, d.shown.ExtraText1_prf, "Extra Text 1");
    extraTextCheck(g, d.shown.ExtraText2_prf, "Extra Text 2");
    vcdtempCharsAllowed = chooseCharsAllowed(d);

    g.TextSize = 10;
    CheckGS1Data(g, in, v.window);

    VCDi_local.at(1) = length;
    characterTest(g, d);
    itfEvenCheck(g, d);
    CheckDataFormats(g, in, v.window);

    if (MyBadCharCount != 0) return v;
    v.halves = checkDigitStep(g, in, v.window);
    return v;
}

PassResult painted(bool drawn) { return drawn ? PassResult::Drawn : PassResult::Failed; }

}  // namespace

void resetPassState() { resetPassState(state::theDesign); }

void resetPassState(const state::Design& d) {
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
    vcdUPCE = family::zeroSuppressedSubType(d.code.CodeTypeNumber, d.code.SubTypeNumber);
    OriginalCodeString = d.shown.DataField_prf;
    CheckErrorString.clear();
}

bool PassRunning() { return gPassRunning; }

Drawing::PassStart passStartNow() {
    Drawing::PassStart start;
    start.design = state::theDesign;
    Drawing::PassInputs& in = start.inputs;
    in.mainCode = state::theVerification.mainCode;
    in.mainCodeString = Module1::MainCodeString;
    in.freeISBN = BarPatternModule::theFreeISBNString;
    in.c39FullASCII = FullASCIIModule::theC39FullASCIIData;
    in.c39DelPair = FullASCIIModule::theC39FullASCIIDelSetting;
    in.free128 = BarPatternModule::theFree128String;
    in.c128ValueList = BarPatternModule::theC128FontMap;
    in.rows = DatabarModule::thePaletteRows;
    in.profile = AI_Module::theProfile;
    in.useOutlines = HRCModule::theUseOutlines;
    in.fontStyles = EPSModule::theFontStyles;
    in.detectChange = Module1::DetectChange;
    in.qrMatrixSize = qrModuleTKD::matrixsize_qr;
    in.qrVersion = APP::VersionNumber;
    in.hrcInfo = HRCModule::theHRCinfo;
    in.offsetX = SettingsModule::offsetX;
    in.offsetY = SettingsModule::offsetY;
    in.addonCodeName = SettingsModule::AddonCodeName;
    in.rowName = Module1::myInfoSource;
    in.batch = BatchWindowSnapshot::theSnapshot;
    in.surface = BarPatternModule::theSurfacePic;
    in.display = Drawing::miniPict;
    return start;
}

namespace {

// What the program keeps of a half drawn, whoever asked for it: the QR Code's
// version, Code 128's text as encoded, Save's state and the surface.
void keepInTheSession(const Drawing::Pass& drawn) {
    const Drawing::WindowChanges& changes = drawn.windowChanges;
    if (changes.qrSymbolVersion) qrModuleTKD::takeVersion(*changes.qrSymbolVersion);
    if (changes.free128) BarPatternModule::theFree128String = *changes.free128;
    if (changes.canSave) Module1::SavePrintEnabled = *changes.canSave;
    if (drawn.pictures.surface) BarPatternModule::theSurfacePic = drawn.pictures.surface;
}

// What the check hands on beside the design, which the halves' passes read:
// the data with its check character, the hyphenated ISBN, Code 39's Full
// ASCII form and Code 128's element string, as it left them.
void handOn(Drawing::PassInputs& in) {
    in.mainCodeString = Module1::MainCodeString;
    in.freeISBN = BarPatternModule::theFreeISBNString;
    in.c39FullASCII = FullASCIIModule::theC39FullASCIIData;
    in.free128 = BarPatternModule::theFree128String;
}

}  // namespace

state::Design& designOf(const Inputs& in) { return in.work ? in.work->now().design : state::theDesign; }
DatabarModule::Rows& rowsOf(const Inputs& in) {
    return in.work ? in.work->now().inputs.rows : DatabarModule::thePaletteRows;
}
AI_Module::Profile& profileOf(const Inputs& in) {
    return in.work ? in.work->now().inputs.profile : AI_Module::theProfile;
}
Drawing::PassStart startOf(const Inputs& in) {
    if (in.work == nullptr) return passStartNow();
    Drawing::PassStart s = in.work->now();
    handOn(s.inputs);
    return s;
}

void keepDrawnHalf(const Drawing::Pass& drawn) {
    const Drawing::WindowChanges& changes = drawn.windowChanges;
    changes.height.into(state::theDesign);
    if (changes.rows) DatabarModule::thePaletteRows = *changes.rows;
    if (changes.profile) AI_Module::theProfile = *changes.profile;
    keepInTheSession(drawn);
}

void keepDrawnHalf(const Drawing::Pass& drawn, Drawing::PassStart& work) {
    const Drawing::WindowChanges& changes = drawn.windowChanges;
    changes.height.into(work.design);
    if (changes.rows) work.inputs.rows = *changes.rows;
    if (changes.profile) work.inputs.profile = *changes.profile;
    keepInTheSession(drawn);
    // The next half begins from what this one left.
    if (changes.qrSymbolVersion) {
        work.inputs.qrVersion = APP::VersionNumber;
        work.inputs.qrMatrixSize = qrModuleTKD::matrixsize_qr;
    }
    if (changes.free128) work.inputs.free128 = *changes.free128;
    if (drawn.pictures.surface) work.inputs.surface = drawn.pictures.surface;
}

Work::Work()
    : begun_(std::make_unique<Drawing::PassStart>(passStartNow())),
      now_(std::make_unique<Drawing::PassStart>(*begun_)),
      written_(std::make_unique<state::DesignWrites>()) {
    // Each event's writes, whatever value they leave: a height typed 22 and
    // then back to the 20 the drawing began from is the event's 20, not the 25
    // the drawing raises it to. What the drawing itself shows between its
    // turns (the corrected data, the height it worked out) is no event's: the
    // design as the first event of a turn finds it is where its writes begin.
    // A drawing no event reaches copies and compares nothing.
    watch_ = std::make_unique<fw::TurnWatch>([this](bool eventsRan) {
        if (!eventsRan || !seen_) {
            if (!seen_)
                seen_ = std::make_unique<state::Design>(state::theDesign);
            else
                *seen_ = state::theDesign;
            return;
        }
        if (*seen_ == state::theDesign) return;
        written_->note(*seen_, state::theDesign);
        *seen_ = state::theDesign;
    });
}

Work::Work(const Drawing::PassStart& start)
    : begun_(std::make_unique<Drawing::PassStart>(start)), now_(std::make_unique<Drawing::PassStart>(start)) {}

bool Work::eventsWroteTheHeight() const { return written_ && written_->wroteTheHeight(); }

Work::~Work() {
    // A record's work watched no event: its asker takes what it found.
    if (!watch_) return;
    watch_.reset();
    // A value the events wrote meanwhile is theirs; the rest takes what the
    // drawing found.
    state::takeFindings(state::theDesign, begun_->design, now_->design, *written_);
    if (DatabarModule::thePaletteRows == begun_->inputs.rows) DatabarModule::thePaletteRows = now_->inputs.rows;
    if (AI_Module::theProfile == begun_->inputs.profile) AI_Module::theProfile = now_->inputs.profile;
}

InteractivePass::InteractivePass() {
    if (gPassRunning) return;
    entered_ = true;
    gPassRunning = true;
    running_ = std::make_unique<Drawing::PassRunning>();
    work_ = std::make_unique<Work>();
    fw::RestartYieldSlice();
    hold_.emplace();
}

InteractivePass::~InteractivePass() {
    if (!entered_) return;
    // What the drawing found goes into the session before the windows show the pass.
    work_.reset();
    running_.reset();
    hold_.reset();
    gPassRunning = false;
    Module1::areWeDoingNormalDrawing_b = false;
}

Verdict InteractivePass::check(fw::Graphics& g, const Inputs& in) {
    if (!entered_) return {};
    Inputs mine = in;
    mine.work = work_.get();
    Verdict v = runPass(g, mine, false);
    handOn(work_->now().inputs);
    return v;
}
void InteractivePass::drawn(bool ok) { theLastPass = painted(ok); }

CheckState checkStateNow() {
    CheckState c;
    c.verification = state::theVerification;
    c.lastPass = theLastPass;
    c.checkedTheData = theLastPassCheckedTheData;
    c.drawnLines = theDrawnLines;
    c.standingLines = theStandingLines;
    c.standingFromLength = gStandingFromLength;
    c.okToCheckLength = Module1::OKtoCheckLengthAgain;
    c.okToCheckAddon = Module1::OKtoCheckAddonAgain;
    c.beeped = Module1::beeped;
    c.freeISBN = BarPatternModule::theFreeISBNString;
    c.free128 = BarPatternModule::theFree128String;
    c.c39FullASCII = FullASCIIModule::theC39FullASCIIData;
    c.c39FullASCIISetting = FullASCIIModule::theC39FullASCIISetting;
    c.imDataError = BarPatternModule::theIMDataError;
    c.addonRangeID = ISBNModule::theAddonRangeID;
    c.okAddonCaution = ISBNModule::theOKAddonCaution;
    return c;
}

void putCheckState(const CheckState& c) {
    state::theVerification = c.verification;
    theLastPass = c.lastPass;
    theLastPassCheckedTheData = c.checkedTheData;
    theDrawnLines = c.drawnLines;
    theStandingLines = c.standingLines;
    gStandingFromLength = c.standingFromLength;
    Module1::OKtoCheckLengthAgain = c.okToCheckLength;
    Module1::OKtoCheckAddonAgain = c.okToCheckAddon;
    Module1::beeped = c.beeped;
    BarPatternModule::theFreeISBNString = c.freeISBN;
    BarPatternModule::theFree128String = c.free128;
    FullASCIIModule::theC39FullASCIIData = c.c39FullASCII;
    FullASCIIModule::theC39FullASCIISetting = c.c39FullASCIISetting;
    BarPatternModule::theIMDataError = c.imDataError;
    ISBNModule::theAddonRangeID = c.addonRangeID;
    ISBNModule::theOKAddonCaution = c.okAddonCaution;
}

BatchRecordPass::BatchRecordPass(Drawing::PassStart& start, CheckState& own)
    : outer_(gPassRunning),
      start_(start),
      own_(own),
      windows_(checkStateNow()),
      running_(std::make_unique<Drawing::PassRunning>()),
      work_(std::make_unique<Work>(start)) {
    putCheckState(own_);
    gPassRunning = true;
    theLastPass = PassResult::NotRun;
    fw::RestartYieldSlice();
}

BatchRecordPass::~BatchRecordPass() {
    // What the record's check and drawing found is the record's: its next
    // record begins from it (a raised height, the rows, the QR Code's
    // version, the surface drawn on).
    start_ = work_->now();
    work_.reset();
    running_.reset();
    own_ = checkStateNow();
    putCheckState(windows_);
    gPassRunning = outer_;
}

Verdict BatchRecordPass::check(fw::Graphics& g, const Inputs& in) {
    Inputs mine = in;
    mine.work = work_.get();
    Verdict v = runPass(g, mine, true);
    handOn(work_->now().inputs);
    return v;
}
void BatchRecordPass::drawn(bool ok) { theLastPass = painted(ok); }
void BatchRecordPass::failed() { theLastPass = PassResult::Failed; }

std::string chooseCharsAllowed() { return chooseCharsAllowed(state::theDesign); }

std::string chooseCharsAllowed(const state::Design& d) {
    const std::string fnc1 = fw::Chr(185);
    const std::string& name = d.code.CodeTypeName;
    const family::Row& row = family::of(d.code.CodeTypeNumber);
    std::string set;
    if (d.dataOptions.DataKind == 1) {
        set = d.row.CharsAllowed;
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
                (row.bracketsSubType != 0 && d.code.SubTypeNumber == row.bracketsSubType))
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

namespace {

// Whether the set holds the character, found as InStr finds it (without regard
// to case). A symbol's characters are looked up in the same set symbol after
// symbol: what InStr found for a character below 128 is kept for the set.
bool inCharacterSet(char32_t code, const std::string& set) {
    if (code >= 128) return fw::InStr(set, fw::FromCodePoints({code})) != 0;
    static std::string keptSet;
    static std::array<int8_t, 128> found{};
    static bool kept = false;
    if (!kept || set != keptSet) {
        keptSet = set;
        found.fill(-1);
        kept = true;
    }
    int8_t& f = found.at(size_t(code));
    if (f < 0) f = fw::InStr(set, fw::FromCodePoints({code})) != 0 ? 1 : 0;
    return f == 1;
}

}  // namespace

int CharacterFaults(char32_t code, const std::string& set) { return CharacterFaults(state::theDesign, code, set); }

int CharacterFaults(const state::Design& d, char32_t code, const std::string& set) {
    const int64_t DataKind = d.dataOptions.DataKind;
    const bool digit = code >= U'0' && code <= U'9';
    const family::Characters rule = family::of(d.code.CodeTypeNumber).characters;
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
    return inCharacterSet(code, set) ? 0 : 1;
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

void characterTest(fw::Graphics& g, const state::Design& d) {
    using namespace Module1;
    const std::string& data = d.shown.DataField_prf;
    const std::vector<char32_t> cps = fw::ToCodePoints(data);
    const int64_t bound = VCDi_local.at(1);
    for (int64_t p = 1; p <= bound && p <= int64_t(cps.size()); ++p) {
        VCDi = p;
        const char32_t code = cps.at(size_t(p - 1));
        vcdTestChar = fw::FromCodePoints({code});
        for (int k = CharacterFaults(d, code, vcdtempCharsAllowed); k > 0; --k)
            drawErrorLine(g, "The character '" + vcdTestChar + "' is not allowed in this bar code");
        fw::YieldWhenDue();
    }
}

}  // namespace verify
