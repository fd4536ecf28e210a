// The handlers of the "Txt1" and "Txt2" tabs: the switches, the texts, sizes,
// fonts and styles, the offsets, the origin and rotation buttons and the
// data-import triangles. Every edit rebuilds both extra-text records and, for a
// user's edit, redraws the symbol.
#include <cmath>

#include "framework/core.h"
#include "framework/text.h"
#include "resources/Pictures.h"
#include "state/Module1.h"
#include "state/CodeParams.h"
#include "state/AppState.h"
#include "batch/DataImport.h"
#include "document/DocumentModule.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "state/SettingsModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/DataimpDrawer.h"
#include "ui/WindowThree.h"
#include "ui/WindowThree_Steps.h"
#include "ui/WindowTwo.h"
#include "ui/Redraw.h"

using namespace textpalette;

namespace {

constexpr double kMinSize = 3, kMaxSize = 64;

bool metric() { return !WindowTwo::exists() || WindowTwo::instance().MeasUnits.listIndex() == 0; }

}  // namespace

// ---------------------------------------------------------------- switches and texts

void WindowThree::ETSwitched(int text) {
    using namespace Module1;
    const bool one = text == 1;
    fw::CheckBox& box = one ? ETCheck : ET2Check;
    // A program change of the box (a document, a code type) is no edit.
    if (DetectChange) undoStep(*this, one ? "Text 1 Check" : "Text 2 Check");
    const bool on = box.value();
    (one ? ET1CheckFlag : ET2CheckFlag) = on ? "1" : "0";
    ETActiveFlag = on ? "1" : "0";
    if (!on) {
        fw::DisclosureTriangle& triangle = one ? DisclosureTriangle1 : DisclosureTriangle2;
        if (triangle.value()) triangle.setValue(false);
    }
    ETControlsFollowSwitch(text);
    ETStringMaker("");
    if (DetectChange) redrawStep();
    HasSavedFile = false;
}

void WindowThree::ETControlsFollowSwitch(int text) {
    const bool one = text == 1;
    const bool on = (one ? ETCheck : ET2Check).value();
    fw::Control* g1[] = {&Text1Field,   &StaticText3,  &TextFontMenu1, &StyleText1, &ETStylesMenu1, &Size1EditField,
                         &StaticText6,  &SizeArrows1,  &StaticText5,   &MeasText,   &Offset1x,      &StaticText2,
                         &xArrows1,     &Offset1y,     &StaticText9,   &yArrows1,   &StaticText4,   &RadioButton1,
                         &RadioButton2, &RadioButton3, &RadioButton4,  &Canvas1,    &DataImpText};
    fw::Control* g2[] = {&Text2Field,   &StaticText12, &TextFontMenu2, &StyleText2,   &ETStylesMenu2, &Size2EditField,
                         &StaticText7,  &SizeArrows2,  &StaticText14,  &StaticText15, &Offset2x,      &StaticText16,
                         &xArrows2,     &Offset2y,     &StaticText19,  &yArrows2,     &StaticText13,  &RadioButton5,
                         &RadioButton7, &RadioButton9, &RadioButton10, &Canvas2,      &DataImpText2};
    for (fw::Control* c : one ? g1 : g2) c->setEnabled(on);
    (one ? DisclosureTriangle1 : DisclosureTriangle2).setEnabled(on);
}

void WindowThree::ETCheck_Action() {
    fw::guard("WindowThree", "ETCheck.Action", [this] { ETSwitched(1); });
}

void WindowThree::ET2Check_Action() {
    fw::guard("WindowThree", "ET2Check.Action", [this] { ETSwitched(2); });
}

void WindowThree::Text1Field_GotFocus() {
    fw::guard("Window3.ET1Field", "GotFocus", [this] { fieldUndoOnFocus(&Text1Field, "Text 1"); });
}

void WindowThree::Text2Field_GotFocus() {
    fw::guard("Window3.ET2Field", "GotFocus", [this] { fieldUndoOnFocus(&Text2Field, "Text 2"); });
}

void WindowThree::TextFieldChanged(int text) {
    fw::TextField& field = text == 1 ? Text1Field : Text2Field;
    Module1::HasSavedFile = false;
    if (CodeWindow::exists()) Drawing::DrawBlank(codeWindowPreviewHost(), ui::redrawDisplay);
    // Control characters the layout cannot draw go, whether typed, pasted or set
    // by a script: 4, 8, 11 and 12 are dropped; LF is dropped too, and TAB and CR
    // become spaces, since the stored record separates its fields with TAB and
    // its lines with CR and LF. A clean text passes unchanged, so the write back
    // below cannot loop.
    const std::string clean = Module1::myExtraTextClean(field.text());
    if (clean != field.text()) field.setText(clean);
    (text == 1 ? APP::ExtraText1_prf : APP::ExtraText2_prf) = field.text();
}

void WindowThree::Text1Field_TextChange() { TextFieldChanged(1); }
void WindowThree::Text2Field_TextChange() { TextFieldChanged(2); }

void WindowThree::Text1Field_LostFocus() {
    ETStringMaker("");
    if (Module1::DetectChange) redrawStep();
}

void WindowThree::Text2Field_LostFocus() {
    ETStringMaker("");
    if (Module1::DetectChange) redrawStep();
}

bool WindowThree::TextFieldKey(int text, int key) {
    (void)text;
    Module1::beeped = 0;
    if (Module1::myEditingKey(key)) return false;
    // The faces print Mac Roman: a character outside it could not be drawn.
    if (key <= 0 || (key > 127 && fw::MacRomanByte(char32_t(key)) < 0)) {
        fw::Beep();
        Module1::beeped = 1;
        return true;
    }
    return false;
}

bool WindowThree::Text1Field_KeyDown(int key) {
    fieldUndoOnKey(&Text1Field, key);
    return TextFieldKey(1, key);
}
bool WindowThree::Text2Field_KeyDown(int key) {
    fieldUndoOnKey(&Text2Field, key);
    return TextFieldKey(2, key);
}

// ---------------------------------------------------------------- sizes

void WindowThree::Size1EditField_GotFocus() { fieldUndoOnFocus(&Size1EditField, "Text 1 Size"); }
void WindowThree::Size2EditField_GotFocus() { fieldUndoOnFocus(&Size2EditField, "Text 2 Size"); }

bool WindowThree::Size1EditField_KeyDown(int key) {
    return fw::guard<bool>(
        "Window3.Size1EditField", "KeyDown",
        [&] {
        fieldUndoOnKey(&Size1EditField, key);
        return Module1::myKeydownFilter(Size1EditField, fw::Chr(key), "");
        },
        false);
}

bool WindowThree::Size2EditField_KeyDown(int key) {
    return fw::guard<bool>(
        "Window3.Size2EditField", "KeyDown",
        [&] {
        fieldUndoOnKey(&Size2EditField, key);
        return Module1::myKeydownFilter(Size2EditField, fw::Chr(key), "");
        },
        false);
}

void WindowThree::Size1EditField_TextChange() {
    fw::guard("Window3.size1EditField", "TextChange", [this] {
        Module1::text1size = HRCModule::myESR(Size1EditField.text());
        Module1::HasSavedFile = false;
    });
}

void WindowThree::Size2EditField_TextChange() {
    fw::guard("Window3.size2EditField", "TextChange", [this] {
        Module1::text2size = HRCModule::myESR(Size2EditField.text());
        Module1::HasSavedFile = false;
    });
}

void WindowThree::SizeLeft(int text) {
    using namespace Module1;
    const bool one = text == 1;
    fw::TextField& field = one ? Size1EditField : Size2EditField;
    double& size = one ? text1size : text2size;
    beeped = 0;
    if (size > kMaxSize) {
        size = kMaxSize;
        fw::Beep();
        beeped = 1;
        field.setText("64");
        field.SetFocus();
    }
    if (size < kMinSize) {
        size = kMinSize;
        if (beeped == 0) fw::Beep();
        beeped = 1;
        field.setText("3");
        field.SetFocus();
    }
    ETStringMaker("");
    if (CodeWindow::exists()) CodeWindow::instance().IsItOKToEnableDrawButton();
    // Both sizes redraw alike: a change made while the program applies settings
    // draws nothing, and a user's change shows at once.
    if (DetectChange) redrawStep();
    // The settings palette's ratio field keeps its own focus flag: leaving a size
    // field says nothing about it (Select All would lose its target).
}

void WindowThree::Size1EditField_LostFocus() {
    fw::guard("Window3.size1editField", "LostFocus", [this] { SizeLeft(1); });
}

void WindowThree::Size2EditField_LostFocus() {
    fw::guard("Window3.size2editField", "LostFocus", [this] { SizeLeft(2); });
}

void WindowThree::SizeStep(int text, bool up) {
    using namespace Module1;
    ClearFocus();
    const bool one = text == 1;
    double& size = one ? text1size : text2size;
    if (up ? size < kMaxSize : size > kMinSize) {
        // Steps land on the half-point grid and stop at the limits.
        double next = std::round((size + (up ? 0.5 : -0.5)) * 2) / 2;
        // A step never passes the limit it moves toward.
        if (up && next > kMaxSize) next = kMaxSize;
        if (!up && next < kMinSize) next = kMinSize;
        fw::TextField& field = one ? Size1EditField : Size2EditField;
        field.setText(fw::Str(next));
        size = next;
        field.Refresh();
    }
    ETStringMaker("");
    if (DetectChange) redrawStep();
    HasSavedFile = false;
}

fw::UpDownArrows::Range WindowThree::SizeLimits() const { return {kMinSize, kMaxSize, 0.5}; }

void WindowThree::SizeArrows1_Up() { SizeStep(1, true); }
void WindowThree::SizeArrows1_Down() { SizeStep(1, false); }
void WindowThree::SizeArrows2_Up() { SizeStep(2, true); }
void WindowThree::SizeArrows2_Down() { SizeStep(2, false); }

// ---------------------------------------------------------------- fonts and styles

bool WindowThree::TextFontMenu1_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.TextFontMenu1", "MouseDown", [this] { armedUndo(this, "Text 1 Font"); });
    return false;
}
bool WindowThree::TextFontMenu2_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.TextFontMenu2", "MouseDown", [this] { armedUndo(this, "Text 2 Font"); });
    return false;
}
void WindowThree::TextFontMenu1_MouseExit() { Module1::OKToRecordForUndo = true; }
void WindowThree::TextFontMenu2_MouseExit() { Module1::OKToRecordForUndo = true; }
bool WindowThree::ETStylesMenu1_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.ETStylesMenu1", "MouseDown", [this] { armedUndo(this, "Text 1 Style"); });
    return false;
}
bool WindowThree::ETStylesMenu2_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.ETStylesMenu2", "MouseDown", [this] { armedUndo(this, "Text 2 Style"); });
    return false;
}
void WindowThree::ETStylesMenu1_MouseExit() {
    fw::guard("WindowThree", "ETStylesMenu1.MouseExit", [] { Module1::OKToRecordForUndo = true; });
}
void WindowThree::ETStylesMenu2_MouseExit() {
    fw::guard("WindowThree", "ETStylesMenu2.MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

void WindowThree::ETFontChosen(int text) {
    using namespace Module1;
    const bool one = text == 1;
    fw::PopupMenu& font = one ? TextFontMenu1 : TextFontMenu2;
    if (font.listIndex() >= 0) {
        (one ? text1Font : text2Font) = SettingsModule::myStyleLookUp(font.listIndex(), text);
        if (DetectChange) {
            // Selecting the first style runs the style menu's handling, which
            // rebuilds the records.
            rebuildStyleMenu(one ? ETStylesMenu1 : ETStylesMenu2, text);
            ETStringMaker("");
            redrawStep();
        } else {
            ETStringMaker("");
        }
    }
    HasSavedFile = false;
}

void WindowThree::TextFontMenu1_Change() {
    fw::guard("Window3.TextFontMenu1", "Change", [this] { ETFontChosen(1); });
}

void WindowThree::TextFontMenu2_Change() {
    fw::guard("Window3.TextFontMenu2", "Change", [this] { ETFontChosen(2); });
}

void WindowThree::ETStylesMenu1_Change() {
    fw::guard("WindowThree", "ETStylesMenu1.Change", [this] {
        ETStringMaker("");
        if (Module1::DetectChange) redrawStep();
        Module1::HasSavedFile = false;
    });
}

void WindowThree::ETStylesMenu2_Change() {
    fw::guard("WindowThree", "STStyleMenu2.Change", [this] {
        ETStringMaker("");
        if (Module1::DetectChange) redrawStep();
        Module1::HasSavedFile = false;
    });
}

// ---------------------------------------------------------------- offsets

void WindowThree::Offset1x_GotFocus() {
    fw::guard("Window3.Offset1x", "GotFocus", [this] { fieldUndoOnFocus(&Offset1x, "Text 1 X Offset"); });
}
void WindowThree::Offset1y_GotFocus() {
    fw::guard("WindowThree", "Offset1y.GotFocus", [this] { fieldUndoOnFocus(&Offset1y, "Text 1 Y Offset"); });
}
void WindowThree::Offset2x_GotFocus() {
    fw::guard("WindowThree", "Offset2x.GotFocus", [this] { fieldUndoOnFocus(&Offset2x, "Text 2 X Offset"); });
}
void WindowThree::Offset2y_GotFocus() {
    fw::guard("WindowThree", "Offset2y.GotFocus", [this] { fieldUndoOnFocus(&Offset2y, "Text 2 Y Offset"); });
}

void WindowThree::Offset1x_TextChange() { Module1::HasSavedFile = false; }
void WindowThree::Offset1y_TextChange() { Module1::HasSavedFile = false; }
void WindowThree::Offset2x_TextChange() { Module1::HasSavedFile = false; }
void WindowThree::Offset2y_TextChange() { Module1::HasSavedFile = false; }

bool WindowThree::Offset1x_KeyDown(int key) {
    return fw::guard<bool>(
        "Window3.Offset1x", "KeyDown",
        [&] {
        fieldUndoOnKey(&Offset1x, key);
        return Module1::myKeydownFilter(Offset1x, fw::Chr(key), "-");
        },
        false);
}
bool WindowThree::Offset1y_KeyDown(int key) {
    return fw::guard<bool>(
        "Window3.Offset1y", "KeyDown",
        [&] {
        fieldUndoOnKey(&Offset1y, key);
        return Module1::myKeydownFilter(Offset1y, fw::Chr(key), "-");
        },
        false);
}
bool WindowThree::Offset2x_KeyDown(int key) {
    return fw::guard<bool>(
        "Window3.Offset2x", "KeyDown",
        [&] {
        fieldUndoOnKey(&Offset2x, key);
        return Module1::myKeydownFilter(Offset2x, fw::Chr(key), "-");
        },
        false);
}
bool WindowThree::Offset2y_KeyDown(int key) {
    return fw::guard<bool>(
        "Window3.Offset2y", "KeyDown",
        [&] {
        fieldUndoOnKey(&Offset2y, key);
        return Module1::myKeydownFilter(Offset2y, fw::Chr(key), "-");
        },
        false);
}

void WindowThree::OffsetLeft() {
    ETStringMaker("");
    if (Module1::DetectChange) redrawStep();
}

void WindowThree::Offset1x_LostFocus() {
    fw::guard("WindowThree", "Offset1x.LostFocus", [this] { OffsetLeft(); });
}
void WindowThree::Offset1y_LostFocus() {
    fw::guard("WindowThree", "Offset1y.LostFocus", [this] { OffsetLeft(); });
}
void WindowThree::Offset2x_LostFocus() {
    fw::guard("WindowThree", "Offset2x.LostFocus", [this] { OffsetLeft(); });
}
void WindowThree::Offset2y_LostFocus() {
    fw::guard("WindowThree", "Offset2y.LostFocus", [this] { OffsetLeft(); });
}

// The arrows stop at their bounds: ±100 mm, ±4 in.
fw::UpDownArrows::Range WindowThree::OffsetLimits() const {
    if (metric()) return {-100, 100, 0.5};
    return {-4, 4, 0.02};
}

void WindowThree::OffsetStep(fw::TextField& field, double& mm, double& in, bool up) {
    ClearFocus();
    // A step that would pass a bound lands on it.
    const fw::UpDownArrows::Range r = OffsetLimits();
    if (metric()) {
        if (up ? mm < r.most : mm > r.least) {
            double v = std::round((mm + (up ? 0.5 : -0.5)) * 2) / 2;
            v = up ? std::min(v, r.most) : std::max(v, r.least);
            mm = v;
            field.setText(fw::Str(v));
            in = mm / 25.4;
            field.Refresh();
        }
    } else {
        if (up ? in < r.most : in > r.least) {
            double v = std::round((in + (up ? 0.02 : -0.02)) * 50) / 50;
            v = up ? std::min(v, r.most) : std::max(v, r.least);
            in = v;
            field.setText(fw::Str(v));
            mm = 25.4 * in;
            field.Refresh();
        }
    }
    ETStringMaker("");
    if (Module1::DetectChange) redrawStep();
    Module1::HasSavedFile = false;
}

void WindowThree::xArrows1_Up() { OffsetStep(Offset1x, Module1::ETOff1x, Module1::InOff1x, true); }
void WindowThree::xArrows1_Down() { OffsetStep(Offset1x, Module1::ETOff1x, Module1::InOff1x, false); }
void WindowThree::yArrows1_Up() { OffsetStep(Offset1y, Module1::ETOff1y, Module1::InOff1y, true); }
void WindowThree::yArrows1_Down() { OffsetStep(Offset1y, Module1::ETOff1y, Module1::InOff1y, false); }
void WindowThree::xArrows2_Up() { OffsetStep(Offset2x, Module1::ETOff2x, Module1::InOff2x, true); }
void WindowThree::xArrows2_Down() { OffsetStep(Offset2x, Module1::ETOff2x, Module1::InOff2x, false); }
void WindowThree::yArrows2_Up() { OffsetStep(Offset2y, Module1::ETOff2y, Module1::InOff2y, true); }
void WindowThree::yArrows2_Down() { OffsetStep(Offset2y, Module1::ETOff2y, Module1::InOff2y, false); }

// ---------------------------------------------------------------- origin and rotation

bool WindowThree::OriginPressed(int text, int pressed) {
    using namespace Module1;
    struct B {
        fw::RadioButton* b;
        int n;
    };
    const B line1[] = {{&RadioButton1, 1}, {&RadioButton2, 2}, {&RadioButton3, 3}, {&RadioButton4, 4}};
    const B line2[] = {{&RadioButton5, 5}, {&RadioButton7, 7}, {&RadioButton9, 9}, {&RadioButton10, 10}};
    int64_t& undo = text == 1 ? Orig1Undo : Orig2Undo;
    for (const B& b : text == 1 ? line1 : line2)
        if (b.n != pressed && b.b->value()) undo = b.n;
    undoStep(*this, text == 1 ? "Text 1 Origin" : "Text 2 Origin", false);
    return false;
}

bool WindowThree::RadioButton1_MouseDown(int, int) {
    return fw::guard<bool>("WindowThree", "RadioButton1.MouseDown", [this] { return OriginPressed(1, 1); }, false);
}
bool WindowThree::RadioButton2_MouseDown(int, int) { return OriginPressed(1, 2); }
bool WindowThree::RadioButton3_MouseDown(int, int) { return OriginPressed(1, 3); }
bool WindowThree::RadioButton4_MouseDown(int, int) { return OriginPressed(1, 4); }
bool WindowThree::RadioButton5_MouseDown(int, int) { return OriginPressed(2, 5); }
bool WindowThree::RadioButton7_MouseDown(int, int) { return OriginPressed(2, 7); }
bool WindowThree::RadioButton9_MouseDown(int, int) { return OriginPressed(2, 9); }
bool WindowThree::RadioButton10_MouseDown(int, int) {
    return fw::guard<bool>("WindowThree", "RadioButton10.MouseDown", [this] { return OriginPressed(2, 10); }, false);
}

void WindowThree::OriginChosen(int text, int64_t origin) {
    fw::RadioButton* tl = text == 1 ? &RadioButton1 : &RadioButton5;
    fw::RadioButton* bl = text == 1 ? &RadioButton2 : &RadioButton9;
    fw::RadioButton* tr = text == 1 ? &RadioButton3 : &RadioButton7;
    fw::RadioButton* br = text == 1 ? &RadioButton4 : &RadioButton10;
    fw::RadioButton* chosen = origin == 2 ? tl : origin == 0 ? bl : origin == 3 ? tr : br;
    if (chosen->value()) {
        fw::Canvas& icon = text == 1 ? Canvas1 : Canvas2;
        if (text == 1) {
            switch (origin) {
                case 2:
                    icon.setBackdrop(res::_x_topleft::topleft());
                    break;
                case 0:
                    icon.setBackdrop(res::_x_botleftt::botleftt());
                    break;
                case 3:
                    icon.setBackdrop(res::_x_toprightt::toprightt());
                    break;
                default:
                    icon.setBackdrop(res::_x_botrightt::botrightt());
                    break;
            }
        } else {
            switch (origin) {
                case 2:
                    icon.setBackdrop(res::_x_toplef::toplef());
                    break;
                case 0:
                    icon.setBackdrop(res::_x_botleft::botleft());
                    break;
                case 3:
                    icon.setBackdrop(res::_x_topright::topright());
                    break;
                default:
                    icon.setBackdrop(res::_x_botright::botright());
                    break;
            }
        }
        for (fw::RadioButton* b : {tl, bl, tr, br})
            if (b != chosen) b->setValue(false);
        (text == 1 ? Module1::TextOrigin1 : Module1::TextOrigin2) = origin;
    }
    ETStringMaker("");
    if (Module1::DetectChange) redrawStep();
    Module1::HasSavedFile = false;
}

void WindowThree::RadioButton1_Action() {
    fw::guard("WindowThree", "RadioButton1.Action", [this] { OriginChosen(1, 2); });
}
void WindowThree::RadioButton2_Action() { OriginChosen(1, 0); }
void WindowThree::RadioButton3_Action() { OriginChosen(1, 3); }
void WindowThree::RadioButton4_Action() { OriginChosen(1, 1); }
void WindowThree::RadioButton5_Action() { OriginChosen(2, 2); }
void WindowThree::RadioButton7_Action() { OriginChosen(2, 3); }
void WindowThree::RadioButton9_Action() { OriginChosen(2, 0); }
void WindowThree::RadioButton10_Action() {
    fw::guard("WindowThree", "RadioButton10.Action", [this] { OriginChosen(2, 1); });
}

void WindowThree::Rotate(int text, bool press) {
    fw::Canvas& button = text == 1 ? rotateCanvas1 : rotateCanvas2;
    if (press) {
        button.setBackdrop(res::_x_rotateicondown::rotateicondown());
        // The turn is an edit of the design like any other: Undo turns it back.
        // A field left for the button has completed its edit already.
        undoStep(*this, text == 1 ? "Text 1 Rotation" : "Text 2 Rotation", false);
        int64_t& q = text == 1 ? state::theDesign.texts.rotation1 : state::theDesign.texts.rotation2;
        if (q >= 0 && q <= 3) q = (q + 1) % 4;
        return;
    }
    button.setBackdrop(res::_x_rotateicon::rotateicon());
    button.Refresh();
    redrawWhenDrawable();
}

bool WindowThree::rotateCanvas1_MouseDown(int, int) {
    return fw::guard<bool>("Window3.rotateCanvas1", "MouseDown", [this] {
        Rotate(1, true);
        return true;
    }, false);
}
void WindowThree::rotateCanvas1_MouseUp(int, int) {
    fw::guard("Window3.rotateCanvas1", "MouseUp", [this] { Rotate(1, false); });
}
bool WindowThree::rotateCanvas2_MouseDown(int, int) {
    return fw::guard<bool>("Window3.rotateCanvas2", "MouseDown", [this] {
        Rotate(2, true);
        return true;
    }, false);
}
void WindowThree::rotateCanvas2_MouseUp(int, int) {
    fw::guard("Window3.rotateCanvas2", "MouseUp", [this] { Rotate(2, false); });
}

// ---------------------------------------------------------------- data-import triangles

void WindowThree::Triangle(int text) {
    using namespace Module1;
    if (!DetectChange) return;
    bool& open = text == 1 ? DrawerOpen : Drawer2Open;
    DataimpDrawerBase& drawer = text == 1 ? static_cast<DataimpDrawerBase&>(DataimpDrawer::instance())
                                          : static_cast<DataimpDrawerBase&>(DataimpDrawer2::instance());
    // Opened from the keys (the triangle takes them only from the keys), the
    // drawer takes them: Escape there gives them back to the triangle.
    const bool byKeys = focus() == (text == 1 ? &DisclosureTriangle1 : &DisclosureTriangle2);
    // The drawer hangs flush under the palette, as the palette's move keeps it.
    drawer.hangUnder(*this, top() + menuBarHeight() + height(), left());
    if (open) {
        open = false;
        drawer.Hide();
    } else {
        drawer.Show();
        open = true;
        // A click leaves the code window in front, where the data is typed.
        if (byKeys)
            fw::keysToFirstStop(drawer);
        else if (CodeWindow::exists())
            CodeWindow::instance().Show();
    }
}

void WindowThree::DisclosureTriangle1_Action() {
    fw::guard("Window3.DisclosureTriangle1", "Action", [this] { Triangle(1); });
}

void WindowThree::DisclosureTriangle2_Action() {
    fw::guard("Window3.DisclosureTriangle2", "Action", [this] { Triangle(2); });
}
