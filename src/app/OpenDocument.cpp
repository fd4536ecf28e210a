// Opening documents: File > Open, Open Recent, the Templates menu (a preset
// file), and documents handed over from outside (the command line, a drop, the
// desktop). A document is an EPS whose settings block holds the design; it is
// taken only when the block is there, long enough, and names a code type of the
// code table. A document refused for any reason leaves the design on screen, the
// document state and the preset file exactly as they were.

#include <algorithm>
#include <string>
#include <vector>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "batch/BatchState.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "update/UpdateModule.h"
#include "document/DocumentModule.h"
#include "document/TemplatesModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/window.h"
#include "output/EPSModule.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/DocumentCautions.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowTwo.h"
#include "ui/coupon/Coupon.h"
#include "ui/keyboard/C128Keyboard.h"
#include "symbols/gs1/AI_Module.h"
#include "verify/Verify.h"
#include "state/CodeVariants.h"
#include "state/BatchWindowSnapshot.h"

namespace APP {

namespace {

// A document is an EPS of a few hundred kilobytes at most (its preview included);
// nothing larger is read.
constexpr uint64_t kMaxDocumentBytes = 64ull * 1024 * 1024;

const char* kNotOurs = "This is not an VRX4 file or it is damaged.  If it is an VRX3 file you should 'Import' it.";
const char* kUnknownType = "The file contains a barcode type that cannot be opened in this version of VRX4.";

// "%%vrx " occurrences in the text.
int64_t markerCount(const std::string& text) {
    int64_t n = 0;
    for (size_t p = text.find("%%vrx "); p != std::string::npos; p = text.find("%%vrx ", p + 6)) ++n;
    return n;
}

// Field n (from 1) of the block cut at every CR "%%vrx ".
std::string blockField(const std::string& block, int64_t n) { return fw::NthField(block, "\r%%vrx ", n); }

bool inCodeTable(const std::string& name) {
    bool found = false;
    for (int64_t i = 1; i <= Module1::RetCount && i <= Module1::BCArray.Ubound2(); ++i)
        if (Module1::BCArray.Ubound1() >= 2 && fw::eq(Module1::BCArray.at(2, i), name)) found = true;
    return found;
}

bool isExpandedFamily(const std::string& name) { return state::expandedForm(state::variantOf(name)); }

void verifyAndDraw() {
    ui::installHosts();
    if (BarPatternModule::g_g != nullptr) Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    codeWindowPreviewHost().RefreshDisplay();
}

// The redraw after a restore; the DataBar Expanded family fits its rows first.
void redrawAfterOpen() {
    using namespace Module1;
    if (!isExpandedFamily(CodeTypeName)) {
        verifyAndDraw();
        return;
    }
    WindowTwo& w2 = Window2();
    {  // the encoder's state and the segments per row for the opened data (the
        // document's, not what the pass before the open drew)
        const std::string data = CodeWindow::instance().DataField.text();
        const std::string modules = fw::NthField(DatabarModule::myRSSExpandedEncode(data), "\r", 2);
        DatabarModule::NoOfSegsPerRow(DatabarModule::thePaletteRows, BatchWindowSnapshot::theSnapshot, modules,
                                      fw::ValInt(w2.DBExpSkdRowsField.text()), data);
        const std::string profile = AI_Module::myAIProfile(1, CodeWindow::instance().DataField.text());
        if (fw::NthField(profile, "\r", 2).empty()) DatabarModule::myRSSExpandedEncode(data);
    }
    if (fw::eq(RecommendedHeightCheck, "false")) {
        w2.RecHeightCheck.setValue(false);
        RecHeight = false;
    } else {
        w2.RecHeightCheck.setValue(true);
        RecHeight = true;
    }
    UpdateCodeHeight();
    UpdateDBbarHeight(myheight);
    if (state::codeVariant() != state::Variant::DataBarExpanded || CodeWindow::instance().DrawButton.enabled())
        verifyAndDraw();
}

void putCouponEditorAway() {
    if (state::codeVariant() == state::Variant::DataBarCoupon && CodeWindow::exists()) Coupon::PutAway();
}

// Hands a settings block to the restore. On a refusal the document state is put
// back as it was: the restore has said why, and the design on screen stands.
bool restore(const std::string& block) {
    const std::string oldList = Module1::SaveList, oldName = Module1::CodeTypeName;
    const int64_t oldNumber = Module1::CodeTypeNumber;
    Module1::SaveList = block;
    Module1::CodeTypeNumber = int64_t(fw::Val(blockField(block, 2)));
    Module1::CodeTypeName = state::currentName(blockField(block, 3));
    if (Module1::LoadFileData()) {
        // The edits recorded were the last document's: undone here they would
        // change the document just opened.
        Module1::ForgetUndo();
        // Typing on in the data field undoes to the data just opened.
        if (CodeWindow::exists() && CodeWindow::instance().DataField.hasFocus())
            CodeWindow::instance().DataField_GotFocus();
        return true;
    }
    Module1::SaveList = oldList;
    Module1::CodeTypeName = oldName;
    Module1::CodeTypeNumber = oldNumber;
    return false;
}

void titleWith(const fw::FolderItem& file) {
    CodeWindow::instance().setTitle(file.DisplayName());
    CodeWindowTitle_prf = CodeWindow::instance().title();
    document::setDocumentFile(file);
}

// Unsaved changes are offered for saving before another document replaces them:
// true when the caution is to be raised instead of opening at once.
bool mustAskFirst() { return Module1::CodeWindowExists && CodeWindow::exists() && !Module1::HasSavedFile; }

// Reads a document whole; nullopt (after a message) when it cannot be read. A
// settings block whose line ends a transfer as text changed is read with its
// CRs back when nothing else changed, and refused with the reason otherwise.
std::optional<std::string> readDocument(const fw::FolderItem& file) {
    fw::ReadRefusal why = fw::ReadRefusal::None;
    std::string reason;
    auto text = fw::ReadChosenFile(file, kMaxDocumentBytes, &why, &reason);
    if (!text) {
        if (why == fw::ReadRefusal::TooLarge)
            fw::MsgBox("The file \"" + file.DisplayName() + "\" is too large to be a document (over " +
                       std::to_string(kMaxDocumentBytes >> 20) + " MB). Nothing was changed.");
        else if (why == fw::ReadRefusal::NotAFile)
            fw::MsgBox("The file \"" + file.DisplayName() + "\" could not be opened: it is not a regular file.");
        else if (why == fw::ReadRefusal::Refused)
            fw::MsgBox("The file \"" + file.DisplayName() + "\" could not be opened. " + reason + ".");
        else
            fw::MsgBox("The file \"" + file.DisplayName() + "\" could not be read.");
        return text;
    }
    std::string problem;
    std::string read = document::withSettingsLineEnds(*text, &problem);
    if (!problem.empty()) {
        fw::MsgBox("The document \"" + file.DisplayName() + "\" could not be opened: " + problem +
                   ". Nothing was changed.");
        return std::nullopt;
    }
    return read;
}

// A document opened whole from its settings whose file is not whole: the
// design is on screen, and the file on the disk needs saving again.
void tellIfCut(const fw::FolderItem& file, const std::string& text) {
    const std::string cut = document::documentCutProblem(text);
    if (cut.empty()) return;
    Module1::HasSavedFile = false;
    fw::MsgBox("The document \"" + file.DisplayName() + "\" is damaged: " + cut +
               ". Its settings were read whole; save it to write the document whole again.");
}

// The keys once a document is open: Subset A's data is typed on its keyboard;
// any other document's in the code window, on the control that had them
// there when the open began, not where the open's redraw left them (Save is
// off while the symbol is drawn again, and the window system hands its keys
// on to the next button, Insert FNC1), or in the data field when that control
// takes no keys now.
fw::Control* codeWindowFocus() { return CodeWindow::exists() ? CodeWindow::instance().focus() : nullptr; }

void keysAfterOpen(fw::Control* before) {
    if (Module1::IsSubsetA(Module1::CodeTypeName) && C128Keyboard::exists() && C128Keyboard::instance().visible()) {
        C128Keyboard::TakeTheKeys();
        return;
    }
    if (!CodeWindow::exists()) return;
    CodeWindow& cw = CodeWindow::instance();
    // (Still one of the window's controls: the open may have made the window anew.)
    const std::vector<fw::Control*>& controls = cw.controls();
    const bool ours = before && std::find(controls.begin(), controls.end(), before) != controls.end();
    const bool takes = ours && before->acceptsFocus() && before->effectivelyVisible() && before->effectivelyEnabled();
    fw::settleKeysAt({&cw, takes ? before : &cw.DataField});
}

}  // namespace

bool _FileOpen_Action() {
    fw::guard("App", "FileOpen", [] {
        Module1::FileOpening = true;
        // The open dialog, never a recent or template file left from before.
        TemplatesModule::theTemplateOpen = false;
        if (!mustAskFirst())
            MfileOpen(!Module1::CodeWindowExists);
        else if (!UnsavedCaution::Up())
            UnsavedCaution::Raise(2);
        Module1::FileOpening = false;
    });
    return true;
}

void MfileOpen(bool noWindow) {
    (void)noWindow;  // the same open either way
    fw::guard("App", "MfileOpen", [] {
        Module1::UseInitialRatio = false;
        // A preset file is used once, whatever becomes of the open.
        const bool preset = TemplatesModule::theTemplateOpen;
        const fw::FolderItem presetFile = TemplatesModule::theTemplateFile;
        TemplatesModule::theTemplateOpen = false;
        if (preset) Module1::FileOpening = false;

        fw::Control* const before = codeWindowFocus();
        std::optional<fw::FolderItem> chosen;
        if (preset) {
            if (!presetFile.IsNull()) chosen = presetFile;
        } else {
            chosen = fw::GetOpenFolderItem({kDocumentFileType}, document::dialogFolder());
        }
        if (!chosen) return;

        const fw::FolderItem file = *chosen;
        bool opened = false;
        if (!fw::eq(fw::Right(file.Name(), 4), ".eps")) {
            ExtensionCaution::instance().Show();
        } else if (fw::CheckChosenFile(file) == fw::ReadRefusal::Missing) {
            fw::MsgBox("The file \"" + file.DisplayName() +
                       "\" could not be found, it may have been moved or renamed.");
        } else if (auto text = readDocument(file)) {
            if (markerCount(*text) < 49) {
                fw::MsgBox(kNotOurs);
            } else {
                const std::string block = mySettingsBlock(*text);
                if (!inCodeTable(state::currentName(blockField(block, 3)))) {
                    fw::MsgBox(kUnknownType);
                } else {
                    fw::runMenuEnabling();
                    if (restore(block)) {
                        titleWith(file);
                        Module1::HasSavedFile = true;
                        redrawAfterOpen();
                        ManageRecents(file.NativePath());
                        Module1::WindowHasTitle = !CodeWindow::instance().title().empty();
                        opened = true;
                        keysAfterOpen(before);
                        tellIfCut(file, *text);
                    }
                }
            }
        }
        (void)opened;
        putCouponEditorAway();
    });
}

bool myHandleIncoming(const fw::FolderItem& item) {
    return fw::guard<bool>("App", "myHandleIncoming", [&] {
        filesIncoming.push_back(item);
        return filesIncoming.size() == 1;
    }, false);
}

void Event_OpenDocument(const fw::FolderItem& item) {
    fw::guard("App", "OpenDocument", [&] {
        theNoOpen = myHandleIncoming(item);
        Evacuate = false;
        bool found = false;
        std::string block, whole;
        if (theNoOpen) {
            if (!fw::eq(fw::Right(item.Name(), 4), ".eps")) {
                fw::MsgBox("The file could not be opended because it does not have a .eps extension");
            } else if (auto text = readDocument(item)) {
                whole = *text;
                block = mySettingsBlock(*text);
                const std::string raw = fw::NthField(fw::NthField(*text, "%%BeginProlog", 2), "\r%%BeginResource", 1);
                found = inCodeTable(blockField(block, 3));
                if (markerCount(*text) < 50 || markerCount(raw) < 50) {
                    fw::MsgBox(kNotOurs);
                    found = false;
                } else if (!found) {
                    fw::MsgBox("The barcode type is not available.");
                }
            }
        } else {
            fw::MsgBox("The barcode type is not available.");
        }
        // Dealt with, whatever the outcome: the next document passes the gate again.
        filesIncoming.erase(std::remove(filesIncoming.begin(), filesIncoming.end(), item), filesIncoming.end());
        theNoOpen = true;
        if (!found) return;
        if (mustAskFirst()) {
            // The document waits behind the caution; Save or Don't Save opens it.
            if (UnsavedCaution::Up()) {
                fw::Beep();
                return;
            }
            Module1::FileOpening = true;
            RetainedItem = item;
            CodeWindow::instance().Close();
            return;
        }
        fw::Control* const before = codeWindowFocus();
        if (!restore(block)) return;
        titleWith(item);
        verifyAndDraw();
        ManageRecents(item.NativePath());
        Module1::HasSavedFile = true;
        keysAfterOpen(before);
        tellIfCut(item, whole);
    });
}

void RetItem() {
    fw::guard("App", "RetItem", [] {
        // Taken once: a document that waited is not opened again by a later answer.
        const fw::FolderItem item = RetainedItem;
        RetainedItem = fw::FolderItem();
        if (item.IsNull()) return;
        auto text = readDocument(item);
        if (!text) return;
        fw::Control* const before = codeWindowFocus();
        if (!restore(mySettingsBlock(*text))) return;
        titleWith(item);
        verifyAndDraw();
        ManageRecents(item.NativePath());
        Module1::HasSavedFile = true;
        keysAfterOpen(before);
        tellIfCut(item, *text);
    });
}

bool _OpenRecentSub_Action(int64_t index) {
    return fw::guard<bool>("App", "OpenRecentSub", [&] {
        const auto file = GetOpenRecentFile(index);
        TemplatesModule::theTemplateFile = file ? *file : fw::FolderItem();
        Module1::theChanging = false;
        if (!file || !file->Exists()) {
            fw::MsgBox("The file could not be found, it may have been moved or renamed.");
            return true;
        }
        if (mustAskFirst()) {
            if (UnsavedCaution::Up()) return true;
            // The file waits behind the caution; Save or Don't Save opens it.
            Module1::FileOpening = true;
            TemplatesModule::theTemplateOpen = true;
            UnsavedCaution::Raise(2);
            return true;
        }
        Module1::FileOpening = true;
        TemplatesModule::theTemplateOpen = true;
        MfileOpen(!Module1::CodeWindowExists);
        // Refused or opened: no open stays pending.
        TemplatesModule::theTemplateOpen = false;
        Module1::FileOpening = false;
        return true;
    }, false);
}

void myInstallDocumentMenuHandlers() {
    auto& h = fw::app().MenuHandlers;
    h["FileOpen"] = [](int) { return _FileOpen_Action(); };
    h["FileSave"] = [](int) { return _FileSave_Action(); };
    h["FileSaveas"] = [](int) { return _FileSaveas_Action(); };
    h["FilePDF"] = [](int) { return _FilePDF_Action(); };
    h["OpenRecentSub"] = [](int index) { return _OpenRecentSub_Action(std::max(0, index)); };
}

}  // namespace APP
