// Where the open, save, export and batch dialogs start: beside the open document,
// or for a new one in the folder the user worked in last, never always in the
// documents folder (a document opened from elsewhere would otherwise be offered
// a second copy there at its next save).

#include <algorithm>

#include "document/DocumentModule.h"
#include "document/TemplatesModule.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "state/WindowHooks.h"

namespace document {

namespace {
fw::FolderItem theDocumentFile;
fw::FolderItem theLastFolder;

// A template is the program's, kept in the bundle's Templates folder: a
// document made from one is the user's, to be saved among their own.
bool isTemplate(const fw::FolderItem& file) {
    const auto& templates = TemplatesModule::theTemplateFiles;
    if (std::find(templates.begin(), templates.end(), file) != templates.end()) return true;
    const fw::FolderItem folder = fw::SpecialFolder::Templates();
    return !folder.IsNull() && file.Parent() == folder;
}
}  // namespace

void setDocumentFile(const fw::FolderItem& file) {
    if (file.IsNull() || isTemplate(file)) {
        theDocumentFile = fw::FolderItem();
        return;
    }
    theDocumentFile = file;
    noteFolderUsed(file.Parent());
}

fw::FolderItem documentFile() {
    if (theDocumentFile.IsNull()) return {};
    // The title follows the document: a new document, a closed one or a title
    // set by a script no longer names this file.
    if (!WindowHooks::exists(WindowHooks::Win::CodeWindow) || !fw::eq(windowTitle(), theDocumentFile.Name())) return {};
    return theDocumentFile;
}

void noteFolderUsed(const fw::FolderItem& folder) {
    if (!folder.IsNull()) theLastFolder = folder;
}

fw::FolderItem dialogFolder() {
    const fw::FolderItem file = documentFile();
    if (!file.IsNull() && file.Parent().Directory()) return file.Parent();
    // After a restart the design comes back with its title but not its file: a
    // recent document (opened or saved) of that name stands for it, before any
    // folder an export or a batch used since; a template of that name (one just
    // opened keeps its name as the title) does not.
    const bool titled = WindowHooks::exists(WindowHooks::Win::CodeWindow) && !fw::eq(windowTitle(), "untitled");
    for (const std::string& entry : Module1::RecentsArray) {
        if (entry.empty() || entry[0] != '/') continue;
        const fw::FolderItem recent(entry);
        if (isTemplate(recent)) continue;
        if (titled && fw::eq(recent.Name(), windowTitle()) && recent.Exists()) return recent.Parent();
    }
    if (!theLastFolder.IsNull() && theLastFolder.Directory()) return theLastFolder;
    // Else the newest recent document's folder is the one used last; a
    // template opened joins the recent files, but a new document is not kept
    // among the templates: that folder is the program's, not the user's.
    for (const std::string& entry : Module1::RecentsArray) {
        if (entry.empty() || entry[0] != '/') continue;
        if (isTemplate(fw::FolderItem(entry))) continue;
        const fw::FolderItem folder = fw::FolderItem(entry).Parent();
        if (!folder.IsNull() && folder.Directory()) return folder;
    }
    return {};
}

}  // namespace document
