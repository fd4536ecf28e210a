// The preview's dimension marks: four grey measuring lines around the symbol
// with arrow ends and a size label each. They belong to the preview only; the
// vector groups and the PostScript never see them. The batch step draws the same
// marks through the same routine.

#include <utility>
#include <cmath>
#include <stdexcept>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "render/makers/MatrixOutput.h"
#include "render/Dispatcher.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "symbols/matrix/QRModule.h"
#include "render/HRCModule.h"
#include "resources/Pictures.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "state/BatchWindowSnapshot.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "state/CodeVariants.h"

namespace Drawing {

namespace {

// The labels are screen text at a small size: smoothed, they stay legible; the
// marks' lines keep hard edges.
void drawLabel(fw::Graphics& g, const std::string& text, double x, double y) {
    const bool was = std::exchange(g.AntiAlias, true);
    g.DrawString(text, x, y);
    g.AntiAlias = was;
}

// One preview pixel is one point; the labels convert with this many millimetres.
constexpr double kMMPerPixel = 0.35277;
constexpr fw::Color kGrey{155, 155, 155};

std::string formatLabel(double n, bool metric) {
    return metric ? fw::Format(n, "#.0") + "mm" : fw::Format(n, "#.00") + "in";
}

// The arrow pictures are drawn at their own size; a missing one leaves its end bare.
void arrow(fw::Graphics& g, const fw::PicturePtr& pic, double x, double y) {
    if (pic && !pic->isNull()) g.DrawPicture(*pic, x, y);
}

// A white gap behind a label, then back to grey for the label itself.
void gap(fw::Graphics& g, double x1, double y1, double x2, double y2, bool cut) {
    if (cut) {
        g.ForeColor = fw::colors::White;
        g.DrawLine(x1, y1, x2, y2);
    }
    g.ForeColor = kGrey;
}

}  // namespace

std::string myMarkLabel(double pixels, double extensionMM, bool metric) {
    double n;
    if (metric) {
        n = double(static_cast<int64_t>(fw::Round((pixels * kMMPerPixel + extensionMM) * 10))) / 10;
    } else {
        n = double(static_cast<int64_t>(fw::Round((pixels * kMMPerPixel / 25.4 + extensionMM / 25.4) * 100))) / 100;
    }
    return formatLabel(n, metric);
}

double BPDimensionMarks(Pass& pass) {
    const state::Design& design = pass.given();
    using namespace BarPatternModule;
    if (pass.asker.g == nullptr) throw std::runtime_error("the preview picture has no graphics");
    fw::Graphics& g = *pass.asker.g;
    std::string label;  // the label being drawn
    int64_t TWi = 0, TTi = 0;
    double heightNum = 0;

    const double W = double(g.Width()), H = double(g.Height());
    const double hh = double(pass.view.h), vv = double(pass.view.v);
    const BarPatternModule::Layout& layout = pass.layout;
    const double CBW = layout.codeBoxWidth, CBH = layout.codeBoxHeight, BBW = layout.barBoxWidth,
                 BBH = layout.barBoxHeight;
    const double S = SettingsModule::theScale;
    const double QL = (layout.qzLeft + layout.bbLeft) / S;
    const double QR = (layout.qzRight + layout.bbRight) / S;
    const double QT = (layout.qzTop + layout.bbTop) / S;
    const double QB = (layout.qzBottom + layout.bbBottom) / S;
    const double labelShift = (layout.qzBottom - layout.qzTop) / 4;
    const bool metric = design.size.Microns;

    if (BBH < 28) pass.marks.BPpips = 10;
    if (BBW < 56) pass.marks.BPpups = 12;
    if (CBW < 56) pass.marks.BPpaps = -12;

    double E = 0;
    if (pass.variant() == state::Variant::ITF14Plus6Wide) E = (design.size.mag / 100) * 6.7;
    const double EP = E * SettingsModule::thePointFac;

    pass.marks.BPBBW_d = BBW;
    pass.marks.BPCBW_d = CBW;

    // Nobody sees the preview (a program without a screen, a batch record, a
    // QR Code whose one-to-one picture covers the canvas): the labels are
    // worked out and nothing is drawn.
    const bool hidden = family::of(design.code.CodeTypeNumber).displayPicture && qrDisplayPictureHidden(pass, W, H);
    // The overall height's label gives the height asked for, but where the
    // height is the recommended one, the design's or the one this pass found.
    const bool recommendedHeight = design.size.RecHeight || pass.layout.height.recommended.value_or(false);
    if (!BarPatternModule::thePreviewShown || pass.batchRecord || hidden) {
        pass.markLabels[0] = myMarkLabel(CBW, 0, metric);
        pass.markLabels[1] = myMarkLabel(BBW, E, metric);
        pass.markLabels[2] =
            !recommendedHeight && design.shown.HeightMenu_prf == 1
                ? formatLabel(HRCModule::myESR(BarPatternModule::heightText(pass.layout, pass.given())), metric)
                : myMarkLabel(CBH, 0, metric);
        pass.markLabels[3] = myMarkLabel(BBH, 0, metric);
        label = pass.markLabels[3];
        return E;
    }

    const double cx = fw::Round(W / 2), cy = fw::Round(H / 2);
    const double R = fw::Round(W / 2 + CBW / 2);
    const double T = fw::Round(H / 2 - CBH / 2);
    const double B = fw::Round(H / 2 + CBH / 2);

    g.PenWidth = 1;
    g.PenHeight = 1;
    g.ForeColor = kGrey;

    // Overall width, above the symbol.
    g.DrawLine(cx - CBW / 2 - hh, T - 10 - vv, R - hh, T - 10 - vv);
    arrow(g, res::_x_LeftArr::LeftArr(), cx - CBW / 2 - hh, T - 14 - vv);
    arrow(g, res::_x_RightArr::RightArr(), R - 5 - hh, T - 14 - vv);
    g.TextSize = 10;
    label = myMarkLabel(pass.marks.BPCBW_d, 0, metric);
    pass.markLabels[0] = label;
    TWi = static_cast<int64_t>(std::trunc(g.StringWidth(label)));
    double TW = double(TWi);
    gap(g, cx - TW / 2 - hh, T - 10 - vv, cx + TW / 2 - hh, T - 10 - vv, pass.marks.BPpaps == 0);
    drawLabel(g, label, cx - TW / 2 - hh, fw::Round(H / 2 - CBH / 2 - 6) - vv + double(pass.marks.BPpaps));

    // Bar width, below the symbol; the extension lengthens the line, the label
    // stays centred on the bars.
    g.DrawLine(cx - CBW / 2 + QL - hh, B + 10 - vv, fw::Round(W / 2 + EP + CBW / 2) - QR - hh, B + 10 - vv);
    arrow(g, res::_x_LeftArr::LeftArr(), cx - CBW / 2 + QL - hh, B + 6 - vv);
    arrow(g, res::_x_RightArr::RightArr(), R - 5 - QR - hh + EP, B + 6 - vv);
    label = myMarkLabel(pass.marks.BPBBW_d, E, metric);
    pass.markLabels[1] = label;
    TWi = static_cast<int64_t>(std::trunc(g.StringWidth(label)));
    TTi = static_cast<int64_t>(std::trunc(g.TextHeight()));
    TW = double(TWi);
    const double TT = double(TTi);
    const double barsMid = cx - CBW / 2 + QL + BBW / 2;
    gap(g, barsMid - TW / 2 - hh, B + 10 - vv, barsMid + TW / 2 - hh, B + 10 - vv, pass.marks.BPpups == 0);
    drawLabel(g, label, barsMid - TW / 2 - hh, fw::Round(H / 2 + CBH / 2 + 14) - vv + double(pass.marks.BPpups));

    // Overall height, left of the symbol: the typed overall height when the user
    // chose one, else the measured one.
    const double xL = cx - CBW / 2 - 10 - hh;
    g.DrawLine(xL, T - vv, xL, B - vv);
    arrow(g, res::_x_UpArr::UpArr(), cx - CBW / 2 - 14 - hh, T - vv);
    arrow(g, res::_x_DownArr::DownArr(), cx - CBW / 2 - 14 - hh, B - 5 - vv);
    if (!recommendedHeight && design.shown.HeightMenu_prf == 1) {
        heightNum = HRCModule::myESR(BarPatternModule::heightText(pass.layout, pass.given()));
        label = formatLabel(heightNum, metric);
    } else {
        label = myMarkLabel(CBH, 0, metric);
    }
    pass.markLabels[2] = label;
    TWi = static_cast<int64_t>(std::trunc(g.StringWidth(label)));
    TW = double(TWi);
    gap(g, xL, fw::Round(H / 2 + TT / 2) - vv, xL, fw::Round(H / 2 - TT / 2) - vv, CBH > 28);
    drawLabel(g, label, cx - CBW / 2 - TW - 10 - double(pass.marks.BPpips) / 2 - hh, cy + 2 - vv);

    // Bar height, right of the symbol.
    const double xR = cx + CBW / 2 + 10 - hh;
    g.DrawLine(xR, T + QT - vv, xR, B - QB - vv - 1);
    arrow(g, res::_x_UpArr::UpArr(), cx + CBW / 2 + 6 - hh, T + QT - vv);
    arrow(g, res::_x_DownArr::DownArr(), cx + CBW / 2 + 6 - hh, B - QB - 6 - vv);
    label = myMarkLabel(BBH, 0, metric);
    pass.markLabels[3] = label;
    gap(g, xR, fw::Round(H / 2 + TT / 2) - labelShift - vv, xR, fw::Round(H / 2 - TT / 2) - labelShift - vv, BBH > 25);
    drawLabel(g, label, xR + double(pass.marks.BPpips), cy + 4 - labelShift - vv);

    return E;
}

}  // namespace Drawing
