#include "ui/payload/USPSIMEditor.h"

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "ui/CodeWindow.h"
#include "ui/payload/PayloadFormats.h"
#include "ui/payload/PayloadFrame.h"

USPSIMEditor::USPSIMEditor() : fw::Window("USPSIMEditor", fw::WindowKind::MovableModal) {
    setTitle("Intelligent Mail");
    setWidth(392);
    setHeight(256);
    resizable = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    struct Row {
        fw::StaticText* label;
        const char* caption;
        fw::TextField* field;
        int top;
        const char* mask;
        const char* refusal;
        const char* hint;
    };
    const Row rows[] = {
        {&StaticText1, "Barcode Identifier", &BCIDField, 40, "##", "2 digits max. Numbers only!", "2 digits"},
        {&StaticText2, "Service Type Identifier", &ServiceField, 73, "###", "3 digits max. Numbers only!", "3 digits"},
        {&StaticText4, "Mailer Identifier", &MailerIDField, 106, "#########", "6 or 9 digits. Numbers only!",
         "6 or 9 digits"},
        {&StaticText3, "Serial Number", &SerialField, 140, "#########", "6 or 9 digits. Numbers only!",
         "6 or 9 digits"},
        {&StaticText5, "Delivery Point ZIP Code", &ZIPField, 174, "###########", "11 digits max. Numbers only!",
         "11 digits max"},
    };
    for (const Row& r : rows) {
        r.label->setBounds(40, r.top + 2, 127, 20);
        r.label->setAlignment(3);
        r.label->setTextSize(10);
        r.label->setText(r.caption);
        r.field->setBounds(179, r.top, 193, 22);
        r.field->setMask(r.mask);
        r.field->setHelpTag(r.hint);
        r.field->setMaxLength(int64_t(std::string(r.mask).size()));
        const std::string refusal = r.refusal;
        r.field->ValidationError = [refusal](const std::string&, int64_t) { fw::MsgBox(refusal); };
    }
    PushButton2.setBounds(179, 219, 80, 20);
    PushButton2.setCaption("Cancel");
    PushButton2.setCancel(true);
    PushButton2.Action = [this] { PushButton2_Action(); };
    PushButton1.setBounds(292, 219, 80, 20);
    PushButton1.setCaption("OK");
    PushButton1.setDefault(true);
    PushButton1.Action = [this] { PushButton1_Action(); };
    Warning.setBounds(10, 2, 372, 27);
    Warning.multiline = true;
    Warning.setTextColor(fw::Color(255, 0, 0));
    resulttext.setBounds(6, 5, 380, 26);
    resulttext.setTextColor(fw::Color(214, 0, 0));
}

void USPSIMEditor::Event_Open() {
    fw::guard("USPSIMEditor", "Open", [this] {
        PushButton2.setLeft(173);
        PushButton1.setLeft(292);
    });
}

std::string USPSIMEditor::FieldCheck() {
    return payload::imFieldCheck(BCIDField.text(), ServiceField.text(), MailerIDField.text(), SerialField.text(),
                                 ZIPField.text());
}

void USPSIMEditor::PushButton1_Action() {
    const std::string problems = FieldCheck();
    if (!problems.empty()) {
        fw::MsgBox(problems);
        return;
    }
    CodeWindow::instance().DataField.setText(BCIDField.text() + ServiceField.text() + MailerIDField.text() +
                                             SerialField.text() + ZIPField.text());
    if (payload::frame::drawsAtOnce() || CodeWindow::instance().DrawButton.enabled()) payload::frame::verifyAndDraw();
    Close();
}

void USPSIMEditor::PushButton2_Action() { Close(); }
