// File > New and the Code Type item: both open the code-type selection window,
// New after the unsaved-changes caution and with a new document to follow.
#include <functional>
#include <map>
#include <string>

#include "app/APP.h"
#include "framework/core.h"
#include "state/Module1.h"
#include "ui/BCSelWindow.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace APP {

void Noo2() {
    fw::guard("App", "Noo2", [] {
        if (WindowTwo::exists()) Module1::Window2().Hide();
        if (WindowThree::exists()) Module1::Window3().Hide();
        BCSelWindow::instance().Show();
        Module1::SelectCodeTypeInBCSelWindow();
        Module1::JumptoNew2 = false;
    });
}

bool _FileNew_Action() {
    return fw::guard<bool>("App", "FileNew", [] {
        using namespace Module1;
        if (CodeWindow::exists() && !HasSavedFile) {
            if (UnsavedCaution::Up()) return true;
            // The code window puts its companions away and stays; the new document
            // follows the answer.
            theWindowStat = 5;
            CodeWindow::instance().Close();
            UnsavedCaution::Raise(5);
            return true;
        }
        // Nothing unsaved: the new document starts at once, in the same window.
        theWindowStat = 0;
        theChanging = false;
        ChangedCodeIsOpening = false;
        JumptoNew2 = true;
        WindowHasTitle = false;
        theNewStat = true;
        Noo2();
        return true;
    }, false);
}

bool _CodeTypeMenuItem_Action() {
    return fw::guard<bool>("App", "CodeTypeMenuItem", [] {
        Module1::theChanging = true;
        Module1::ChangedCodeIsOpening = true;
        if (BatchWindow::exists()) BatchWindow::instance().Hide();
        BCSelWindow::instance().Show();
        Module1::SelectCodeTypeInBCSelWindow();
        return true;
    }, false);
}

void installCodeTypeMenuHandlers(std::map<std::string, std::function<bool(int)>>& h) {
    h["FileNew"] = [](int) { return _FileNew_Action(); };
    h["CodeTypeMenuItem"] = [](int) { return _CodeTypeMenuItem_Action(); };
}

}  // namespace APP
