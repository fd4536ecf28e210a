// The QR symbol maker, interactive and batch: one body, told by its run whether
// it may touch the code window. It masks the matrix, writes the format
// information for the level the matrix was built with, and draws the symbol as
// PostScript lines, as a vector group of shaped modules and as pictures.

#include <array>
#include <cmath>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/HRCModule.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "batch/BatchState.h"
#include "symbols/gs1/DatabarModule.h"

namespace qrModuleTKD {

namespace {

// Five decimals, no leading zero below 1, always a point whatever the locale.
std::string num5(double v) { return CheckSums::myNumbersOnly(fw::Format(v, "-#.00000"), "."); }

std::string levelBits(const std::string& letter) {
    if (fw::eq(letter, "L")) return "01";
    if (fw::eq(letter, "M")) return "00";
    if (fw::eq(letter, "Q")) return "11";
    if (fw::eq(letter, "H")) return "10";
    return "";
}

int64_t trunc64(double v) { return int64_t(std::trunc(v)); }


bool make(fw::Graphics& g, bool batch) {
    using namespace BarPatternModule;
    const double S = SettingsModule::theScale;
    const double pointFac = SettingsModule::thePointFac;
    const int64_t n = matrixsize_qr;
    QRModule::Matrix& m = APP::QRMap;

    const double P = Module1::mag / 100 * pointFac;
    const double s = theVectorScale * S;
    const double qL = theQZLeft / s, qR = theQZRight / s, qT = theQZTop / s, qB = theQZBottom / s;
    const double c = double(n - 1) / 2;
    const double tx = c + qL, ty = c + qB;
    auto extra = [](double q) { return q - 4 > 0 ? (q - 4) / 2 : 0.0; };
    const double offX = extra(qL) - extra(qR), offY = extra(qT) - extra(qB);

    CodeBoxWidth = double(theCodeWidth) / S;
    BarBoxWidth = (double(theCodeWidth) - theQZLeft - theQZRight - theBBLeft - theBBRight) / S;

    std::vector<std::string> lines;
    lines.push_back(num5(P) + " " + num5(P) + " scale");
    lines.push_back(num5(tx) + " " + num5(ty) + " translate");

    lmiGrid_qr = myDrawBase(CodeBoxWidth / pointFac);
    if (!lmiGrid_qr) return false;

    // Layers 1 to 11 beside the unmasked symbol; one spare row and column.
    m.RedimPreserve(n, n, 11);
    const int64_t chosen = myChooseMask(m, n);
    maskChosen = QRModule::myPadZeros(3, fw::Bin(chosen - 1));
    // The format information carries the level the matrix was built with.
    QRPlotter::SetFormat(m, levelBits(QRModule::theLevel_s), maskChosen);

    myCheckAdjoining(m, n);
    myCheckCorners(m, n);
    const double a = double(Module1::BarWidAdj + Module1::DevComp) / 1000 / P * pointFac;
    const std::vector<double> w = myAdjustment(a);

    // The outline text depends on the two codes alone: each pair is written once.
    std::array<std::string, 256> outlines;
    for (int64_t y = 0; y < n; ++y)
        for (int64_t x = 0; x < n; ++x) {
            if (m.at(x, y, 9) != 2) continue;
            const int64_t e = m.at(x, y, 10), k = m.at(x, y, 11);
            lmiGrid_qr->Append(myDrawBlob(n, n, double(x) + 1 + offX, double(y) + 1 + offY, 0, w, e, k));
            std::string& outline = outlines.at(size_t((e & 15) * 16 + (k & 15)));
            if (outline.empty()) outline = myQRbwr(w, e, k);
            lines.push_back(outline + " " + fw::Str(x - trunc64(c)) + " " + fw::Str(trunc64(c) - y) + " qrBoxBWB");
        }
    lines.push_back("-" + num5(tx) + " -" + num5(ty) + " translate");
    lines.push_back(num5(1 / P) + " " + num5(1 / P) + " scale");
    std::string ps;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) ps += '\r';
        ps += lines[i];
    }
    EPSModule::theEPSbars = std::move(ps);
    EPSModule::theEPSextras.clear();

    const double Wd = double(g.Width()), Hd = double(g.Height());
    if (!batch) {
        myScrollAxis2D(theCodeWindow.hScrollBar, CodeBoxWidth, Wd - 120, BarPatternModule::h);
        myScrollAxis2D(theCodeWindow.vScrollBar, CodeBoxHeight, Hd - 60, BarPatternModule::v);
    }

    // The human-readable text: its picture goes into the preview, its shapes
    // (invisible until the preview is drawn) into the vector group.
    blur_qr = 2;
    lmiGrid_qr->Scale = double(blur_qr);
    const int64_t bw = trunc64(2 * CodeBoxWidth), bh = trunc64(2 * CodeBoxHeight);
    fw::PicturePtr textPic = HRCModule::myHRCplotter("Main", theBarCodeString, Module1::myBarColor,
                                                     float(2 * CodeBoxWidth), float(2 * CodeBoxHeight));
    if (!batch && bw > 0 && bh > 0) {
        auto large = fw::Picture::create(bw, bh, 32);
        fw::Graphics& lg = large->graphics();
        lg.ForeColor = Module1::MyBGColor;
        lg.FillRect(0, 0, double(bw), double(bh));
        if (textPic && !textPic->isNull()) lg.DrawPicture(*textPic, 0, 0);
        lg.DrawObject(lmiGrid_qr, double(bw) / 2, double(bh) / 2);
        // Drawn at half size, smoothed: the preview's module edges stay soft.
        const double left = std::ceil((Wd - double(trunc64(CodeBoxWidth))) / 2) - double(BarPatternModule::h);
        const double top = std::ceil((Hd - double(trunc64(CodeBoxHeight))) / 2) - double(BarPatternModule::v);
        const bool smooth = g.AntiAlias;
        g.AntiAlias = true;
        g.DrawPicture(*large, left, top, double(bw) / 2, double(bh) / 2);
        g.AntiAlias = smooth;
    }
    for (const auto& item : lmiGrid_qr->Items())
        if (item && item->kind() == fw::Object2D::Kind::String) item->Fill = 100;
    lmiGrid_qr->Scale = 1;

    const int64_t pw = std::max<int64_t>(1, trunc64(CodeBoxWidth)), ph = std::max<int64_t>(1, trunc64(CodeBoxHeight));
    GraphicsModule::theOSpict = fw::Picture::create(pw, ph, 32);
    fw::Graphics& og = GraphicsModule::theOSpict->graphics();
    og.ForeColor = Module1::MyBGColor;
    og.FillRect(0, 0, double(pw), double(ph));
    og.DrawObject(lmiGrid_qr, double(pw) / 2, double(ph) / 2);
    TIFFModule::theTIFFscreenW = trunc64(CodeBoxWidth);
    TIFFModule::theTIFFscreenH = trunc64(CodeBoxHeight);
    theSurfacePic = fw::Picture::create(pw, ph, 32);
    theSurfacePic->graphics().DrawPicture(*GraphicsModule::theOSpict, 0, 0);
    blur_qr = 2;
    return true;
}

}  // namespace

bool makeQR(fw::Graphics& g) {
    const bool saved = Module1::DetectChange;
    const bool ok = fw::guard("qrModuleTKD", "makeQR", [&] { return make(g, false); }, false);
    Module1::DetectChange = saved;
    return ok;
}

bool BatchmakeQR(fw::Graphics& g) {
    return fw::guard("qrModuleTKD", "BatchmakeQR", [&] { return make(g, true); }, false);
}

}  // namespace qrModuleTKD

namespace BarPatternModule {

int64_t myWidthEleven(int64_t family, int64_t subType) {
    (void)family;
    (void)subType;
    return fw::guard("BarPatternModule", "myWidthEleven", [&]() -> int64_t {
        const double S = SettingsModule::theScale;
        qrModuleTKD::theVectorScale = Module1::mag / 100 * SettingsModule::thePointFac;
        theXDimension = SettingsModule::thePointFac;
        const double xtra = double(APP::XtraQZ) * theXDimension * Module1::mag / 100 * S;
        const double qz = 4 * qrModuleTKD::theVectorScale * S;
        theQZLeft = theQZRight = theQZTop = theQZBottom = qz;
        theBarWidth = float(double(qrModuleTKD::matrixsize_qr) * qrModuleTKD::theVectorScale * S);
        theQZLeft += xtra;
        theQZRight += xtra;
        theBBTop = theBBBottom = theBBLeft = theBBRight = 0;
        theMargins.at(1) = theQZLeft;
        theMargins.at(2) = theQZRight;
        if (GraphicsModule::theAddonState != 0) theMargins.at(3) = theQZRight;
        VectorModule::theVQZLeft = theQZLeft;
        VectorModule::theVQZRight = theQZRight;
        HRCModule::myHRCsize(double(theBarWidth), theQZLeft, theQZRight, theQZTop, theQZBottom, Module1::myheight,
                             theBarCodeString);
        theCodeWidth = float(double(theBarWidth) + theQZLeft + theQZRight + theBBLeft + theBBRight);
        return int64_t(std::trunc(double(theCodeWidth)));
    }, int64_t(0));
}

}  // namespace BarPatternModule
