// The code window's data field, Draw, Save, Hyphenate and Correct handlers. The
// handlers still marked TODO are connected by the form and do nothing yet.
#include <string>

#include "document/PrefsWriter.h"
#include "state/AppState.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/core.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "symbols/matrix/QRModule.h"
#include "state/Module1.h"
#include "render/Pass.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "render/HRCModule.h"
#include "symbols/linear/ISBNModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/coupon/Coupon.h"
#include "ui/DrawAction.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "state/CodeVariants.h"

namespace {

bool isStackedExpanded(const std::string& name) { return state::stackedExpanded(state::variantOf(name)); }

// The window's own verify and draw: the pass with an empty caller name into the
// preview picture, then the display at once.
void verifyAndShow() {
    ui::installHosts();
    if (BarPatternModule::g_g == nullptr && Drawing::miniPict && !Drawing::miniPict->isNull())
        BarPatternModule::g_g = &Drawing::miniPict->graphics();
    if (BarPatternModule::g_g != nullptr) Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    codeWindowPreviewHost().RefreshDisplay();
}

// The check character of the last pass put into the data, by the code type's rule.
std::string correctedData() {
    using namespace Module1;
    const std::string& original = OriginalCodeString;
    const bool special =
        !theStructure.empty() && WindowTwo::exists() && WindowTwo::instance().AlogorithmPopup.listIndex() == 1;
    if (special) {
        const int64_t tail = fw::Len(original) - SpecialCheckStop;
        return fw::Left(original, SpecialCheckStart - 1) + TempCodeString + VerifiedCheck +
               (tail > 0 ? fw::Right(original, tail) : std::string());
    }
    using family::CheckPlace;
    const CheckPlace place = family::of(CodeTypeNumber).checkPlace;
    if (place == CheckPlace::BeforeStop)
        return fw::Left(TempCodeString, fw::Len(TempCodeString) - 1) + VerifiedCheck + fw::Right(TempCodeString, 1);
    if (place == CheckPlace::ISSN)
        return fw::Left(TempCodeString, 4) + "-" + fw::Mid(TempCodeString, 5, 3) + VerifiedCheck +
               fw::Right(MainCodeString, 2);
    if (family::zeroSuppressedSubType(CodeTypeNumber, SubTypeNumber))
        return CheckSums::myZeroSuppression(fw::Mid(TempCodeString, 2, 10)) + VerifiedCheck;
    // The element-string variants never get the button from verification; data left
    // from an earlier pass is not rewritten by a position nobody has computed.
    if (state::freeformGS1_128(state::codeVariant())) return CodeWindow::instance().DataField.text();
    return TempCodeString + VerifiedCheck;
}

}  // namespace

void CodeWindow::DataField_TextChange() {
    fw::guard("CodeWindow.DataField", "TextChange", [this] {
        ui::installHosts();
        // New coupon data stands in the field: the editor's entries no longer show it.
        if (state::codeVariant() == state::Variant::DataBarCoupon && Coupon::exists()) Coupon::instance().Hide();
        // Any change of the data, even back to the same text, asks the UPC-A
        // confirmation again.
        ISBNModule::theDunmereCheck = 0;
        QRModule::Overloadwarned = false;
        QRModule::DataOverload = false;
        HyphenateButton.setEnabled(false);
        Drawing::DrawBlank(codeWindowPreviewHost(), ui::redrawDisplay);
        IsItOKToEnableDrawButton();
        Module1::HasSavedFile = false;
        APP::DataField_prf = DataField.text();
        CodeDisplay.Refresh();
    });
}

void CodeWindow::DataField_GotFocus() {
    fw::guard("CodeWindow.DataField", "GotFocus", [this] {
        if (APP::Evacuate) return;
        // The data as it is now is what an undo of the typing brings back; it
        // is recorded at the first key that edits, so a click into the field
        // leaves the undo of the last edit elsewhere in place.
        Module1::ArmUndo("Bar Code Data", &DataField);
        Module1::DataFieldGotFocus = true;
    });
}

void CodeWindow::DataField_LostFocus() {
    fw::guard("CodeWindow.DataField", "LostFocus", [this] {
        // While File > New waits for its code type the new document has no data yet.
        APP::DataField_prf = APP::theNewStat ? std::string() : DataField.text();
        if (!Module1::AppIsQuitting && WindowThree::exists()) WindowThree::instance().ETStringMaker("");
        Module1::DataFieldGotFocus = false;
    });
}

void CodeWindow::DrawButton_Action() {
    fw::guard("CodeWindow.DrawButton", "Action", [] {
        ui::installHosts();
        ui::DrawAction(codeWindowPreviewHost(), ui::verifyAndDraw);
    });
}

bool CodeWindow::DrawForSave() {
    ui::CommitTypedValues();
    // Typed data is drawn when the display next paints: a save asked for before
    // that (the window's button, or the unsaved-changes question on a busy
    // machine) draws it now.
    // An add-on the code type refuses is drawn too, so the display says why.
    if (isStackedExpanded(Module1::CodeTypeName) || DrawButton.enabled() || !verify::AddonRefusal().empty())
        verifyAndShow();
    // Only a symbol drawn for the data now entered is saved: after a failed pass
    // the pictures and drawing buffers still hold the previous data's symbol.
    return verify::AddonRefusal().empty() && !verify::LastPassFailed() &&
           Drawing::theLastOutcome == Drawing::Outcome::Drawn;
}

void CodeWindow::SaveButton_Action() {
    fw::guard("CodeWindow.SaveButton", "Action", [this] {
        if (ui::AfterRunningPass([] {
                if (CodeWindow::exists()) CodeWindow::instance().SaveButton_Action();
            }))
            return;
        if (!DrawForSave()) {
            SaveButton.setEnabled(false);
            fw::Beep();
            return;
        }
        Module1::SaveAsSelected = true;
        EPSModule::myEPSsave(1);
        APP::SavePrefs("Prefs", "", "CodeWindow", "SaveButton");
    });
}

void CodeWindow::HyphenateButton_Action() {
    fw::guard("CodeWindow.HyphenateButton", "Action", [this] {
        DataField.setText(BarPatternModule::theFreeISBNString);
        DataField.setSelStart(fw::Len(DataField.text()));
        verifyAndShow();
        HyphenateButton.setEnabled(false);
    });
}

void CodeWindow::CorrectButton_Action() {
    fw::guard("CodeWindow.CorrectButton", "Action", [this] {
        Module1::beeped = 0;
        DataField.setText(correctedData());
        if (WindowThree::exists()) WindowThree::instance().ETStringMaker("");
        DataField.setSelStart(fw::Len(DataField.text()));
        verifyAndShow();
        CorrectButton.setEnabled(false);
    });
}

void CodeWindow::CouponButton_Open() {
    // The window holds the button itself, whatever group shares its place.
    fw::guard("CodeWindow.CouponButton", "Open", [this] { CouponButton.setParent(nullptr); });
}

void CodeWindow::CouponButton_Action() {
    fw::guard("CodeWindow.CouponButton", "Action", [] {
        Coupon& editor = Coupon::instance();
        (void)editor.CouponRestore();
        // Each opening begins on the editor's first stop, not where the keys
        // were left the time before.
        const bool shown = editor.visible();
        editor.Show();
        if (!shown) fw::keysToFirstStop(editor);
    });
}
