// The menu bar as the program builds it once, before start-up: names, captions,
// Ctrl shortcuts, automatic enabling and roles. Other code finds items by name;
// the two item arrays (Open Recent, Templates) grow and shrink at run time.

#include <memory>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "framework/menu.h"
#include "framework/text.h"

namespace APP {

namespace {

using fw::MenuItem;
using Role = MenuItem::Role;

MenuItem& add(MenuItem& parent, const std::string& name, const std::string& caption, const std::string& shortcut,
              bool autoEnable, Role role = Role::None) {
    auto item = std::make_unique<MenuItem>(name, caption, shortcut);
    item->autoEnable = autoEnable;
    item->role = role;
    return parent.append(std::move(item));
}

MenuItem& separator(MenuItem& parent, const std::string& name) { return add(parent, name, "-", "", false); }

}  // namespace

void buildMenuBar() {
    MenuItem& bar = fw::app().menuBar;
    bar.removeAll();

    MenuItem& file = add(bar, "FileMenu", "&File", "", false);
    add(file, "FileNew", "&New...", "N", false);
    add(file, "FileOpen", "&Open...", "O", false);
    MenuItem& recent = add(file, "FileOpenRecents", "OpenRecent...", "", true);
    add(recent, "OpenRecentSub", "None available", "", true);
    separator(file, "UntitledMenu6");
    add(file, "FileClose", "Close", "W", false, Role::Close);
    add(file, "FileSave", "&Save", "S", false);
    add(file, "FileSaveas", "Save &As...", "", false);
    add(file, "FileRevert", "Revert", "", false);
    separator(file, "UntitledMenu5");
    MenuItem& exports = add(file, "ExportMenu", "&Export...", "", true);
    add(exports, "FilePDF", "PDF...", "P", false);
    add(exports, "FileJPEG", "&JPG...", "J", true);
    add(exports, "FileTIFF", "&TIF...", "T", true);
    // The Export menu's fourth entry has no caption and no action; it is never offered.
    add(exports, "UntitledMenu15", "", "", false);
    separator(file, "UntitledMenu4");
    add(file, "FileQuit", "&Quit", "Q", true, Role::Quit);

    MenuItem& edit = add(bar, "EditMenu", "&Edit", "", false);
    add(edit, "EditUndo", "Undo", "Z", false);
    separator(edit, "UntitledMenu3");
    add(edit, "EditCut", "Cu&t", "X", false);
    add(edit, "EditCopy", "&Copy", "C", false);
    add(edit, "EditPaste", "&Paste", "V", false);
    add(edit, "EditSelectAll", "Select &All", "A", false);
    add(edit, "EditClear", "Clear", "", false);

    MenuItem& settings = add(bar, "SettingMenu", "&Settings", "", false);
    add(settings, "CodeTypeMenuItem", "Code &Type...", "", false);
    separator(settings, "UntitledMenu2");
    add(settings, "DimensionsMenuItem", "D&imensions", "", false);
    add(settings, "DataMenuItem", "&Data", "", false);
    add(settings, "AdjustmentMenuItem", "&Adjustment", "", false);
    separator(settings, "UntitledMenu1");
    add(settings, "FontMenuItem", "&Font", "", false);
    add(settings, "ColorMenuItem", "&Color", "", false);
    add(settings, "SymbologySpecificMenuItem", "&Symbology Specific", "", false);
    add(settings, "SettingsExtraText1", "Extra Text &1", "", true);
    add(settings, "SettingsExtraText2", "Extra Text &2", "", true);
    separator(settings, "UntitledMenu0");
    add(settings, "SettingsPreferences", "&Preferences...", "", true, Role::Preferences);
    separator(settings, "SettingsSep4");
    add(settings, "SettingsBatchProcessing", "&Batch Processing...", "", true);
    add(settings, "SettingsOrderFiles", "&Order Files...", "", true);

    MenuItem& templates = add(bar, "TemplatesMenu", "&Templates", "", true);
    add(templates, "TemplatesName", "Name", "", true);

    MenuItem& help = add(bar, "HelpMenu", "&Help", "", false);
    add(help, "HelpVRX4", "VRX4 &Help", "", false);
    add(help, "AboutMenuItem", "&About VRX4...", "", false, Role::About);
}

}  // namespace APP
