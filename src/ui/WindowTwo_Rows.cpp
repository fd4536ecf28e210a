// The segments per row of the stacked DataBar Expanded kinds ("GS1-Databar
// Expanded Stacked" and "GS1-Databar US Coupon"): the two-digit field with its
// arrows where other code types have the wide-to-narrow ratio, and the row
// refit that fits the rows to the data. The value lives in three places kept
// equal: the field's text, DatabarModule::GlobalSegsAcross (which the row
// layout reads) and Module1::ratio (which the document and the prefs keep).

#include <cmath>
#include <string>

#include "render/Pass.h"
#include "ui/Redraw.h"
#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "render/layouts/DatabarLayout.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "symbols/gs1/AI_Module.h"
#include "state/Design.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"
#include "ui/WindowTwo_Dimensions.h"
#include "state/CodeVariants.h"
#include "state/BatchWindowSnapshot.h"

namespace {

const std::string kCR(1, '\r');

bool validSegments(const std::string& t) {
    static const char* const kValues[] = {"2", "4", "6", "8", "10", "12", "14", "16", "18", "20"};
    for (const char* v : kValues)
        if (t == v) return true;
    return false;
}

// A text that typing can still turn into a valid value ("1" before "10" to "18").
bool partialSegments(const std::string& t) { return t == "1"; }

int64_t wholeValue(const std::string& t) {
    const double v = fw::Val(t);
    return std::isfinite(v) && std::fabs(v) < 1e6 ? int64_t(std::trunc(v)) : 0;
}

int64_t rowsFor(int64_t segments, int64_t perRow) {
    return perRow > 0 ? int64_t(std::ceil(double(segments) / double(perRow))) : 0;
}

// The profile's report drawn where the preview shows data errors, into a
// display picture made anew: a drawing under way, which draws into the one it
// took as it began, is let finish first, as the paint lets it.
void drawReport(const std::string& report) {
    if (ui::AfterDrawingWork([report] {
            if (CodeWindow::exists()) drawReport(report);
        }))
        return;
    CodeWindow& cw = CodeWindow::instance();
    cw.MakeDisplayPicture(cw.CodeDisplay.width(), cw.CodeDisplay.height());
    fw::Graphics& g = Drawing::miniPict->graphics();
    g.ForeColor = fw::RGB(255, 255, 255);
    g.FillRect(0, 0, g.Width(), g.Height());
    g.ForeColor = fw::RGB(0, 0, 0);
    g.TextSize = 10;
    g.DrawString(report, 10, 20);
}

}  // namespace

int64_t WindowTwo::DBRowChecker() {
    return fw::guard(
        "WindowTwo", "DBRowChecker",
        [] {
        const state::Variant v = state::codeVariant();
        if (state::stackedExpanded(v)) return int64_t(20);
        if (v == state::Variant::DataBarStacked || v == state::Variant::DataBarStackedOmnidirectional)
            return int64_t(2);
        if (v == state::Variant::DataBarOmnidirectional || v == state::Variant::DataBarTruncated ||
            v == state::Variant::DataBarLimited || v == state::Variant::DataBarExpanded)
            return int64_t(1);
        return int64_t(0);
        },
        int64_t(0));
}

// ---------------------------------------------------------------- the refit

std::string WindowTwo::RefitProfile(const std::string& text) {
    return fw::NthField(AI_Module::myAIProfile(1, text), kCR, 2);
}

int64_t WindowTwo::RefitSegments(RefitForm form) {
    int64_t n = DatabarModule::HowManySegs(fw::NthField(DatabarModule::myRSSExpandedInitial(state::theDesign), kCR, 2));
    // A 5-segment symbol is stacked from the encoder's second encoding.
    if (form == RefitForm::Shrinking && n == 5)
        n = DatabarModule::HowManySegs(fw::NthField(DatabarModule::myRSSExpandedInitial(state::theDesign), kCR, 4));
    return n;
}

bool WindowTwo::DBRowRefit(RefitForm form, const std::string& text, std::string* message, bool profileChecked) {
    return fw::guard<bool>("WindowTwo", "DBRowRefit", [&] {
        using namespace DatabarModule;
        if (!profileChecked) {
            const std::string report = RefitProfile(text);
            if (!report.empty()) {
                if (message) *message = report;
                return false;
            }
        }
        const int64_t n = RefitSegments(form);
        if (form == RefitForm::Shrinking && GlobalNoOfRows < 2) GlobalNoOfRows = 2;
        int64_t a = wholeValue(DBExpSkdRowsField.text());
        int64_t r = rowsFor(n, a);
        if (r < 2) {
            if (form == RefitForm::Checking) {
                DBExpSkdRowsField.setText(oldSegsText);
                return false;
            }
            // Fewer segments per row until there are two rows. Two segments or
            // fewer never make two rows of an even width, and no value (an empty
            // field) has nothing to lower: the rows stay as they are.
            if (n < 1 || a < 1) return false;
            while (r < 2 && a > 2) {
                a -= 2;
                DBExpSkdRowsField.setText(fw::Str(a));
                r = rowsFor(n, a);
            }
        }
        GlobalNoOfRows = r;
        CanWeFitThis(thePaletteRows, BatchWindowSnapshot::theSnapshot, n, r,
                     state::theDesign.shown.DataField_prf);  // the data RefitSegments encoded
        Module1::UpdateCodeHeight();
        Module1::UpdateDBbarHeight(Module1::myheight);
        return true;
        },
        false);
}

// ---------------------------------------------------------------- the field

void WindowTwo::DBExpSkdRowsField_GotFocus() {
    fw::guard("Window2.DBExpSkdRowsField", "GotFocus", [this] { oldSegsText = DBExpSkdRowsField.text(); });
}

bool WindowTwo::DBExpSkdRowsField_KeyDown(int key) {
    (void)key;
    DBESDrawnYet = false;
    return false;
}

void WindowTwo::DBExpSkdRowsField_TextChange() {
    fw::guard("Window2.DBExpSkdRowsField", "TextChange", [this] {
        using namespace Module1;
        const std::string text = DBExpSkdRowsField.text();
        DatabarModule::GlobalSegsAcross = text;
        bool pending = false;
        if (DetectChange) {
            ratio = fw::Val(text);
            const bool valid = validSegments(text);
            if (valid && family::segmentsAcross(CodeTypeNumber)) {
                UpdateCodeHeight();
                UpdateDBbarHeight(myheight);
            }
            HasSavedFile = false;
            CodeWindow& cw = CodeWindow::instance();
            cw.IsItOKToEnableDrawButton();
            if (!dimensions::stackedExpanded()) {
                if (cw.DrawButton.enabled()) dimensions::verifyAndDraw(true);
            } else if (!valid) {
                // The first digit of 10 to 18 waits for the second while the user
                // types; anything else goes back to the last accepted value.
                pending = partialSegments(text) && DBExpSkdRowsField.hasFocus();
                if (!pending) DBExpSkdRowsField.setText(oldSegsText);
            } else {
                std::string report;
                // The data the field now holds is what the rows must fit, not the
                // text the last drawing happened to read.
                const bool fitted = DBRowRefit(RefitForm::Checking, cw.DataField.text(), &report);
                if (!report.empty()) drawReport(report);
                if (fitted && !DBESDrawnYet) {
                    dimensions::verifyAndDraw(false);
                    DBESDrawnYet = true;
                }
            }
        }
        if (pending) return;
        oldSegsText = DBExpSkdRowsField.text();
        ratio = fw::Val(oldSegsText);
    });
}

void WindowTwo::DBExpSkdRowsField_LostFocus() {
    fw::guard("Window2.DBExpSkdRowsField", "LostFocus", [this] {
        // A first digit left on its own is no value: the last accepted one returns.
        if (Module1::DetectChange && dimensions::stackedExpanded() && !validSegments(DBExpSkdRowsField.text()))
            DBExpSkdRowsField.setText(oldSegsText);
    });
}

// ---------------------------------------------------------------- the arrows

// The even widths from 2 to 20 segments.
fw::UpDownArrows::Range WindowTwo::DBExpSkdArrows_Limits() { return {2, 20, 2}; }

void WindowTwo::DBExpSkdArrows_Up() {
    fw::guard("Window2.DBExpSkdArrows", "Up", [this] {
        using namespace Module1;
        int64_t a = wholeValue(DBExpSkdRowsField.text());
        if (a < 20) a += 2;
        DBExpSkdRowsField.setText(fw::Str(a));
        NarrowBarMM = mag / 100 * XatNominal;
        UpdateCodeHeight();
        UpdateDBbarHeight(myheight);
        HasSavedFile = false;
        CodeWindow& cw = CodeWindow::instance();
        cw.IsItOKToEnableDrawButton();
        if (RefitProfile(cw.DataField.text()).empty()) {
            const int64_t n = RefitSegments(RefitForm::Checking);
            UpdateCodeHeight();
            UpdateDBbarHeight(myheight);
            // A width that leaves one row steps back.
            if (a < n)
                dimensions::verifyAndDraw(true);
            else
                a -= 2;
        }
        DBExpSkdRowsField.setText(fw::Str(a));
        DBExpSkdRowsField.Refresh();
    });
}

void WindowTwo::DBExpSkdArrows_Down() {
    fw::guard("Window2.DBExpSkdArrows", "Down", [this] {
        using namespace Module1;
        int64_t a = wholeValue(DBExpSkdRowsField.text());
        if (a > 3) a -= 2;
        DBExpSkdRowsField.setText(fw::Str(a));
        DBExpSkdRowsField.Refresh();
        NarrowBarMM = mag / 100 * XatNominal;
        if (family::segmentsAcross(CodeTypeNumber)) {
            UpdateCodeHeight();
            UpdateDBbarHeight(myheight);
        }
        HasSavedFile = false;
        CodeWindow& cw = CodeWindow::instance();
        cw.IsItOKToEnableDrawButton();
        if (!RefitProfile(cw.DataField.text()).empty()) return;
        dimensions::verifyAndDraw(true);
    });
}

bool WindowTwo::rowsdiag_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    return false;
}

void WindowTwo::rowsdiag_MouseUp(int x, int y) {
    (void)x;
    (void)y;
}
