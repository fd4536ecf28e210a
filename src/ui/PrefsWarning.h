#pragma once
// The invalid-preferences warning: at the end of start-up it tells the user that
// the stored settings held invalid values and were reset, and offers to mail a
// report with the stored prefs and the failing lines. The prefs check writes the
// message; the start-up shows the window.

#include "framework/control.h"
#include "framework/window.h"

class PrefsWarning : public fw::Window, public fw::SingleInstance<PrefsWarning> {
public:
    PrefsWarning();

    fw::Canvas CautionCanvas{this, "CautionCanvas"};
    fw::StaticText WarningText{this, "WarningText"};
    fw::PushButton PushButton2{this, "PushButton2"};
    fw::PushButton PushButton1{this, "PushButton1"};

    void Event_Open() override;
    // "OK": closes the window.
    void PushButton1_Action();
    // "Send to Tolvarin": a mail to the support address with the stored prefs, the
    // warning and the failing line numbers; then closes the window.
    void PushButton2_Action();
    // The mail link the report button opens.
    static std::string myReportLink(const std::string& warning);
};
