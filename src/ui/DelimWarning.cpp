#include "ui/DelimWarning.h"

#include <cctype>

#include "state/DebugState.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "resources/Pictures.h"
#include "state/Module1.h"

DelimWarning::DelimWarning() : fw::Window("DelimWarning", fw::WindowKind::MovableModal) {
    setTitle("");
    setWidth(426);
    setHeight(228);
    resizable = false;
    hasCloseBox = false;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    CautionCanvas.setBounds(20, 14, 64, 64);
    WarningText.setBounds(111, 98, 295, 84);
    WarningText.multiline = true;
    WarningText.setAlignment(2);
    WarningText.setTextSize(12);
    WarningText.setText("Please send the report to Tolvarin");
    PushButton2.setBounds(36, 187, 222, 20);
    PushButton2.setCaption("Send to Tolvarin");
    PushButton2.Action = [this] { PushButton2_Action(); };
    PushButton1.setBounds(326, 188, 80, 20);
    PushButton1.setCaption("OK");
    PushButton1.Action = [this] { PushButton1_Action(); };
}

void DelimWarning::Event_Open() { CautionCanvas.setBackdrop(res::_x_VRX41::VRX41()); }

void DelimWarning::PushButton1_Action() { Close(); }

std::string DelimWarning::myReportLink() {
    using namespace Module1;
    const std::string body = "Start of file: " + fw::Left(DataPark, 150) + "\r\n" +
                             "GlobalDelimCount=" + fw::StrInteger(GlobalDelim) +
                             "  GlobalRetCount=" + fw::StrInteger(GlobalRetCount);
    // Encoded whole: the table's TABs, line ends and any "&" or "#" would end the
    // body or the link.
    std::string enc;
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : body) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            enc += char(c);
        else {
            enc += '%';
            enc += hex[c >> 4];
            enc += hex[c & 15];
        }
    }
    return std::string("mailto:") + GraphicsModule::kSupportAddress +
           "?subject=Invalid%20Delimiters%20Report&body=" + enc;
}

void DelimWarning::PushButton2_Action() {
    fw::ShowURL(myReportLink());
    Close();
}
