#include "ui/payload/PayloadFrame.h"

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/WindowThree.h"
#include "verify/Verify.h"
#include "state/CodeVariants.h"
#include "ui/Redraw.h"

namespace payload::frame {

bool formatIs(const std::string& kind) { return fw::eq(CodeWindow::instance().FormatMenu.text(), kind); }

bool alwaysPasses(int key) {
    switch (key) {
        case 3:
        case 8:
        case 9:
        case 13:
        case 27:
        case 28:
        case 29:
        case 127:
            return true;
        default:
            return false;
    }
}

bool refuseChars(int key, const std::string& refused) {
    if (alwaysPasses(key) || fw::InStrB(refused, fw::Chr(key)) == 0) return false;
    fw::Beep();
    return true;
}

bool allowOnly(int key, const std::string& allowed) {
    if (alwaysPasses(key) || fw::InStr(allowed, fw::Chr(key)) > 0) return false;
    fw::Beep();
    return true;
}

bool takes(const std::string& data) {
    const std::string refusal = verify::DataRefusal(data);
    if (refusal.empty()) return true;
    fw::MsgBox(refusal);
    return false;
}

bool drawsAtOnce() { return state::stackedExpanded(state::codeVariant()); }

void verifyAndDraw() {
    ui::installHosts();
    if (BarPatternModule::g_g != nullptr) Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    codeWindowPreviewHost().RefreshDisplay();
}

void completeOK(fw::Window& editor, Rule rule, bool close) {
    CodeWindow& cw = CodeWindow::instance();
    if (close)
        editor.Close();
    else
        editor.Hide();
    cw.IsItOKToEnableDrawButton();
    if (rule == Rule::ByCodeType && drawsAtOnce()) {
        verifyAndDraw();
    } else if (cw.DrawButton.enabled()) {
        if (WindowThree::exists()) WindowThree::instance().ETStringMaker("");
        verifyAndDraw();
    }
    Module1::HasSavedFile = false;
}

}  // namespace payload::frame
