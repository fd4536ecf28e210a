#pragma once
// The cautions of the document and of its data: a default file name that no
// longer matches the symbol (File > Save), a file to open that is not ".eps",
// and the description of an ISBN's 5-digit add-on. All on the common caution
// form; their buttons carry out the answer themselves.

#include <string>

#include "framework/control.h"
#include "framework/window.h"

// "The file name does not match the barcode data." A sheet on the code window:
// "Save Anyway" saves (through the save dialog, which proposes the default name
// for the data now), "Cancel" puts the sheet away and saves nothing.
class CautionSheet : public fw::Window, public fw::SingleInstance<CautionSheet> {
public:
    CautionSheet();
    fw::Canvas CautionCanvas{this, "CautionCanvas"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::PushButton OKButton{this, "OKButton"};
    fw::PushButton CancelButton{this, "CancelButton"};
    void Event_Open() override;
    void OKButton_Action();
    void CancelButton_Action();
};

// "The file does not have a valid file extension." Shown on its own when a file
// to open does not end in ".eps"; nothing was read.
class ExtensionCaution : public fw::Window, public fw::SingleInstance<ExtensionCaution> {
public:
    ExtensionCaution();
    fw::Canvas CautionCanvas{this, "CautionCanvas"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::PushButton CancelButton{this, "CancelButton"};
    void Event_Open() override;
    void CancelButton_Action();
};

// The add-on's description from the add-on range list, as a sheet on the code
// window. Creating it records the row it is shown for and clears the flag that
// lets it open, so the same row does not bring it back.
class AddonInfoCaution : public fw::Window, public fw::SingleInstance<AddonInfoCaution> {
public:
    AddonInfoCaution();
    fw::Canvas CautionCanvas{this, "CautionCanvas"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::PushButton OKButton{this, "OKButton"};
    // The text to show, set by the opener before the sheet is shown.
    std::string theAddonDescription;
    void Event_Open() override;
    void Event_Activate() override;
    void OKButton_Action();
    // The verification's step: the description, on the code window.
    static void ShowFor(const std::string& description);
};
