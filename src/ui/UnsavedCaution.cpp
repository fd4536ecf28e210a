// The unsaved-changes caution: Save, Don't Save or Cancel before the document goes.
#include "ui/UnsavedCaution.h"

#include <functional>
#include <string>
#include <utility>

#include "document/Opening.h"
#include "document/PrefsWriter.h"
#include "state/AppState.h"
#include "ui/MenuLock.h"
#include "ui/ToolWindows.h"
#include "document/TemplatesModule.h"
#include "framework/core.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "document/SaveDocument.h"
#include "output/EPSModule.h"
#include "render/layouts/DatabarLayout.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "state/AppHooks.h"
#include "state/Design.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DatabarModule.h"
#include "ui/BatchWindow.h"
#include "ui/CautionForm.h"
#include "ui/CodeWindow.h"
#include "ui/WindowSnapshot.h"
#include "ui/Redraw.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/keyboard/C128Keyboard.h"
#include "state/CodeVariants.h"
#include "state/BatchWindowSnapshot.h"

namespace {

bool drawsOnRequest() { return state::stackedExpanded(state::codeVariant()); }

// The symbol drawn again once the sheet is away. The stacked DataBar kinds lay
// their rows out again first, unless their element string is wrong: then the
// verification draws the error instead.
void redrawAfterCaution() {
    using namespace Module1;
    if (!CodeWindow::exists()) return;
    CodeWindow& cw = CodeWindow::instance();
    if (!drawsOnRequest()) {
        ui::VerifyAndDrawByRule();
        return;
    }
    const std::string profile = AI_Module::myAIProfile(1, cw.DataField.text());
    if (!fw::NthField(profile, "\r", 2).empty()) {
        ui::VerifyAndDrawByRule();
        return;
    }
    NarrowBarMM = mag / 100 * XatNominal;
    HasSavedFile = false;
    cw.IsItOKToEnableDrawButton();
    const std::string modules = fw::NthField(DatabarModule::myRSSExpandedInitial(state::theDesign), "\r", 2);
    const int64_t segments = DatabarModule::HowManySegs(modules);
    if (WindowTwo::exists() && int64_t(fw::Val(Window2().DBExpSkdRowsField.text())) == 0)
        DatabarModule::GlobalTopRowSegs = int64_t(fw::Val(DatabarModule::GlobalSegsAcross));
    DatabarModule::CanWeFitThis(DatabarModule::thePaletteRows, BatchWindowSnapshot::theSnapshot, segments,
                                DatabarModule::GlobalNoOfRows, state::theDesign.shown.DataField_prf);
    UpdateCodeHeight();
    UpdateDBbarHeight(myheight);
    ui::VerifyAndDrawByRule();
}

// The windows the code window put away when it was asked to close come back
// (the import drawers stay as they are: their triangles bring them back).
void showCompanions() {
    using namespace Module1;
    if (WindowTwo::exists()) Window2().Show();
    if (WindowThree::exists()) Window3().Show();
    if (BatchWindow::exists()) BatchWindow::instance().Show();
    if (state::codeVariant() == state::Variant::Code128SubsetA) C128Keyboard::instance().Show();
}

// The pending action, once the document may go (read after the sheet has closed).
// The code window is the program's one document window and closing it ends the
// program: a document that replaces the current one (opened, handed over) takes
// its place in the same window; a new one waits in the code-type selection for
// its own code window.
void carryOut(bool saved) {
    using namespace Module1;
    const bool handedOver = !APP::RetainedItem.IsNull();
    switch (theWindowStat) {
        case 1:
            if (AppIsQuitting) {
                if (!saved) FileOpening = false;
                // The question was the quit's last: Evacuate is set, every
                // window lets itself close, and the program ends once this
                // event is done.
                fw::endProgram();
                return;
            }
            if (handedOver) {
                theWindowStat = 0;
                break;
            }
            if (CodeWindow::exists()) CodeWindow::instance().Close();
            break;
        case 2:
            theWindowStat = 0;
            if (AppHooks::table.MfileOpen) AppHooks::table.MfileOpen(false);
            break;
        case 5:
            // File > New: the old document goes, the new one comes with the code type
            // chosen next (in a new code window).
            theWindowStat = 1;
            JumptoNew2 = true;
            APP::theNewStat = true;
            WindowHasTitle = false;
            if (CodeWindow::exists()) CodeWindow::instance().Close();
            APP::DataField_prf.clear();
            APP::ShowSelectionForNewDocument();
            theWindowStat = 0;
            break;
        default:
            break;
    }
    FileOpening = false;
    if (handedOver) {
        if (AppHooks::table.RetItem) AppHooks::table.RetItem();
        showCompanions();
    }
}

}  // namespace

UnsavedCaution::UnsavedCaution() : fw::Window("UnsavedCaution", fw::WindowKind::Sheet) {
    ui::layoutCaution(*this, CautionCanvas, StaticText1, StaticText2, "Would you like to save your file?",
                      "Unsaved changes will be lost.");
    ui::cautionButton(SaveButton, 307, 69, "Save", true, false);
    ui::cautionButton(CancelButton, 226, 69, "Cancel", false, true);
    ui::cautionButton(DontSaveButton, 104, 83, "Don't Save", false, false);
    StaticText1.setLocks(true, true, true, false);
    StaticText2.setLocks(true, true, true, false);
    SaveButton.Action = [this] { SaveButton_Action(); };
    CancelButton.Action = [this] { CancelButton_Action(); };
    DontSaveButton.Action = [this] { DontSaveButton_Action(); };
}

void UnsavedCaution::Raise(int64_t pending) {
    Module1::theWindowStat = pending;
    const fw::KeysPlace from = fw::whereTheKeysAre();
    const bool up = Up();
    UnsavedCaution& c = instance();
    if (!up) c.openedFrom_ = from;
    if (CodeWindow::exists())
        c.ShowModalWithin(CodeWindow::instance());
    else
        c.Show();
}

bool UnsavedCaution::Up() {
    const UnsavedCaution* c = existing();
    return c && !c->closed() && c->visible();
}

void UnsavedCaution::Event_Open() {
    fw::guard("UnsavedCaution", "Open", [this] {
        APP::lockMenus();
        SaveButton.setLeft(311);
        CancelButton.setLeft(228);
        DontSaveButton.setLeft(113);
    });
}

bool UnsavedCaution::Event_CancelClose(bool appQuitting) {
    fw::guard("UnsavedCaution", "CancelClose", [this, appQuitting] {
        using namespace Module1;
        // On the way out of the program nothing needs repairing.
        if (APP::Evacuate) return;
        // Closed without an answer (its close box, the window manager): the
        // question is cancelled, as by its Cancel button.
        if (!answered_ && !appQuitting) dropPendingAction();
        DetectChange = true;
        // A quit that the question stopped may have closed the palettes already:
        // they come back from what they recorded as they closed.
        SettingsModule::myRecordSetFive();
        AppIsQuitting = false;
        DetectChange = true;
        UpdateCodeHeight();
        redrawAfterCaution();
    });
    return false;
}

void UnsavedCaution::Event_Close() {
    fw::guard("UnsavedCaution", "Close", [this] {
        APP::unlockMenus();
        // Cancelled, the user goes on where they were, not in the code window
        // the sheet hung on.
        if (keysBack_) fw::settleKeysAt(std::exchange(openedFrom_, {}));
    });
}

void UnsavedCaution::SaveButton_Action() {
    fw::guard("UnsavedCaution.SaveButton", "Action", [this] {
        if (ui::AfterRunningPass([] {
                if (UnsavedCaution::Up()) UnsavedCaution::instance().SaveButton_Action();
            }))
            return;
        Module1::SaveAsSelected = false;
        if (CodeWindow::exists())
            (void)CodeWindow::instance().DrawForSave();
        else
            ui::CommitTypedValues();
        EPSModule::myEPSsave(1);
        // The prefs are written whether or not the document was.
        APP::SavePrefs("Prefs", "", "SaveButton", "UnsavedCaution");
        // Not written (the dialog cancelled, the name refused, the write failed):
        // the question stays with its action, the document and its data as they are.
        if (!EPSModule::theEPSwasSaved) return;
        if (Module1::AppIsQuitting) APP::Evacuate = true;
        answerAndCarryOut(true);
    });
}

void UnsavedCaution::DontSaveButton_Action() {
    fw::guard("UnsavedCaution.DontSaveButton", "Action", [this] {
        // The design stays in the prefs for the next start, but no file holds
        // these changes: it comes back untitled, so no later save or export
        // writes them over the file it was opened from.
        if (CodeWindow::exists()) CodeWindow::instance().setTitle("untitled");
        APP::CodeWindowTitle_prf = "untitled";
        APP::SavePrefs("Prefs", "", "DontSaveButton", "UnsavedCaution");
        if (Module1::AppIsQuitting) APP::Evacuate = true;
        answerAndCarryOut(false);
    });
}

void UnsavedCaution::CancelButton_Action() {
    fw::guard("UnsavedCaution.CancelButton", "Action", [this] {
        dropPendingAction();
        Close();
    });
}

void UnsavedCaution::dropPendingAction() {
    answered_ = true;
    keysBack_ = true;
    using namespace Module1;
    // A new document asked for is not started: a later code-type choice
    // changes the code type of this document and keeps its data, and the
    // windows File > New put away come back.
    const bool newCancelled = theWindowStat == 5;
    if (newCancelled) {
        APP::theNewStat = false;
        JumptoNew2 = false;
    }
    if (theWindowStat == 1 || theWindowStat == 2 || theWindowStat == 5) theWindowStat = 0;
    APP::Evacuate = false;
    // Nothing stays pending: a recent file, template or handed-over document
    // left waiting would otherwise open at the next unrelated open or close.
    FileOpening = false;
    TemplatesModule::theTemplateOpen = false;
    APP::RetainedItem = fw::FolderItem();
    // Other questions leave the palettes where they were; a quit the desktop
    // started may have put them away, and they come back.
    if (AppIsQuitting || newCancelled) showCompanions();
}

void UnsavedCaution::answerAndCarryOut(bool saved) {
    // The sheet goes before the action runs, but the window (and the button whose
    // press is being handled) lives until the action is done: the event loop of an
    // open dialog would otherwise collect it from under the pressed button.
    struct ReleaseAfter {
        std::function<void()> release;
        ~ReleaseAfter() {
            if (release) release();
        }
    } later{std::move(releaseHook)};
    releaseHook = nullptr;
    answered_ = true;
    Close();
    carryOut(saved);
}
