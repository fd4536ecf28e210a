// The save and export dispatcher: File > Save, Save As, the Save button and the
// PDF, JPEG and TIFF exports all come here. It asks for the file, checks the
// name, writes the output and keeps the title, the recent files and the
// document's saved state true to what is on disk.

#include "document/SaveDocument.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "document/DocumentModule.h"
#include "document/RecentFiles.h"
#include "document/TemplatesModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "output/DosEps.h"
#include "output/EPSModule.h"
#include "output/ExportModule.h"
#include "render/Pass.h"
#include "render/SymbolPostScript.h"
#include "state/Module1.h"
#include "state/AppState.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "symbols/linear/ISBNModule.h"
#include "render/Dispatcher.h"
#include "verify/Verify.h"

namespace EPSModule {

namespace {

const char* kCouldNotSave = "Could not save file.  Please choose another location.";

// The last four characters are the extension, as the dialogs give names; a
// shorter name is all stem.
void splitName(const std::string& name, std::string& stem, std::string& ext) {
    if (fw::Len(name) < 4) {
        stem = name;
        ext.clear();
        return;
    }
    stem = fw::Left(name, fw::Len(name) - 4);
    ext = fw::Right(name, 4);
}

bool refuseRestricted(std::string& stem) {
    if (myNameFilter(stem, 2)) return false;
    fw::MsgBox("Your file used a restricted name, '" + stem + "', and was not saved.");
    return true;
}

// A document written and closed: now it is the document's file.
void documentWritten(const fw::FolderItem& file, const std::string& name) {
    document::setWindowTitle(name);
    APP::CodeWindowTitle_prf = name;
    Module1::HasSavedFile = true;
    theEPSwasSaved = true;
    // The next save and the other dialogs start beside it, also after a
    // restart, when the recent list is what remembers where it lies.
    document::setDocumentFile(file);
    APP::ManageRecents(file.NativePath());
}

// An export's dialog says what it makes: the file is not the document.
std::string exportTitle() {
    if (EPSModule::thePDF) return "Export PDF";
    if (EPSModule::theJPEG) return "Export JPEG";
    if (EPSModule::theTIFF) return "Export TIFF";
    return {};
}

// The file a save goes to, as its dialog chose it: the name checked (a
// restricted one is refused, and said) and the file of that name beside the
// chosen one. Nothing when the dialog was cancelled, when a re-save's file
// may not be written (said) or the name was refused.
struct Chosen {
    fw::FolderItem target;
    std::string name;
};

std::optional<Chosen> chooseFile(const std::string& fileType, const std::string& offered, const std::string& title,
                                 bool resave) {
    const auto chosen = fw::GetSaveFolderItem(fileType, offered, document::dialogFolder(), title);
    if (!chosen) return std::nullopt;
    if (resave && !chosen->IsWriteable()) {
        fw::MsgBox("Could not save file. Please choose another location");
        return std::nullopt;
    }
    std::string stem, ext;
    splitName(chosen->Name(), stem, ext);
    if (refuseRestricted(stem)) return std::nullopt;
    const std::string name = stem + ext;
    return Chosen{chosen->Parent().Child(name), name};
}

}  // namespace

std::string mySettingsSection() {
    if (Module1::AppIsQuitting)
        Module1::SaveFileDataAlternate();
    else
        Module1::SaveFileData();
    return mySettingsSection(Module1::SaveList);
}

std::string mySettingsSection(const std::string& block) { return block + "\r%%vrx " + document::blockChecksum(block); }

std::string myDocumentBytes(const Drawing::Pass& pass, const std::string& name) {
    return myDocumentBytes(pass, name, mySettingsSection());
}

std::string myDocumentBytes(const Drawing::Pass& pass, const std::string& name, const std::string& section) {
    // The symbol written is the one the pass drew (the preview's, or a batch record's own).
    const EPSDocument doc = myEPSHeader(pass, name, 1, pass.postScript, section);
    return doc.empty() ? std::string() : doc.bytes();
}

bool myWriteDocument(const Drawing::Pass& pass, const fw::FolderItem& target, const std::string& name,
                     std::string* error) {
    // The bytes of myDocumentBytes, handed to the file in their parts: the
    // preview strip goes from where it was made, never copied into one text.
    const EPSDocument doc = myEPSHeader(pass, name, 1, pass.postScript, mySettingsSection());
    if (doc.empty()) {
        if (error) *error = "the document could not be assembled";
        return false;
    }
    std::string why;
    auto out = myTestWriteBinary(target, &why);
    if (!out) {
        if (error) *error = why.empty() ? "the file could not be created" : why;
        return false;
    }
    const std::string headers = doc.headers();
    out->Write({headers, doc.preview.strip, doc.text});
    if (!out->Close()) {
        // The writer's reason names the file and the cause (a full disk ...).
        if (error) *error = out->Error().empty() ? "the file could not be written" : out->Error();
        return false;
    }
    return true;
}

bool mySymbolIsCurrent(std::string* why) {
    // The design's own add-on must fit its code type, whatever was drawn last:
    // the pictures may hold a symbol drawn before the add-on was emptied.
    if (const std::string addon = verify::AddonRefusal(); !addon.empty()) {
        if (why) *why = addon;
        return false;
    }
    // A drawing with no verification before it (the dispatcher called on its
    // own) counts by its outcome; a verification that failed counts against it.
    if (verify::theLastPass != verify::PassResult::Failed && Drawing::theLastOutcome == Drawing::Outcome::Drawn)
        return true;
    if (why) {
        // The lines the preview shows for this data, as the window shows them,
        // each said once: Codabar data wrong at both ends draws its one
        // sentence twice, once for each end.
        std::string text;
        for (const auto* lines : {&verify::theStandingLines, &verify::theDrawnLines}) {
            std::vector<std::string> said;
            for (const verify::ErrorLine& l : *lines) {
                const std::string line = fw::Trim(l.text);
                if (line.empty() || std::find(said.begin(), said.end(), line) != said.end()) continue;
                said.push_back(line);
                text += (text.empty() ? "" : "; ") + line;
            }
            if (!text.empty()) break;
        }
        if (text.empty()) text = Drawing::theLastMessage;
        *why = text.empty() ? std::string("The data cannot be drawn.") : text;
    }
    return false;
}

bool myEPSsave(int64_t kind, ExportKind what) {
    theEPSwasSaved = false;
    EPSModule::thePDF = what == ExportKind::PDF;
    EPSModule::theJPEG = what == ExportKind::JPEG;
    EPSModule::theTIFF = what == ExportKind::TIFF;
    fw::guard("EPSModule", "myEPSsave", [&] {
        // Nothing is written for data that cannot be drawn (Save is off for it in
        // the window): the buffers would hand out the symbol of earlier data.
        if (!mySymbolIsCurrent()) {
            fw::Beep();
            return;
        }
        // What is written is the pass drawn last, the one the check above found current.
        const Drawing::Pass& drawn = Drawing::drawnPass();
        const std::string title = document::windowTitle();
        // An export always asks for its file: it never writes over the document.
        const bool saveAs = Module1::SaveAsSelected || fw::eq(title, "untitled") || what != ExportKind::EPS;
        const std::string automatic = myNameLookUp(drawn, Module1::CodeTypeNumber, Module1::SubTypeNumber, kind,
                                                   {Module1::ShortNames, Module1::RemoveAddon});

        if (saveAs) {
            std::string fileType = "VRX4 EPS (*.EPS)";
            if (EPSModule::thePDF)
                fileType = "VRX4 PDF (*.PDF)";
            else if (EPSModule::theJPEG)
                fileType = "VRX4 JPG (*.JPG)";
            else if (EPSModule::theTIFF)
                fileType = "VRX4 TIFF (*.TIF)";
            const std::optional<Chosen> chosen = chooseFile(fileType, automatic, exportTitle(), false);
            if (!chosen) {
                theEPSwasSaved = false;
                return;
            }
            const std::string& name = chosen->name;
            const fw::FolderItem& target = chosen->target;
            Module1::DefaultNameUsed = fw::eq(name, automatic) ? "1" : "0";
            document::noteFolderUsed(target.Parent());
            std::string why;
            if (EPSModule::theJPEG || EPSModule::theTIFF) {
                // Exports leave the title, the recent files and the saved state alone.
                const bool ok =
                    EPSModule::theJPEG ? myExportJPEG(drawn, target, &why) : myExportTIFF(drawn, target, &why);
                theEPSwasSaved = ok;
                if (!ok) fw::MsgBox(kCouldNotSave);
            } else if (EPSModule::thePDF) {
                // A PDF is an export too: it cannot be opened again as the
                // document, so it marks nothing saved and takes no title.
                const std::string bytes = myDocumentBytes(drawn, name);
                const bool ok = !bytes.empty() && target.Parent().IsWriteable() && myConvertToPDF(bytes, target, &why);
                theEPSwasSaved = ok;
                if (!ok) fw::MsgBox("The PDF could not be made" + (why.empty() ? std::string(".") : ": " + why + "."));
            } else if (myWriteDocument(drawn, target, name, &why)) {
                documentWritten(target, name);
            } else {
                theEPSwasSaved = false;
                fw::MsgBox(kCouldNotSave);
            }
            // Exports stay out of the recent-files list: it lists documents.
            TemplatesModule::myListTemplates();
            return;
        }

        // Re-save: the automatic name when the document carries it and the data
        // has changed since, else the title as an EPS name.
        const std::string offered =
            (Module1::DefaultNameUsed == "1" && !fw::eq(title, automatic)) ? automatic : myNameFix(title, ".eps");
        const std::optional<Chosen> chosen = chooseFile("VRX4 EPS (*.EPS)", offered, {}, true);
        if (!chosen) {
            theEPSwasSaved = false;
            return;
        }
        const std::string& name = chosen->name;
        const fw::FolderItem& target = chosen->target;
        std::string why;
        if (!myWriteDocument(drawn, target, name, &why)) {
            theEPSwasSaved = false;
            fw::MsgBox(kCouldNotSave);
            return;
        }
        // The title names the file that was written, not the name offered.
        documentWritten(target, name);
        TemplatesModule::myListTemplates();
    });
    Module1::SaveAsSelected = false;
    EPSModule::thePDF = false;
    EPSModule::theJPEG = false;
    EPSModule::theTIFF = false;
    return true;
}

}  // namespace EPSModule
