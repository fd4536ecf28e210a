// Loading a code type: the entry, the scan of the code table for the variant,
// and the order of every step, the row's values into the design
// (document/CodeParams.cpp) and the windows laid out for it.

#include "state/CodeParams.h"

#include "framework/core.h"
#include "state/CodeParamsSteps.h"
#include "state/WindowHooks.h"
#include "ui/CodeWindow.h"

namespace codeparams::steps {

void loadRow(int64_t row, bool& hideFlag) {
    // Steps 4-11.
    loadIdentity(row, hideFlag);
    // Steps 12-16.
    quietZoneAndButtons();
    ratioAndSizeMode();
    // Step 17.
    rowColumns();
}

}  // namespace codeparams::steps

namespace Module1 {

bool SetCodeParams() {
    using namespace codeparams::steps;
    // A load is no edit: while the handlers are muted whatever they do to the
    // saved flag is undone, so a freshly opened document does not ask to be saved.
    const bool quietLoad = !DetectChange;
    const bool savedBefore = HasSavedFile;
    bool hideFlag = false;
    const bool ok = fw::guard<bool>(
        "Module1", "SetCodeParams",
        [&] {
        // Steps 1-3.
        MakeCodeFontMenu();
        MakeTextFontMenu1();
        CodeTypeFound = 0;
        CodeWindow::instance().DataField.setEnabled(true);
        // Row scan: every row, the last match standing; a migrated name is the
        // lookup name for the rows after it.
        for (int64_t row = 1; row <= RetCount; ++row)
            if (fw::eq(BCArray.at(2, row), myInfoSource)) loadRow(row, hideFlag);
        // Steps 18-45, found or not.
        infoAndSizeControls();
        databarOrRatioRow();
        dimensionLayout();
        heightSteps();
        optionControls(hideFlag);
        extraTextFonts();
        extraTextSettings();
        labelFontFirstPass();
        dataImportDrawers();
        codeFontAndStyles();
        bearerGaugeLength();
        checkAlgorithm();
        closingSteps();
        // The line on the check digit says what the menu now holds: the menu's
        // handler writes it only when the menu changes, and the line kept what
        // the code type before had forced ("'ignore'" over a menu on Verify).
        if (WindowHooks::table.checkDigitSettingShown != nullptr) WindowHooks::table.checkDigitSettingShown();
        return true;
        },
        false);
    if (quietLoad) HasSavedFile = savedBefore;
    return ok;
}

}  // namespace Module1
