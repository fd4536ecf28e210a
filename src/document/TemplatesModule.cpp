// The Templates menu and the opening of a template.

#include "document/TemplatesModule.h"

#include <string>

#include "document/MenuArrays.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "state/AppHooks.h"
#include "state/Module1.h"
#include "state/WindowHooks.h"

namespace TemplatesModule {

namespace {

// "&" marks a mnemonic in a caption; a file name shows it as it is.
std::string captionOf(const std::string& fileName) { return fw::ReplaceAllB(fileName, "&", "&&"); }

bool isTemplateName(const std::string& name) {
    return name.size() >= 4 && fw::eq(name.substr(name.size() - 4), ".eps");
}

}  // namespace

bool myListTemplates() {
    return fw::guard<bool>("TemplatesModule", "myListTemplates", [] {
        // The list stands on its own; the menu, when the bar has one, shows it.
        fw::MenuItem* menu = fw::app().menuBar.find("TemplatesMenu");
        while (menu && menu->count() > 1) menu->remove(1);
        auto caption = [menu](const std::string& text) {
            if (menu && menu->count() > 0) menu->item(0).setText(text);
        };
        caption("'Templates' folder is empty");
        theTemplateListSize = 0;
        theTemplateFiles.clear();

        const fw::FolderItem folder = fw::SpecialFolder::Templates();
        if (folder.IsNull() || !folder.Directory()) {
            caption("'Templates' folder is missing");
            return true;
        }
        for (const fw::FolderItem& entry : folder.Children()) {
            if (!isTemplateName(entry.Name())) continue;
            if (theTemplateFiles.empty())
                caption(captionOf(entry.Name()));
            else if (menu)
                APP::newTemplatesName().setText(captionOf(entry.Name()));
            theTemplateFiles.push_back(entry);
        }
        if (theTemplateFiles.empty() && !folder.Children().empty()) caption("No templates found");
        theTemplateListSize = int64_t(theTemplateFiles.size());
        return true;
        },
        false);
}

void myOpenTemplate(int64_t index) {
    fw::guard("TemplatesModule", "myOpenTemplate", [&] {
        const bool listed = index >= 0 && index < int64_t(theTemplateFiles.size());
        if (!listed || !theTemplateFiles.at(size_t(index)).Exists()) {
            fw::MsgBox(
                "The template could not be found, it may have been moved or renamed. "
                "(Click OK to update the 'Templates' menu.)");
            myListTemplates();
            return;
        }
        const fw::FolderItem file = theTemplateFiles.at(size_t(index));
        // The open procedure takes the file as it takes a recent one: the same
        // checks, the same restore, and the template joins the recent files.
        if (Module1::CodeWindowExists && WindowHooks::exists(WindowHooks::Win::CodeWindow) && !Module1::HasSavedFile) {
            if (WindowHooks::table.unsavedCautionUp()) return;
            // The template waits behind the caution; Save or Don't Save opens it.
            theTemplateFile = file;
            theTemplateOpen = true;
            Module1::FileOpening = true;
            WindowHooks::table.raiseUnsavedCaution(2);
            return;
        }
        Module1::FileOpening = true;
        theTemplateFile = file;
        theTemplateOpen = true;
        if (AppHooks::table.MfileOpen) AppHooks::table.MfileOpen(!Module1::CodeWindowExists);
        theTemplateOpen = false;
        Module1::FileOpening = false;
    });
}

}  // namespace TemplatesModule
