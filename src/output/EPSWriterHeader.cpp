// The PostScript text of a document: header comments, the settings block, the
// prolog pieces, the definitions block and the symbol's PostScript, in file order.
// The preview and the DOS EPS header are made on the way; the writer puts them
// in front of this text.

#include <cmath>
#include <utility>

#include "framework/core.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/DosEps.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/Pass.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/LinearLayouts.h"

namespace EPSModule {

namespace {

const std::string CR = "\r";

std::string num4(double v) { return myEF(fw::Format(v, "-#.0000")); }
std::string num3(double v) { return myEF(fw::Format(v, "#.000")); }

// Whole points, raised to the next whole number unless whole already.
std::string ceilText(double v) { return fw::StrInteger(int64_t(std::ceil(v))); }

// The file name sits inside a header comment: keep it on its line.
std::string commentText(const std::string& s) {
    std::string out;
    for (unsigned char ch : s) out += (ch < 32 || ch == 127) ? '?' : char(ch);
    return out;
}

}  // namespace

std::string myEPSdefinitions(const Drawing::Pass& pass, const Drawing::SymbolPostScript& ps) {
    return fw::guard<std::string>(
        "EPSModule", "myEPSdefinitions",
        [&]() -> std::string {
            using namespace BarPatternModule;
            const double pf = SettingsModule::thePointFac;
            const double du = SettingsModule::thePointFac * SettingsModule::theScale;  // drawing units per mm
            const Drawing::PassDesign& design = pass.design;
            const double magf = design.mag / 100.0;
            const double M = magf * pass.layout.xDimension / pf;
            std::string s;
            auto def = [&s](const char* name, double v, bool mm = true) {
                s += '\r';
                s += '/';
                s += name;
                s += ' ';
                s += num4(v);
                s += mm ? " mm def" : " def";
            };
            def("Mag", magf, false);
            def("W", pass.layout.codeBoxWidth / pf);
            def("H", pass.layout.codeBoxHeight / pf);
            def("BBM", pass.layout.bbLeft / du);
            def("TM", (pass.layout.qzTop + pass.layout.bbTop) / du);
            def("LLM", pass.layout.margins.at(1) / du);
            def("LM", (pass.layout.qzLeft + pass.layout.bbLeft) / du);
            def("RLM", pass.layout.margins.at(2) / du);
            def("RM", (pass.layout.qzRight + pass.layout.bbRight) / du);
            def("ALM", myAddonLeftMargin(pass) / du);
            def("BT",
                (pass.layout.codeBoxHeight - (pass.layout.qzTop + pass.layout.bbTop) / SettingsModule::theScale) / pf);
            def("BH", pass.layout.barBoxHeight / pf);
            const family::Row* row = family::rowOf(design.family);
            if (row != nullptr && row->wideNarrow) {
                def("NB", M);
                def("WB", pass.layout.xDimension * design.ratio * magf / pf);
            } else {
                def("MW", M);
            }
            def("CH", pass.text.theHRCAlign == "2" ? -2.0 * M : 2.75 * magf);
            if (design.bearerBars != 2)
                def("CB", -M - pass.layout.qzTop / du);
            else
                def("CB", -M + (pass.layout.bbBottom - pass.layout.qzTop) / du);
            s += CR + myEPScodespecific(pass);
            def("BWR", -double(design.barWidAdj + design.devComp) / 1000.0);
            if (!pass.textFonts.empty())
                s += CR + "/" + myFontLookup(fw::NthFieldB(ps.fonts, CR, 2)) +
                     " findfont [1 0 0 -1 0 0 ] makefont setfont";
            s += CR + "Initialise_EAN";
            const int64_t bar = design.barColourRow, bg = design.bgColourRow;
            // The colour comments list no colour of class None, so they never
            // take the background's operators away.
            s += CR + myEPScolors(design.cmyk, bar, bg, 3);
            if (!fw::eq(design.cmyk.at(bg, 5), "None"))
                s += CR + "0.000 0.000 moveto" + CR + num3(pass.layout.codeBoxWidth) + " " +
                     num3(pass.layout.codeBoxHeight) + " R";
            s += CR + myEPScolors(design.cmyk, bar, bg, 2);
            s += CR + myEPSoverprint(design);
            return s;
        },
        std::string());
}

EPSDocument myEPSHeader(const Drawing::Pass& pass, const std::string& name, int64_t kind,
                        const Drawing::SymbolPostScript& ps, const std::string& settings) {
    (void)kind;  // the EPS document is the one kind
    return fw::guard<EPSDocument>(
        "EPSModule", "myEPSHeader",
        [&]() -> EPSDocument {
            using namespace BarPatternModule;
            // The preview from the last drawing (none: a white preview).
            const Drawing::PassDesign& design = pass.design;
            const auto pic = design.surface;
            const Drawing::PreviewBox& box = pass.previewBox;
            TIFFModule::PreviewPixels pixels;
            if (pic) pixels = TIFFModule::previewPixelsOf(*pic, box.w, box.h);
            EPSDocument doc;
            doc.preview = TIFFModule::myPreview(pic ? &pixels : nullptr, box.w, box.h);
            if (doc.preview.header.empty()) throw std::runtime_error("the preview has no TIFF header");

            const bool fonts = !pass.textFonts.empty();
            std::string t;
            // Room for the whole text at once: grown piece by piece, a long
            // symbol's text was copied a dozen times on the way.
            const std::string& procs = fonts ? res::_x_PSProcs::PSProcs() : res::_x_PSProcsOutlines::PSProcsOutlines();
            t.reserve(settings.size() + ps.bars.size() + ps.extras.size() + ps.outlines.size() +
                      ps.addonOutlines.size() + ps.addonBars.size() + ps.text.size() + ps.addonText.size() +
                      res::_x_PSSeps::PSSeps().size() + procs.size() + res::_x_PSSetup::PSSetup().size() +
                      res::_x_PSTrail::PSTrail().size() + 2 * ps.fonts.size() + 16384);
            // A piece on a line of its own, appended without a copy on the way.
            auto onLine = [&t](const std::string& piece) {
                t += CR;
                t += piece;
            };
            t += res::PSChunk(1);
            t += res::PSChunk(5);
            t += ceilText(pass.layout.codeBoxWidth) + " " + ceilText(pass.layout.codeBoxHeight);
            t += CR + "%%HiResBoundingBox: 0 0 " + myEF(fw::StrPrecise(pass.layout.codeBoxWidth)) + " " +
                 myEF(fw::StrPrecise(pass.layout.codeBoxHeight));
            t += res::PSChunk(10);
            t += res::PSChunk(15) + commentText(name);
            t += res::PSChunk(20) + myDateStamp(1);
            if (fonts) {
                const std::string list = myRemoveDuplicates(ps.fonts, 1);
                t += res::PSChunk(25) + list + res::PSChunk(26) + list;
            }
            t += myEPScolors(design.cmyk, design.barColourRow, design.bgColourRow, 1);
            t += res::PSChunk(41);
            t += res::PSChunk(45);
            // The settings block and its closing checksum line.
            onLine(settings);
            onLine(res::_x_PSSeps::PSSeps());
            onLine(procs);
            t += res::PSChunk(46);
            t += res::PSChunk(50);
            onLine(res::_x_PSSetup::PSSetup());
            if (fonts) t += myIncludeFonts(myRemoveDuplicates(ps.fonts, 0));
            t += res::PSChunk(51);
            // Without its definitions the bars of the document have no width: such a
            // document prints digits over nothing, so it is not written at all.
            const std::string definitions = myEPSdefinitions(pass, ps);
            if (definitions.empty()) throw std::runtime_error("the symbol's dimensions could not be written");
            t += definitions;
            if (!family::qualityInBearers(design.family)) t += CR + myEPSbearerbars(pass.layout, design.bearerBars);
            onLine(ps.bars);
            onLine(ps.extras);
            onLine(ps.outlines);
            if (design.addonMinChars > 0) onLine(ps.addonOutlines);
            // An EAN add-on drawn alone (a row hidden from the selection) keeps its bars
            // in the add-on buffer, as an add-on does: their head lowers the bar top
            // below the text, which is counted from the lowered top and so follows it.
            if (design.addonMinChars < 0 && family::of(design.family).addonSubTypes != 0) {
                onLine(ps.addonBars);
                onLine(ps.text);
            } else {
                if (family::writesText(design.family)) onLine(ps.text);
                if (design.addonMinChars > 0) {
                    onLine(ps.addonBars);
                    onLine(ps.addonText);
                }
            }
            t += res::PSChunk(70);
            onLine(res::_x_PSTrail::PSTrail());
            t += res::PSChunk(75);
            t += CR;

            // 5. The DOS EPS header for these lengths; a document it cannot describe
            //    is not written at all.
            doc.dosHeader = myEPSTIFFheader(int64_t(doc.preview.header.size()), int64_t(doc.preview.strip.size()),
                                            int64_t(t.size()));
            if (doc.dosHeader.empty()) throw std::runtime_error("the document is too large for its DOS EPS header");
            doc.text = std::move(t);
            return doc;
        },
        EPSDocument{});
}

}  // namespace EPSModule
