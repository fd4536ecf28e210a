#pragma once
// The vCalendar payload editor: one event with its title, description,
// location, start and end, local or UTC.

#include <string>

#include "framework/control.h"
#include "framework/window.h"
#include "ui/payload/PayloadFormats.h"

class vCalWindow : public fw::Window, public fw::SingleInstance<vCalWindow> {
public:
    vCalWindow();

    fw::StaticText StaticText1{this, "StaticText1"};
    fw::TextField Titlef{this, "Titlef"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::TextField DescF{this, "DescF"};
    fw::PushButton PushButton1{this, "PushButton1"};
    fw::PushButton PushButton2{this, "PushButton2"};
    fw::PopupMenu TimeZone{this, "TimeZone"};
    fw::PopupMenu StartMonth{this, "StartMonth"};
    fw::PopupMenu EndMonth{this, "EndMonth"};
    fw::PopupMenu StartDay{this, "StartDay"};
    fw::PopupMenu EndDay{this, "EndDay"};
    fw::TextField StartYear{this, "StartYear"};
    fw::TextField EndYear{this, "EndYear"};
    fw::PopupMenu starthour{this, "starthour"};
    fw::PopupMenu endhour{this, "endhour"};
    fw::PopupMenu startmins{this, "startmins"};
    fw::PopupMenu endmins{this, "endmins"};
    fw::StaticText StaticText3{this, "StaticText3"};
    fw::TextField Locf{this, "Locf"};
    fw::StaticText StaticText17{this, "StaticText17"};
    fw::StaticText StaticText18{this, "StaticText18"};
    fw::StaticText StaticText19{this, "StaticText19"};
    fw::StaticText StaticText21{this, "StaticText21"};
    fw::StaticText StaticText22{this, "StaticText22"};
    fw::StaticText StaticText20{this, "StaticText20"};
    fw::StaticText StaticText4{this, "StaticText4"};
    fw::StaticText StaticText5{this, "StaticText5"};

    bool Titlef_KeyDown(int key);
    bool DescF_KeyDown(int key);
    void PushButton1_Action();
    void PushButton2_Action();
    bool Repopulate(const std::string& data);
    std::string DateVerifier(const std::string& date, const std::string& separator, int64_t order);

    // The event the controls describe.
    payload::CalEvent event() const;
};
