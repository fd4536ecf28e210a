#pragma once
// The Preferences dialog: how default file names are formed, the update
// reminder, the Code 39 Full ASCII pair for DEL, outline text, and the ISBN
// hyphenation and add-on checks, and the confirmation of typed UPC-A data. The controls are a working copy: Apply
// writes them into the settings, Cancel (and the close box) puts them back. The values reach the prefs file at the next
// prefs write.

#include <string>

#include "framework/control.h"
#include "framework/window.h"

class PrefsWindow : public fw::Window, public fw::SingleInstance<PrefsWindow> {
public:
    PrefsWindow();

    fw::StaticText StaticShortNames{this, "StaticShortNames"};
    fw::CheckBox ShortNamesCheck{this, "ShortNamesCheck"};
    fw::CheckBox RemoveAddonCheck{this, "RemoveAddonCheck"};
    fw::Separator Separator2{this, "Separator2"};
    fw::StaticText StaticVersion{this, "StaticVersion"};
    fw::GroupBox GroupBox1{this, "GroupBox1"};
    fw::RadioButton CheckOne{this, "CheckOne"};
    fw::RadioButton CheckTwo{this, "CheckTwo"};
    fw::Separator Separator4{this, "Separator4"};
    fw::StaticText StaticC39FullDel{this, "StaticC39FullDel"};
    fw::PopupMenu C39FullASCIIDelPopup{this, "C39FullASCIIDelPopup"};
    fw::Separator Separator1{this, "Separator1"};
    fw::StaticText StaticOutlineHead{this, "StaticOutlineHead"};
    fw::CheckBox OutlineCheck{this, "OutlineCheck"};
    fw::StaticText StaticOutlineText{this, "StaticOutlineText"};
    fw::Separator Separator5{this, "Separator5"};
    fw::StaticText StaticHyphenation{this, "StaticHyphenation"};
    fw::CheckBox ISBNhyphenationCheck{this, "ISBNhyphenationCheck"};
    fw::StaticText StaticHyphenationCheck{this, "StaticHyphenationCheck"};
    fw::StaticText StaticHyphenationHead{this, "StaticHyphenationHead"};
    fw::PushButton ISBNUpdateButton{this, "ISBNUpdateButton"};
    fw::StaticText StaticAddon{this, "StaticAddon"};
    fw::CheckBox AddonCheck{this, "AddonCheck"};
    fw::StaticText StaticAddonDescription{this, "StaticAddonDescription"};
    fw::CheckBox AddonDescription{this, "AddonDescription"};
    fw::StaticText StaticConfirmUPCA{this, "StaticConfirmUPCA"};
    fw::CheckBox ConfirmUPCACheck{this, "ConfirmUPCACheck"};
    fw::Separator Separator3{this, "Separator3"};
    fw::PushButton CancelButton{this, "CancelButton"};
    fw::PushButton ApplyButton{this, "ApplyButton"};

    void Event_Open() override;
    void Event_Close() override;
    bool Event_KeyDown(int key) override;

    // Where the keys were as the Preferences command put the palettes away:
    // once they are back, the keys go back there.
    fw::KeysPlace openedFrom;

    // "Apply" stores the controls into the settings and closes the window;
    // "Cancel" puts the controls back and hides it. Both show again the windows
    // the Preferences command put away. Any other text does nothing.
    void mySetValues_m(const std::string& action);

    void ApplyButton_Action();
    void CancelButton_Action();
    void ISBNUpdateButton_Action();
    void ShortNamesCheck_Action();
    // The other check boxes: the document counts as changed.
    void MarkChanged_Action(const std::string& control);

private:
    // The controls from the settings (Open and Cancel).
    void loadValues();
    bool applying_ = false;
};
