#include "ui/payload/vCardWindow.h"

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "ui/CodeWindow.h"
#include "ui/payload/PayloadFormats.h"
#include "ui/payload/PayloadFrame.h"

vCardWindow::vCardWindow() : fw::Window("vCardWindow", fw::WindowKind::MovableModal) {
    setTitle("");
    setAccessibleName("vCard");  // the format menu's row it edits
    setWidth(516);
    setHeight(408);
    resizable = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    struct Row {
        fw::TextField* field;
        int left, top, width;
        fw::StaticText* label;
        const char* caption;
        int labelLeft, labelTop, labelWidth;
    };
    const Row rows[] = {
        {&FirstF, 123, 19, 366, &StaticText1, "First Name", 15, 20, 100},
        {&LastF, 123, 48, 366, &StaticText2, "Last Name", 14, 50, 100},
        {&CoF, 123, 80, 366, &StaticText3, "Company Name", 14, 80, 100},
        {&TitleF, 123, 112, 366, &StaticText4, "Job Title", 14, 112, 100},
        {&PhoneF, 123, 142, 366, &StaticText5, "Phone", 14, 142, 100},
        {&MobileF, 123, 171, 366, &StaticText8, "Mobile", 15, 173, 100},
        {&EmailF, 124, 205, 366, &StaticText7, "email", 15, 205, 100},
        {&WebF, 124, 235, 366, &StaticText9, "Website", 15, 235, 100},
        {&addF, 124, 264, 366, &StaticText6, "Address", 12, 264, 100},
        {&CityF, 123, 293, 152, &StaticText11, "City", 14, 293, 100},
        {&StateF, 351, 295, 138, &StaticText13, "State", 284, 295, 58},
        {&ZipF, 123, 322, 152, &StaticText10, "Zip/Postcode", 11, 322, 100},
        {&CountryF, 351, 322, 138, &StaticText12, "Country", 278, 324, 61},
    };
    for (const Row& r : rows) {
        fw::TextField& f = *r.field;
        f.setBounds(r.left, r.top, r.width, 22);
        f.setTextSize(11);
        f.KeyDown = [this, &f](int key) { return Field_KeyDown(f, key); };
        r.label->setBounds(r.labelLeft, r.labelTop, r.labelWidth, 20);
        r.label->setAlignment(3);
        r.label->setTextSize(11);
        r.label->setText(r.caption);
    }
    PushButton1.setBounds(407, 371, 80, 20);
    PushButton1.setCaption("OK");
    PushButton1.setDefault(true);
    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.setBounds(195, 371, 80, 20);
    PushButton2.setCaption("Cancel");
    PushButton2.setCancel(true);
    PushButton2.Action = [this] { PushButton2_Action(); };
    const fw::Color red{255, 0, 0};
    StaticText14.setBounds(36, 360, 100, 20);
    StaticText14.setTextSize(10);
    StaticText14.setTextColor(red);
    StaticText14.setText("* required fields");
    StaticText15.setBounds(493, 18, 14, 20);
    StaticText15.setTextColor(red);
    StaticText15.setText("*");
    StaticText16.setBounds(493, 49, 14, 20);
    StaticText16.setTextColor(red);
    StaticText16.setText("*");
}

bool vCardWindow::Field_KeyDown(fw::TextField& field, int key) {
    return fw::guard<bool>("vCardWindow." + field.name(), "KeyDown", [&] {
        return payload::frame::refuseChars(key, &field == &WebF ? ";" : ":;");
    }, false);
}

void vCardWindow::PushButton1_Action() {
    fw::guard("vCardWindow.PushButton1", "Action", [this] {
        if (FirstF.text().empty() || LastF.text().empty()) {
            fw::MsgBox("First Name and Last Name must not be empty");
            return;
        }
        const payload::VCard card{FirstF.text(),  LastF.text(),  CoF.text(),     TitleF.text(), PhoneF.text(),
                                  MobileF.text(), EmailF.text(), WebF.text(),    addF.text(),   CityF.text(),
                                  StateF.text(),  ZipF.text(),   CountryF.text()};
        // The data field keeps the program's line end, CR; the symbol carries each
        // as CR LF.
        const std::string data = fw::ReplaceLineEndings(payload::composeVCard(card), "\r");
        if (!payload::frame::takes(data)) return;
        CodeWindow::instance().DataField.setText(data);
        payload::frame::completeOK(*this, payload::frame::Rule::DrawButton);
    });
}

void vCardWindow::PushButton2_Action() {
    fw::guard("vCardWindow.PushButton2", "Action", [this] { Hide(); });
}

bool vCardWindow::Repopulate(const std::string& data) {
    return fw::guard<bool>(
        "vCardWindow", "Repopulate",
        [&] {
        const std::optional<payload::VCardReading> r = payload::parseVCard(data);
        if (!r) return false;
        FirstF.setText(r->first);
        LastF.setText(r->last);
        const std::pair<const std::optional<std::string>*, fw::TextField*> optional[] = {
            {&r->org, &CoF},        {&r->title, &TitleF}, {&r->phone, &PhoneF},
            {&r->mobile, &MobileF}, {&r->email, &EmailF}, {&r->web, &WebF}};
        for (const auto& [value, field] : optional)
            if (*value) field->setText(**value);
        if (r->hasAddress) {
            addF.setText(r->street);
            CityF.setText(r->city);
            StateF.setText(r->state);
            ZipF.setText(r->zip);
            CountryF.setText(r->country);
        }
        return true;
    }, false);
}
