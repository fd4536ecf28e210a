// The layout of GS1 DataBar symbols: the module of 0.33 mm, the quiet zones, the
// width of the bars and, for the Expanded types, the rows and the minimum height.

#include <algorithm>
#include <cmath>

#include "state/BatchWindowSnapshot.h"
#include "framework/core.h"
#include "framework/text.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "state/SettingsModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/CouponText.h"
#include "render/makers/DatabarMaker.h"
#include "render/makers/MatrixOutput.h"
#include "render/layouts/DatabarLayout.h"
#include "render/Pass.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/Families.h"
#include "symbols/linear/QuietZones.h"
#include "state/Design.h"
#include "state/DesignLimits.h"
#include "state/CodeVariants.h"

namespace BarPatternModule {

namespace {

bool isStackedExpanded(const std::string& name) { return state::stackedExpanded(state::variantOf(name)); }

// Raises the height to the minimum that the rows of an Expanded symbol need,
// in the pass's worked-out height: the pass lays out at it, and its asker
// writes it into the design and has the height field show it.
void raiseToMinimum(Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    WorkedHeight& worked = pass.layout.height;
    worked.narrowBarMM = design.size.mag / 100 * design.row.XatNominal;
    double h = Drawing::DBheightMin(design, heightMM(pass.layout, pass.given()), *worked.narrowBarMM,
                                    pass.rows.GlobalNoOfRows);
    const BatchWindowSnapshot::Snapshot& run = pass.inputs().batch;
    const bool batch = run.BatchProcessing;
    const state::Design::Shown& shown = design.shown;
    const int64_t heightMenu = batch ? run.GlobalHeightMenuListIndex : shown.HeightMenu_prf;
    if (heightMenu == 1) h += pass.layout.heightRoom * design.size.mag / 100;
    if (batch) {
        const bool inches = run.GlobalmeasUnitslistIndex == 1;
        const double v = fw::Val(run.GlobalHeightFieldText);
        if ((inches ? h / 25.4 : h) > v) worked.mm = h;
        return;
    }
    if (!isStackedExpanded(design.code.CodeTypeName)) return;
    // The nominal layout measures the symbol at the bar height it was given.
    // Raised there, the bars took the least overall height, text room and
    // all, and the recommended overall height counted the text room twice:
    // more after a pass whose layout had run before it than in a fresh one.
    if (pass.layout.measuringNominal) return;
    // Compared with the design's height, not the field's three places: a
    // height the field shows rounded up was taken for enough, and the bars
    // drew at a height that changed with each reopen.
    if (!limits::raisedTo(h, heightMM(pass.layout, pass.given()))) return;
    const bool inches = shown.Window2MeasUnits_prf == 1;
    worked.mm = h;
    if (inches) worked.inches = h / 25.4;
    // The height text follows the raised height: this pass's dimension marks
    // label it, and the palette shows it.
    worked.text = fw::Format(inches ? h / 25.4 : h, "#.000");
}

}  // namespace

int64_t layoutDataBar(Drawing::Pass& pass, int64_t /*family*/, int64_t subType) {
    const state::Design& design = pass.given();
    return fw::guard(
        "BarPatternModule", "myWidthTwelve",
        [&]() -> int64_t {
            const double X = 0.33 * SettingsModule::thePointFac;
            pass.layout.xDimension = X;
            pass.layout.vectorScale = X * design.size.mag / 100;
            const double q = double(design.options.XtraQZ) * X * design.size.mag / 100 * SettingsModule::theScale;
            pass.layout.codeData = pass.data;
            // A coupon's text, which the layout measures and the maker draws.
            pass.layout.couponText = state::variantOf(design.code.CodeTypeName) == state::Variant::DataBarCoupon
                                         ? APP::SmallCouponReader(pass.data)
                                         : std::string();
            // Modules of X at the magnification: none, in the standard's words.
            const QuietZones& z = myQuietZonesOf(family::DataBar, subType, design.code.CodeTypeName, false);
            const double u = X * design.size.mag / 100 * SettingsModule::theScale;
            pass.layout.qzLeft = z.left * u;
            pass.layout.qzRight = z.right * u;
            pass.layout.qzTop = z.top * u;
            pass.layout.qzBottom = z.bottom * u;

            int64_t modules = 100;
            if (subType == 1 || subType == 2) modules = 96;
            if (subType == 3 || subType == 4) modules = 50;
            if (subType == 5) modules = 79;
            if (subType == 6 || subType == 7) {
                const std::string profile = AI_Module::myAIProfile(pass.profile, design.code, 1, pass.data);
                if (!fw::NthFieldB(profile, "\r", 2).empty()) return int64_t(pass.layout.codeWidth);
                DatabarModule::Rows& fitted = pass.rows;
                const BatchWindowSnapshot::Snapshot& run = pass.inputs().batch;
                const int64_t r0 = fitted.GlobalNoOfRows;
                // The symbol of the data being laid out, encoded afresh (once).
                const std::string encoded = DatabarModule::myRSSExpandedEncode(pass.data);
                const std::string moduleString = fw::NthFieldB(encoded, "\r", 2);
                DatabarModule::NoOfSegsPerRow(fitted, run, moduleString, r0, pass.data);
                const int64_t segments = DatabarModule::HowManySegs(moduleString);
                DatabarModule::CanWeFitThis(fitted, run, segments, r0, pass.data);
                const bool split = DatabarModule::mySplitter(fitted, run, fitted.myGlobalSource, r0);
                if (split) raiseToMinimum(pass);
                if (subType == 6) {
                    modules = fw::Len(moduleString);
                } else {
                    const std::string& rows = fitted.FinalExpStkDecString;
                    modules = int64_t(std::trunc(fw::Val(fw::NthFieldB(rows, "\r", fw::CountFieldsB(rows, "\r")))));
                }
            }

            pass.layout.barWidth = float(SettingsModule::theScale * (design.size.mag * (X * double(modules)) / 100));
            // A widened module in the symbol's first or last column reaches out
            // past its width, where no quiet zone of the standard's is: the
            // margin on that side takes what the extra quiet zone leaves of it.
            if (const double spread = BarPatternModule::myDatabarWidening(design) / 2; spread > 0) {
                const DatabarDarkEdges edges = myDatabarDarkEdges(pass, subType);
                const double need = spread * SettingsModule::thePointFac * SettingsModule::theScale - q;
                if (edges.left) pass.layout.qzLeft = std::max(pass.layout.qzLeft, need);
                if (edges.right) pass.layout.qzRight = std::max(pass.layout.qzRight, need);
            }
            // Height gauges stand in room of their own beside the symbol, as they
            // stand beside the other linear families' quiet zones: a DataBar has
            // no quiet zone to hold them, and gauges drawn at its edges covered
            // its outer modules, so that no reader read it. Bearer bars stay off.
            if (design.options.Hguages == 1) {
                BearerInputs gauges;
                gauges.hGauges = 1;
                const double gaugeRoom = myBearerRooms(gauges).gaugeRoom;
                pass.layout.qzLeft += gaugeRoom;
                pass.layout.qzRight += gaugeRoom;
            }
            std::string text = pass.variant() == state::Variant::DataBarCoupon ? pass.layout.couponText : pass.data;
            // The margins are measured on the text the maker draws: the GTIN
            // variants show it after "(01)", and measured without those four
            // characters the line stood out of the symbol's box on both sides.
            if (subType >= 1 && subType <= 5) text = "(01)" + pass.data;
            return myMatrixLayoutFinish(pass, q, text);
        },
        int64_t(0));
}

}  // namespace BarPatternModule

namespace DatabarModule {

std::string myRSSExpandedInitial(const state::Design& design) {
    return fw::guard("DatabarModule", "myRSSExpandedInitial", [&]() -> std::string {
        return DatabarModule::myRSSExpandedEncode(design.shown.DataField_prf);
    }, std::string());
}

}  // namespace DatabarModule
