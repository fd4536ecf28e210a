#pragma once
// The JPEG and TIFF export settings dialogs: each stands between its File >
// Export item and the export. They show the stored resolution (and the JPEG
// quality or the TIFF compression), refuse a resolution below the floor, and on
// OK store the values, run the export and write the prefs. Cancel, and the close
// box, export nothing.

#include <cstdint>

#include "framework/control.h"
#include "framework/window.h"

class jpegWindow : public fw::Window, public fw::SingleInstance<jpegWindow> {
public:
    jpegWindow();

    fw::StaticText StaticText1{this, "StaticText1"};
    fw::TextField resolutionField{this, "resolutionField"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::Separator Separator1{this, "Separator1"};
    fw::StaticText StaticText3{this, "StaticText3"};
    fw::Slider qualitySlider{this, "qualitySlider"};
    fw::Separator Separator2{this, "Separator2"};
    fw::PushButton okButton{this, "okButton"};
    fw::PushButton cancelButton{this, "cancelButton"};
    fw::StaticText qualityDisplay{this, "qualityDisplay"};
    fw::StaticText resWarningField{this, "resWarningField"};

    int64_t theResolution = 0;
    int64_t theQuality = 0;

    void Event_Open() override;
    void Event_Close() override;
    void qualitySlider_ValueChanged();
    void okButton_Action();
    void cancelButton_Action();

private:
    bool accepted_ = false;
};

class tiffWindow : public fw::Window, public fw::SingleInstance<tiffWindow> {
public:
    tiffWindow();

    fw::StaticText StaticText1{this, "StaticText1"};
    fw::TextField resolutionField{this, "resolutionField"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::StaticText resWarningField{this, "resWarningField"};
    fw::Separator Separator1{this, "Separator1"};
    fw::StaticText StaticText3{this, "StaticText3"};
    fw::CheckBox compressionCheck{this, "compressionCheck"};
    fw::Separator Separator2{this, "Separator2"};
    fw::PushButton cancelButton{this, "cancelButton"};
    fw::PushButton okButton{this, "okButton"};

    int64_t theResolution = 0;
    bool theComp = false;

    void Event_Open() override;
    void Event_Close() override;
    void okButton_Action();
    void cancelButton_Action();

private:
    bool accepted_ = false;
};
