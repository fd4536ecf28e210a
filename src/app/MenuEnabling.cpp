// Which menu items can be chosen, decided in one pass at every refresh from the
// document state: is the code window open, has the symbol been drawn, what does
// the Undo item say, how many templates and recent documents are there. While
// the unsaved-changes question is up every item is locked.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "document/DocumentModule.h"
#include "document/TemplatesModule.h"
#include "framework/core.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "ui/MenuLock.h"

namespace APP {

namespace {

using fw::MenuItem;

MenuItem* item(const std::string& name, int64_t index = -1) { return fw::app().menuBar.find(name, index); }

void enable(const std::string& name, bool on) {
    if (MenuItem* m = item(name)) m->setEnabled(on);
}

bool ascii(const std::string& s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string foldedASCII(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Whether one of the application's handlers answers an item. Handlers are
// mostly named as their items: the name is looked up as it is first, and only
// an item that finds none that way has the handlers' names folded for it
// (once a pass) instead of being compared with every handler. Names outside
// ASCII are compared as the handlers' dispatch compares them.
class Answered {
public:
    bool operator()(const MenuItem& m) {
        const auto& handlers = fw::app().MenuHandlers;
        if (const auto it = handlers.find(m.name()); it != handlers.end() && it->second) return true;
        if (!ascii(m.name())) {
            for (const auto& [name, fn] : handlers)
                if (fn && fw::eq(name, m.name())) return true;
            return false;
        }
        if (!folded_) fold();
        if (std::binary_search(folded_->begin(), folded_->end(), foldedASCII(m.name()))) return true;
        for (const std::string* name : others_)
            if (fw::eq(*name, m.name())) return true;
        return false;
    }

private:
    void fold() {
        folded_.emplace();
        for (const auto& [name, fn] : fw::app().MenuHandlers) {
            if (!fn) continue;
            if (ascii(name))
                folded_->push_back(foldedASCII(name));
            else
                others_.push_back(&name);
        }
        std::sort(folded_->begin(), folded_->end());
    }
    std::optional<std::vector<std::string>> folded_;
    std::vector<const std::string*> others_;
};

}  // namespace

void Event_EnableMenuItems() {
    fw::guard("App", "myEnableMenuItems", [] {
        using namespace Module1;
        // The Undo item shows the undo state the editing handlers record.
        if (MenuItem* undo = item("EditUndo")) undo->setText(EditUndoText);

        // The first pass drops the separator between Preferences and Batch Processing.
        if (++theDelCounter == 1) {
            MenuItem& settings = fw::app().menuBar.child("SettingMenu");
            for (int64_t i = 0; i < settings.count(); ++i)
                if (fw::eq(settings.item(i).name(), "SettingsSep4")) {
                    settings.remove(i);
                    break;
                }
        }

        for (const char* n : {"FileNew", "AboutMenuItem", "EditSelectAll", "FileOpen", "HelpVRX4"}) enable(n, true);
        for (const char* n : {"CodeTypeMenuItem", "DimensionsMenuItem", "DataMenuItem", "AdjustmentMenuItem",
                              "FontMenuItem", "ColorMenuItem", "SymbologySpecificMenuItem", "SettingsExtraText1",
                              "SettingsExtraText2", "SettingsBatchProcessing", "SettingsOrderFiles"})
            enable(n, CodeWindowExists);
        const bool drawn = SavePrintEnabled && CodeWindowExists;
        // No platform here stops the PDF export: it follows Save.
        for (const char* n : {"FileSaveas", "FileSave", "FilePDF", "FileJPEG", "FileTIFF"}) enable(n, drawn);
        if (EditUndoEnabled()) enable("EditUndo", true);
        enable("FileClose", CodeWindowExists);
        // The edits of the focused text: the program's own Cut, Copy, Paste and Clear.
        for (const char* n : {"EditCut", "EditCopy", "EditPaste", "EditClear"}) enable(n, true);

        const int64_t templates = TemplatesModule::theTemplateListSize;
        if (templates > 0) {
            for (int64_t i = 0; i < templates; ++i)
                if (MenuItem* t = item("TemplatesName", i)) t->setEnabled(true);
        } else if (MenuItem* t = item("TemplatesName", 0)) {
            t->setEnabled(false);
        }
        if (!RecentsArray.empty()) {
            for (int64_t i = 0; i < int64_t(RecentsArray.size()); ++i)
                if (MenuItem* r = item("OpenRecentSub", i)) r->setEnabled(true);
        } else if (MenuItem* r = item("OpenRecentSub", 0)) {
            r->setEnabled(false);
        }

        // An item that nothing answers yet (its window is still to come) is never
        // offered: choosing it would do nothing.
        Answered answered;
        fw::app().menuBar.forEach([&answered](MenuItem& m) {
            if (m.parent() == &fw::app().menuBar || m.count() > 0 || m.isSeparator()) return;
            if (!answered(m)) m.setEnabled(false);
        });

        myApplyMenuLock();
    });
}

}  // namespace APP
