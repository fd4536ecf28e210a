// File > New and the Code Type item: both open the code-type selection window,
// New after the unsaved-changes question and with a new document to follow.
#include <functional>
#include <map>
#include <string>

#include "app/APP.h"
#include "framework/core.h"
#include "state/Module1.h"
#include "ui/BCSelWindow.h"
#include "ui/BatchWindow.h"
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
        Module1::theWindowStat = 5;
        Module1::JumptoNew2 = true;
        if (!myUnsavedChangesAllowClose()) {
            Module1::theWindowStat = 0;
            Module1::JumptoNew2 = false;
            return true;
        }
        Module1::theWindowStat = 0;
        Module1::theChanging = false;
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
