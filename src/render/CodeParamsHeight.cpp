// The symbol height: the overall height of a layout, the height before a redraw
// (the working out of UpdateCodeHeight, whose showing is the windows') and the
// DataBar bar height's step.

#include <functional>
#include <optional>
#include <string>

#include "framework/core.h"
#include "framework/text.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "render/Pass.h"
#include "state/CodeParams.h"
#include "state/Design.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/BatchWindowSnapshot.h"
#include "state/CodeParamsSteps.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/LayoutDispatcher.h"
#include "state/CodeVariants.h"

namespace codeparams::steps {

using namespace Module1;

double overallHeight(double barHeightMM) {
    return BarPatternModule::myHeightFactor(BarPatternModule::myDesignPass(), barHeightMM).codeBoxHeight /
           SettingsModule::thePointFac;
}

}  // namespace codeparams::steps

namespace Module1 {

std::optional<std::string> workOutCodeHeight(const std::function<bool()>& drawEnabled,
                                             BarPatternModule::WorkedHeight& height, std::optional<int64_t> qrModules) {
    return fw::guard<std::optional<std::string>>(
        "Module1", "UpdateCodeHeight",
        [&]() -> std::optional<std::string> {
            using namespace BatchWindowSnapshot;
            if (!DetectChange) return std::nullopt;
            const state::Design::Shown& shown = state::theDesign.shown;
            const bool inches = BatchProcessing ? GlobalmeasUnitslistIndex == 1 : shown.Window2MeasUnits_prf == 1;
            double v = 0;
            const family::Height how = family::of(CodeTypeNumber).height;
            if (how == family::Height::Overall) {
                v = double(qrModules.value_or(qrModuleTKD::matrixsize_qr)) * mag / 100;  // 1 mm modules at 100 %
                height.mm = v;
            } else if (how == family::Height::Matrix) {
                if (BatchProcessing || drawEnabled()) {
                    // Only the height of the planned symbol is wanted here: the
                    // pass plans its own symbol again.
                    double scratch = 0;
                    datamatrixModule::SymbolWork work = Drawing::drawnPass().dataMatrix;
                    double rows = myheight;
                    datamatrixModule::myPreEncodeDM(work, shown.DataField_prf, scratch, rows);
                    height.mm = rows;
                }
                return std::nullopt;
            } else {
                if (!fw::eq(RecommendedHeightCheck, "true")) return std::nullopt;
                // A running batch's height menu is the run's; the design's otherwise.
                const int64_t heightMenu = BatchProcessing ? GlobalHeightMenuListIndex : shown.HeightMenu_prf;
                const double rec = FixedHeight ? InitialHeight : mag / 100 * ImportBarHeight;
                v = heightMenu == 0 ? rec : codeparams::steps::overallHeight(rec);
                // The stacked Expanded symbols take the height their rows need from
                // the layout of the data being drawn (it raises the bars to it). The
                // rows known here are those of the pass before: a design after a
                // taller one kept the taller one's height.
                const bool rowsOfTheData = state::stackedExpanded(state::codeVariant());
                if (how == family::Height::DataBarRows && !rowsOfTheData) v = Drawing::DBheightfixer(v, NarrowBarMM, 0);
                height.mm = v;
            }
            if (inches) {
                v /= 25.4;
                height.inches = v;
            }
            const std::string t = fw::Format(v, "#.000");
            // A running batch's text is its own, not the design's.
            if (!BatchProcessing) height.text = t;
            return t;
        },
        std::nullopt);
}

bool UpdateDBbarHeight(double barHeightMM) {
    return fw::guard<bool>(
        "Module1", "UpdateDBbarHeight",
        [&] {
        (void)barHeightMM;  // nothing it would work out is read anywhere
        return true;
        },
        false);
}

}  // namespace Module1
