// The layout steps of a code-type load: quiet-zone controls and the code
// window's buttons, ratio and size mode, magnification and fixed length, the
// DataBar segments row, the per-family layout of the Dimensions tab, and the
// adjustment controls.

#include <algorithm>
#include <cmath>

#include "framework/core.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/BatchWindowSnapshot.h"
#include "state/SettingsModule.h"
#include "state/CodeParamsSteps.h"
#include "state/WindowHooks.h"
#include "state/CodeVariants.h"

namespace codeparams {

using namespace Module1;

namespace {

bool hasSegmentsChoice(const std::string& n) { return state::stackedExpanded(state::variantOf(n)); }

void place(fw::Window& w, const char* n, int left, int top, int width, int height) {
    w.control(n).setBounds(left, top, width, height);
}

}  // namespace

namespace steps {

void quietZoneAndButtons() {
    fw::Window& w2 = W2();
    // Step 12: the postal families take no extra quiet zone, whatever was stored.
    const bool quietZone = family::of(CodeTypeNumber).extraQuietZone;
    for (const char* n : {"StaticTextQZ", "XtraQZField", "XtraQZArrows", "QZTab"}) enable(w2, n, quietZone);
    if (!quietZone) {
        field(w2, "XtraQZField").setText("0");
        state::theDesign.options.XtraQZ = 0;
    } else {
        if (!PrefsLoading && !FileOpening) state::theDesign.options.XtraQZ = 0;
        field(w2, "XtraQZField").setText(fw::Str(state::theDesign.options.XtraQZ));
    }
    // Step 13.
    fw::Window& cw = CW();
    show(cw, "FNC1Button", family::of(CodeTypeNumber).fnc1);
    show(cw, "HyphenateButton", family::of(CodeTypeNumber).hyphenates);
}

void ratioAndSizeMode() {
    fw::Window& w2 = W2();
    fw::PopupMenu& magMenu = popup(w2, "MagMenu");
    const std::string mode = col(7);
    // Step 1.
    if (mode == "-1") {
        enable(w2, "RatioArrows", false);
        enable(w2, "WNField", false);
        selectRow(magMenu, 0);
        magMenu.setEnabled(false);
        CanAlterWNRatio = false;
    } else {
        CanAlterWNRatio = true;
        enable(w2, "RatioArrows", true);
        enable(w2, "WNField", true);
        selectRow(magMenu, 0);
        magMenu.setEnabled(true);
        if (mode == "0") {
            CanAlterWNRatio = false;
            enable(w2, "RatioArrows", false);
            enable(w2, "WNField", false);
        }
    }
    // Step 2.
    const bool narrowBar = family::of(CodeTypeNumber).narrowBarMenu;
    if (narrowBar) magMenu.setEnabled(true);
    // Steps 3, 4. The row's starting ratio is asked for one load (a code-type
    // change); the load uses the request up, or a document opened later would
    // take the row's ratio in place of its own.
    if (UseInitialRatio) ratio = fw::Val(col(8));
    UseInitialRatio = false;
    field(w2, "WNField").setText(ratio != 0 ? fw::Str(ratio) : std::string());
    // Step 5.
    magMenu.deleteAllRows();
    magMenu.addRow("Magnification");
    if (mode != "-1" || narrowBar) magMenu.addRow("Narrow Bar");
    // Steps 6, 7.
    InitialWNRatio = fw::Val(col(8));
    CanAlterHeight = col(9) == "1";
    FixedHeight = col(9) == "-1";
    // Step 8: the caption of the row's family (by the row's own first column).
    CaptionString = family::of(0).caption;
    const std::string c1 = col(1);
    for (const family::Row& r : family::rows())
        if (c1 == fw::Str(r.id)) CaptionString = r.caption;
}

void infoAndSizeControls() {
    fw::Window& cw = CW();
    fw::Window& w2 = W2();
    // Step 18.
    field(WindowHooks::window(WindowHooks::Win::BCSelWindow), "InfoList").setText(myInfoText);
    label(cw, "StaticText1").setText(CodeTypeName);
    field(cw, "ExtraField").setText(fw::ReplaceAllB(myExtraInfo, fw::Chr(211), "\""));
    // Step 19: the Code 128 keyboard keeps its companion text in the hidden add-on field.
    if (AddonMaxChars == 0) {
        show(cw, "AddonText", false);
        show(cw, "AddonField", false);
        if (state::codeVariant() != state::Variant::Code128SubsetA) field(cw, "AddonField").setText("");
    } else {
        show(cw, "AddonText", true);
        show(cw, "AddonField", true);
    }
    // Step 20: size controls, height menu entry, fixed length.
    fw::PopupMenu& magMenu = popup(w2, "MagMenu");
    if (CanAlterMag) {
        magMenu.setEnabled(true);
        enable(w2, "MagField", true);
        enable(w2, "MagArrows", true);
    } else {
        enable(w2, "MagField", false);
        enable(w2, "MagArrows", false);
    }
    selectRow(popup(w2, "HeightMenu"), BarHeightSelected ? 0 : 1);

    fw::CheckBox& fixed = check(w2, "FixedLengthCheckBox");
    static const char* const kFixedControls[] = {"FixedLengthCheckBox", "FixedLengthField", "FixedLengthArrows",
                                                 "CharStaticText", "FixedLengthStaticText"};
    if (MinChars == MaxChars) {
        fixed.setValue(true);
        for (const char* n : kFixedControls) enable(w2, n, false);
        field(w2, "FixedLengthField").setText(fw::Str(MinChars));
        BCLen = MinChars;
    } else {
        fixed.setValue(false);
        field(w2, "FixedLengthField").setText(fw::Str(BCLen));
        for (const char* n : kFixedControls) enable(w2, n, true);
        show(w2, "FixedLengthCheckBox", true);
        show(w2, "FixedLengthField", false);
        show(w2, "FixedLengthArrows", false);
        show(w2, "CharStaticText", false);
    }
    if (BCLen < MinChars) BCLen = MinChars;
    if (BCLen > MaxChars) BCLen = MaxChars;

    // Step 21: the size of the new variant, within its limits.
    fw::TextControl& magField = field(w2, "MagField");
    fw::StaticText& unit = label(w2, "MagOrNBStaticText");
    if (SavedMag == 0) {
        magField.setText(fw::Str(InitialMag));
        mag = InitialMag;
    } else {
        if (PrefsLoading) {
            if (ShortGuardBars != -1) ShortGuardBars = SavedShortGuardbars;
            if (ShortAddon != -1) ShortAddon = SavedShortAddonbars;
            if (ShortCentreBars != -1) ShortCentreBars = SavedShortCentreBars;
            if (ShowStartStop != -1) ShowStartStop = SavedShowStartStop;
            if (MinimizeLengthAllowed != -1) MinImizeLength = SavedMinImizeLength;
        }
        auto setMag = [](double m) {
            mag = m;
            NarrowBarMM = (m / 100) * XatNominal;
            NarrowBarInches = NarrowBarMM / 25.4;
        };
        // A document or the prefs sized by the narrow bar take the magnification
        // that bar gives, worked out as when it was set: the magnification they
        // store has fewer digits than that quotient, and the heights worked out
        // from it came back different in their last digit.
        // Where the two do not agree (an older file, or one edited by hand),
        // the stored magnification holds, as it always has.
        // Of the two widths stored, the one the bar was set in gives back the
        // stored magnification to its last written digit; the other may not (a
        // bar set as 0.5 mm and shown in inches came back 49.9999999999999 %
        // for 50 %). A width that gives the stored magnification exactly is the
        // one the bar was set in: the other may only read the same to fifteen
        // digits (0.5 mm shown in inches gave 199.9999999999996 % for 200 %, and
        // every height worked out from it came back different in its last
        // digit). A magnification stored with more digits than fifteen is the
        // one drawn, as it is. Short of both, the width of the units shown is
        // tried first.
        const bool inchesShown = popup(w2, "MeasUnits").listIndex() == 1;
        const double fromMM = XatNominal > 0 ? NarrowBarMM / XatNominal * 100 : 0;
        const double fromInches = XatNominal > 0 ? NarrowBarInches * 25.4 / XatNominal * 100 : 0;
        const double fromBar = inchesShown ? fromInches : fromMM, fromOther = inchesShown ? fromMM : fromInches;
        auto writesStored = [](double m) { return m > 0 && fw::StrPrecise(m) == fw::StrPrecise(SavedMag); };
        const bool byBar = (FileOpening || PrefsLoading) && MagOrNarrowBarSelected == "1";
        const bool exact = SavedMag > 0 && (fromBar == SavedMag || fromOther == SavedMag ||
                                            fw::StrExact(SavedMag) != fw::StrPrecise(SavedMag));
        if (byBar && exact)
            setMag(SavedMag);
        else if (byBar && writesStored(fromBar))
            setMag(fromBar);
        else if (byBar && writesStored(fromOther))
            setMag(fromOther);
        else if (byBar && fromBar > 0 && std::fabs(fromBar - SavedMag) <= 1e-9 * std::max(1.0, SavedMag))
            setMag(fromBar);
        else
            setMag(SavedMag);
        // A code type chosen takes the size within the limits its setters keep
        // to, its narrow bar's among them (ITF-14 after Code 128 at 19 % took
        // 48.7 %, a narrow bar below its own least); a document or the prefs
        // keep the size they store within the code table's, as they always have.
        if (FileOpening || PrefsLoading) {
            if (mag < MinMag) setMag(MinMag);
            if (mag > MaxMag) setMag(MaxMag);
        } else {
            const limits::SizeLimits size = sizeLimits();
            if (limits::below(mag, size.leastMag)) setMag(size.leastMag);
            if (limits::above(mag, size.mostMag)) setMag(size.mostMag);
        }
        if (MagOrNarrowBarSelected == "1" && magMenu.rowCount() >= 2) {
            selectRow(magMenu, 1);
            if (popup(w2, "MeasUnits").listIndex() == 1) {
                unit.setText("in");
                magField.setText(fw::Format(NarrowBarInches, "#.0000"));
            } else {
                unit.setText("mm");
                magField.setText(fw::Format(NarrowBarMM, "#.00"));
            }
        } else {
            MagOrNarrowBarSelected = "0";
            selectRow(magMenu, 0);
            unit.setText("%");
            magField.setText(fw::Format(mag, "#.0"));
        }
    }
    if (magMenu.rowCount() == 1) {
        MagOrNarrowBarSelected = "0";
        selectRow(magMenu, 0);
        unit.setText("%");
        magField.setText(fw::Format(mag, "#.0"));
    }
}

void databarOrRatioRow() {
    fw::Window& w2 = W2();
    fw::Window& cw = CW();
    fw::StaticText& wnText = label(w2, "WNText");
    fw::TextControl& segs = field(w2, "DBExpSkdRowsField");
    if (family::segmentsAcross(CodeTypeNumber)) {
        show(w2, "DBExpSkdRowsField", true);
        segs.setText(fw::Str(ratio));
        show(w2, "WNField", false);
        show(w2, "RatioArrows", false);
        wnText.setVisible(true);
        wnText.setEnabled(true);
        wnText.setTop(66);
        wnText.setLeft(19);
        wnText.setText("Segments Wide");
        show(w2, "DBExpSkdArrows", true);
        enable(w2, "DBExpSkdArrows", true);
        CanAlterWNRatio = true;
        enable(w2, "HeightArrows", false);
        enable(w2, "HeightField", false);
        const int64_t cap = WindowHooks::table.stackedRowsLimit();
        if (fw::Val(segs.text()) > double(cap)) segs.setText(fw::Str(cap));
        if (hasSegmentsChoice(CodeTypeName)) {
            show(cw, "CouponButton", true);
            enable(w2, "DBExpSkdRowsField", true);
        } else {
            show(cw, "CouponButton", false);
            enable(w2, "DBExpSkdRowsField", false);
            segs.setText("");
        }
        if (state::fixedSegments(state::variantOf(CodeTypeName))) {
            CanAlterWNRatio = false;
            enable(w2, "DBExpSkdArrows", false);
            enable(w2, "DBExpSkdRowsField", false);
        }
    } else {
        show(w2, "DBExpSkdRowsField", false);
        enable(w2, "DBExpSkdRowsField", false);
        show(w2, "RatioArrows", true);
        wnText.setText("Wide/Narrow Ratio");
        show(w2, "DBExpSkdArrows", false);
        enable(w2, "DBExpSkdArrows", false);
        show(cw, "CouponButton", false);
    }
    // Ratio lock.
    wnText.setTextColor(CanAlterWNRatio ? kLabelBlack : kLabelGrey);
    enable(w2, "WNField", CanAlterWNRatio);
    enable(w2, "RatioArrows", CanAlterWNRatio);
}

void dimensionLayout() {
    fw::Window& w2 = W2();
    fw::Window& cw = CW();
    const family::Row& fam = family::of(CodeTypeNumber);
    using Controls = family::SizeControls;
    using family::Editor;
    fw::StaticText& wnText = label(w2, "WNText");
    // Steps 3, 4.
    if (fam.editor == Editor::Mailpiece) show(cw, "QREditButton", true);
    myHideAdjustment(false);
    if (fam.sizeControls == Controls::Quality) {
        myHideAdjustment(true);
        popup(w2, "MagMenu").addRow("Module Width");
        for (const char* n : {"WNText", "WNField", "RatioArrows", "RecHeightCheck", "RecHeightText"})
            show(w2, n, false);
        fw::PopupMenu& heightMenu = popup(w2, "HeightMenu");
        heightMenu.deleteAllRows();
        heightMenu.addRow("Overall Size");
        heightMenu.setListIndex(0);
        place(w2, "QtySizeMenu", 86, 86, 140, 20);
        place(w2, "QtySizeText", 12, 86, 60, 20);
        place(w2, "QRversionTitle", 15, 115, 60, 20);
        place(w2, "QRversionValue", 87, 115, 60, 20);
        place(w2, "WNText", 241, 154, 9, 11);
        place(w2, "WNField", 241, 65, 9, 9);
        place(w2, "RatioArrows", 10, 162, 9, 9);
        place(w2, "RecHeightText", 7, 140, 9, 9);
        place(w2, "RecHeightCheck", 8, 151, 9, 9);
        label(w2, "QtySizeText").setText("Quality");
        show(w2, "QtySizeText", true);
        show(w2, "QtySizeMenu", true);
        show(cw, "FormatMenu", true);
        // The saved quality may come from another family's bearer-bar value
        // (0 to 3): keep it on the menu's four rows and let the property follow.
        fw::PopupMenu& qty = popup(w2, "QtySizeMenu");
        const int64_t row = std::clamp<int64_t>(BearerBars + 1, 0, qty.rowCount() - 1);
        qty.setListIndex(row);
        BearerBars = row - 1;
        show(cw, "QREditButton", true);
        show(cw, "FormatText", true);
        show(w2, "DMSizeMenu", false);
        show(w2, "DMShapeMenu", false);
        show(w2, "QRversionTitle", true);
        show(w2, "QRversionValue", true);
        label(w2, "QRversionTitle").setText("Version");
        return;
    }
    if (fam.sizeControls == Controls::Matrix) {
        myHideAdjustment(true);
        show(w2, "QtySizeMenu", false);
        fw::StaticText& qtyText = label(w2, "QtySizeText");
        qtyText.setLeft(53);
        qtyText.setTop(113);
        qtyText.setVisible(true);
        qtyText.setText("");
        fw::Control& size = w2.control("DMSizeMenu");
        size.setLeft(129);
        size.setWidth(94);
        size.setTop(75);
        size.setVisible(true);
        size.setEnabled(false);
        fw::Control& shape = w2.control("DMShapeMenu");
        shape.setLeft(129);
        shape.setWidth(94);
        shape.setTop(110);
        shape.setVisible(true);
        shape.setEnabled(true);
        fw::StaticText& title = label(w2, "QRversionTitle");
        title.setLeft(22);
        title.setTop(110);
        title.setVisible(true);
        title.setText("Shape");
        for (const char* n : {"DBExpSkdRowsField", "DBExpSkdArrows", "RatioArrows"}) show(w2, n, false);
        wnText.setTextColor(kLabelBlack);
        show(w2, "WNField", false);
        wnText.setTop(76);
        wnText.setLeft(55);
        wnText.setAlignment(1);
        wnText.setWidth(155);
        wnText.setEnabled(true);
        wnText.setText("Matrix Size ");
        wnText.setVisible(true);
        fw::Control& rec = w2.control("RecHeightCheck");
        rec.setLeft(53);
        rec.setTop(110);
        rec.setVisible(false);
        for (const char* n : {"RecHeightText", "HeightMenu", "HeightField", "HeightArrows", "HeightStatic"})
            show(w2, n, false);
    } else {
        // Step 7.
        if (fam.sizeControls == Controls::Segments) {
            wnText.setTop(65);
            wnText.setLeft(35);
            wnText.setText("Segments Wide");
            wnText.setWidth(89);
            wnText.setHeight(22);
        }
        fw::Control& size = w2.control("DMSizeMenu");
        size.setLeft(15);
        size.setWidth(22);
        size.setVisible(false);
        show(w2, "QtySizeText", false);
        w2.control("RecHeightCheck").setTop(91);
        w2.control("RecHeightCheck").setLeft(129);
        show(w2, "DMShapeMenu", false);
        show(w2, "QRversionTitle", false);
    }
    // Step 8.
    place(w2, "QtySizeMenu", 241, 154, 10, 10);
    w2.control("QtySizeText").setHeight(10);
    w2.control("QRversionValue").setTop(140);
    w2.control("QRversionValue").setLeft(7);
    if (fam.sizeControls == Controls::Ratio) {
        // Only the Data Matrix layout aligns the caption left; the ratio
        // layout puts the palette's right alignment back.
        place(w2, "WNText", 27, 65, 116, 19);
        wnText.setAlignment(3);
        place(w2, "WNField", 149, 65, 58, 22);
        show(w2, "WNText", true);
        show(w2, "WNField", true);
    }
    // Step 9.
    place(w2, "RatioArrows", 212, 64, 13, 23);
    place(w2, "RecHeightText", 5, 92, 120, 19);
    w2.control("RecHeightCheck").setWidth(17);
    w2.control("RecHeightCheck").setHeight(19);
    w2.control("QRversionValue").setWidth(10);
    w2.control("QRversionValue").setHeight(10);
    show(w2, "QtySizeMenu", false);
    if (!family::heightIsMatrix(fam.id)) {
        show(w2, "RecHeightCheck", true);
        show(w2, "RecHeightText", true);
        show(w2, "QtySizeText", false);
        // DataBar steps its segments with their own arrows: the ratio arrows stay
        // hidden there rather than stand over them with nothing to step.
        if (fam.sizeControls != Controls::Segments) show(w2, "RatioArrows", true);
    }
    // The height menu's two rows (bar or overall height).
    fw::PopupMenu& heightMenu = popup(w2, "HeightMenu");
    heightMenu.deleteAllRows();
    heightMenu.addRow("Bar Height");
    heightMenu.addRow("Overall Height");
    heightMenu.setListIndex(BarHeightSelected ? 0 : 1);
    // Step 10.
    if (fam.editor != Editor::Mailpiece) show(cw, "QREditButton", false);
    show(cw, "FormatMenu", false);
    show(cw, "FormatText", false);
    show(w2, "QRversionValue", false);
}

// Step 24: the palette lays its height controls out itself (the window's part
// of a code-type load): the coupon button, the code window's height, the units,
// the height value, the recommended height and the controls' enabled state.
void heightSteps() {
    if (WindowHooks::table.heightControlsForCodeType != nullptr) WindowHooks::table.heightControlsForCodeType();
}

}  // namespace steps
}  // namespace codeparams

namespace Module1 {

void myHideAdjustment(bool hide) {
    fw::guard("Module1", "myHideAdjustment", [&] {
        fw::Window& w2 = codeparams::W2();
        static const char* const kHeight[] = {"RecHeightCheck", "RecHeightText", "HeightMenu",
                                              "HeightField",    "HeightArrows",  "HeightStatic"};
        if (hide) {
            state::theDesign.options.RecBearer = false;
            for (const char* n : {"StaticTextQZ", "RecWidText", "BBWtext", "RecBearerCheck", "XtraQZField",
                                  "BearerField", "XtraQZArrows", "BearerArrows", "DCTab", "QZTab", "BBTab"})
                codeparams::enable(w2, n, false);
            for (const char* n : kHeight) codeparams::show(w2, n, false);
            return;
        }
        const bool noQuietZone = !family::of(CodeTypeNumber).extraQuietZone;
        for (const char* n :
             {"StaticText7", "StaticText8", "StaticTextQZ", "RecWidText", "BBWtext", "RecBearerCheck", "BWAField",
              "DevCompField", "XtraQZField", "BearerField", "BarWidAdjArrows", "DevCompArrows", "XtraQZArrows",
              "BearerArrows", "BWAUnitTab", "DCTab", "QZTab", "BBTab"}) {
            const std::string name = n;
            const bool quietZone =
                name == "StaticTextQZ" || name == "XtraQZField" || name == "XtraQZArrows" || name == "QZTab";
            if (noQuietZone && quietZone) continue;
            codeparams::enable(w2, n, true);
        }
        if (!family::heightIsMatrix(CodeTypeNumber))
            for (const char* n : kHeight) codeparams::show(w2, n, true);
    });
}

bool IsSubsetA(const std::string& codeTypeName) {
    return state::variantOf(codeTypeName) == state::Variant::Code128SubsetA;
}

void ShowFNC1Button() {
    codeparams::show(codeparams::CW(), "FNC1Button", !IsSubsetA(CodeTypeName) && family::of(CodeTypeNumber).fnc1);
}

void ShowDataControls() {
    fw::Window& cw = codeparams::CW();
    const bool keyboard = IsSubsetA(CodeTypeName);
    void (*const showKeyboardFor)(const std::string&) = WindowHooks::table.showCode128Keyboard;
    // The keyboard comes up before the data controls step aside, and goes once they are back.
    if (keyboard && showKeyboardFor != nullptr) showKeyboardFor(CodeTypeName);
    codeparams::field(cw, "DataField").setEnabled(!keyboard);
    codeparams::field(cw, "DataField").setVisible(!keyboard);
    codeparams::label(cw, "StaticText2").setVisible(!keyboard);
    ShowFNC1Button();
    codeparams::show(cw, "DrawButton", !keyboard);
    if (!keyboard && showKeyboardFor != nullptr) showKeyboardFor(CodeTypeName);
}

}  // namespace Module1
