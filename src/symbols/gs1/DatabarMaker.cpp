// The GS1 DataBar maker, interactive and batch: the element table of the
// variant, its module grid with edge and corner codes, every dark module as a
// shaped figure in the vector group and as one qrBoxBWB line of PostScript,
// and the pictures of the preview and the exports.

#include <cmath>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/gs1/DatabarMaker.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/gs1/RSSModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"
#include "symbols/matrix/MatrixOutput.h"
#include "symbols/matrix/qrModuleTKD.h"

namespace BarPatternModule {

namespace {

int64_t trunc64(double v) { return int64_t(std::trunc(v)); }

bool thirteenDigits(const std::string& data) {
    if (data.size() < 13) return false;
    for (size_t i = 0; i < 13; ++i)
        if (data[i] < '0' || data[i] > '9') return false;
    return true;
}

DatabarGrid failed(const std::string& why) {
    theDataError = why;
    return DatabarGrid{};
}


bool make(fw::Graphics& g, int64_t subType, bool batch) {
    const double S = SettingsModule::theScale;
    const double pointFac = SettingsModule::thePointFac;
    theXDimension = 0.33 * pointFac;
    theCodeData = theBarCodeString;
    theDataError.clear();
    // The coupon's text from the data being drawn: in a batch run the record's.
    if (fw::eq(Module1::CodeTypeName, "GS1-Databar US Coupon"))
        DatabarModule::CouponHRCtext = APP::SmallCouponReader(theBarCodeString);

    const DatabarGrid grid = myDatabarGrid(subType);
    if (!theDataError.empty()) return false;
    RSSModule::theSimpleArray = grid.table;
    const int64_t W = trunc64(grid.width);
    const float H = grid.height;
    const int64_t lines = grid.tableRows;

    // The module grid with its edge and corner codes.
    RSSModule::myExpandArray(grid.rows, 5);
    RSSModule::myCheckAdjoiningRSS(W, lines, 5);
    RSSModule::myCheckCornersRSS(W, grid.rows, 5);

    const double s = qrModuleTKD::theVectorScale;
    const double X = Module1::mag / 100 * theXDimension;
    auto q = [&](double zone) { return s > 0 ? zone / (s * S) : 0.0; };
    const double tx = q(theQZLeft), ty = q(theQZBottom);
    auto half = [](double v) { return v > 0 ? v / 2 : 0.0; };
    const double dx = half(q(theQZLeft)) - half(q(theQZRight));
    const double dy = half(q(theQZTop)) - half(q(theQZBottom));
    CodeBoxWidth = double(theCodeWidth) / S;
    BarBoxWidth = (double(theCodeWidth) - theQZLeft - theQZRight - theBBLeft - theBBRight) / S;

    std::vector<std::string> out = myMatrixEPSBegin(X, tx, ty);

    // The background is the symbol: W modules by its height H.
    RSSModule::lmiGrid_rss = RSSModule::myDrawBaseRSS(double(W), double(H), 5);
    if (!RSSModule::lmiGrid_rss) return false;
    // The ground lies under the modules, which stand (dx, dy) off the box's
    // centre between unequal margins; at the centre it covered the text below.
    if (auto ground = RSSModule::lmiGrid_rss->Item(0)) {
        ground->X = dx * s;
        ground->Y = dy * s;
    }

    const double r = double(Module1::BarWidAdj + Module1::DevComp) / 1000;
    const double m = theXDimension * Module1::mag / 100 / pointFac;
    const std::vector<double> adjust{0, 1 + r / m, 1 + r / (2 * m), -r / (2 * m)};

    const state::Array2D<float>& cg = RSSModule::theComplexArray;
    float total = 0;
    for (int64_t b = 1; b + 4 <= lines; b += 5) {
        const float h = cg.at(1, b + 1);
        total += h;
        const float top = total - h;
        for (int64_t c = 1; c <= W; ++c) {
            if (trunc64(cg.at(c, b + 2)) != 1) continue;
            const int64_t e = trunc64(cg.at(c, b + 3)), k = trunc64(cg.at(c, b + 4));
            RSSModule::lmiGrid_rss->Append(
                RSSModule::myDrawBlobRSS(W, H, double(c) + dx, dy + double(total), double(h), adjust, 0, e, k));
            out.push_back(RSSModule::myRSSbwr(W, H, double(c) + 1 + dx, dy + double(total), double(h), adjust, 0, e, k) +
                          " " + fw::Str(c - 1) + " " + fw::StrPrecise(double(H) - 1 - double(top)) + " qrBoxBWB");
        }
        fw::YieldToNextThread();
    }
    myMatrixEPSEnd(out, X, tx, ty);

    // The pictures: the human-readable text with the symbol drawn over it at
    // twice the size, the preview at half of that, and the export picture.
    const double Wd = double(g.Width()), Hd = double(g.Height());
    if (!batch) {
        myScrollAxis2D(theCodeWindow.hScrollBar, CodeBoxWidth, Wd - 120, BarPatternModule::h);
        myScrollAxis2D(theCodeWindow.vScrollBar, CodeBoxHeight, Hd - 60, BarPatternModule::v);
    }
    std::string text = theBarCodeString;
    if (subType >= 1 && subType <= 5) text = "(01)" + theBarCodeString;
    if (subType == 7 && fw::eq(Module1::CodeTypeName, "GS1-Databar US Coupon")) text = DatabarModule::CouponHRCtext;
    qrModuleTKD::blur_qr = 2;
    fw::PicturePtr textPic =
        HRCModule::myHRCplotter("Main", text, Module1::myBarColor, float(2 * CodeBoxWidth), float(2 * CodeBoxHeight));
    myMatrixPreview(g, RSSModule::lmiGrid_rss, textPic, batch);

    myMatrixPictures(RSSModule::lmiGrid_rss);
    return true;
}

}  // namespace

DatabarGrid myDatabarGrid(int64_t subType) {
    const double pointFac = SettingsModule::thePointFac;
    // Heights are counted in the modules the symbol is drawn with: 0.33 mm at
    // the magnification, whatever the code type's nominal narrow bar.
    const double X = 0.33 * Module1::mag / 100;
    const std::string& data = theBarCodeString;
    if (subType >= 1 && subType <= 5) {
        if (!thirteenDigits(data)) return failed("The data must begin with 13 digits.");
        const int64_t V = std::stoll(data.substr(0, 13));
        if (subType == 5) {
            if (data[0] != '0' && data[0] != '1') return failed("GS1 DataBar Limited data must begin with 0 or 1.");
            return myDatabarRows({{RSSModule::myRSSLtdpattern(V, 2013571), false,
                                   myDatabarSingleRowHeight(BarBoxHeight, pointFac, X)}});
        }
        const std::string widths = RSSModule::myRSS14pattern(V, 4537077);
        if (subType <= 2) return myDatabarRows({{widths, false, myDatabarSingleRowHeight(BarBoxHeight, pointFac, X)}});
        const std::string two = RSSModule::Stacker(RSSModule::myTenTwo(widths, "space", ",", ""));
        const std::string top = fw::NthFieldB(two, "\t", 1), bottom = fw::NthFieldB(two, "\t", 2);
        if (subType == 3)
            return myDatabarStackedGrid(DatabarModule::BinToDec(top),
                                        DatabarModule::BinToDec(RSSModule::SeparatorCalc(top, bottom)),
                                        DatabarModule::BinToDec(bottom), BarBoxHeight, pointFac, X);
        std::string s1, s2, s3;
        if (DatabarModule::StOmSepCalc(top, bottom)) {
            s1 = DatabarModule::StOmSepString1;
            s2 = DatabarModule::StOmSepString2;
            s3 = DatabarModule::StOmSepString3;
        }
        return myDatabarStackedOmniGrid(DatabarModule::BinToDec(top), DatabarModule::BinToDec(s1),
                                        DatabarModule::BinToDec(s2), DatabarModule::BinToDec(s3),
                                        DatabarModule::BinToDec(bottom), BarBoxHeight, pointFac, X);
    }
    if (subType == 6 || subType == 7) {
        const std::string record = RSSModule::myRSSExpandedEncode(data);
        if (record.empty()) return failed("There is no GS1 data to encode.");
        if (fw::NthFieldB(record, "\r", 5) != "TRUE") return failed(RSSModule::kTooLong);
        if (subType == 6)
            return myDatabarExpandedGrid(fw::NthFieldB(record, "\r", 1), BarBoxHeight, pointFac, X);
        // The rows of this data, split now: never the rows of an earlier symbol.
        const int64_t fit = DatabarModule::NoOfSegsPerRow(fw::NthFieldB(record, "\r", 2), DatabarModule::GlobalNoOfRows);
        if (fit != 1) {
            DatabarModule::FinalExpStkBinString.clear();
            DatabarModule::FinalExpStkDecString.clear();
            return failed("The segments per row cannot hold this symbol.");
        }
        return myDatabarExpandedStackedGrid(DatabarModule::FinalExpStkDecString, DatabarModule::FinalExpStkBinString,
                                            BarBoxHeight, pointFac, X);
    }
    return DatabarGrid{};
}

bool makeDatabar(fw::Graphics& g, int64_t /*family*/, int64_t subType) {
    const bool saved = Module1::DetectChange;
    const bool ok = fw::guard("BarPatternModule", "makeDatabar", [&] { return make(g, subType, false); }, false);
    Module1::DetectChange = saved;
    return ok;
}

bool BatchmakeDatabar(fw::Graphics& g, int64_t /*family*/, int64_t subType) {
    return fw::guard("BarPatternModule", "BatchmakeDatabar", [&] { return make(g, subType, true); }, false);
}

}  // namespace BarPatternModule
