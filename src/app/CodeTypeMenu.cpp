// File > New and the Code Type item: both open the code-type selection window,
// New after the unsaved-changes caution and with a new document to follow.
#include <functional>
#include <map>
#include <string>

#include "app/APP.h"
#include "framework/core.h"
#include "framework/views.h"
#include "state/Module1.h"
#include "ui/BCSelWindow.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/ToolWindows.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace APP {

bool _FileNew_Action() {
    return fw::guard<bool>("App", "FileNew", [] {
        using namespace Module1;
        // The question already waits for an answer to an earlier command.
        if (UnsavedCaution::Up()) return true;
        theChanging = false;
        // The selection window comes up in the middle of the screen (placed now,
        // shown by ShowSelectionForNewDocument once the old document has gone).
        BCSelWindow& sel = BCSelWindow::instance();
        const fw::ScreenSize screen = fw::mainScreenSize();
        sel.setTop(int((double(screen.height) - sel.height()) / 2));
        sel.setLeft(int((double(screen.width) - sel.width()) / 2));
        ChangedCodeIsOpening = false;
        JumptoNew2 = true;
        theNewStat = true;
        if (CodeWindowExists && CodeWindow::exists()) {
            CodeWindow& cw = CodeWindow::instance();
            // Data that cannot be drawn has nothing a save could keep.
            if (!cw.DrawButton.enabled()) HasSavedFile = true;
            if (HasSavedFile) {
                // The old document goes at once; the new one comes with the code
                // type chosen next, in a new code window.
                WindowHasTitle = false;
                theWindowStat = 1;
                cw.Close();
                DataField_prf.clear();
                ShowSelectionForNewDocument();
                return true;
            }
            // The code window stays with the question on it; the new document
            // follows the answer.
            theWindowStat = 5;
            cw.Close();
            UnsavedCaution::Raise(5);
            return true;
        }
        DataField_prf.clear();
        ShowSelectionForNewDocument();
        return true;
    }, false);
}

bool _CodeTypeMenuItem_Action() {
    return fw::guard<bool>("App", "CodeTypeMenuItem", [] {
        Module1::theChanging = true;
        Module1::ChangedCodeIsOpening = true;
        const fw::KeysPlace from = fw::whereTheKeysAre();
        if (BatchWindow::exists()) BatchWindow::instance().Hide();
        BCSelWindow::instance().ShowForChoice(from);
        Module1::SelectCodeTypeInBCSelWindow();
        return true;
    }, false);
}

void installCodeTypeMenuHandlers(std::map<std::string, std::function<bool(int)>>& h) {
    h["FileNew"] = [](int) { return _FileNew_Action(); };
    h["CodeTypeMenuItem"] = [](int) { return _CodeTypeMenuItem_Action(); };
}

}  // namespace APP
