// Handlers of the text palette that run when the code parameters set its controls:
// each stores the value it owns at once, and leaves the symbol alone while change
// detection is off (during loads and start-up).
#include "framework/core.h"
#include "framework/text.h"
#include "resources/Pictures.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "ui/DataimpDrawer.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/datamatrixModule.h"
#include "batch/BatchState.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

// Style code of a face name of the style menus; "" for any other text.
std::string styleCode(const std::string& face) {
    if (fw::eq(face, "Plain")) return "0";
    if (fw::eq(face, "Bold")) return "1";
    if (fw::eq(face, "Italic")) return "2";
    if (fw::eq(face, "Bold Italic")) return "3";
    return "";
}

// Selects `row` when the menu has it, else nothing: a stored value from another
// code type or a damaged document must not point past the menu.
void selectRowOrNone(fw::PopupMenu& menu, int64_t row) {
    menu.setListIndex(row >= 0 && row < menu.rowCount() ? row : -1);
}

}  // namespace

// ---------------------------------------------------------------- Font

void WindowThree::FontMenu_Change() {
    fw::guard("WindowThree.FontMenu", "Change", [this] {
        APP::MainFont_prf = FontMenu.text();
        if (FontMenu.listIndex() >= 0) Module1::CodeFont = SettingsModule::myStyleLookUp(FontMenu.listIndex(), 3);
        if (!Module1::DetectChange) return;
        // TODO(text palette, layout and events): the code style menu rebuilt for the
        // new family, then the redraw.
        ui::RedrawByRule();
    });
}

void WindowThree::LabelFontMenu_Change() {
    fw::guard("WindowThree.LabelFontMenu", "Change", [this] {
        APP::LabelFont_prf = LabelFontMenu.text();
        if (LabelFontMenu.listIndex() >= 0)
            Module1::LabelFont = SettingsModule::myStyleLookUp(LabelFontMenu.listIndex(), 0);
        if (!Module1::DetectChange) return;
        // TODO(text palette, layout and events): the label style menu rebuilt for the
        // new family, then the redraw.
        ui::RedrawByRule();
    });
}

void WindowThree::ShowLabelCheck_Action() {
    fw::guard("WindowThree.ShowLabelCheck", "Action", [this] {
        if (ShowLabelCheck.value()) {
            LabelFontMenu.setEnabled(true);
            LabelFontText.setEnabled(true);
            LabelStyleText.setEnabled(true);
            Module1::ShowLabel = 1;
            if (Module1::LabelFont.empty()) Module1::LabelFont = "Trevanor";
            const auto& list = EPSModule::theFontlist;
            for (int64_t r = 0; r <= list.Ubound1(); ++r) {
                if (fw::eq(list.at(r, 1), Module1::LabelFont)) {
                    if (r < LabelFontMenu.rowCount()) LabelFontMenu.setListIndex(r);
                    break;
                }
            }
        } else {
            LabelFontMenu.setEnabled(false);
            LabelFontText.setEnabled(false);
            LabelStyleText.setEnabled(false);
            LabelStyleMenu.setEnabled(false);
            LabelFontMenu.setListIndex(-1);
            LabelStyleMenu.setListIndex(-1);
            Module1::ShowLabel = 0;
        }
        if (Module1::DetectChange) ui::RedrawByRule();
    });
}

void WindowThree::CodeFontStyleMaker() {
    fw::guard("WindowThree", "CodeFontStyleMaker", [this] {
        const std::string code = styleCode(CodeStyleMenu.text());
        if (!code.empty()) EPSModule::theFontStyles.at(0, 3) = code;
    });
}

void WindowThree::LabelFontStyleMaker() {
    fw::guard("WindowThree", "LabelFontStyleMaker", [this] {
        const std::string code = styleCode(LabelStyleMenu.text());
        if (!code.empty()) EPSModule::theFontStyles.at(0, 0) = code;
    });
}

// ---------------------------------------------------------------- SS

void WindowThree::BBPopup_Change() {
    fw::guard("WindowThree.BBPopup", "Change", [this] {
        const int64_t row = BBPopup.listIndex();
        // For QR Code the same property holds the error-correction level.
        if (Module1::CodeTypeNumber != 11) Module1::BearerBars = row;
        Module1::HasSavedFile = false;
        if (Module1::DetectChange) ui::RedrawByRule();
        // The width row of the settings palette serves abutting and enclosing bars
        // only; the field and its arrows stay locked while the recommended width is on.
        const bool widthRow = (row == 1 || row == 2) && Module1::CodeTypeNumber != 11;
        WindowTwo& w2 = Module1::Window2();
        const bool free = widthRow && !w2.RecBearerCheck.value();
        w2.BearerField.setEnabled(free);
        w2.BearerArrows.setEnabled(free);
        w2.BBWtext.setEnabled(widthRow);
        w2.RecWidText.setEnabled(widthRow);
        w2.RecBearerCheck.setEnabled(widthRow);
    });
}

void WindowThree::HGuageCheck_Action() {
    fw::guard("WindowThree.HGuageCheck", "Action", [this] {
        const bool on = HGuageCheck.value();
        LGuagePopup.setEnabled(on);
        RGuagePopup.setEnabled(on);
        LeftHGText.setEnabled(on);
        RightHGText.setEnabled(on);
        if (on) {
            Module1::Hguages = 1;
            selectRowOrNone(LGuagePopup, Module1::LeftHGuage);
            selectRowOrNone(RGuagePopup, Module1::RightHGuage);
        } else {
            Module1::Hguages = 0;
            LGuagePopup.setListIndex(-1);
            RGuagePopup.setListIndex(-1);
        }
        if (Module1::DetectChange) ui::RedrawByRule();
    });
}

void WindowThree::ShortCCheck_Action() {
    fw::guard("WindowThree.ShortCCheck", "Action", [this] {
        Module1::ShortCentreBars = ShortCCheck.value() ? 1 : 0;
        // TODO(text palette, layout and events): the redraw of a user's click.
    });
}

void WindowThree::MinCheck_Action() {
    fw::guard("WindowThree.MinCheck", "Action", [this] {
        Module1::MinImizeLength = MinCheck.value() ? 1 : 0;
        // TODO(text palette, layout and events): the redraw of a user's click.
    });
}

// ---------------------------------------------------------------- Txt1 and Txt2

void WindowThree::OriginChosen(int text, int64_t origin) {
    fw::RadioButton* tl = text == 1 ? &RadioButton1 : &RadioButton5;
    fw::RadioButton* bl = text == 1 ? &RadioButton2 : &RadioButton9;
    fw::RadioButton* tr = text == 1 ? &RadioButton3 : &RadioButton7;
    fw::RadioButton* br = text == 1 ? &RadioButton4 : &RadioButton10;
    fw::RadioButton* chosen = origin == 2 ? tl : origin == 0 ? bl : origin == 3 ? tr : br;
    if (!chosen->value()) return;   // the button going off has nothing to do
    fw::Canvas& icon = text == 1 ? Canvas1 : Canvas2;
    switch (origin) {
        case 2: icon.setBackdrop(res::_x_toplef::toplef()); break;
        case 0: icon.setBackdrop(res::_x_botleft::botleft()); break;
        case 3: icon.setBackdrop(res::_x_topright::topright()); break;
        default: icon.setBackdrop(res::_x_botright::botright()); break;
    }
    for (fw::RadioButton* b : {tl, bl, tr, br})
        if (b != chosen) b->setValue(false);
    (text == 1 ? Module1::TextOrigin1 : Module1::TextOrigin2) = origin;
    // TODO(text palette, extra texts): the record rebuilt and the redraw of a user's click.
}

void WindowThree::RadioButton1_Action() {
    fw::guard("WindowThree.RadioButton1", "Action", [this] { OriginChosen(1, 2); });
}
void WindowThree::RadioButton2_Action() {
    fw::guard("WindowThree.RadioButton2", "Action", [this] { OriginChosen(1, 0); });
}
void WindowThree::RadioButton3_Action() {
    fw::guard("WindowThree.RadioButton3", "Action", [this] { OriginChosen(1, 3); });
}
void WindowThree::RadioButton4_Action() {
    fw::guard("WindowThree.RadioButton4", "Action", [this] { OriginChosen(1, 1); });
}
void WindowThree::RadioButton5_Action() {
    fw::guard("WindowThree.RadioButton5", "Action", [this] { OriginChosen(2, 2); });
}
void WindowThree::RadioButton7_Action() {
    fw::guard("WindowThree.RadioButton7", "Action", [this] { OriginChosen(2, 3); });
}
void WindowThree::RadioButton9_Action() {
    fw::guard("WindowThree.RadioButton9", "Action", [this] { OriginChosen(2, 0); });
}
void WindowThree::RadioButton10_Action() {
    fw::guard("WindowThree.RadioButton10", "Action", [this] { OriginChosen(2, 1); });
}

void WindowThree::Size1EditField_TextChange() {
    fw::guard("WindowThree.Size1EditField", "TextChange",
              [this] { Module1::text1size = HRCModule::myESR(Size1EditField.text()); });
}

void WindowThree::Size2EditField_TextChange() {
    fw::guard("WindowThree.Size2EditField", "TextChange",
              [this] { Module1::text2size = HRCModule::myESR(Size2EditField.text()); });
}

void WindowThree::ETStyleMaker() {
    fw::guard("WindowThree", "ETStyleMaker", [this] {
        if (!Module1::DetectChange) return;
        if (Module1::areWeWaitingToRunABatchThread_b) return;   // a batch run keeps its styles
        if (TextFontMenu1.listIndex() < 0 || TextFontMenu2.listIndex() < 0) return;
        const std::string s1 = styleCode(ETStylesMenu1.text());
        const std::string s2 = styleCode(ETStylesMenu2.text());
        if (!s1.empty()) EPSModule::theFontStyles.at(0, 1) = s1;
        if (!s2.empty()) EPSModule::theFontStyles.at(0, 2) = s2;
        Module1::ET1Style = EPSModule::theFontStyles.at(0, 1);
        Module1::ET2Style = EPSModule::theFontStyles.at(0, 2);
    });
}

void WindowThree::ETStringMaker(const std::string& which) {
    fw::guard("WindowThree", "ETStringMaker", [&] {
        Module1::CalcTextImportOne(which);
        auto record = [&](int text) {
            fw::TextField& field = text == 1 ? Text1Field : Text2Field;
            fw::TextField& ox = text == 1 ? Offset1x : Offset2x;
            fw::TextField& oy = text == 1 ? Offset1y : Offset2y;
            fw::TextField& size = text == 1 ? Size1EditField : Size2EditField;
            fw::PopupMenu& font = text == 1 ? TextFontMenu1 : TextFontMenu2;
            const bool imported = text == 1 ? Module1::Export1On : Module1::Export2On;
            std::string t = field.text();
            if (imported) {
                DataimpDrawerBase* d = text == 1 ? static_cast<DataimpDrawerBase*>(DataimpDrawer::existing())
                                                 : static_cast<DataimpDrawerBase*>(DataimpDrawer2::existing());
                if (d) t = d->ResultsField.text();
            }
            const int64_t origin = text == 1 ? Module1::TextOrigin1 : Module1::TextOrigin2;
            // Offsets are typed in millimetres or inches by the palette units.
            double x = HRCModule::myESR(ox.text()), y = HRCModule::myESR(oy.text());
            if (!Module1::Microns) {
                x *= 25.4;
                y *= 25.4;
            }
            const std::string face =
                font.listIndex() >= 0 ? SettingsModule::myStyleLookUp(font.listIndex(), text) : std::string();
            const std::string& sep = Module1::theSep;
            // TODO(text palette, extra texts): field 7, the mean character pitch of the
            // text measured in its face.
            return std::string("0") + sep + "0" + sep + t + sep + fw::Str(origin) + sep + fw::Str(x / 2.54) + sep +
                   fw::Str(-y / 2.54) + sep + "0" + sep + face + sep + fw::Str(HRCModule::myESR(size.text()) / 2.54) +
                   sep + font.text();
        };
        if (which != "2") Module1::ET1String = record(1);
        if (which != "1") Module1::ET2String = record(2);
    });
}
