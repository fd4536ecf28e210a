#pragma once
// The uneven-code-table caution: shown once at start-up when the rows of the code
// table do not all have the same number of fields. It only reports; the table is
// split as it is. "Send to Tolvarin" mails the head of the table and the two
// counts that showed the fault.

#include <string>

#include "framework/control.h"
#include "framework/window.h"

class DelimWarning : public fw::Window, public fw::SingleInstance<DelimWarning> {
public:
    DelimWarning();

    fw::Canvas CautionCanvas{this, "CautionCanvas"};
    fw::StaticText WarningText{this, "WarningText"};
    fw::PushButton PushButton2{this, "PushButton2"};
    fw::PushButton PushButton1{this, "PushButton1"};

    void Event_Open() override;
    void PushButton1_Action();
    void PushButton2_Action();
    // The report's mail link: subject "Invalid Delimiters Report", the first 150
    // characters of the table and the two counts, percent-encoded.
    static std::string myReportLink();
};
