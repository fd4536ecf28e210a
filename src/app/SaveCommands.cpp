// File > Save, Save As and PDF: each verifies and draws the symbol again, tells the save
// front end which kind of save this is, lets it ask for the file and write it,
// and then writes the prefs (the title and the default-name flag may have
// changed).

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/Pass.h"
#include "render/VectorModule.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "update/UpdateModule.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "render/Dispatcher.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/DocumentCautions.h"
#include "verify/Verify.h"

namespace APP {

namespace {

// The symbol is verified and drawn for the data now entered, and only a symbol
// that was drawn is saved: after a failed pass the drawing buffers would still
// hold the symbol of earlier data. False (with a beep) when nothing may be saved.
bool verifyAndDrawForSave(bool repaint) {
    // A value still being typed into a palette is part of what is saved.
    ui::CommitTypedValues();
    ui::installHosts();
    if (BarPatternModule::g_g != nullptr) Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    if (repaint) codeWindowPreviewHost().RefreshDisplay();
    if (verify::LastPassFailed() || Drawing::theLastOutcome != Drawing::Outcome::Drawn) {
        fw::Beep();
        return false;
    }
    return true;
}

}  // namespace

bool _FileSave_Action() {
    return fw::guard<bool>(
        "App", "FileSave",
        [] {
        if (ui::AfterRunningPass([] { (void)_FileSave_Action(); })) return true;
        if (!verifyAndDrawForSave(false)) return true;
        Module1::SaveAsSelected = false;
        const std::string title = CodeWindow::instance().title();
        if (fw::eq(title, "untitled")) {
            EPSModule::myEPSsave(1);
        } else {
            const std::string automatic =
                EPSModule::myNameLookUp(Drawing::drawnPass(), Module1::CodeTypeNumber, Module1::SubTypeNumber, 1,
                                        {Module1::ShortNames, Module1::RemoveAddon});
            if (!fw::eq(title, automatic) && Module1::DefaultNameUsed == "1" && !fw::eq(fw::Right(title, 4), ".art")) {
                // The name was made from the data, and the data have changed since:
                // the sheet asks, and its "Save Anyway" saves.
                CautionSheet::instance().ShowModalWithin(CodeWindow::instance());
            } else {
                EPSModule::myEPSsave(1);
            }
        }
        SavePrefs("Prefs", "", "App", "FileSave");
        return true;
        },
        false);
}

bool _FileSaveas_Action() {
    return fw::guard<bool>(
        "App", "FileSaveas",
        [] {
        if (ui::AfterRunningPass([] { (void)_FileSaveas_Action(); })) return true;
        if (!verifyAndDrawForSave(true)) return true;
        Module1::SaveAsSelected = true;
        EPSModule::myEPSsave(1);
        SavePrefs("Prefs", "", "App", "FileSaveas");
        return true;
        },
        false);
}

bool _FilePDF_Action() {
    return fw::guard<bool>(
        "App", "FilePDF",
        [] {
        if (ui::AfterRunningPass([] { (void)_FilePDF_Action(); })) return true;
        // The PDF is made from the drawing buffers: drawn now, so they hold the
        // symbol of the data on screen and not an earlier one.
        if (!verifyAndDrawForSave(true)) return true;
        Module1::SaveAsSelected = true;
        EPSModule::myEPSsave(1, EPSModule::ExportKind::PDF);
        SavePrefs("Prefs", "", "App", "FilePDF");
        return true;
        },
        false);
}

}  // namespace APP
