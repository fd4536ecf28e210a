// The property setters of the scripting interface: each checks its value,
// writes the document state and the palette control that shows it, and
// redraws where the symbol changed. A refused value changes nothing and
// answers False.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/core.h"
#include "framework/text.h"
#include "framework/views.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "scripting/AEModule.h"
#include "state/CodeParams.h"
#include "state/DesignLimits.h"
#include "state/ExtraTextImport.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/LayoutDispatcher.h"
#include "render/Pass.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/WindowTwo_Dimensions.h"
#include "ui/keyboard/C128Keyboard.h"
#include "verify/Verify.h"
#include "state/CodeVariants.h"

namespace AEModule {

namespace {

// A refusal says why in the script's reply.
bool refuse(const std::string& why) {
    theFailureText = why;
    return false;
}

// A refusal beeps once per drawing pass.
bool refuseWithBeep(const std::string& why) {
    theFailureText = why;
    if (Module1::beeped == 0) {
        fw::Beep();
        Module1::beeped = 1;
    }
    return false;
}

bool finite(double v) { return std::isfinite(v); }

std::string plain(double v) { return fw::StrPrecise(v); }

bool drawsWhateverTheButton() { return state::stackedExpanded(state::codeVariant()); }

bool inNarrowBarFamily() { return family::of(Module1::CodeTypeNumber).sizedByNarrowBar; }

// A postal code's bar height is fixed by its row and a 2-D symbol's is its
// matrix's: the palette offers neither a height nor the recommended height off
// for them, and a document of theirs reopens at the row's height.
bool heightIsFixed() { return !Module1::CanAlterHeight; }
std::string fixedHeightRefusal() { return "The height of " + Module1::CodeTypeName + " cannot be changed"; }

bool setHeight(double h, int64_t menuIndex) {
    if (heightIsFixed()) return refuseWithBeep(fixedHeightRefusal());
    // A symbol without height cannot be printed or scanned, and a height the
    // prefs would refuse at the next start would lose the design there.
    const bool inMM = Module1::Microns;
    const double lo = inMM ? limits::kLeastHeightMM : limits::leastHeightInches();
    const double hi = inMM ? limits::kMostHeightMM : limits::mostHeightInches();
    if (!finite(h) || h < lo || h > hi)
        return refuseWithBeep("The height must be between " + plain(lo) + " and " + plain(hi) +
                              (inMM ? " millimetres" : " inches"));
    // An overall height takes in the text's room beyond the bars (a turned extra
    // text's too): below the least the palette takes, the bars would be shorter
    // than the least, or of a negative height. The room is measured for the
    // design as it stands. The two stacked Expanded kinds are left to the
    // drawing, which raises their height to the least their rows need.
    if (menuIndex == 1 && !dimensions::stackedExpanded()) {
        // The measuring run lays the symbol out at its nominal values in a
        // pass of its own: a refused height leaves the symbol drawn last as it was.
        // A DataBar's least height counts modules of the narrow bar at the
        // magnification, which a script's question reads too.
        if (family::of(Module1::CodeTypeNumber).height == family::Height::DataBarRows)
            Module1::NarrowBarMM = Module1::mag / 100 * Module1::XatNominal;
        const double least =
            Drawing::leastHeightMM(verify::passStartNow(), true,
                                   Drawing::DBdesignHeightRoom(BarPatternModule::myDesignPass(verify::passStartNow())));
        const double inUnits = inMM ? least : least / 25.4;
        const double shown = std::ceil(inUnits * 1000 - 1e-6) / 1000;  // a height the setter takes
        if (h < inUnits - 1e-9)
            return refuseWithBeep("The overall height of " + Module1::CodeTypeName + " must be at least " +
                                  plain(shown) + (inMM ? " millimetres" : " inches"));
    }
    WindowTwo& w2 = Module1::Window2();
    w2.HeightMenu.setListIndex(menuIndex);
    Module1::BarHeightSelected = menuIndex == 0;
    w2.RecHeightCheck.setValue(false);
    Module1::RecHeight = false;
    Module1::RecommendedHeightCheck = "false";
    if (Module1::Microns) {
        Module1::myheight = h;
    } else {
        Module1::MyHeightInches = h;
        Module1::myheight = h * 25.4;
    }
    w2.HeightField.setText(plain(h));
    Module1::HasSavedFile = false;
    ChangeDraw();
    return true;
}

bool setAdjustment(double v, bool comp) {
    Module1::beeped = 0;
    const std::string what = comp ? "The device compensation" : "The bar width adjustment";
    if (!finite(v)) return refuseWithBeep(what + " must be a number");
    // The limits of the palette's field, which the prefs read back: a value in
    // thou beyond 11.81 comes to more than 300 micrometres, which the next start
    // refused with the whole design. Micrometres are whole: a fraction was
    // taken and stored as 0.
    int64_t micrometres = 0;
    const std::string um = fw::StrInteger(limits::kAdjustMicrons), thou = plain(limits::adjustLimitThou());
    if (Module1::Microns) {
        if (v > double(limits::kAdjustMicrons) || v < -double(limits::kAdjustMicrons))
            return refuseWithBeep(what + " must be between -" + um + " and " + um + " micrometres");
        if (v != std::trunc(v))
            return refuseWithBeep(what + " must be a whole number of micrometres, between -" + um + " and " + um);
        micrometres = int64_t(v);
        double& twin = comp ? Module1::DCInches : Module1::BWAInches;
        twin = limits::adjustThou(twin, micrometres);
    } else {
        if (v > limits::adjustLimitThou() || v < -limits::adjustLimitThou())
            return refuseWithBeep(what + " must be between -" + thou + " and " + thou + " thousandths of an inch");
        micrometres = int64_t(std::llround(v * 25.4));
        (comp ? Module1::DCInches : Module1::BWAInches) = v;
    }
    (comp ? Module1::DevComp : Module1::BarWidAdj) = micrometres;
    WindowTwo& w2 = Module1::Window2();
    (comp ? w2.DevCompField : w2.BWAField).setText(plain(v));
    // The field's handler may read the text back; what it shows is what is kept.
    (comp ? Module1::DevComp : Module1::BarWidAdj) = micrometres;
    Module1::HasSavedFile = false;
    return true;
}

bool setExtraText(const std::string& text, bool first) {
    Module1::beeped = 0;
    if (fw::Len(text) > 30) return refuse("An extra text holds at most 30 characters");
    // The field keeps a text of one line, dropping or turning into spaces
    // what would break the line: taken, the text read back would not be the
    // one set.
    if (Module1::myExtraTextClean(text) != text)
        return refuse(
            "An extra text is one line: it cannot hold a line feed, carriage return, TAB or other "
            "control character");
    // Taken, the text would stand in a greyed field and the symbol would be
    // drawn without it. Emptying the field is always taken: it drops nothing.
    if (!text.empty() && !family::setsExtraTexts(Module1::CodeTypeNumber))
        return refuse(Module1::CodeTypeName + " sets no extra texts");
    WindowThree& w3 = Module1::Window3();
    (first ? w3.Text1Field : w3.Text2Field).setText(text);
    Module1::HasSavedFile = false;
    w3.ETStringMaker("");
    ChangeDraw();
    return true;
}

// The data rules of the GS1 DataBar variants beyond length and characters:
// Limited begins with 0 or 1, and the element strings of Expanded, Expanded
// Stacked and the coupon are sound in their structure (parentheses, the AIs that
// may stand together); an element's own value is the verification's to report.
std::string gs1Refusal(const std::string& datum) {
    const state::Variant variant = state::codeVariant();
    if (variant == state::Variant::DataBarLimited) {
        const std::string first = fw::Left(datum, 1);
        return first == "0" || first == "1" ? "" : "The first character must be 0 or 1";
    }
    if (!state::expandedForm(variant)) return "";
    const std::string line = fw::NthFieldB(AI_Module::myAIProfile(1, datum), "\r", 2);
    if (line.empty()) return "";
    const std::string message = fw::Trim(fw::NthFieldB(fw::NthFieldB(line, "\t", 2), "|", 1));
    return message.empty() ? fw::Trim(line) : message;
}

// Intelligent Mail's field rules (the barcode identifier, the mailer
// identifier and serial number, the routing code's length). A script hands
// over the whole of the data at once, so its fields are judged as the window's
// verification judges the data it draws: the Draw button waits for typing to
// reach a length the fields allow, and with it off no verification would run.
std::string intelligentMailRefusal(const std::string& datum) {
    if (state::codeVariant() != state::Variant::IntelligentMail) return "";
    return fw::Trim(Module1::IMFieldCheck(datum));
}

}  // namespace

std::string dataRefusal(const std::string& datum) {
    std::string why = verify::DataRefusal(datum);
    if (why.empty()) why = gs1Refusal(datum);
    if (why.empty()) why = intelligentMailRefusal(datum);
    return why;
}

std::string refusedByTheDrawing(uint64_t passesBefore) {
    std::string refused;
    if (PassesDrawn() != passesBefore && verify::theLastPassCheckedTheData && !EPSModule::mySymbolIsCurrent(&refused))
        return refused.empty() ? std::string("The data cannot be drawn.") : refused;
    return "";
}

// ---------------------------------------------------------------- dimensions

bool ChangeMag(double m) {
    return fw::guard<bool>("AEModule", "ChangeMag", [&] {
        Module1::beeped = 0;
        const limits::SizeLimits size = Module1::sizeLimits();
        if (!finite(m) || limits::below(m, size.leastMag) || limits::above(m, size.mostMag))
            return refuseWithBeep("The magnification must be between " + plain(size.leastMag) + " and " +
                                  plain(size.mostMag) + " per cent for " + Module1::CodeTypeName);
        WindowTwo& w2 = Module1::Window2();
        if (Module1::MagOrNarrowBarSelected == "1") {
            Module1::MagOrNarrowBarSelected = "0";
            w2.MagMenu.setListIndex(0);
        }
        Module1::mag = m;
        Module1::NarrowBarMM = m / 100 * Module1::XatNominal;
        Module1::NarrowBarInches = Module1::NarrowBarMM / 25.4;
        w2.MagField.setText(plain(Module1::mag));
        Module1::HasSavedFile = false;
        return ChangeDraw();
    }, false);
}

bool ChangeNarrowBar(double w) {
    return fw::guard<bool>("AEModule", "ChangeNarrowBar", [&] {
        if (!inNarrowBarFamily())
            return refuseWithBeep(Module1::CodeTypeName + " is sized by its magnification (pMag), not its narrow bar");
        WindowTwo& w2 = Module1::Window2();
        const bool inches = w2.MeasUnits.listIndex() == 1;
        // A width whose magnification the next start would refuse (Code 39 beyond
        // 0.75 mm) lost the whole design there.
        const limits::SizeLimits size = Module1::sizeLimits();
        // The limits as the refusal names them: in inches they are the
        // millimetres' own, to fifteen digits, and the least named was refused.
        const double lo = inches ? fw::Val(plain(size.leastBarMM / 25.4)) : size.leastBarMM;
        const double hi = inches ? fw::Val(plain(size.mostBarMM / 25.4)) : size.mostBarMM;
        if (!finite(w) || limits::below(w, lo) || limits::above(w, hi))
            return refuseWithBeep("The narrow bar must be between " + plain(lo) + " and " + plain(hi) +
                                  (inches ? " inches" : " millimetres") + " for " + Module1::CodeTypeName);
        if (Module1::MagOrNarrowBarSelected != "1") {
            Module1::MagOrNarrowBarSelected = "1";
            w2.MagMenu.setListIndex(1);
        }
        // The inches as typed; the millimetres they give stay within the
        // code type's widths (the least named is a hair below them).
        const double millimetres = inches ? std::clamp(w * 25.4, size.leastBarMM, size.mostBarMM) : w;
        Module1::NarrowBarInches = inches ? w : w / 25.4;
        w2.MagField.setText(plain(w));
        // The field's handler reads the text back; the width is the one taken.
        Module1::NarrowBarMM = millimetres;
        Module1::NarrowBarInches = inches ? w : w / 25.4;
        if (Module1::XatNominal > 0) Module1::mag = Module1::NarrowBarMM / Module1::XatNominal * 100;
        Module1::HasSavedFile = false;
        ChangeDraw();
        return true;
    }, false);
}

bool ChangeRatio(double r) {
    return fw::guard<bool>("AEModule", "ChangeRatio", [&] {
        Module1::beeped = 0;
        // A DataBar row's ratio is its segments (pSeg): an odd or fractional
        // count of them drew and stored what the palette never offers.
        if (!Module1::CanAlterWNRatio || family::segmentsAcross(Module1::CodeTypeNumber))
            return refuseWithBeep(Module1::CodeTypeName + " has no wide-to-narrow ratio to set");
        if (!finite(r) || r > 3 || r < 2) return refuseWithBeep("The ratio must be between 2 and 3");
        Module1::ratio = r;
        Module1::Window2().WNField.setText(plain(r));
        Module1::ratio = r;
        Module1::HasSavedFile = false;
        ChangeDraw();
        return true;
    }, false);
}

bool ChangeCodeHeight(double h) {
    return fw::guard<bool>("AEModule", "ChangeCodeHeight", [&] { return setHeight(h, 1); }, false);
}

bool ChangeBarHeight(double h) {
    return fw::guard<bool>("AEModule", "ChangeBarHeight", [&] { return setHeight(h, 0); }, false);
}

bool ChangeRecHeight(const std::string& value) {
    return fw::guard<bool>("AEModule", "ChangeRecHeight", [&] {
        const bool on = fw::eq(value, "true");
        if (!on && !fw::eq(value, "false")) return refuse("The value must be true or false");
        if (!on && heightIsFixed()) return refuse(fixedHeightRefusal());
        WindowTwo& w2 = Module1::Window2();
        w2.RecHeightCheck.setValue(on);
        Module1::RecHeight = on;
        Module1::RecommendedHeightCheck = on ? "true" : "false";
        // Turned off, the design keeps the height it draws, and the field shows
        // that height (a first start's field showed a height never drawn). The
        // field's own handler stays out: it would take the three places shown.
        if (!on) {
            const bool keep = Module1::NotUnderLocalControl;
            Module1::NotUnderLocalControl = true;
            w2.HeightField.setText(
                fw::Format(Module1::Microns ? Module1::myheight : Module1::myheight / 25.4, "#.000"));
            Module1::NotUnderLocalControl = keep;
        }
        return true;
        },
        false);
}

bool ChangeUnits(const std::string& value) {
    return fw::guard<bool>(
        "AEModule", "ChangeUnits",
        [&] {
        Module1::DetectChange = true;
        const bool inches = fw::eq(value, "inches");
        if (!inches && !fw::eq(value, "millimetres")) return refuse("The units are millimetres or inches");
        WindowTwo& w2 = Module1::Window2();
        const int64_t wanted = inches ? 1 : 0;
        if (w2.MeasUnits.listIndex() != wanted) w2.MeasUnits.setListIndex(wanted);
        Module1::Microns = !inches;
        Module1::MicronText = inches ? "0" : "1";
        return true;
    }, false);
}

namespace {

// The bar height and the overall height in millimetres as the palette's height
// field gives them for the design as it stands: the height worked out for it
// as the field is brought up to it before a redraw (with the recommended
// height on, the one the code type recommends; a QR Code's or a Data Matrix's
// from the matrix of the design's own data), else the height it holds, in the
// kind its menu shows, and the other kind worked out from it as the menu's
// change works it out, from the design's own layout.
double designHeightMM(bool bar) {
    const state::Design& d = state::theDesign;
    Drawing::PassStart start = verify::passStartNow();
    start.inputs.detectChange = true;
    state::WorkedHeight worked;
    (void)Drawing::workOutCodeHeight(
        start, [] { return true; }, worked);
    const double held = worked.mm.value_or(d.size.myheight);
    const bool heldIsBar = d.shown.HeightMenu_prf == 0 || !Module1::CanAlterHeight;
    if (bar == heldIsBar) return held;
    if (bar)
        return held - BarPatternModule::myDesignHeightRoom(BarPatternModule::myDesignPass(start)) * d.size.mag / 100;
    return Drawing::overallHeight(start, held);
}

}  // namespace

float AskHeight(const std::string& which) {
    return fw::guard<float>(
        "AEModule", "AskHeight",
        [&] {
        const bool bar = fw::eq(which, "Bar Height");
        if (!bar && !fw::eq(which, "Code Height")) return 0.0f;
        // The heights of the symbol drawn last while it is the design's; else
        // those the design holds (before its data is drawn, or while it cannot
        // be), never 0 and never the design before's.
        const Drawing::Pass& drawn = Drawing::drawnPass();
        const bool drawnIsTheDesigns = EPSModule::mySymbolIsCurrent() && drawn.given().code == state::theDesign.code;
        double mm = 0;
        if (drawnIsTheDesigns)
            mm = (bar ? drawn.layout.barBoxHeight : drawn.layout.codeBoxHeight) / SettingsModule::thePointFac;
        else
            mm = designHeightMM(bar);
        return float(Module1::Microns ? mm : mm / 25.4);
        },
        0.0f);
}

bool ChangeComp(double v) {
    return fw::guard<bool>("AEModule", "ChangeComp", [&] { return setAdjustment(v, true); }, false);
}

bool ChangeBWA(double v) {
    return fw::guard<bool>("AEModule", "ChangeBWA", [&] { return setAdjustment(v, false); }, false);
}

// ---------------------------------------------------------------- data

bool ChangeCodeData(const std::string& datum) {
    return fw::guard<bool>("AEModule", "ChangeCodeData", [&] {
        Module1::beeped = 0;
        // The rules the window's verification applies to typed data, worked out
        // for the code type loaded now: scripted and typed data are taken alike.
        if (const std::string why = dataRefusal(datum); !why.empty()) return refuseWithBeep(why);
        CodeWindow& cw = CodeWindow::instance();
        const std::string dataBefore = cw.DataField.text(), mainBefore = Module1::MainCodeString;
        const bool savedBefore = Module1::HasSavedFile;
        cw.DataField.setText(datum);
        Module1::MainCodeString = datum;
        Module1::HasSavedFile = false;
        if (state::codeVariant() == state::Variant::Code128SubsetA) {
            // The keyboard takes the data with the page-code map of the add-on
            // field and hands both back, drawn.
            C128Keyboard::RestoreFrom(Module1::MainCodeString, cw.AddonField.text());
            (void)C128Keyboard::instance().DrawAction();
            return true;
        }
        // The rows of a stacked symbol fit the new data as the Draw button
        // fits them, two at least: left at the segments set before the data,
        // a save wrote one row that the next start-up stacked into two.
        if (dimensions::stackedExpanded() && Module1::Window2().RefitProfile(datum).empty())
            Module1::Window2().DBRowRefit(WindowTwo::RefitForm::Shrinking, datum, nullptr, true);
        const uint64_t passes = PassesDrawn();
        const uint64_t outside = fw::outsideEventsSeen();
        ChangeDraw();
        // What the window's verification refuses beyond the length rules (an
        // element string's structure, brackets GS1-128 cannot encode, a wrong
        // check digit in verify mode) a save would refuse: it is refused now,
        // with the window's message, and the data before is drawn again.
        if (const std::string refused = refusedByTheDrawing(passes); !refused.empty()) {
            cw.DataField.setText(dataBefore);
            Module1::MainCodeString = mainBefore;
            ChangeDraw();
            Module1::HasSavedFile = savedBefore;
            return refuseWithBeep(refused);
        }
        // The pass was the last thing this event did to the design.
        if (PassesDrawn() != passes) {
            theDataDrawnAtEvent = theEventsServed;
            theOutsideEventsAtDrawing = outside;
        }
        return true;
    }, false);
}

bool ChangeAddonData(const std::string& addon) {
    return fw::guard<bool>("AEModule", "ChangeAddonData", [&] {
        Module1::beeped = 0;
        // A running batch makes its records from a design of its own: the
        // add-on a script sets is the design's the windows show.
        CodeWindow& cw = CodeWindow::instance();
        if (state::codeVariant() == state::Variant::Code128SubsetA) {
            // Subset A has no add-on: the field holds the keyboard's page-code
            // map, one code per data character ("0" lower case, "1" control
            // codes, "2" upper case, "3" others). Set before the data, it waits
            // for the data to come. Set over data, a map that does not describe
            // it cannot be drawn (the next save would refuse it), so it is
            // refused and nothing changes; a map that fits is drawn at once.
            // The keyboard holds the data of Subset A (the data field only a copy).
            const std::string data =
                C128Keyboard::exists() ? C128Keyboard::instance().customdatafield.text() : cw.DataField.text();
            const std::vector<char32_t> codes = fw::ToCodePoints(addon);
            for (char32_t c : codes)
                if (c < U'0' || c > U'3') return refuse("The page-code map holds the codes 0, 1, 2 and 3 only");
            if (!data.empty()) {
                if (int64_t(codes.size()) != fw::Len(data))
                    return refuse("The page-code map must hold one code for each of the " + fw::Str(fw::Len(data)) +
                                  " characters of the data");
                if (C128Keyboard::restorefromload(addon, data) == "fail")
                    return refuse("The page-code map gives a control code to a character that has none");
            }
            cw.AddonField.setText(addon);
            Module1::HasSavedFile = false;
            C128Keyboard::RestoreFrom(data, addon);
            if (!data.empty()) (void)C128Keyboard::instance().DrawAction();
            return true;
        }
        const bool alphanumeric = Module1::Window2().DataKindPopup.listIndex() == 1;
        const std::string allowed =
            alphanumeric ? Module1::CharsAllowed : std::string(family::of(Module1::CodeTypeNumber).addonKeys);
        const std::vector<char32_t> cps = fw::ToCodePoints(addon);
        const int64_t n = int64_t(cps.size());
        if (Module1::AddonMaxChars <= 0 && n > 0) return refuse(Module1::CodeTypeName + " takes no add-on");
        if (n > Module1::AddonMaxChars || n < Module1::AddonMinChars)
            return refuse(Module1::AddonMinChars == Module1::AddonMaxChars
                              ? "The addon code must contain " + fw::Str(Module1::AddonMaxChars) + " digits"
                              : "The addon code must contain between " + fw::Str(Module1::AddonMinChars) + " and " +
                                    fw::Str(Module1::AddonMaxChars) + " digits");
        for (char32_t c : cps)
            if (fw::InStr(allowed, fw::FromCodePoints({c})) == 0)
                return refuse("The character '" + fw::FromCodePoints({c}) + "' is not allowed in the add-on");
        const std::string addonBefore = cw.AddonField.text();
        const bool savedBefore = Module1::HasSavedFile;
        cw.AddonField.setText(addon);
        Module1::HasSavedFile = false;
        const uint64_t passes = PassesDrawn();
        ChangeDraw();
        // The add-on completes the data of its code type: what the window's
        // verification then refuses (the data's wrong check digit, set while
        // the add-on was missing and nothing could be drawn) is refused here,
        // with the window's message, and the add-on before is drawn again.
        if (const std::string refused = refusedByTheDrawing(passes); !refused.empty()) {
            cw.AddonField.setText(addonBefore);
            ChangeDraw();
            Module1::HasSavedFile = savedBefore;
            return refuseWithBeep(refused);
        }
        return true;
        },
        false);
}

bool ChangeCheckDigit(const std::string& word) {
    return fw::guard<bool>(
        "AEModule", "ChangeCheckDigit",
        [&] {
        Module1::DetectChange = false;
        int64_t type = -1;
        if (fw::eq(word, "verify"))
            type = 0;
        else if (fw::eq(word, "auto-correct"))
            type = 1;
        else if (fw::eq(word, "ignore"))
            type = 2;
        if (type < 0) {
            Module1::DetectChange = true;
            return refuse("The check digit setting is verify, auto-correct or ignore");
        }
        Module1::CheckDigitType = type;
        WindowTwo& w2 = Module1::Window2();
        if (w2.VerifyMenu.rowCount() > type) w2.VerifyMenu.setListIndex(type);
        Module1::VerifyMenuSelection = type;
        Module1::HasSavedFile = false;
        CodeWindow& cw = CodeWindow::instance();
        static const fw::Color colours[] = {fw::Color(80, 80, 80), fw::Color(80, 80, 244), fw::Color(255, 0, 0)};
        cw.ShowCheckStatus(colours[type], "Check digit is set to '" + askCheckDigit(type) + "'");
        ChangeDraw();
        Module1::DetectChange = true;
        if (drawsWhateverTheButton() || cw.DrawButton.enabled()) DrawNow();
        return true;
        },
        false);
}

std::string askCheckDigit(int64_t type) {
    switch (type) {
        case 0:
            return "verify";
        case 1:
            return "auto-correct";
        case 2:
            return "ignore";
        default:
            return "";
    }
}

bool ChangeCodeType(const std::string& name) {
    return fw::guard<bool>(
        "AEModule", "ChangeCodeType",
        [&] {
        Module1::DetectChange = false;
        std::string cleaned = name;
        cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), '\0'), cleaned.end());
        // A name that is no row changes nothing: the current type stays loaded.
        if (!codeTypeExists(cleaned)) {
            Module1::DetectChange = true;
            return refuse("No such code type: '" + cleaned + "'");
        }
        Module1::myInfoSource = cleaned;
        Module1::UseInitialRatio = true;
        (void)Module1::SetCodeParams();
        Module1::Window3().Show();
        Module1::Window2().Show();
        CodeWindow& cw = CodeWindow::instance();
        Module1::ShowDataControls();
        Module1::DetectChange = true;
        cw.IsItOKToEnableDrawButton();
        // The new type's pass runs now, whatever the Draw button says (with no
        // data it verifies and shows why nothing is drawn): the design is
        // complete when the event answers, not when a display next paints.
        DrawNow();
        return Module1::CodeTypeFound == 1 || refuse("The code type '" + cleaned + "' could not be loaded");
    }, false);
}

bool ChangeLMI(const std::string& value) {
    return fw::guard<bool>("AEModule", "ChangeLMI", [&] {
        if (Module1::LMIAllowed == -1) return refuse(Module1::CodeTypeName + " has no light-margin indicators");
        const bool on = fw::eq(value, "true");
        if (!on && !fw::eq(value, "false")) return refuse("The value must be true or false");
        Module1::Window3().LMICheck.setValue(on);
        if (Module1::LMI != (on ? 1 : 0)) {
            Module1::LMI = on ? 1 : 0;
            Module1::HasSavedFile = false;
            ChangeDraw();
        }
        return true;
    }, false);
}

bool ChangeETone(const std::string& text) {
    return fw::guard<bool>("AEModule", "ChangeETone", [&] { return setExtraText(text, true); }, false);
}

bool ChangeETtwo(const std::string& text) {
    return fw::guard<bool>("AEModule", "ChangeETtwo", [&] { return setExtraText(text, false); }, false);
}

}  // namespace AEModule
