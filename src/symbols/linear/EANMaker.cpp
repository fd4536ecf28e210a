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
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/BarPatternModule_ISBN.h"
#include "symbols/linear/CheckSums.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"

namespace BarPatternModule {

namespace {

constexpr double kPointFac = 72.0 / 25.4;   // SettingsModule.thePointFac
constexpr double kScale = 2.0;              // SettingsModule.theScale
const std::string kCR = "\r";               // Module1.theCR
const std::string kTab = "\t";              // Module1.theSep

// The lines of the EAN pattern table (read once by its accessor).
struct PatternTable {
    std::vector<std::string> lines;
    int64_t count() const { return int64_t(lines.size()); }
    // Line k from 1; a line the table does not have reads as empty.
    const std::string& line(int64_t k) const {
        static const std::string empty;
        return k >= 1 && k <= count() ? lines.at(size_t(k - 1)) : empty;
    }
};

const PatternTable& patternTable() {
    static const std::string* source = nullptr;
    static PatternTable table;
    const std::string& text = res::_x_barpatternsEAN::barpatternsEAN();
    if (source != &text || table.lines.empty()) {
        table.lines = fw::SplitB(text, kCR);
        source = &text;
    }
    return table;
}

// The pattern line of a data character: its position in the family's valid
// characters is its line number.
const std::string& characterLine(const std::string& c) {
    return patternTable().line(fw::InStr(HRCModule::theValidChars, c));
}

int64_t fieldCount(const std::string& pattern) { return fw::CountFieldsB(pattern, kTab); }

int64_t readOption(int64_t v) { return v == -1 ? 0 : v; }

// Lets the batch thread's events run between characters; the interactive
// drawing on the main thread has nothing to wait for.
void yieldBetweenCharacters() {
    if (fw::currentThread() != nullptr) fw::YieldToNextThread();
}

std::string layoutKey(int64_t family, int64_t subType) { return fw::Str(family) + "," + fw::Str(subType); }

bool isAddonAloneKey(const std::string& key) { return fw::eq(key, "1,6") || fw::eq(key, "1,5"); }

std::string mm(double v) { return fw::Str(v); }

fw::Graphics& offscreenGraphics() {
    if (!GraphicsModule::theOSpict) throw std::runtime_error("no off-screen picture to draw the symbol into");
    return GraphicsModule::theOSpict->graphics();
}

void emptyGroup(const std::shared_ptr<fw::Group2D>& grp) {
    while (grp->Count() > 0) grp->Remove(int64_t{0});
    grp->Scale = 1;
}

// ---- step 2: pictures, vector groups and human-readable text ----
void pictureStep(const std::string& key) {
    fw::Graphics& og = offscreenGraphics();
    og.ForeColor = Module1::MyBGColor;
    og.FillRect(0, 0, double(theCodeWidth), CodeBoxHeight * kPointFac * kScale);
    og.ForeColor = Module1::myBarColor;

    const bool addonAlone = isAddonAloneKey(key);
    EPSModule::theEPSaddonState = addonAlone;

    CodeBoxWidth = double(theCodeWidth) / kScale;
    BarBoxWidth = (double(theCodeWidth) - theQZLeft - theQZRight - theBBLeft - theBBRight) / kScale;

    VectorModule::barcount_v = 0;
    VectorModule::hrcCount_v = 0;
    VectorModule::ensureGroups();
    emptyGroup(VectorModule::grp_v);
    emptyGroup(VectorModule::mask_v);
    if (addonAlone) {
        emptyGroup(VectorModule::Agrp_v);
        emptyGroup(VectorModule::Amask_v);
    }

    // The background covers the symbol picture: centred on the groups' origin,
    // the picture's centre. (Placed at the display's size it would leave half
    // the symbol uncovered, and the export's mask would lose the same half.)
    auto back = fw::RectShape::create();
    back->BorderWidth = 0;
    back->X = 0;
    back->Y = 0;
    back->Width = CodeBoxWidth * kScale;
    back->Height = CodeBoxHeight * kScale;
    back->FillColor = Module1::MyBGColor;
    VectorModule::back_v = back;
    VectorModule::grp_v->Append(back);

    auto mask = fw::RectShape::create();
    mask->BorderWidth = 0;
    mask->X = back->X;
    mask->Y = back->Y;
    mask->Width = back->Width;
    mask->Height = back->Height;
    mask->FillColor = fw::Color(0, 0, 0);
    VectorModule::mask_v->Append(mask);

    auto text = HRCModule::myHRCplotter(addonAlone ? "Addon" : "Main", HRCModule::theHRCtext, Module1::myBarColor,
                                static_cast<float>(CodeBoxWidth * kScale), static_cast<float>(kScale * CodeBoxHeight));
    // A text layout that failed has reported itself; the symbol is still drawn.
    if (text && !text->isNull()) og.DrawPicture(*text, 0, 0);
    og.ForeColor = Module1::myBarColor;
}

// ---- step 4: the bars of the main symbol, element by element ----
void barStep(int64_t family, int64_t subType, const EANEncodation& e) {
    const std::string key = layoutKey(family, subType);
    const double mag = Module1::mag;
    const double guardExt = 5 * theXDimension * mag / 100;   // points
    const double textRoom = 3.41 * mag / 100 * kPointFac;    // points
    const bool addonForm = Module1::AddonMinChars < 0;
    const int64_t sgb = e.shortGuard, scb = e.shortCentre;
    const bool upcE = key == "4,4" || key == "4,5" || key == "4,6";

    double x = e.barsLeft;
    const double y = e.barsTop;
    std::string ps;
    auto line = [&](const std::string& s) { ps += s + kCR; };

    auto paint = [&](const std::string& pattern, bool startWithBar, double ext) {
        fw::Graphics& og = offscreenGraphics();
        if (addonForm) {
            const double ext2 = e.shortAddon == 1 ? 0.0 : guardExt;
            x = drawBars_2(og, pattern, x, y, fieldCount(pattern), startWithBar, ext2, true, textRoom, "Main");
        } else {
            x = drawBars_2(og, pattern, x, y, fieldCount(pattern), startWithBar, ext, false, 0, "Main");
        }
    };
    const double guardExtSGB = sgb == 1 ? 0.0 : guardExt;
    const double guardExtSCB = scb == 1 ? 0.0 : guardExt;

    // Left guard.
    paint(e.startGuard, true, guardExtSGB);
    ps.clear();
    line(sgb == 1 ? "AH /AH BH def DG /AH exch def" : "DG");

    const int64_t centreAt = e.firstDigit + e.leftHalfLength;
    for (int64_t i = e.firstDigit; i <= e.codeLength - e.undrawnTail; ++i) {
        const std::string c = fw::Mid(theCodeData, i, 1);
        const std::string& pat = characterLine(c);

        if (i == centreAt && key != "4,4") {
            paint(e.centreGuard, false, guardExtSCB);
            line(scb == 1 ? "AH /AH BH def DC /AH exch def" : "DC");
        }

        const bool leftStyle = i < centreAt || e.isAddonSymbol;
        std::string block;
        if (leftStyle) {
            const std::string letter = fw::Mid(e.parityPattern, i - e.firstDigit + 1, 1);
            block = fw::eq(letter, "A") ? fw::Mid(pat, 2, 48) : fw::Mid(pat, 50, 48);
        } else {
            block = fw::Mid(pat, 98, 48);
        }

        const bool longDigit = family == 4 && subType < 4 && (i == 1 || i == 12);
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
    }

    if (upcE) {
        paint(e.endGuard, false, guardExtSGB);
        line(sgb == 1 ? "AH /AH BH def ES /AH exch def" : "ES");
    } else {
        paint(e.endGuard, true, guardExtSGB);
        if (sgb == 1 && family == 4) {
            line("DG");
            line("/AH exch def");
        } else {
            line(sgb == 1 ? "AH /AH BH def DG /AH exch def" : "DG");
        }
    }

    if (!addonForm) {
        EPSModule::theEPSbars = ps;
    } else {
        // A row drawn in the add-on form is an add-on of its own pass: its bars
        // go into the add-on buffer behind the add-on's head (lowered below its
        // text like the bitmap), so the document carries the bars the preview shows.
        std::string head = kCR;
        head += "/BT BT CH sub MW dup add sub def" + kCR;
        head += (e.shortAddon == 1 ? "/BH BH CH sub MW dup add sub def" : "/BH AH CH sub MW dup add sub def") + kCR;
        head += "/CB BT MW add def" + kCR;
        head += "ALM BT moveto" + kCR;
        EPSModule::theEPSaddonbars = head + ps;
    }
}

// ---- step 5: presentation ----
void fitScroll(ScrollRange& bar, double size, double room, double page) {
    if (size > room) {
        bar.Maximum = static_cast<int64_t>(std::trunc((size - room) / 2));
        bar.Minimum = -bar.Maximum;
        bar.PageStep = static_cast<int64_t>(std::trunc(page));
    } else {
        bar.Maximum = 0;
        bar.Minimum = 0;
    }
    bar.clampValue();
}

void presentationStep(fw::Graphics& g, bool addonDrawn) {
    const double gw = double(g.Width()), gh = double(g.Height());
    const bool batch = theBatchWindow.BatchProcessing;
    if (!batch && GraphicsModule::theUvSB) {
        fitScroll(theCodeWindow.hScrollBar, CodeBoxWidth, gw - double(theHScrollXtra), gw);
        fitScroll(theCodeWindow.vScrollBar, CodeBoxHeight, gh - double(theVScrollXtra), gh);
    }
    if (addonDrawn) {
        EPSModule::theEPSaddonhrc = EPSModule::theEPShrc;
        theAddonString = theBarCodeString;
    }
    h = batch ? theBatchWindow.GlobalhScrollBarValue : theCodeWindow.hScrollBar.Value;

    const fw::Picture& os = *GraphicsModule::theOSpict;
    const double cw = double(theCodeWidth);
    const double wd = cw / kScale;
    const double hd = CodeBoxHeight;
    if (addonDrawn) {
        g.DrawPicture(os, 0, gh / 2 - hd / 2 - double(v), cw, hd * kScale, 0, 0, cw, hd * kScale);
        auto def = fw::Picture::create(os.Width(), os.Height(), 32);
        auto& dg = def->graphics();
        dg.ForeColor = Module1::MyBGColor;
        dg.FillRect(0, 0, double(def->Width()), double(def->Height()));
        dg.ForeColor = Module1::myBarColor;
        dg.DrawPicture(os, 0, 0, double(os.Width()), double(os.Height()));
        theCodeWindow.AddonHDef = def;
    } else {
        g.DrawPicture(os, gw / 2 - wd / 2 - double(h), gh / 2 - hd / 2 - double(v), wd, hd, 0, 0, cw, hd * kScale);
    }

    TIFFModule::theTIFFscreenX = static_cast<int64_t>(std::trunc(gw / 2 - wd / 2 - double(h)));
    TIFFModule::theTIFFscreenY = static_cast<int64_t>(std::trunc(gh / 2 - hd / 2 - double(v)));
    TIFFModule::theTIFFscreenW = static_cast<int64_t>(std::trunc(wd));
    TIFFModule::theTIFFscreenH = static_cast<int64_t>(std::trunc(hd));

    // The surface grows to hold the symbol. A side that is already large enough
    // becomes the screen's size, but never smaller than the symbol: the TIFF
    // preview reads the symbol's rectangle from it.
    const int64_t w = std::max<int64_t>(1, TIFFModule::theTIFFscreenW);
    const int64_t hh = std::max<int64_t>(1, TIFFModule::theTIFFscreenH);
    const int64_t sw = theSurfacePic ? theSurfacePic->Width() : 0;
    const int64_t sh = theSurfacePic ? theSurfacePic->Height() : 0;
    if (sw < w || sh < hh) {
        const int64_t nw = sw < w ? w : std::max(theMainScreenWidth, w);
        const int64_t nh = sh < hh ? hh : std::max(theMainScreenHeight, hh);
        theSurfacePic = fw::Picture::create(nw, nh, 32);
    }
    theSurfacePic->graphics().DrawPicture(os, 1, 1, double(TIFFModule::theTIFFscreenW),
                                          double(TIFFModule::theTIFFscreenH), 0, 0, cw, hd * kScale);

    GraphicsModule::theAddonProps.at(1) = gh / 2 - hd / 2 - double(v);
    GraphicsModule::theAddonProps.at(2) = hd;
}

}  // namespace

// ---- step 1: encodation ----
EANEncodation myEANEncode(int64_t family, int64_t subType) {
    EANEncodation e;
    e.shortAddon = readOption(Module1::ShortAddon);
    e.shortGuard = readOption(Module1::ShortGuardBars);
    e.shortCentre = readOption(Module1::ShortCentreBars);

    const PatternTable& table = patternTable();
    const int64_t n = table.count();
    e.startGuard = table.line(n - 3);
    e.centreGuard = table.line(n - 2);
    e.endGuard = table.line(n - 3);
    theXDimension = fw::Val(fw::NthFieldB(table.line(n), kTab, 2)) * kPointFac;

    if (Module1::CodeTypeNumber == 3) {
        if (!theFreeISBNString.empty()) theBarCodeString = theFreeISBNString;
        if (theBatchWindow.BatchProcessing && !theBatchWindow.GlobalIncRB && theFreeISBNString.empty())
            theBarCodeString = Module1::MainCodeString;
        theCodeData = myISBNexpansion(theBarCodeString);
        if (fw::InStr(Module1::CodeTypeName, "Dual") > 0) {
            // The ISBN-10 form travels in the text too: its body and check character.
            const std::string body = fw::Mid(theBarCodeString, 5, 12);
            std::string check = CheckSums::Mod11_2(body);
            const bool publisher =
                fw::InStr(Module1::CodeTypeName, "{Halden}") > 0 || fw::InStr(Module1::CodeTypeName, "{Orwick}") > 0;
            if (publisher && fw::Left(theBarCodeString, 3) == "979")
                check = CheckSums::Mod10_7(fw::Right(theCodeData, 1));
            HRCModule::theHRCtext = theBarCodeString + body + check + theCodeData;
        } else {
            HRCModule::theHRCtext = theBarCodeString + theCodeData;
        }
    } else if (Module1::CodeTypeNumber == 8) {
        if (theBatchWindow.BatchProcessing && fw::Len(theBarCodeString) > 11)
            theBarCodeString = fw::Left(theBarCodeString, 11);
        theCodeData = myISSNexpansion(theBarCodeString);
        HRCModule::theHRCtext = theBarCodeString + theCodeData;
    } else {
        theCodeData = theBarCodeString;
        HRCModule::theHRCtext = theBarCodeString;
    }
    e.codeLength = fw::Len(theCodeData);
    e.isAddonSymbol = false;

    const std::string key = layoutKey(family, subType);
    const auto lead = static_cast<int64_t>(std::trunc(fw::Val(fw::Left(theCodeData, 1))));
    const auto last = static_cast<int64_t>(std::trunc(fw::Val(fw::Right(theCodeData, 1))));
    const auto value = static_cast<int64_t>(std::trunc(fw::Val(theCodeData)));
    const bool addonPass = GraphicsModule::theAddonState != 0;

    auto set = [&](std::string parity, int64_t first, int64_t leftHalf, int64_t tail, bool addon) {
        e.parityPattern = std::move(parity);
        e.firstDigit = first;
        e.leftHalfLength = leftHalf;
        e.undrawnTail = tail;
        e.isAddonSymbol = addon;
    };
    auto is = [&](std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (key == k) return true;
        return false;
    };

    if (is({"1,1", "1,3", "1,4", "3,1", "3,2", "3,3", "8,1", "8,2", "8,3"})) {
        set(myEANparity(lead), 2, 6, 0, false);
    } else if (key == "1,2") {
        set("AAAA", 1, 4, 0, false);
    } else if (is({"1,5", "3,5", "8,5"})) {
        set(myAddon2Parity(value), 1, 1, 0, true);
    } else if (is({"1,6", "3,6", "8,6"})) {
        e.parityPattern = myAddon5Parity(theCodeData);
        e.isAddonSymbol = true;
    } else if (key == "4,1") {
        set("AAAAAA", 1, 6, 0, false);
    } else if (key == "4,2") {
        set(addonPass ? myAddon2Parity(value) : "AAAAAA", 1, 6, 0, false);
    } else if (key == "4,3") {
        set(addonPass ? myAddon5Parity(theCodeData) : "AAAAAA", 1, 6, 0, false);
    } else if (is({"4,4", "4,5", "4,6"})) {
        std::string parity = myUPCparity(last);
        if (addonPass && key == "4,5") parity = myAddon2Parity(value);
        if (addonPass && key == "4,6") parity = myAddon5Parity(theCodeData);
        set(parity, 1, 6, 1, false);
        e.endGuard = table.line(n - 1);
    }

    if (is({"1,5", "3,5", "8,5"})) {
        const double x = theXDimension / kPointFac;
        e.startGuard = kTab + mm(x) + kTab + mm(x) + kTab + mm(2 * x);
        e.centreGuard = kTab + mm(x) + kTab + mm(x);
        e.endGuard.clear();
    }

    e.barsLeft = theQZLeft + theBBLeft;
    e.barsTop = theQZTop + theBBTop;
    return e;
}

bool makeAddon(fw::Graphics& g, const std::string& digits, double startX, double xMM, const std::string& parity,
               bool lowered) {
    return fw::guard("BarPatternModule", "makeAddon", [&] {
        const int64_t s = readOption(Module1::ShortAddon);
        const std::string guardPattern = kTab + mm(xMM) + kTab + mm(xMM) + kTab + mm(2 * xMM);
        const std::string delineator = kTab + mm(xMM) + kTab + mm(xMM);
        const double ext = (s == 1 ? 0.0 : 1.0) * 5 * xMM * Module1::mag / 100 * kPointFac;
        const double textRoom = fw::eq(HRCModule::theHRCAlign, "2") ? 0.0 : 3.41 * Module1::mag / 100 * kPointFac;

        std::string& ps = EPSModule::theEPSaddonbars;
        ps = kCR;
        ps += "/BT BT CH sub MW dup add sub def" + kCR;
        ps += (s == 1 ? "/BH BH CH sub MW dup add sub def" : "/BH AH CH sub MW dup add sub def") + kCR;
        ps += "/CB BT MW add def" + kCR;
        ps += "/AH BH def" + kCR;
        ps += "ALM BT moveto" + kCR;
        ps += "SG" + kCR;

        double x = drawBars_2(g, guardPattern, startX, 0, 4, true, ext, lowered, textRoom, "Addon");
        const int64_t n = fw::Len(digits);
        for (int64_t i = 1; i <= n; ++i) {
            const std::string& pat = characterLine(fw::Mid(digits, i, 1));
            if (i > 1) {
                x = drawBars_2(g, delineator, x, 0, 3, false, ext, lowered, textRoom, "Addon");
                ps += "DL" + kCR;
            }
            const std::string block = fw::eq(fw::Mid(parity, i, 1), "A") ? fw::Mid(pat, 2, 48) : fw::Mid(pat, 50, 48);
            x = drawBars_2(g, block, x, 0, fieldCount(block), false, ext, lowered, textRoom, "Addon");
            ps += EPSModule::myEPSCon(block, false) + kCR;
            yieldBetweenCharacters();
        }
        return true;
    }, false);
}

void myLMIstep() {
    if (Module1::LMI != 1) {
        EPSModule::theEPSextras.clear();
        return;
    }
    const double s = kScale;
    const double d = Module1::BearerBars != 2 ? theBBTop + theBBBottom : theBBTop;
    const double lmi = double(HRCModule::theLMISize);
    const auto size = static_cast<int64_t>(std::trunc(lmi * double(HRCModule::thePictScale)));

    const double bxRight = theMargins.at(2) + BarBoxWidth * s + theQZLeft + theBBLeft - 0.7 * lmi;
    const double bxLeft = theBBLeft + theQZLeft - theMargins.at(1);
    const double byFoot = BarBoxHeight * s + theQZTop + d;
    const double byHead = theQZTop + theBBTop;
    // The figures in drawing units from the centre of the symbol picture, like
    // the bars: the outer tip at the edge of the quiet zone the layout gave (not
    // the one the text widened), the top where the bitmap picture's top is.
    const double halfW = CodeBoxWidth * s / 2, halfH = CodeBoxHeight * s / 2;
    const double vxRight = halfW - theBBLeft - (theQZRight - VectorModule::theVQZRight);
    const double vxLeft = -halfW + theBBLeft + (theQZLeft - VectorModule::theVQZLeft);
    const double vyFoot = byFoot - halfH;
    // At the head both forms hang from the top of the bar box; the bottom bearer
    // room lies below the bars and has no part in it.
    const double vyHead = byHead - halfH;
    const std::string footMove = "W BBM add RM sub RLM add H BH sub VBT sub VBT sub CB add moveto";

    VectorModule::ensureGroups();
    auto figures = [&](const std::string& side, double x, double y) {
        VectorModule::mask_v->Append(VectorModule::myVectorLMI(side, "Mask", x, y));
        VectorModule::grp_v->Append(VectorModule::myVectorLMI(side, "Picture", x, y));
    };
    auto picture = [&](const std::string& side, double x, double y) {
        if (auto p = myLMImaker(size, side)) offscreenGraphics().DrawPicture(*p, x, y);
    };

    switch (theLMIorigin) {
    case 1:
        figures("Right", vxRight, vyFoot);
        picture("Right", bxRight, byFoot);
        EPSModule::theEPSextras = footMove + kCR + EPSModule::myEPSlmi("Right");
        break;
    case 2:
        figures("Left", vxLeft, vyFoot);
        figures("Right", vxRight, vyFoot);
        picture("Right", bxRight, byFoot);
        picture("Left", bxLeft, byFoot);
        EPSModule::theEPSextras = footMove + kCR + EPSModule::myEPSlmi("Right");
        EPSModule::theEPSextras += "LM LLM sub BBM sub H BH sub VBT sub VBT sub CB add moveto" + kCR +
                                   EPSModule::myEPSlmi("Left");
        break;
    case 3:
        figures("Right", vxRight, vyHead);
        picture("Right", bxRight, byHead);
        EPSModule::theEPSextras = "W BBM add RM sub RLM add BT " +
                                  EPSModule::myEF(fw::Format(theXDimension / s * (Module1::mag / 100), "-#0.000")) +
                                  " sub moveto" + kCR + EPSModule::myEPSlmi("Right");
        break;
    default:
        // A variant without indicators: the previous symbol's marks must not
        // reach this symbol's document.
        EPSModule::theEPSextras.clear();
        break;
    }
}

// EANLayout.cpp: false (reported once) when the pattern table is damaged.
bool myEANTableSound();

bool makeEAN(fw::Graphics& g, int64_t family, int64_t subType) {
    return fw::guard("BarPatternModule", "makeEAN", [&] {
        // A damaged table draws nothing rather than a symbol with wrong widths.
        if (!myEANTableSound()) return false;
        const EANEncodation e = myEANEncode(family, subType);
        offscreenGraphics();   // the dispatcher must have made the working bitmap

        const std::string key = layoutKey(family, subType);
        VectorModule::bars_v.clear();
        VectorModule::lbars_v.clear();
        pictureStep(key);
        myLMIstep();

        bool addonDrawn = false;
        if (isAddonAloneKey(key)) {
            makeAddon(offscreenGraphics(), theCodeData, theQZLeft, theXDimension / kPointFac, e.parityPattern, true);
            theAHfudge = CodeBoxHeight * kScale;
            addonDrawn = true;
            theCodeWindow.AddonGlobal = true;
            EPSModule::theEPSaddonState = true;
        } else {
            barStep(family, subType, e);
        }

        presentationStep(g, addonDrawn);
        return true;
    }, false);
}

}  // namespace BarPatternModule
