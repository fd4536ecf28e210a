// The symbol height: the overall height of a layout and the height before a
// redraw (the working out of UpdateCodeHeight, whose showing is the windows').

#include <functional>
#include <optional>
#include <string>

#include "framework/core.h"
#include "framework/text.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "render/Pass.h"
#include "state/Families.h"
#include "state/Design.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/BatchWindowSnapshot.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/LayoutDispatcher.h"
#include "state/CodeVariants.h"

namespace Drawing {

double overallHeight(const PassStart& start, double barHeightMM) {
    return BarPatternModule::myHeightFactor(BarPatternModule::myDesignPass(start), barHeightMM).codeBoxHeight /
           SettingsModule::thePointFac;
}

std::optional<std::string> workOutCodeHeight(const PassStart& start, const std::function<bool()>& drawEnabled,
                                             BarPatternModule::WorkedHeight& height, std::optional<int64_t> qrModules,
                                             const Pass* before) {
    return fw::guard<std::optional<std::string>>(
        "Module1", "UpdateCodeHeight",
        [&]() -> std::optional<std::string> {
            const state::Design& design = start.design;
            const BatchWindowSnapshot::Snapshot& run = start.inputs.batch;
            const bool BatchProcessing = run.BatchProcessing;
            if (!start.inputs.detectChange) return std::nullopt;
            const state::Design::Shown& shown = design.shown;
            const double mag = design.size.mag;
            const bool inches = BatchProcessing ? run.GlobalmeasUnitslistIndex == 1 : shown.Window2MeasUnits_prf == 1;
            double v = 0;
            const family::Height how = family::of(design.code.CodeTypeNumber).height;
            if (how == family::Height::Overall) {
                v = double(qrModules.value_or(start.inputs.qrMatrixSize)) * mag / 100;  // 1 mm modules at 100 %
                height.mm = v;
            } else if (how == family::Height::Matrix) {
                if (BatchProcessing || drawEnabled()) {
                    // Only the height of the planned symbol is wanted here: the
                    // pass plans its own symbol again.
                    double scratch = 0;
                    datamatrixModule::SymbolWork work = (before ? *before : drawnPass()).dataMatrix;
                    AI_Module::Profile profile = start.inputs.profile;
                    double rows = design.size.myheight;
                    datamatrixModule::myPreEncodeDM(work, {design, start.inputs.batch, profile}, shown.DataField_prf,
                                                    scratch, rows);
                    height.mm = rows;
                }
                return std::nullopt;
            } else {
                if (!fw::eq(design.size.RecommendedHeightCheck, "true")) return std::nullopt;
                // A running batch's height menu is the run's; the design's otherwise.
                const int64_t heightMenu = BatchProcessing ? run.GlobalHeightMenuListIndex : shown.HeightMenu_prf;
                const double rec =
                    design.row.FixedHeight ? design.row.InitialHeight : mag / 100 * design.row.ImportBarHeight;
                v = heightMenu == 0 ? rec : overallHeight(start, rec);
                // The stacked Expanded symbols take the height their rows need from
                // the layout of the data being drawn (it raises the bars to it). The
                // rows known here are those of the pass before: a design after a
                // taller one kept the taller one's height.
                const bool rowsOfTheData = state::stackedExpanded(state::variantOf(design.code.CodeTypeName));
                if (how == family::Height::DataBarRows && !rowsOfTheData)
                    v = Drawing::DBheightfixer(design, v, design.size.NarrowBarMM, 0);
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

}  // namespace Drawing
