// The layout dispatcher, the common last step of every layout, the bearer-bar
// step on the current symbol and the nominal-height run.

#include <cmath>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/LayoutDispatcher.h"
#include "render/Dispatcher.h"
#include "state/BatchWindowSnapshot.h"
#include "state/Design.h"
#include "render/FamilySteps.h"
#include "render/Pass.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"

namespace BarPatternModule {

int64_t myWidthCalc(Drawing::Pass& pass, int64_t family, int64_t subType) {
    return fw::guard("BarPatternModule", "myWidthCalc", [&]() -> int64_t {
        // The add-on's place is the layout's own result: a layout without an
        // add-on leaves it at 0, never at the place an earlier symbol's add-on had.
        pass.layout.addonOffset = 0.0;
        const family::Steps* steps = Drawing::familySteps(family);
        if (steps == nullptr || steps->layout == nullptr) return 0;
        return steps->layout(pass, family, subType);
    }, int64_t{0});
}

int64_t myWidthFinish(Drawing::Pass& pass) {
    return fw::guard(
        "BarPatternModule", "myWidthFinish",
        [&]() -> int64_t {
            Layout& l = pass.layout;
            // The light margins are the quiet zones before the text widens them.
            l.margins.at(1) = l.qzLeft;
            l.margins.at(2) = l.qzRight;
            pass.vector.theVQZLeft = l.qzLeft;
            pass.vector.theVQZRight = l.qzRight;
            HRCModule::myHRCsize(pass, double(l.barWidth), l.qzLeft, l.qzRight, l.qzTop, l.qzBottom,
                                 heightMM(l, pass.given()), pass.data);
            const double whole = double(l.barWidth) + l.qzLeft + l.qzRight + l.bbLeft + l.bbRight;
            l.codeWidth = static_cast<float>(whole);
            return static_cast<int64_t>(std::trunc(double(l.codeWidth)));
        },
        int64_t{0});
}

BearerInputs myBearerInputs(Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    BearerInputs in;
    in.hGauges = design.options.Hguages;
    in.bearerBars = design.options.BearerBars;
    in.bearAdj = design.options.BearAdj;
    in.codeTypeName = design.code.CodeTypeName;
    in.family = design.code.CodeTypeNumber;
    in.mag = design.size.mag;
    in.ratio = design.size.ratio;
    in.xDimension = pass.layout.xDimension;
    in.addonState = pass.theAddonState;
    return in;
}

void myBearerCalc(Drawing::Pass& pass) { myBearerCalc(pass.layout, myBearerInputs(pass)); }

BearerRooms myMainBearerRooms(Drawing::Pass& pass) {
    BearerInputs in = myBearerInputs(pass);
    if (pass.theAddonState != 0) {
        // The add-on half has the add-on's row loaded; the main code's bearer
        // bars and code type wait in the add-on pass copies.
        const state::Verification::MainCode& main = pass.inputs().mainCode;
        in.bearerBars = main.PrevBearerBars;
        in.codeTypeName = main.PrevCodeName;
        in.family = main.PrevCodeNumber;
        in.addonState = 0;
    }
    return myBearerRooms(in);
}

NominalHeight myHeightFactor(const Drawing::Pass& from, double height) {
    // A pass of its own, made from the one it measures for: that pass, and the
    // symbol drawn last, are left as they were whatever the run lays out. The
    // room it keeps when the run measures nothing (no magnification, the
    // add-on) is the one it was handed. It measures at the design's
    // magnification, at a bar height of its own (nominal.layout.height), which
    // its layout takes as the bars' whatever height mode the design has
    // (measuringNominal); what its layout works out of them (a DataBar's
    // narrow bar, a stacked DataBar's raised height) is the run's too.
    Drawing::Pass nominal;
    nominal.start = from.start;
    nominal.rows = from.rows;
    nominal.profile = from.profile;
    nominal.data = from.data;
    nominal.free128 = from.free128;
    nominal.validChars = from.validChars;
    nominal.qr.matrixSize = from.qr.matrixSize;
    nominal.batchRecord = from.batchRecord;
    nominal.layout.heightRoom = from.layout.heightRoom;
    nominal.theUvSB = true;
    nominal.layout.measuringNominal = true;
    nominal.layout.height.mm = height;
    const Drawing::PassRunning running;
    fw::guard("BarPatternModule", "myHeightFactor", [&] {
        myWidthCalc(nominal, nominal.given().code.CodeTypeNumber, nominal.given().code.SubTypeNumber);

        Layout& l = nominal.layout;
        mySetNominalLayout(l, nominal.data);
        nominal.vector.theVQZLeft = l.qzLeft;
        nominal.vector.theVQZRight = l.qzRight;
        HRCModule::myHRCsize(nominal, double(l.barWidth), l.qzLeft, l.qzRight, l.qzTop, l.qzBottom,
                             heightMM(l, nominal.given()), nominal.data);
        l.codeWidth = static_cast<float>(double(l.barWidth) + l.qzLeft + l.qzRight + l.bbLeft + l.bbRight);
    });
    NominalHeight h;
    h.barBoxHeight = nominal.layout.barBoxHeight;
    h.codeBoxHeight = nominal.layout.codeBoxHeight;
    h.minHeightFactor = nominal.layout.heightRoom;
    return h;
}

Drawing::Pass myDesignPass(const Drawing::PassStart& start) {
    // What the next pass would be handed: the design's data (a batch record's
    // up to the code's length, the rest being its add-on) and its family's
    // characters. The pass drawn last may be another design's: the document
    // open before, the code type before a change, the start's own.
    Drawing::Pass design;
    design.start = std::make_shared<const Drawing::PassStart>(start);
    design.rows = start.inputs.rows;
    design.profile = start.inputs.profile;
    const std::string& data = start.design.shown.DataField_prf;
    const bool batch = start.inputs.batch.BatchProcessing;
    const int64_t most = start.design.row.MaxChars;
    design.data = batch && most > 0 && fw::Len(data) > most ? fw::Left(data, most) : data;
    design.validChars = Drawing::familyValidChars(start.design);
    design.free128 = start.inputs.free128;
    // A QR Code's size is that of the version drawn last.
    design.qr.matrixSize = start.inputs.qrMatrixSize;
    design.theUvSB = true;
    return design;
}

double myDesignHeightRoom(const Drawing::Pass& from) {
    const state::Design& design = from.given();
    const double bar =
        design.row.FixedHeight ? design.row.InitialHeight : design.size.mag / 100 * design.row.ImportBarHeight;
    return myHeightFactor(from, bar).minHeightFactor;
}

}  // namespace BarPatternModule
