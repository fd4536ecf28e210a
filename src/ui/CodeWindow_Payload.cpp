// The code window's payload Edit button: the editor of the format menu's kind
// for QR Code data, the field editor for Intelligent Mail data.
#include <string>

#include "framework/core.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/payload/BookmarkWindow.h"
#include "ui/payload/FreeFormWindow.h"
#include "ui/payload/MeCardWindow.h"
#include "ui/payload/SMSWindow.h"
#include "ui/payload/TelURLWindow.h"
#include "ui/payload/USPSIMEditor.h"
#include "ui/payload/vCalWindow.h"
#include "ui/payload/vCardWindow.h"

void CodeWindow::QREditButton_Action() {
    fw::guard("CodeWindow.QREditButton", "Action", [this] {
        using family::Editor;
        const Editor editor = family::of(Module1::CodeTypeNumber).editor;
        if (editor == Editor::Mailpiece) {
            IMRepopulate();
            USPSIMEditor::instance().Show();
            return;
        }
        if (editor != Editor::Formats) return;
        const std::string kind = FormatMenu.text();
        const std::string data = DataField.text();
        if (fw::eq(kind, "vCard")) {
            vCardWindow::instance().Show();
            vCardWindow::instance().Repopulate(data);
        } else if (fw::eq(kind, "vCalendar")) {
            vCalWindow::instance().Show();
            vCalWindow::instance().Repopulate(data);
        } else if (fw::eq(kind, "Free-form")) {
            FreeFormWindow::instance().Show();
            FreeFormWindow::instance().Repopulate(data);
        } else if (fw::eq(kind, "Telephone") || fw::eq(kind, "URL")) {
            TelURLWindow::instance().PrepareFor(kind);
            TelURLWindow::instance().Show();
            TelURLWindow::instance().Repopulate(data);
        } else if (fw::eq(kind, "SMS") || fw::eq(kind, "email")) {
            SMSWindow::instance().PrepareFor(kind);
            SMSWindow::instance().Show();
            SMSWindow::instance().Repopulate(data);
        } else if (fw::eq(kind, "MeCard")) {
            // The MECARD editor shows itself once it has read the data.
            MeCardWindow::instance().Repopulate(data);
        } else if (fw::eq(kind, "Bookmark")) {
            BookmarkWindow::instance().Show();
            BookmarkWindow::instance().Repopulate(data);
        }
    });
}

bool CodeWindow::IMRepopulate() {
    return fw::guard<bool>("CodeWindow", "IMRepopulate", [this] {
        const std::string text = DataField.text();
        USPSIMEditor& e = USPSIMEditor::instance();
        const bool longMailer = fw::Mid(text, 6, 1) == "9";
        e.BCIDField.setText(fw::Mid(text, 1, 2));
        e.ServiceField.setText(fw::Mid(text, 3, 3));
        e.MailerIDField.setText(longMailer ? fw::Mid(text, 6, 9) : fw::Mid(text, 6, 6));
        e.SerialField.setText(longMailer ? fw::Mid(text, 15, 6) : fw::Mid(text, 12, 9));
        e.ZIPField.setText(fw::Mid(text, 21));
        return true;
    }, false);
}
