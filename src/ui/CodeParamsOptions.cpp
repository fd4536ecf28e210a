// The option steps of a code-type load: the verify menu and the symbol options,
// bearer bars, gauges, short centre bars and minimised length, the check
// algorithm, the data kind, and the closing steps.

#include <algorithm>

#include "framework/eventhold.h"
#include "framework/core.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "render/Pass.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/BatchWindowSnapshot.h"
#include "state/SettingsModule.h"
#include "state/CodeParamsSteps.h"
#include "render/layouts/LayoutDispatcher.h"
#include "state/WindowHooks.h"
#include "state/CodeVariants.h"
#include "ui/CodeWindow_Verify.h"
#include "state/Design.h"

namespace codeparams::steps {

using namespace Module1;

namespace {

// An option check box: not offered (-1) unticks, disables and greys its label;
// offered enables, blackens and ticks it when the default is 1.
void optionBox(fw::Window& w, const char* box, const char* text, int64_t value) {
    fw::CheckBox& c = check(w, box);
    if (value == -1) {
        c.setValue(false);
        c.setEnabled(false);
        labelColour(w, text, false);
    } else {
        c.setEnabled(true);
        labelColour(w, text, true);
        c.setValue(value == 1);
    }
}

}  // namespace

void optionControls(bool hideFlag) {
    fw::Window& w2 = W2();
    fw::Window& w3 = W3();
    // Step 1: check-digit menu.
    fw::PopupMenu& verify = popup(w2, "VerifyMenu");
    if (VerifyCheckDigit == -1) {
        selectRow(verify, 2);
        labelColour(w2, "VerifyText", false);
    } else if (!FileOpening && !PrefsLoading) {
        verify.setEnabled(true);
        selectRow(verify, VerifyCheckDigit);
        SavedVerifyMenuSelection = VerifyCheckDigit;
        labelColour(w2, "VerifyText", true);
    }
    // Step 2.
    optionBox(w3, "StartStopCheck", "StartStopText", ShowStartStop);
    // Step 3: the hide flag of the variant, not the user's last choice.
    fw::CheckBox& hide = check(w3, "HideHRCcheck");
    hide.setEnabled(!hideFlag);
    hide.setValue(hideFlag);
    theHideHRC = hideFlag;
    // Step 4.
    fw::CheckBox& lmi = check(w3, "LMICheck");
    if (LMIAllowed == -1) {
        lmi.setEnabled(false);
        lmi.setValue(false);
        LMI = 0;
        labelColour(w3, "LMIText", false);
    } else {
        lmi.setEnabled(true);
        labelColour(w3, "LMIText", true);
    }
    // Steps 5-7.
    optionBox(w3, "ShGuardCheck", "ShGuardText", ShortGuardBars);
    optionBox(w3, "ShAddBarCheck", "ShAddonText", ShortAddon);
    optionBox(w3, "ShowLabelCheck", "ShowLabelText", ShowLabel);
    // Step 8: the variant's human-readable fonts.
    const std::string sep = theSep.empty() ? "\t" : theSep;
    HRCCodeFont = fw::NthFieldB(HRCModule::theHRCinfo, sep, family::of(CodeTypeNumber).codeFontField);
    HRCFixedFont = fw::NthFieldB(HRCModule::theHRCinfo, sep, 13);
    CodeFont = HRCCodeFont;
    MakeCodeFontMenu();
    // Step 9: origin code 2 until the extra-text step selects the stored ones.
    w3.controlAs<fw::RadioButton>("RadioButton1").setValue(true);
    w3.controlAs<fw::RadioButton>("RadioButton5").setValue(true);
}

void bearerGaugeLength() {
    fw::Window& w2 = W2();
    fw::Window& w3 = W3();
    static const char* const kBearerGroup[] = {"BearerField", "BearerArrows", "BBWtext", "RecWidText",
                                               "RecBearerCheck"};
    // Step 1: bearer bars. A value past the popup's rows counts as not offered.
    fw::PopupMenu& bb = popup(w3, "BBPopup");
    const bool wideITF = state::codeVariant() == state::Variant::ITF14Plus6Wide;
    const bool qualityInBearers = family::qualityInBearers(CodeTypeNumber);
    if (BearerBars < 0 || BearerBars >= bb.rowCount() || qualityInBearers || wideITF) {
        bb.setEnabled(false);
        bb.setListIndex(-1);
        labelColour(w3, "BBText", false);
        for (const char* n : kBearerGroup) enable(w2, n, false);
        if (wideITF) bb.setListIndex(3);
    } else {
        bb.setEnabled(true);
        labelColour(w3, "BBText", true);
        bb.setListIndex(BearerBars);
        if (BearerBars > 0) {
            for (const char* n : kBearerGroup) enable(w2, n, true);
            field(w2, "BearerField").setTextColor(kLabelBlack);
        }
    }
    // Step 2: height gauges.
    fw::CheckBox& hg = check(w3, "HGuageCheck");
    if (Hguages == -1) {
        hg.setEnabled(false);
        enable(w3, "LGuagePopup", false);
        popup(w3, "LGuagePopup").setListIndex(-1);
        enable(w3, "RGuagePopup", false);
        popup(w3, "RGuagePopup").setListIndex(-1);
        hg.setValue(false);
        for (const char* n : {"LeftHGText", "RightHGText", "HGText"}) labelColour(w3, n, false);
    } else {
        const bool on = Hguages == 1;
        hg.setValue(on);
        enable(w3, "LGuagePopup", on);
        enable(w3, "RGuagePopup", on);
        hg.setEnabled(true);
        for (const char* n : {"LeftHGText", "RightHGText", "HGText"}) labelColour(w3, n, true);
    }
    // Step 3.
    optionBox(w3, "ShortCCheck", "ShortCText", ShortCentreBars);
    // Step 4.
    fw::CheckBox& minBox = check(w3, "MinCheck");
    if (MinimizeLengthAllowed == -1) {
        minBox.setEnabled(false);
        minBox.setValue(false);
        labelColour(w3, "MinText", false);
        MinImizeLength = 0;
    } else {
        minBox.setEnabled(true);
        labelColour(w3, "MinText", true);
        if (!PrefsLoading) {
            minBox.setValue(MinimizeLengthAllowed == 1);
            MinImizeLength = MinimizeLengthAllowed == 1 ? 1 : 0;
        }
    }
}

void checkAlgorithm() {
    fw::Window& w2 = W2();
    fw::PopupMenu& algo = popup(w2, "AlogorithmPopup");
    // Step 1.1: the previous variant's alternative row goes.
    if (algo.rowCount() >= 2) {
        thePopupMute = true;
        while (algo.rowCount() > 1) algo.removeRow(algo.rowCount() - 1);
        thePopupMute = false;
        algo.setEnabled(false);
    }
    if (!theStructure.empty()) {
        algo.setEnabled(true);
        enable(w2, "CheckAlgorithmStaticText", true);
        SpecialCheckStart = int64_t(fw::Val(fw::NthFieldB(theStructure, "-", 1)));
        SpecialCheckStop = int64_t(fw::Val(fw::NthFieldB(theStructure, "-", 2)));
        algo.addRow(CheckAlgorithm + " (" + theStructure + ")");
    } else {
        algo.setListIndex(0);
        algo.setEnabled(false);
        enable(w2, "CheckAlgorithmStaticText", false);
    }
    if (!PrefsLoading && !theStructure.empty()) {
        algo.setListIndex(1);
        selectRow(popup(w2, "VerifyMenu"), 0);
    } else {
        // A saved choice of another variant (an alternative method this one
        // lacks) stays within the popup's rows.
        algo.setListIndex(std::clamp<int64_t>(SpecialCheck, 0, algo.rowCount() - 1));
    }
    state::theDesign.shown.Algorithm_prf = algo.listIndex();
}

void closingSteps() {
    fw::Window& w2 = W2();
    fw::Window& w3 = W3();
    // Steps 2-5.
    field(w2, "XtraQZField").setText(fw::Str(state::theDesign.options.XtraQZ));
    if (popup(w2, "MeasUnits").listIndex() == 0) {
        field(w2, "BearerField").setText(fw::Str(state::theDesign.options.BearAdj));
    } else {
        // The field shows the inches the design holds; read back by its
        // handler, those of the recommended pair (0.189) that a 2-D code type
        // keeps with the recommended width off became 4.8006 mm, or not,
        // depending on what the field showed before (a start-up's showed 4.8).
        const fw::EventHold shown;
        field(w2, "BearerField").setText(fw::Str(state::theDesign.options.BearAdjIn));
    }
    check(w2, "RecBearerCheck").setValue(state::theDesign.options.RecBearer);
    check(w3, "HideHRCcheck").setValue(theHideHRC);
    // Step 6: hidden; the callers show the palettes again.
    w2.Hide();
    w3.Hide();
    WindowHooks::window(WindowHooks::Win::SetCMYKWindow).Hide();
    WindowHooks::window(WindowHooks::Win::DataimpDrawer).Hide();
    WindowHooks::window(WindowHooks::Win::DataimpDrawer2).Hide();
    // Step 7: the extra texts' controls as the family offers them
    // (HRCModule.myEnableET).
    if (WindowHooks::table.enableExtraTexts)
        WindowHooks::table.enableExtraTexts(family::setsExtraTexts(CodeTypeNumber));
    // Step 8: data kind; a capital letter fixes it.
    fw::PopupMenu& kind = popup(w2, "DataKindPopup");
    kind.setListIndex(fw::eq(AlphaOrNum, "N") ? 0 : 1);
    const int64_t first = AlphaOrNum.empty() ? 0 : static_cast<unsigned char>(AlphaOrNum[0]);
    const bool fixedKind = first == 78 || first == 65;
    kind.setEnabled(!fixedKind);
    enable(w2, "DataKindText", !fixedKind);
    // Step 9.
    std::string caption = CaptionString;
    if (state::codeVariant() == state::Variant::IntelligentMail) caption = "Int. Mail";
    w3.controlAs<fw::TabPanel>("TabPanel1").setCaption(2, caption);
    // Step 10.
    WindowHooks::window(WindowHooks::Win::BCSelWindow).Hide();
    // Step 11.
    if (VanillaPrefs) {
        popup(w3, "CodeStyleMenu").setEnabled(false);
        popup(w3, "CodeStyleMenu").setListIndex(-1);
        enable(w3, "StyleMenuText", false);
    }
    VanillaPrefs = false;
    // Step 12.
    if (family::qualityInBearers(CodeTypeNumber)) {
        const std::string data = fw::ReplaceAllB(field(CW(), "DataField").text(), "\r", "\r\n");
        // Only the version and data that fits none are shown here: the pass
        // encodes its own symbol. A fresh one fits only where a version holds the data.
        qr::Symbol symbol;
        QRModule::PreEncoder(symbol, data, QRModule::levelIndexOf(state::theDesign, BatchWindowSnapshot::theSnapshot));
        if (!symbol.fits) ui::sayTooMuchData("Too much data!");
        qrModuleTKD::takeVersion(QRModule::versionShown(symbol));
        label(w2, "QRversionValue").setText(fw::Str(qrModuleTKD::version_qr));
    }
    // Step 13.
    if (family::matrixSizeAndShape(CodeTypeNumber)) {
        fw::PopupMenu& shape = popup(w2, "DMShapeMenu");
        if (DMShapeMenuIndex >= 0 && DMShapeMenuIndex <= 2) {
            selectRow(shape, DMShapeMenuIndex);
        } else if (DMShapeMenuIndex >= 3) {
            const int64_t size = DMShapeMenuIndex == 3 ? 0 : 1;
            selectRow(shape, 2);
            selectRow(popup(w2, "DMSizeMenu"), size);
            selectRow(shape, 2);
        }
    }
    // Step 14. The room beyond the bars is measured by the pass that draws an
    // overall height, and by the height controls when they need it.
    // Step 15.
    OKtoCheckLengthAgain = true;
    OKtoCheckAddonAgain = true;
    showCanvas = false;
    ChangedCodeIsOpening = false;
    // Step 16.
    if (!MyMissingHRCFonts.empty()) HRCMissingFonts();
}

}  // namespace codeparams::steps

namespace codeparams {

void keepHideChoice(bool hidden) {
    fw::CheckBox& hide = check(W3(), "HideHRCcheck");
    if (!hide.enabled()) return;
    hide.setValue(hidden);
    Module1::theHideHRC = hidden;
}

}  // namespace codeparams
