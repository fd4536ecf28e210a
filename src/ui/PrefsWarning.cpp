// The invalid-preferences warning's form and its two buttons.
#include "ui/PrefsWarning.h"

#include <cctype>
#include <string>

#include "framework/core.h"
#include "framework/dialogs.h"
#include "state/Module1.h"
#include "ui/CautionForm.h"

namespace {
// Where reports go.
const char* kSupportAddress = "support@tolvarin.example";
}  // namespace

PrefsWarning::PrefsWarning() : fw::Window("PrefsWarning", fw::WindowKind::MovableModal) {
    // The caution frame, taller and wider than the common form: the warning
    // names what was reset.
    ui::cautionFrame(*this, 426, 228);

    CautionCanvas.setBounds(20, 20, 64, 64);
    WarningText.setBounds(111, 14, 295, 168);
    WarningText.multiline = true;
    WarningText.setAlignment(2);
    WarningText.setTextSize(12);
    PushButton2.setBounds(20, 194, 222, 20);
    PushButton2.setCaption("Send to Tolvarin");
    PushButton2.Action = [this] { PushButton2_Action(); };
    PushButton1.setBounds(326, 194, 80, 20);
    PushButton1.setCaption("OK");
    PushButton1.Action = [this] { PushButton1_Action(); };
}

void PrefsWarning::Event_Open() { ui::showCautionIcon(CautionCanvas); }

void PrefsWarning::PushButton1_Action() { Close(); }

std::string PrefsWarning::myReportLink(const std::string& warning) {
    std::string errors;
    for (int64_t n : Module1::PrefsErrors) errors += "  #  " + std::to_string(n);
    // The body is percent-encoded whole: the prefs hold "&", "#" and line ends
    // that would otherwise end the body or the link.
    const std::string body = Module1::GlobalPrefs + "\t" + warning + errors;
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
    return std::string("mailto:") + kSupportAddress + "?subject=Invalid%20Preferences%20Report&body=" + enc;
}

void PrefsWarning::PushButton2_Action() {
    fw::ShowURL(myReportLink(WarningText.text()));
    Close();
}
