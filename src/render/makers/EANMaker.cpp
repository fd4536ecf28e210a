// The EAN symbol maker: EAN-13, EAN-8, UPC-A, UPC-E, ISBN and ISSN symbols with
// their 2- and 5-digit add-ons, drawn at once into the off-screen bitmap, the
// vector groups and the EPS drawing buffers.
//
// One call runs five steps in a fixed order: encodation, pictures and text,
// light-margin indicators, bars (or the add-on alone), presentation.

#include <cmath>
#include <stdexcept>
#include <vector>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "render/SymbolPostScript.h"
#include "resources/ResourceText.h"
#include "state/CodeVariants.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/BarPainters.h"
#include "render/makers/EANMaker.h"
#include "symbols/linear/LMIPictures.h"
#include "symbols/linear/EANEncoder.h"
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "render/PostScriptFragments.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"

namespace BarPatternModule {

namespace {

constexpr double kPointFac = 72.0 / 25.4;  // SettingsModule.thePointFac
constexpr double kScale = 2.0;             // SettingsModule.theScale
const std::string kCR = "\r";              // Module1.theCR
const std::string kTab = "\t";             // Module1.theSep

// The EAN patterns of the program's table (read once by its accessor), looked up
// by the pass's valid characters as the table's lines are.
const ean::Patterns& patterns(const std::string& passChars) {
    static const std::string* source = nullptr;
    static std::string validChars;
    static ean::Patterns p;
    const std::string& text = res::_x_barpatternsEAN::barpatternsEAN();
    if (source != &text || validChars != passChars || p.xMM == 0) {
        p = ean::Patterns::fromTable(fw::SplitB(text, kCR), passChars);
        source = &text;
        validChars = passChars;
    }
    return p;
}

int64_t fieldCount(const std::string& pattern) {
    return pattern.empty() ? 0 : int64_t(fw::KeptNumbersAfterLabel(pattern).size()) + 1;
}

int64_t readOption(int64_t v) { return v == -1 ? 0 : v; }

// Lets the batch thread's events run between characters; the interactive
// drawing on the main thread has nothing to wait for.
void yieldBetweenCharacters() {
    if (fw::currentThread() != nullptr) fw::YieldToNextThread();
}

bool isAddonAloneKey(const std::string& key) { return fw::eq(key, "1,6") || fw::eq(key, "1,5"); }

fw::Graphics& offscreenGraphics(Drawing::Pass& pass) {
    if (!pass.theOSpict) throw std::runtime_error("no off-screen picture to draw the symbol into");
    return pass.theOSpict->graphics();
}

// ---- step 2: pictures, vector groups and human-readable text ----
void pictureStep(Drawing::Pass& pass, const std::string& key) {
    const state::Design& design = pass.given();
    fw::Graphics& og = offscreenGraphics(pass);
    og.ForeColor = design.colours.MyBGColor;
    og.FillRect(0, 0, double(pass.layout.codeWidth), pass.layout.codeBoxHeight * kPointFac * kScale);
    og.ForeColor = design.colours.myBarColor;

    const bool addonAlone = isAddonAloneKey(key);
    pass.postScript.addonAlone = addonAlone;

    pass.layout.codeBoxWidth = double(pass.layout.codeWidth) / kScale;
    pass.layout.barBoxWidth = (double(pass.layout.codeWidth) - pass.layout.qzLeft - pass.layout.qzRight -
                               pass.layout.bbLeft - pass.layout.bbRight) /
                              kScale;

    pass.vector.barcount_v = 0;
    pass.vector.hrcCount_v = 0;
    // The background covers the symbol picture: centred on the groups' origin,
    // the picture's centre. (Placed at the display's size it would leave half
    // the symbol uncovered, and the export's mask would lose the same half.)
    VectorModule::startSymbolGroups(pass, addonAlone, pass.layout.codeBoxWidth * kScale,
                                    pass.layout.codeBoxHeight * kScale);

    auto text = HRCModule::myHRCplotter(pass, addonAlone ? "Addon" : "Main", pass.hrcText, design.colours.myBarColor,
                                        static_cast<float>(pass.layout.codeBoxWidth * kScale),
                                        static_cast<float>(kScale * pass.layout.codeBoxHeight));
    // A text layout that failed has reported itself; the symbol is still drawn.
    if (text && !text->isNull()) og.DrawPicture(*text, 0, 0);
    og.ForeColor = design.colours.myBarColor;
}

// ---- step 4: the bars of the main symbol, element by element ----
void barStep(Drawing::Pass& pass, int64_t family, int64_t subType, const EANEncodation& e, const ean::Symbol& symbol) {
    const state::Design& design = pass.given();
    const std::string key = ean::layoutKey(family, subType);
    const double mag = design.size.mag;
    const double guardExt = 5 * pass.layout.xDimension * mag / 100;  // points
    const double textRoom = 3.41 * mag / 100 * kPointFac;            // points
    const bool addonForm = design.row.AddonMinChars < 0;
    const int64_t sgb = e.shortGuard, scb = e.shortCentre;
    const bool upcE = key == "4,4" || key == "4,5" || key == "4,6";

    double x = e.barsLeft;
    const double y = e.barsTop;
    std::string ps;
    auto line = [&](const std::string& s) { ps += s + kCR; };

    auto paint = [&](const std::string& pattern, bool startWithBar, double ext) {
        fw::Graphics& og = offscreenGraphics(pass);
        if (addonForm) {
            const double ext2 = e.shortAddon == 1 ? 0.0 : guardExt;
            x = drawBars_2(og, pass, pattern, x, y, fieldCount(pattern), startWithBar, ext2, true, textRoom, "Main");
        } else {
            x = drawBars_2(og, pass, pattern, x, y, fieldCount(pattern), startWithBar, ext, false, 0, "Main");
        }
    };
    const double guardExtSGB = sgb == 1 ? 0.0 : guardExt;
    const double guardExtSCB = scb == 1 ? 0.0 : guardExt;

    for (const ean::Run& r : symbol.runs) {
        switch (r.kind) {
            case ean::Run::Kind::StartGuard:
                paint(r.widths, true, guardExtSGB);
                ps.clear();
                line(sgb == 1 ? "AH /AH BH def DG /AH exch def" : "DG");
                break;
            case ean::Run::Kind::CentreGuard:
                paint(r.widths, false, guardExtSCB);
                line(scb == 1 ? "AH /AH BH def DC /AH exch def" : "DC");
                break;
            case ean::Run::Kind::Character: {
                const std::string& block = r.widths;
                const bool leftStyle = r.set != 'C';
                const bool longDigit =
                    family::of(family).longOuterDigits && subType < 4 && (r.position == 1 || r.position == 12);
                if (longDigit && leftStyle) {
                    // The first UPC-A digit is as long as the guards: the guard's line is
                    // written again with the digit inside the long-bar wrapper.
                    ps = sgb == 1 ? "AH /AH BH def" + kCR : std::string();
                    line("DG");
                    line("BH /BH AH def");
                    paint(block, false, guardExtSGB);
                    line(EPSModule::myEPSCon(block, false));
                    line("/BH exch def");
                    if (sgb == 1) line("/AH exch def");
                } else if (longDigit) {
                    // The last UPC-A digit; with short guards the wrapper opened here is
                    // closed after the right guard.
                    if (sgb == 1) line("AH /AH BH def");
                    line("BH /BH AH def");
                    paint(block, true, guardExtSGB);
                    line(EPSModule::myEPSCon(block, true));
                    line("/BH exch def");
                } else {
                    paint(block, !leftStyle, 0);
                    line(EPSModule::myEPSCon(block, !leftStyle));
                }
                yieldBetweenCharacters();
                break;
            }
            case ean::Run::Kind::EndGuard:
                if (upcE) {
                    paint(r.widths, false, guardExtSGB);
                    line(sgb == 1 ? "AH /AH BH def ES /AH exch def" : "ES");
                } else {
                    paint(r.widths, true, guardExtSGB);
                    if (sgb == 1 && family::of(family).longOuterDigits) {
                        line("DG");
                        line("/AH exch def");
                    } else {
                        line(sgb == 1 ? "AH /AH BH def DG /AH exch def" : "DG");
                    }
                }
                break;
            default:
                break;
        }
    }

    if (!addonForm) {
        pass.postScript.bars = ps;
    } else {
        // A row drawn in the add-on form is an add-on of its own pass: its bars
        // go into the add-on buffer behind the add-on's head (lowered below its
        // text like the bitmap), so the document carries the bars the preview shows.
        std::string head = kCR;
        head += "/BT BT CH sub MW dup add sub def" + kCR;
        head += (e.shortAddon == 1 ? "/BH BH CH sub MW dup add sub def" : "/BH AH CH sub MW dup add sub def") + kCR;
        head += "/CB BT MW add def" + kCR;
        // It stands alone: its own left margin, not the place an add-on takes
        // beside a main code (a value of whichever symbol was laid out before).
        head += "LM BT moveto" + kCR;
        pass.postScript.addonBars = head + ps;
        // The symbol has no main bars: none of an earlier symbol may stand in their place.
        pass.postScript.bars.clear();
    }
}

// ---- step 5: presentation ----
void presentationStep(fw::Graphics& g, Drawing::Pass& pass, bool addonDrawn) {
    const double gw = double(g.Width()), gh = double(g.Height());
    const bool batch = pass.batchRecord;
    if (!batch && pass.theUvSB) {
        Drawing::ScrollBars& bars = Drawing::fitScrollBars(pass);
        myFitScroll(bars.h, pass.layout.codeBoxWidth, gw - double(pass.hScrollXtra), gw);
        myFitScroll(bars.v, pass.layout.codeBoxHeight, gh - double(pass.vScrollXtra), gh);
        pass.view.h = bars.h.Value;
    }
    if (addonDrawn) {
        pass.postScript.addonText = pass.postScript.text;
        pass.addonData = pass.data;
    }

    const fw::Picture& os = *pass.theOSpict;
    const double cw = double(pass.layout.codeWidth);
    const double wd = cw / kScale;
    const double hd = pass.layout.codeBoxHeight;
    if (!drawsPreview(g, pass.asker.g, pass.batchRecord)) {
        // nothing shows the display: only the surface below is read
    } else if (addonDrawn) {
        g.DrawPicture(os, 0, gh / 2 - hd / 2 - double(pass.view.v), cw, hd * kScale, 0, 0, cw, hd * kScale);
        keepAddonDefinition(pass, os);
    } else {
        g.DrawPicture(os, gw / 2 - wd / 2 - double(pass.view.h), gh / 2 - hd / 2 - double(pass.view.v), wd, hd, 0, 0,
                      cw, hd * kScale);
    }

    myKeepSurface(pass, os, gh, kScale, 1);
}

}  // namespace

// ---- step 1: encodation ----
namespace {

// The encoder's symbol for the current data; the module state takes its results
// (X, theCodeData, the text). ISBN and ISSN draw the verification's hyphenated
// form, or in a batch the record's own data.
ean::Symbol encodeCurrent(Drawing::Pass& pass, int64_t family, int64_t subType) {
    const state::Design& design = pass.given();
    const family::Expansion expansion = family::of(design.code.CodeTypeNumber).expansion;
    if (expansion == family::Expansion::ISBN) {
        const std::string& hyphenated = pass.inputs().freeISBN;
        if (!hyphenated.empty()) pass.data = hyphenated;
        const Drawing::BatchContext* run = pass.asker.batch;
        if (pass.batchRecord && (run == nullptr || !run->GlobalIncRB) && hyphenated.empty())
            pass.data = pass.inputs().mainCodeString;
    } else if (expansion == family::Expansion::ISSN) {
        if (pass.batchRecord && fw::Len(pass.data) > 11) pass.data = fw::Left(pass.data, 11);
    }
    ean::Request r;
    r.data = pass.data;
    r.family = family;
    r.expansion = family::of(family).expansion;
    r.subType = subType;
    r.addonPass = pass.theAddonState != 0;
    const std::string& name = design.code.CodeTypeName;
    r.isbn = {state::isbn13(name), state::dualISBN(name), state::nsbnISBN(name)};
    ean::Symbol symbol = ean::encode(r, patterns(pass.validChars));
    pass.layout.xDimension = symbol.xMM * kPointFac;
    pass.layout.codeData = symbol.codeData;
    pass.hrcText = symbol.hrcText;
    return symbol;
}

EANEncodation encodationOf(Drawing::Pass& pass, const ean::Symbol& symbol) {
    const state::Design& design = pass.given();
    EANEncodation e;
    e.shortAddon = readOption(design.options.ShortAddon);
    e.shortGuard = readOption(design.options.ShortGuardBars);
    e.shortCentre = readOption(design.options.ShortCentreBars);
    e.startGuard = symbol.startGuard;
    e.centreGuard = symbol.centreGuard;
    e.endGuard = symbol.endGuard;
    e.codeLength = fw::Len(symbol.codeData);
    e.parityPattern = symbol.parityPattern;
    e.firstDigit = symbol.firstDigit;
    e.leftHalfLength = symbol.leftHalfLength;
    e.undrawnTail = symbol.undrawnTail;
    e.isAddonSymbol = symbol.isAddonSymbol;
    e.barsLeft = pass.layout.qzLeft + pass.layout.bbLeft;
    e.barsTop = pass.layout.qzTop + pass.layout.bbTop;
    return e;
}

}  // namespace

EANEncodation myEANEncode(Drawing::Pass& pass, int64_t family, int64_t subType) {
    return encodationOf(pass, encodeCurrent(pass, family, subType));
}

bool makeAddon(fw::Graphics& g, Drawing::Pass& pass, const std::string& digits, double startX, double xMM,
               const std::string& parity, bool lowered) {
    const state::Design& design = pass.given();
    return fw::guard(
        "BarPatternModule", "makeAddon",
        [&] {
        const int64_t s = readOption(design.options.ShortAddon);
        // Digits under the bars: the bars fill the bar box, neither lowered
        // under a text room nor reaching down over the digits.
        const bool under = HRCModule::myAddonDigitsUnder(pass);
        const double ext = under ? 0.0 : (s == 1 ? 0.0 : 1.0) * 5 * xMM * design.size.mag / 100 * kPointFac;
        const double textRoom = fw::eq(pass.text.theHRCAlign, "2") ? 0.0 : 3.41 * design.size.mag / 100 * kPointFac;
        // Drawn as the symbol itself, the add-on stands below the top margin as
        // the document's bars do (BT is the box's top less that margin); beside
        // a main symbol its picture starts at the bars' top.
        const bool alone = pass.theAddonState == 0;
        const double top = under || alone ? pass.layout.qzTop + pass.layout.bbTop : 0.0;
        const bool lower = lowered && !under;

        std::string& ps = pass.postScript.addonBars;
        ps = kCR;
        if (!under) {
            ps += "/BT BT CH sub MW dup add sub def" + kCR;
            ps += (s == 1 ? "/BH BH CH sub MW dup add sub def" : "/BH AH CH sub MW dup add sub def") + kCR;
            ps += "/CB BT MW add def" + kCR;
        }
        ps += "/AH BH def" + kCR;
        ps += "ALM BT moveto" + kCR;
        ps += "SG" + kCR;

        double x = startX;
        for (const ean::Run& r : ean::addonRuns(digits, parity, xMM, patterns(pass.validChars))) {
            switch (r.kind) {
                case ean::Run::Kind::AddonGuard:
                    x = drawBars_2(g, pass, r.widths, x, top, 4, true, ext, lower, textRoom, "Addon");
                    break;
                case ean::Run::Kind::Delineator:
                    x = drawBars_2(g, pass, r.widths, x, top, 3, false, ext, lower, textRoom, "Addon");
                    ps += "DL" + kCR;
                    break;
                default:
                    x = drawBars_2(g, pass, r.widths, x, top, fieldCount(r.widths), false, ext, lower, textRoom,
                                   "Addon");
                    ps += EPSModule::myEPSCon(r.widths, false) + kCR;
                    yieldBetweenCharacters();
                    break;
            }
        }
        // Beside a main symbol the picture exports centre the add-on's group by
        // this term. Its picture has the main symbol's top margin and bar box,
        // so its top goes where the main picture's top is.
        if (under && pass.theAddonState != 0) pass.vAddonOffsetY = pass.layout.qzBottom - pass.layout.qzTop;
        return true;
        },
        false);
}

void myLMIstep(Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    if (design.options.LMI != 1) {
        pass.postScript.extras.clear();
        return;
    }
    const double s = kScale;
    const double d = design.options.BearerBars != 2 ? pass.layout.bbTop + pass.layout.bbBottom : pass.layout.bbTop;
    const double lmi = double(pass.layout.lmiSize);
    const auto size = static_cast<int64_t>(std::trunc(lmi * double(HRCModule::thePictScale)));

    const double bxRight =
        pass.layout.margins.at(2) + pass.layout.barBoxWidth * s + pass.layout.qzLeft + pass.layout.bbLeft - 0.7 * lmi;
    const double bxLeft = pass.layout.bbLeft + pass.layout.qzLeft - pass.layout.margins.at(1);
    const double byFoot = pass.layout.barBoxHeight * s + pass.layout.qzTop + d;
    const double byHead = pass.layout.qzTop + pass.layout.bbTop;
    // The figures in drawing units from the centre of the symbol picture, like
    // the bars: the outer tip at the edge of the quiet zone the layout gave (not
    // the one the text widened), the top where the bitmap picture's top is.
    const double halfW = pass.layout.codeBoxWidth * s / 2, halfH = pass.layout.codeBoxHeight * s / 2;
    const double vxRight = halfW - pass.layout.bbLeft - (pass.layout.qzRight - pass.vector.theVQZRight);
    const double vxLeft = -halfW + pass.layout.bbLeft + (pass.layout.qzLeft - pass.vector.theVQZLeft);
    const double vyFoot = byFoot - halfH;
    // At the head both forms hang from the top of the bar box; the bottom bearer
    // room lies below the bars and has no part in it.
    const double vyHead = byHead - halfH;
    const std::string footMove = "W BBM add RM sub RLM add H BH sub VBT sub VBT sub CB add moveto";

    VectorModule::ensureGroups(pass.vector);
    auto figures = [&](const std::string& side, double x, double y) {
        pass.vector.mask_v->Append(VectorModule::myVectorLMI(pass, side, "Mask", x, y));
        pass.vector.grp_v->Append(VectorModule::myVectorLMI(pass, side, "Picture", x, y));
    };
    auto picture = [&](const std::string& side, double x, double y) {
        const state::Design& design = pass.given();
        if (auto p = myLMImaker(size, side, design.colours.myBarColor, design.colours.MyBGColor))
            offscreenGraphics(pass).DrawPicture(*p, x, y);
    };

    switch (pass.text.theLMIorigin) {
        case 1:
            figures("Right", vxRight, vyFoot);
            picture("Right", bxRight, byFoot);
            pass.postScript.extras = footMove + kCR + EPSModule::myEPSlmi(pass, "Right");
            break;
        case 2:
            figures("Left", vxLeft, vyFoot);
            figures("Right", vxRight, vyFoot);
            picture("Right", bxRight, byFoot);
            picture("Left", bxLeft, byFoot);
            pass.postScript.extras = footMove + kCR + EPSModule::myEPSlmi(pass, "Right");
            pass.postScript.extras +=
                "LM LLM sub BBM sub H BH sub VBT sub VBT sub CB add moveto" + kCR + EPSModule::myEPSlmi(pass, "Left");
            break;
        case 3:
            figures("Right", vxRight, vyHead);
            picture("Right", bxRight, byHead);
            pass.postScript.extras =
                "W BBM add RM sub RLM add BT " +
                EPSModule::myEF(fw::Format(pass.layout.xDimension / s * (design.size.mag / 100), "-#0.000")) +
                " sub moveto" + kCR + EPSModule::myEPSlmi(pass, "Right");
            break;
        default:
            // A variant without indicators: the previous symbol's marks must not
            // reach this symbol's document.
            pass.postScript.extras.clear();
            break;
    }
}

// EANLayout.cpp: false (reported once) when the pattern table is damaged.
bool myEANTableSound();

bool makeEAN(fw::Graphics& g, Drawing::Pass& pass, int64_t family, int64_t subType) {
    return fw::guard("BarPatternModule", "makeEAN", [&] {
        // A damaged table draws nothing rather than a symbol with wrong widths.
        if (!myEANTableSound()) return false;
        const ean::Symbol symbol = encodeCurrent(pass, family, subType);
        const EANEncodation e = encodationOf(pass, symbol);
        offscreenGraphics(pass);  // the dispatcher must have made the working bitmap

        const std::string key = ean::layoutKey(family, subType);
        pass.vector.bars_v.clear();
        pass.vector.lbars_v.clear();
        pictureStep(pass, key);
        myLMIstep(pass);

        bool addonDrawn = false;
        if (isAddonAloneKey(key)) {
            makeAddon(offscreenGraphics(pass), pass, pass.layout.codeData, pass.layout.qzLeft,
                      pass.layout.xDimension / kPointFac, e.parityPattern, true);
            if (pass.theAddonState == 0) {
                // The add-on row drawn as the symbol itself: it has no main bars,
                // so none of an earlier symbol may stand in their place, and it
                // starts at its own left margin, not where an add-on stands
                // beside a main code (a value of whichever symbol came before).
                pass.postScript.bars.clear();
                std::string& ps = pass.postScript.addonBars;
                const size_t at = ps.find("ALM BT moveto");
                if (at != std::string::npos) ps.replace(at, 3, "LM");
            }
            pass.addonHeight = pass.layout.codeBoxHeight * kScale;
            addonDrawn = true;
            pass.windowChanges.addonDrawn = true;
            pass.postScript.addonAlone = true;
        } else {
            barStep(pass, family, subType, e, symbol);
        }

        presentationStep(g, pass, addonDrawn);
        return true;
    }, false);
}

}  // namespace BarPatternModule
