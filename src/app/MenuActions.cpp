// The menu items the application object answers: Close and Quit (through the
// unsaved-changes caution), the Templates entries, the Settings items that show a
// palette's tab, the user guide, and the Edit items on the focused text.

#include <string>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "document/DocumentModule.h"
#include "document/TemplatesModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "ui/SetCMYKWindow.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/LindqvelWindow.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace APP {

namespace {

// The text control that has the focus in the front window, or none.
fw::TextControl* focusedText() {
    fw::Window* w = fw::frontWindow();
    if (!w || !w->focus()) return nullptr;
    return dynamic_cast<fw::TextControl*>(w->focus());
}

}  // namespace

bool _FileClose_Action() {
    return fw::guard<bool>("App", "FileClose", [] {
        // The document loses its file name whether it closes now or after the
        // unsaved-changes question.
        Module1::WindowHasTitle = false;
        Module1::FileOpening = false;
        if (CodeWindow::exists()) CodeWindow::instance().Close();
        return true;
    }, false);
}

bool _FileQuit_Action() {
    return fw::guard<bool>("App", "FileQuit", [] {
        using namespace Module1;
        theWindowStat = 0;
        // Unsaved changes are asked about before any window closes: a Cancel then
        // leaves every window where it was. The answer carries the quit out.
        if (CodeWindow::exists() && !HasSavedFile && !Evacuate) {
            if (UnsavedCaution::Up()) return true;
            AppIsQuitting = true;
            UnsavedCaution::Raise(1);
            return true;
        }
        // Nothing to ask: the program ends once this event is done.
        Evacuate = true;
        fw::endProgram();
        return true;
    }, false);
}

bool _TemplatesName_Action(int64_t index) {
    return fw::guard<bool>("App", "TemplatesName", [&] {
        TemplatesModule::myOpenTemplate(index < 0 ? 0 : index);
        return true;
    }, false);
}

bool _HelpVRX4_Action() {
    return fw::guard<bool>("App", "HelpVRX4", [] {
        const fw::FolderItem guide = fw::SpecialFolder::Bundle().Child("VRX4UserGuide.pdf");
        if (guide.IsNull() || !guide.Exists()) {
            fw::MsgBox("The document could not be found.");
            return true;
        }
        // Outside a desktop (openbox alone) xdg-open runs the viewer itself and
        // ends only when the viewer is closed: the guide stays open beside the
        // program, which goes on at once. Waited for, the program hung and the
        // viewer's xdg-open was killed and called a failure.
        const std::string path = guide.NativePath();
        fw::ShellThen("xdg-open", {path}, [path](const fw::ShellResult& shown) {
            fw::guard("App", "HelpVRX4", [&] {
                if (shown.ok()) return;
                // xdg-open says 3 when it finds no program for the file's type: the
                // user needs to know which file, and that a PDF viewer is what is missing.
                const bool noViewer = !shown.started || shown.exitCode == 3;
                fw::MsgBox(
                    "The user guide \"" + path + "\" could not be opened: " +
                    (noViewer ? "no program for viewing PDF files is set up." : "the PDF viewer reported a failure."));
            });
        });
        return true;
    }, false);
}

// The Settings items belong to the code window; while a palette is in front the
// item still goes to the code window's own handler.
bool showPaletteTab(const std::string& item) {
    return fw::guard<bool>("App", item, [&] {
        CodeWindow* cw = CodeWindow::existing();
        if (!cw || !Module1::CodeWindowExists) return false;
        for (const auto& [name, handler] : cw->MenuHandlers)
            if (handler && fw::eq(name, item)) return handler(-1);
        return false;
    }, false);
}

bool _EditSelectAll_Action() {
    return fw::guard<bool>("App", "EditSelectAll", [] {
        using namespace Module1;
        auto whole = [](fw::TextControl& t) {
            t.setSelStart(0);
            t.setSelLength(fw::Len(t.text()));
        };
        bool any = false;
        if (CodeWindow::exists()) {
            CodeWindow& cw = CodeWindow::instance();
            if (DataFieldGotFocus) whole(cw.DataField), any = true;
            if (AddonFieldGotFocus) whole(cw.AddonField), any = true;
            if (ExtraFieldGotFocus) whole(cw.ExtraField), any = true;
        }
        if (WindowTwo::exists()) {
            WindowTwo& w2 = Window2();
            if (BWAFieldGotFocus) whole(w2.BWAField), any = true;
            if (DevCompFieldGotFocus) whole(w2.DevCompField), any = true;
            if (FixedLengthFieldGotFocus) whole(w2.FixedLengthField), any = true;
            if (HeightFieldGotFocus) whole(w2.HeightField), any = true;
            if (MagFieldGotFocus) whole(w2.MagField), any = true;
            if (WNFieldGotFocus) whole(w2.WNField), any = true;
        }
        if (WindowThree::exists() && GripFieldGotFocus) whole(Window3().GripField), any = true;
        if (SetCMYKWindow::SelectAllFocused()) any = true;
        // Any other focused text (the extra texts, the offsets ...) is served as well.
        if (!any)
            if (fw::TextControl* t = focusedText()) whole(*t);
        return true;
    }, false);
}

bool _EditPaste_Action() {
    return fw::guard<bool>("App", "EditPaste", [] {
        // The data field's own Paste has taken its turn (and declined for QR Code,
        // whose data keeps its line breaks): what is left goes into the focused text.
        if (!fw::Clipboard::hasText()) return true;
        if (fw::TextControl* t = focusedText(); t && !t->readOnly() && t->enabled())
            t->userInsert(fw::Clipboard::text());
        return true;
    }, false);
}

bool _EditCut_Action() {
    return fw::guard<bool>("App", "EditCut", [] {
        fw::TextControl* t = focusedText();
        if (!t || t->selLength() <= 0) return true;
        fw::Clipboard::setText(t->selText());
        if (!t->readOnly() && t->enabled()) t->setSelText("");
        return true;
    }, false);
}

bool _EditCopy_Action() {
    return fw::guard<bool>("App", "EditCopy", [] {
        fw::TextControl* t = focusedText();
        if (t && t->selLength() > 0) fw::Clipboard::setText(t->selText());
        return true;
    }, false);
}

bool _EditClear_Action() {
    return fw::guard<bool>("App", "EditClear", [] {
        fw::TextControl* t = focusedText();
        if (t && t->selLength() > 0 && !t->readOnly() && t->enabled()) t->setSelText("");
        return true;
    }, false);
}

void installMenuHandlers() {
    fw::Application& a = fw::app();
    a.EnableMenuItems = [] { Event_EnableMenuItems(); };
    auto& h = a.MenuHandlers;
    h["FileClose"] = [](int) { return _FileClose_Action(); };
    h["FileQuit"] = [](int) { return _FileQuit_Action(); };
    h["TemplatesName"] = [](int i) { return _TemplatesName_Action(i); };
    h["HelpVRX4"] = [](int) { return _HelpVRX4_Action(); };
    h["EditUndo"] = [](int) {
        return fw::guard<bool>("App", "EditUndo", [] { return _EditUndo_Action(); }, false);
    };
    h["EditSelectAll"] = [](int) { return _EditSelectAll_Action(); };
    h["EditPaste"] = [](int) { return _EditPaste_Action(); };
    h["EditCut"] = [](int) { return _EditCut_Action(); };
    h["EditCopy"] = [](int) { return _EditCopy_Action(); };
    h["EditClear"] = [](int) { return _EditClear_Action(); };
    for (const char* item : {"DimensionsMenuItem", "DataMenuItem", "AdjustmentMenuItem", "FontMenuItem",
                             "ColorMenuItem", "SymbologySpecificMenuItem", "SettingsExtraText1", "SettingsExtraText2"})
        h[item] = [name = std::string(item)](int) { return showPaletteTab(name); };
    installCodeTypeMenuHandlers(h);
    h["FileJPEG"] = [](int) { return _FileJPEG_Action(); };
    h["FileTIFF"] = [](int) { return _FileTIFF_Action(); };
    h["AboutMenuItem"] = [](int) { return _AboutMenuItem_Action(); };
    h["SettingsPreferences"] = [](int) { return _SettingsPreferences_Action(); };
    h["SettingsBatchProcessing"] = [](int) {
        return fw::guard<bool>("App", "SettingsBatchProcessing", [] {
            BatchWindow::ShowFromMenu();
            return true;
        }, false);
    };
    // The order-file window works on the open document, as a script does.
    h["SettingsOrderFiles"] = [](int) {
        return fw::guard<bool>("App", "SettingsOrderFiles", [] {
            // Brought up (Escape puts it away as its minimise box does), it
            // begins on its first stop, not where the keys were left.
            LindqvelWindow& w = LindqvelWindow::instance();
            const bool up = w.visible() && !w.minimized();
            w.Show();
            if (!up) fw::keysToFirstStop(w);
            return true;
        }, false);
    };
    // Items without a handler stay disabled until their window exists.
}

}  // namespace APP
