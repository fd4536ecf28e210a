#pragma once
// The vCard payload editor: a business card in vCard 2.1.

#include <array>
#include <string>

#include "framework/control.h"
#include "framework/window.h"

class vCardWindow : public fw::Window, public fw::SingleInstance<vCardWindow> {
public:
    vCardWindow();

    fw::TextField FirstF{this, "FirstF"};
    fw::TextField LastF{this, "LastF"};
    fw::TextField CoF{this, "CoF"};
    fw::TextField TitleF{this, "TitleF"};
    fw::TextField PhoneF{this, "PhoneF"};
    fw::TextField MobileF{this, "MobileF"};
    fw::TextField EmailF{this, "EmailF"};
    fw::TextField WebF{this, "WebF"};
    fw::TextField addF{this, "addF"};
    fw::TextField CityF{this, "CityF"};
    fw::TextField StateF{this, "StateF"};
    fw::TextField ZipF{this, "ZipF"};
    fw::TextField CountryF{this, "CountryF"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::StaticText StaticText3{this, "StaticText3"};
    fw::StaticText StaticText4{this, "StaticText4"};
    fw::StaticText StaticText5{this, "StaticText5"};
    fw::StaticText StaticText8{this, "StaticText8"};
    fw::StaticText StaticText7{this, "StaticText7"};
    fw::StaticText StaticText9{this, "StaticText9"};
    fw::StaticText StaticText6{this, "StaticText6"};
    fw::StaticText StaticText11{this, "StaticText11"};
    fw::StaticText StaticText13{this, "StaticText13"};
    fw::StaticText StaticText10{this, "StaticText10"};
    fw::StaticText StaticText12{this, "StaticText12"};
    fw::PushButton PushButton1{this, "PushButton1"};
    fw::PushButton PushButton2{this, "PushButton2"};
    fw::StaticText StaticText14{this, "StaticText14"};
    fw::StaticText StaticText15{this, "StaticText15"};
    fw::StaticText StaticText16{this, "StaticText16"};

    bool Repopulate(const std::string& data);
    // The fields' key filter: ":" and ";" refused, the website takes ":".
    bool Field_KeyDown(fw::TextField& field, int key);
    void PushButton1_Action();
    void PushButton2_Action();
};
