// The settings palette's height controls laid out for the code type just
// loaded: the height step of a code-type load (the coupon button, the code
// window's height, the units, the height value, the recommended height and the
// height controls' enabled state). The engine asks for it through
// WindowHooks::heightControlsForCodeType. And the height field brought up to
// the design before a redraw (Module1::UpdateCodeHeight).

#include "ui/HeightControls.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "framework/core.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "state/BatchWindowSnapshot.h"
#include "state/CodeParams.h"
#include "state/Design.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"
#include "state/CodeParamsSteps.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "state/CodeVariants.h"
#include "verify/Verify.h"
#include "render/Dispatcher.h"

namespace ui {

using namespace Module1;
using namespace codeparams;

namespace {

std::string heightText(double v) { return fw::Format(v, "#.000"); }

// Writes the height field as code does: its own change handler stays out of it.
void writeHeightField(fw::Window& w2, const std::string& t) {
    const bool keep = NotUnderLocalControl;
    NotUnderLocalControl = true;
    field(w2, "HeightField").setText(t);
    NotUnderLocalControl = keep;
}

}  // namespace

void showHeightField(const std::string& text) { writeHeightField(WindowTwo::instance(), text); }

void heightControlsForCodeType() {
    fw::Window& w2 = W2();
    fw::Window& cw = CW();
    fw::PopupMenu& heightMenu = popup(w2, "HeightMenu");
    fw::CheckBox& recCheck = check(w2, "RecHeightCheck");
    // Step 2.
    show(cw, "CouponButton", false);
    if (state::codeVariant() == state::Variant::DataBarCoupon) show(cw, "CouponButton", true);
    // Step 3.
    if (!(theChanging && cw.height() != 2100) && TempCWHeight > 0) cw.setHeight(int(TempCWHeight));
    // Step 4.
    fw::PopupMenu& units = popup(w2, "MeasUnits");
    if (MicronText == "1" && units.listIndex() == 1)
        units.setListIndex(0);
    else if (MicronText != "1" && units.listIndex() == 0)
        units.setListIndex(1);
    // Step 5: the palette repaints by itself when its controls change.
    // Step 6. Inches as step 4 has it: any text but "1" (a damaged "2" once
    // showed a height in millimetres in a palette set to inches, and the
    // document was saved with 25.4 times its height).
    const bool inches = MicronText != "1";
    const bool matrixHeight = family::heightIsMatrix(CodeTypeNumber);
    if (PrefsLoading) {
        if (SavedHeight == 0)
            writeHeightField(w2, heightText(inches ? ImportBarHeight / 25.4 : ImportBarHeight));
        else if (matrixHeight && !inches)
            // A Data Matrix stores the height its field shows (its matrix
            // draws a height of its own): every digit it was stored with, where
            // three places would round it, and its inches held to every digit,
            // as a change of units shows it; read back from three places,
            // 10.0076 mm became 10.008.
            writeHeightField(w2, limits::shownToItsDigits(SavedHeight, "#.000"));
        else
            writeHeightField(w2, heightText(inches ? SavedHeightInches : SavedHeight));
        if (matrixHeight && SavedHeight != 0) MyHeightInches = SavedHeightInches;
        // The stored height is the design's height. The load writes the field
        // with the handler kept out, so without this the bars kept the height
        // of the design before (a document with the recommended height off drew
        // at the height the previous code type recommended). The stored number
        // is taken, not the field's three places: a height stored with more
        // digits is the height that was drawn (older blocks hold three places,
        // which come to the same).
        if (SavedHeight == 0) {
            const double v = HRCModule::myESR(field(w2, "HeightField").text());
            myheight = inches ? 25.4 * v : v;
            if (inches) MyHeightInches = v;
        } else if (inches) {
            // The millimetres are the height drawn; the inches, the same height
            // divided, come back 300 mm as 299.999999999999 when multiplied
            // again. Both are stored and agree in the blocks and prefs this
            // program writes; where they do not (an older file, or one edited
            // by hand), the inches the palette shows are the height.
            MyHeightInches = SavedHeightInches;
            const double fromInches = 25.4 * SavedHeightInches;
            myheight =
                std::fabs(SavedHeight - fromInches) <= 1e-9 * std::max(1.0, fromInches) ? SavedHeight : fromInches;
        } else {
            myheight = SavedHeight;
        }
    }
    // Step 7.
    const double scaled = mag / 100 * ImportBarHeight;
    if (!RecommendedHeightCheck.empty()) {
        if (fw::eq(RecommendedHeightCheck, "true") || !CanAlterHeight) {
            recCheck.setValue(true);
            enable(w2, "HeightField", false);
            enable(w2, "HeightArrows", false);
            // Data Matrix hides the height menu: its height is the matrix's. The
            // overall height of the linear layouts means nothing for it, and
            // would be worked out from whatever symbol and fonts were set up
            // before (the document open before, while one is restored).
            if (heightMenu.listIndex() == 0 || family::heightIsMatrix(CodeTypeNumber)) {
                myheight = scaled;
            } else {
                const double w = Drawing::overallHeight(verify::passStartNow(), scaled);
                myheight = w;
                if (inches) {
                    MyHeightInches = w / 25.4;
                    writeHeightField(w2, heightText(MyHeightInches));
                } else {
                    writeHeightField(w2, heightText(myheight));
                }
            }
        } else if (ChangedCodeIsOpening) {
            recCheck.setValue(false);
            if (heightMenu.listIndex() == 1) {
                double t = fw::Val(field(w2, "HeightField").text());
                if (!Microns) t *= 25.4;
                myheight = t;
                if (!Microns) {
                    MyHeightInches = t / 25.4;
                    writeHeightField(w2, heightText(MyHeightInches));
                } else {
                    writeHeightField(w2, heightText(myheight));
                }
            }
        } else {
            recCheck.setValue(false);
        }
    }
    // Step 8.
    if (InitialHeight != 0 && !FileOpening && !PrefsLoading) {
        myheight = InitialHeight;
        MyHeightInches = InitialHeight / 25.4;
        writeHeightField(w2, heightText(inches ? MyHeightInches : myheight));
        recCheck.setEnabled(false);
    } else {
        recCheck.setEnabled(true);
    }
    // Step 9.
    if (!CanAlterHeight) {
        enable(w2, "HeightField", false);
        recCheck.setValue(true);
        enable(w2, "HeightArrows", false);
        recCheck.setEnabled(false);
    } else {
        const bool rec = fw::eq(RecommendedHeightCheck, "true");
        enable(w2, "HeightField", !rec);
        enable(w2, "HeightArrows", !rec);
        if (!family::heightIsMatrix(CodeTypeNumber)) {
            recCheck.setEnabled(true);
            enable(w2, "RecHeightText", true);
            heightMenu.setEnabled(true);
        }
    }
    // The switch's Boolean follows the box even where setting the box changed
    // nothing (it is on when the palette opens): the document, the prefs and the
    // undo write their "true" or "false" from the Boolean, and a box shown on
    // with the Boolean off would be saved as off.
    RecHeight = recCheck.value();
}

}  // namespace ui

namespace Module1 {

std::optional<std::string> codeHeightText(const std::function<bool()>& drawEnabled) {
    // A design unchanged since it was drawn or opened has no height to work
    // out (workOutCodeHeight asks the same of the start it is handed): an open
    // and a save ask many times over, and only a change needs a start built.
    if (!Module1::DetectChange) return std::nullopt;
    state::WorkedHeight height;
    const std::optional<std::string> text = Drawing::workOutCodeHeight(verify::passStartNow(), drawEnabled, height);
    height.into(state::theDesign);
    return text;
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

void UpdateCodeHeight() {
    const std::optional<std::string> text = codeHeightText([] { return CodeWindow::instance().DrawButton.enabled(); });
    if (text) ui::showHeightField(*text);
}

}  // namespace Module1
