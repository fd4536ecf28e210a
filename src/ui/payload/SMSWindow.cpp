#include "ui/payload/SMSWindow.h"

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "ui/CodeWindow.h"
#include "ui/payload/PayloadFormats.h"
#include "ui/payload/PayloadFrame.h"

SMSWindow::SMSWindow() : fw::Window("SMSWindow", fw::WindowKind::MovableModal) {
    setTitle("");
    setWidth(315);
    setHeight(311);
    resizable = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    PhoneNoField.setBounds(91, 14, 204, 22);
    PhoneNoField.KeyDown = [this](int key) { return PhoneNoField_KeyDown(key); };
    MsgField.setBounds(22, 76, 271, 166);
    MsgField.styled = false;
    MsgField.KeyDown = [this](int key) { return MsgField_KeyDown(key); };
    MsgField.TextChange = [this] { MsgField_TextChange(); };
    CharCount.setBounds(22, 248, 90, 20);
    CharCount.setTextSize(10);
    CharCount.setText("0 Chars");
    SMSCount.setBounds(22, 271, 90, 20);
    SMSCount.setTextSize(10);
    SMSCount.setText("1 x SMS");
    StaticText1.setBounds(13, 16, 66, 20);
    StaticText1.setAlignment(3);
    StaticText1.setText("Tel:");
    StaticText2.setBounds(25, 48, 100, 20);
    StaticText2.setText("Message:");
    OKButton.setBounds(215, 265, 80, 20);
    OKButton.setCaption("OK");
    OKButton.setDefault(true);
    OKButton.Action = [this] { OKButton_Action(); };
    CancelButton.setBounds(110, 265, 80, 20);
    CancelButton.setCaption("Cancel");
    CancelButton.setCancel(true);
    CancelButton.Action = [this] { CancelButton_Action(); };
}

void SMSWindow::PrepareFor(const std::string& kind) {
    const bool sms = fw::eq(kind, "SMS");
    setAccessibleName(sms ? "SMS" : "email");
    StaticText1.setText(sms ? "Tel:" : "email:");
    SMSCount.setVisible(sms);
}

bool SMSWindow::Repopulate(const std::string& data) {
    return fw::guard<bool>(
        "SMSWindow", "Repopulate",
        [&] {
        std::optional<payload::Message> m;
        if (payload::frame::formatIs("SMS"))
            m = payload::parseSMS(data);
        else if (payload::frame::formatIs("email"))
            m = payload::parseEmail(data);
        else
            return false;
        if (!m) {
            PhoneNoField.setText("");
            return false;
        }
        PhoneNoField.setText(m->to);
        MsgField.setText(m->text);
        return true;
    }, false);
}

bool SMSWindow::PhoneNoField_KeyDown(int key) {
    return fw::guard<bool>("SMSWindow.PhoneNoField", "KeyDown", [key] { return payload::frame::refuseChars(key, ":"); },
                           false);
}

bool SMSWindow::MsgField_KeyDown(int key) {
    return fw::guard<bool>("SMSWindow.MsgField", "KeyDown", [key] { return payload::frame::refuseChars(key, ":"); },
                           false);
}

void SMSWindow::MsgField_TextChange() {
    fw::guard("SMSWindow.MsgField", "TextChange", [this] {
        const int64_t n = fw::Len(MsgField.text());
        CharCount.setText(fw::StrInteger(n) + " Chars");
        // One message per started block of 160 characters, never fewer than one.
        SMSCount.setText(fw::StrInteger(n <= 0 ? 1 : (n - 1) / 160 + 1) + " SMS");
    });
}

void SMSWindow::OKButton_Action() {
    fw::guard("SMSWindow.OKButton", "Action", [this] {
        const std::string to = PhoneNoField.text();
        const std::string message = MsgField.text();
        if (message.empty() || to.empty()) {
            fw::MsgBox("Both fields must contain data");
            return;
        }
        // The number or address ends at the first colon of the payload: one
        // pasted into it would move the rest into the message.
        if (fw::InStrB(to, ":") > 0) {
            fw::MsgBox("The number or address must not contain ':'");
            return;
        }
        const bool sms = payload::frame::formatIs("SMS");
        if (sms || payload::frame::formatIs("email")) {
            const std::string data = sms ? payload::composeSMS({to, message}) : payload::composeEmail({to, message});
            if (!payload::frame::takes(data)) return;
            CodeWindow::instance().DataField.setText(data);
        }
        payload::frame::completeOK(*this, payload::frame::Rule::ByCodeType);
    });
}

void SMSWindow::CancelButton_Action() {
    fw::guard("SMSWindow.CancelButton", "Action", [this] { Hide(); });
}
