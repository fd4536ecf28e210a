// The code window's Draw button: the windows' and the session's state it sets
// before the drawing, which the drawing dispatcher then runs at once.

#include "ui/DrawAction.h"

#include <cmath>
#include <optional>
#include <string>

#include "framework/core.h"
#include "framework/text.h"
#include "render/Dispatcher.h"
#include "state/CodeParams.h"
#include "state/CodeVariants.h"
#include "state/Design.h"
#include "state/Module1.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/QRModule.h"
#include "ui/CodeWindow.h"
#include "ui/HeightControls.h"
#include "ui/Redraw.h"
#include "state/BatchWindowSnapshot.h"

namespace ui {

namespace {

bool isStackedExpanded(const std::string& name) { return state::stackedExpanded(state::variantOf(name)); }

// The height before the Draw button's drawing, which the height field shows. A
// Data Matrix is planned only while Draw is enabled; without the code window it is.
void showCodeHeight() {
    const auto drawEnabled = [] { return !CodeWindow::exists() || CodeWindow::instance().DrawButton.enabled(); };
    if (auto text = Module1::codeHeightText(drawEnabled)) showHeightField(*text);
}

void checkDrawButton() {
    if (CodeWindow::exists()) CodeWindow::instance().IsItOKToEnableDrawButton();
}

}  // namespace

bool DrawAction(Drawing::PreviewHost& h, const Drawing::Redraw& draw) {
    fw::guard("CodeWindow.DrawAction", "Method", [&] {
        const family::Row& row = family::of(Module1::CodeTypeNumber);
        if (!row.keepsFocus && CodeWindow::exists()) CodeWindow::instance().ClearFocus();
        QRModule::Overloadwarned = false;
        QRModule::DataOverload = false;
        newDrawingRound();
        Module1::beeped = 0;
        if (row.height != family::Height::Matrix) showCodeHeight();
        if (Module1::CodeDrawn == 0) Module1::CodeDrawn = 1;
        checkDrawButton();
        Module1::HasSavedFile = false;
        if (row.height == family::Height::DataBarRows) Module1::UpdateDBbarHeight(Module1::myheight);

        const std::string& name = Module1::CodeTypeName;
        // The rows are fitted to the data about to be drawn, not to what the
        // pass before drew.
        const std::string data = state::theDesign.shown.DataField_prf;
        // The data's Expanded record, encoded once however often it is read.
        std::optional<std::string> record;
        auto rss = [&]() -> const std::string& {
            if (!record) record = DatabarModule::myRSSExpandedEncode(data);
            return *record;
        };
        std::string profile;
        if (state::variantOf(name) == state::Variant::DataBarExpanded || isStackedExpanded(name)) {
            profile = AI_Module::myAIProfile(1, data);
            if (fw::NthFieldB(profile, "\r", 2).empty()) {
                profile = fw::NthFieldB(rss(), "\r", 2);
                Module1::UpdateDBbarHeight(Module1::myheight);
            }
        }
        Module1::HasSavedFile = false;
        checkDrawButton();

        if (isStackedExpanded(name) && fw::NthFieldB(profile, "\r", 2).empty()) {
            int64_t segments = DatabarModule::HowManySegs(fw::NthFieldB(rss(), "\r", 2));
            if (segments == 5) segments = DatabarModule::HowManySegs(fw::NthFieldB(rss(), "\r", 4));
            const double typed = fw::Val(h.DBExpSkdRowsText());
            const int64_t perRow =
                std::isfinite(typed) && std::fabs(typed) < 1e9 ? static_cast<int64_t>(std::trunc(typed)) : 0;
            const Drawing::RowFit fit = Drawing::myFitRows(segments, perRow);
            if (fit.perRow != perRow) h.SetDBExpSkdRowsText(fw::Str(fit.perRow));
            DatabarModule::GlobalNoOfRows = fit.rows > 0 ? fit.rows : 1;
            // The layout lookup reads the width settled on here.
            DatabarModule::GlobalSegsAcross = fit.perRow > 0 ? fw::Str(fit.perRow) : std::string();
            DatabarModule::CanWeFitThis(DatabarModule::thePaletteRows, BatchWindowSnapshot::theSnapshot, segments,
                                        DatabarModule::GlobalNoOfRows, data);
            showCodeHeight();
            Module1::UpdateDBbarHeight(Module1::myheight);
        }

        Drawing::DrawAtOnce(h, draw);
    });
    return false;
}

}  // namespace ui
