#include "ui/payload/TelURLWindow.h"

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "ui/CodeWindow.h"
#include "ui/payload/PayloadFormats.h"
#include "ui/payload/PayloadFrame.h"

namespace {
const char* const kURLHint = "e.g. www.example.com/products";
}

TelURLWindow::TelURLWindow() : fw::Window("TelURLWindow", fw::WindowKind::MovableModal) {
    setTitle("");
    setWidth(381);
    setHeight(129);
    resizable = false;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    TitleText.setBounds(76, 7, 48, 20);
    TitleText.setTextSize(12);
    TitleText.setText("Tel:");
    DataField.setBounds(76, 33, 285, 22);
    PushButton1.setBounds(281, 89, 80, 20);
    PushButton1.setCaption("OK");
    PushButton1.setDefault(true);
    PushButton1.Action = [this] { PushButton1_Action(); };
    PushButton2.setBounds(76, 89, 80, 20);
    PushButton2.setCaption("Cancel");
    PushButton2.setCancel(true);
    PushButton2.Action = [this] { PushButton2_Action(); };
    InfoText.setBounds(76, 60, 285, 20);
    InfoText.setTextSize(10);
    InfoText.setText(kURLHint);
    LabelText.setBounds(6, 34, 64, 20);
    LabelText.setAlignment(3);
    LabelText.setText("http://");
}

void TelURLWindow::PrepareFor(const std::string& kind) {
    const bool url = fw::eq(kind, "URL");
    setAccessibleName(url ? "URL" : "Telephone");
    TitleText.setText(url ? "URL:" : "Tel:");
    LabelText.setText(url ? "http://" : "");
    InfoText.setText(url ? kURLHint : "e.g. 5551234567");
}

void TelURLWindow::PushButton1_Action() {
    fw::guard("TelURLWindow.PushButton1", "Action", [this] {
        const std::string field = DataField.text();
        if (field.empty()) {
            fw::MsgBox("Field must contain data");
            return;
        }
        std::string composed;
        if (payload::frame::formatIs("Telephone")) {
            composed = payload::composeTelephone(field);
        } else if (payload::frame::formatIs("URL")) {
            // "http://" is the editor's to add; an address with another scheme of
            // its own ("https://") is kept as typed, and one that carries
            // "http://" further on (a redirect) is no scheme of this address.
            if (fw::InStr(field, "http://") == 1) {
                fw::MsgBox("Do not enter 'http://' It is added automatically");
                return;
            }
            composed = payload::composeURL(field);
        } else {
            return;
        }
        if (!payload::frame::takes(composed)) return;
        CodeWindow::instance().DataField.setText(composed);
        payload::frame::completeOK(*this, payload::frame::Rule::DrawButton);
    });
}

void TelURLWindow::PushButton2_Action() {
    fw::guard("TelURLWindow.PushButton2", "Action", [this] { Hide(); });
}

bool TelURLWindow::Repopulate(const std::string& data) {
    return fw::guard<bool>(
        "TelURLWindow", "Repopulate",
        [&] {
        std::optional<std::string> field;
        if (payload::frame::formatIs("Telephone"))
            field = payload::parseTelephone(data);
        else if (payload::frame::formatIs("URL"))
            field = payload::parseURL(data);
        else
            return false;
        DataField.setText(field.value_or(""));
        return field.has_value();
        },
        false);
}
