// The windowless host of the verification pass, and the error-line drawing that
// every check of the pass shares.

#include <memory>
#include <utility>

#include "framework/color.h"
#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/text.h"
#include "symbols/linear/ISBNModule.h"
#include "verify/Verify.h"
#include "symbols/linear/IntelligentMailTables.h"
#include "render/Pass.h"
#include "symbols/linear/FullASCIIModule.h"
#include "state/Module1.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/SettingsModule.h"

namespace verify {

namespace {
std::shared_ptr<Host>& current() {
    static std::shared_ptr<Host> h = makeDrawingHost();
    return h;
}
const std::string kFNC1 = fw::Chr(185);
}  // namespace

Host& host() { return *current(); }
std::shared_ptr<Host> currentHost() { return current(); }

Host& setHost(std::shared_ptr<Host> h) {
    current() = h ? std::move(h) : std::make_shared<Host>();
    return *current();
}

// ---- without windows --------------------------------------------------------------

bool Host::CodeWindowExists() { return codeWindowExists || Module1::CodeWindowExists; }
// The data field's change handler mirrors the field into APP.DataField_prf on every
// change, so without a window the mirror is the field.
std::string Host::DataFieldText() { return state::theDesign.shown.DataField_prf; }
void Host::SetDataFieldText(const std::string& text) {
    ++dataFieldWrites;
    state::theDesign.shown.DataField_prf = text;
    if (onDataFieldChange) onDataFieldChange();
}
void Host::SetDataFieldSelStart(int64_t pos) { selStart = pos; }
std::string Host::AddonFieldText() { return state::theDesign.shown.AddonField_prf; }
void Host::SetCorrectButtonEnabled(bool enabled) { correctEnabled = enabled; }
void Host::DisableDrawButton() { ++drawButtonDisables; }
void Host::SetHyphenateButtonEnabled(bool enabled) { hyphenateEnabled = enabled; }
bool Host::CodeDisplaySize(int64_t& width, int64_t& height) {
    if (displayWidth < 0 || displayHeight < 0) return false;
    width = displayWidth;
    height = displayHeight;
    return true;
}

bool Host::encodeIMfromCodeWindowTKD() {
    ++imEncodes;
    return fw::guard("CodeWindow", "encodeIMfromCodeWindowTKD", [&] {
        const std::string data = BatchProcessing() ? BatchBCdata() : DataFieldText();
        Drawing::thePass.GlobalIMCodedata.clear();
        const BarPatternModule::IMEncoding e = BarPatternModule::encodeIntelligentMail(data);
        BarPatternModule::theIMDataError = e.error;
        if (!e.ok) return false;
        Drawing::thePass.GlobalIMCodedata = e.bars;
        return true;
    }, false);
}
void Host::ClearAddonGlobal() { addonGlobal = false; }

bool Host::FNC1Check() {
    // The spacing is a rule of the data being checked: during a batch the record's,
    // not the data field's text of when the run began.
    const std::string data = BatchProcessing() ? BatchBCdata() : DataFieldText();
    int64_t last = 0;
    const int64_t n = fw::Len(data);
    for (int64_t p = 1; p <= n; ++p) {
        if (fw::Mid(data, p, 1) != kFNC1) continue;
        if (last > 0 && p - last < 4) return true;
        last = p;
    }
    return false;
}

bool Host::EANFNCcheck() {
    const std::string data = BatchProcessing() ? BatchBCdata() : DataFieldText();
    for (int64_t p = 1; p <= 3; ++p)
        if (fw::Mid(data, p, 1) == kFNC1) return true;
    return false;
}

// The caution records, as it opens, that it has been shown for this add-on row.
void Host::ShowAddonCaution(const std::string& description) {
    cautions.push_back(description);
    ISBNModule::theAddonRangeID.at(2) = ISBNModule::theAddonRangeID.at(1);
    ISBNModule::theOKAddonCaution = false;
}

std::string Host::DBExpSkdRowsText() { return rowsText; }
int64_t Host::HeightMenuIndex() { return heightMenuIndex; }
int64_t Host::MeasUnitsIndex() { return measUnitsIndex; }
std::string Host::HeightFieldText() { return heightFieldText; }
void Host::SetHeightFieldText(const std::string& text) { heightFieldText = text; }
void Host::ETStringMaker(const std::string&) { ++etStringMakerCalls; }
bool Host::BatchProcessing() { return batchProcessing; }
std::string Host::BatchBCdata() { return batchBCdata; }
std::string Host::C128KeyboardText() { return c128KeyboardText; }

// ---- error lines ----------------------------------------------------------------------

namespace {
void fillWhite(fw::Graphics& g, double width, double height) {
    g.ForeColor = fw::colors::White;
    g.FillRect(0, 0, width, height);
    g.ForeColor = fw::colors::Black;
    theStandingLines.clear();
}
}  // namespace

void wipePicture(fw::Graphics& g) {
    int64_t w = g.Width(), h = g.Height();
    host().CodeDisplaySize(w, h);
    fillWhite(g, double(w), double(h));
}

void wipeWholePicture(fw::Graphics& g) { fillWhite(g, double(g.Width()), double(g.Height())); }

// Messages are read on screen at their own size: they are drawn smoothed, or
// the one-pixel stems of a small face fall between pixels and letters go
// missing. The bars elsewhere stay unsmoothed.
namespace {
void drawSmoothed(fw::Graphics& g, const std::string& text, double x, double y) {
    const bool was = std::exchange(g.AntiAlias, true);
    g.DrawString(text, x, y);
    g.AntiAlias = was;
}
}  // namespace

void drawErrorLine(fw::Graphics& g, const std::string& text) {
    g.TextSize = 10;
    const ErrorLine line{text, 10, 20.0 + 20.0 * double(Module1::MyBadCharCount), 10};
    drawSmoothed(g, text, line.x, line.y);
    theDrawnLines.push_back(line);
    theStandingLines.push_back(line);
    ++Module1::MyBadCharCount;
}

void drawMessageAlone(fw::Graphics& g, const std::string& text) {
    wipePicture(g);
    const ErrorLine line{text, 10, 20, g.TextSize};
    drawSmoothed(g, text, line.x, line.y);
    theDrawnLines.push_back(line);
    theStandingLines.push_back(line);
}

}  // namespace verify
