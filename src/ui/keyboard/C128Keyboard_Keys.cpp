// The Code 128 keyboard at work: the keys and the delete key keep the data
// text and its page-code map in step, the Draw action hands both to the code
// window, and the window's own events (page buttons, the data area, Draw, the
// scripting information).
//
// Like the rest of the keyboard these routines have no failure guard: an
// exception goes on to the caller, and from an event ends in the framework's
// own guard.

#include "ui/keyboard/C128Keyboard.h"

#include "render/Pass.h"
#include "framework/dialogs.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "resources/Pictures.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/matrix/QRModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/WindowThree.h"
#include "verify/Verify.h"
#include "state/CodeVariants.h"
#include "ui/Redraw.h"

// ---------------------------------------------------------------- data area

void C128DataArea::userInsert(const std::string& t) { (void)t; }

void C128DataArea::userSetText(const std::string& t) {
    (void)t;
    changed();  // the widget shows the keyboard's text again
}

// ---------------------------------------------------------------- keys

namespace {

// The page code of the page radio buttons; Lowercase is whatever is left.
std::string pageCode(const C128Keyboard& k) {
    if (k.ContButton.value()) return "1";
    if (k.UpperButton.value()) return "2";
    if (k.OthersButton.value()) return "3";
    return "0";
}

// The key number in a key's name: "Canvas12" is key 12.
int64_t keyNumber(const fw::Control& key) { return int64_t(fw::Val(fw::NthField(key.name(), "Canvas", 2))); }

}  // namespace

bool C128Keyboard::Key_MouseDown(tkdButton& key, int x, int y) {
    (void)x;
    (void)y;
    key.setBackdrop(res::_x_Keydown::Keydown());
    return true;
}

void C128Keyboard::Key_MouseUp(tkdButton& key, int x, int y) {
    (void)x;
    (void)y;
    key.setBackdrop(res::_x_KeyUp::KeyUp());
    // A blank key enters nothing.
    if (key.Text.empty()) return;
    const std::string c = getcustomkeypress(keyNumber(key));
    // One character and one page code, always together: a key that gives no
    // character adds no page code either.
    if (fw::Len(c) != 1) return;
    customdatafield.SetFocus();
    FontCode = pageCode(*this);
    const int64_t s = customdatafield.selStart();
    const int64_t l = customdatafield.selLength();
    const std::string t = customdatafield.text();
    const std::string m = FontMap;
    const int64_t tail = std::max<int64_t>(0, fw::Len(t) - s - l);
    customdatafield.setText(fw::Left(t, s) + c + fw::Right(t, tail));
    FontMap = fw::Left(m, s) + FontCode + fw::Right(m, tail);
    customdatafield.setSelStart(s + 1);
    customdatafield.setSelLength(0);
    (void)resetfont(FontMap);
    (void)DrawAction();
}

bool C128Keyboard::Canvas43_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    Canvas43.setBackdrop(res::_x_DelKeydown::DelKeydown());
    return true;
}

void C128Keyboard::Canvas43_MouseUp(int x, int y) {
    (void)x;
    (void)y;
    Canvas43.setBackdrop(res::_x_DelKeyUp::DelKeyUp());
    customdatafield.SetFocus();
    const int64_t d = customdatafield.selStart();
    const int64_t e = customdatafield.selLength();
    const std::string t = customdatafield.text();
    const int64_t n = fw::Len(t);
    const std::string old = FontMap;
    // The selection goes, or the one character in front of the caret; with the
    // caret at the start there is none, and nothing goes.
    int64_t k = 0, m = n;
    if (e > 0) {
        k = d;
        m = n - d - e;
    } else if (d > 0) {
        k = d - 1;
        m = n - d;
    }
    m = std::max<int64_t>(0, m);
    customdatafield.setText(fw::Left(t, k) + fw::Right(t, m));
    FontMap = fw::Left(old, k) + fw::Right(old, m);
    customdatafield.setSelStart(k);
    customdatafield.setSelLength(0);
    (void)resetfont(FontMap);
    (void)DrawAction();
}

// ---------------------------------------------------------------- data

bool C128Keyboard::resetfont(const std::string& map) {
    // Codes past the end of the text style nothing: setFontAt leaves them.
    const int64_t n = fw::Len(map);
    for (int64_t i = 1; i <= n; ++i) customdatafield.setFontAt(i - 1, fw::Mid(map, i, 1) == "1" ? "Quellby" : "System");
    return true;
}

void C128Keyboard::HandOver() {
    // The value list, one item per data character. A character that has no
    // value at all (a document's or script's data the keyboard never makes)
    // turns the whole list into "fail": a data error, never a value -1.
    C128FontMap.clear();
    const std::string text = customdatafield.text();
    for (int64_t i = 1; i <= fw::Len(text); ++i) {
        const std::string item = ValueItem(fw::Mid(FontMap, i, 1), fw::Asc(fw::Mid(text, i, 1)));
        if (item.empty()) {
            C128FontMap = "fail";
            break;
        }
        C128FontMap += item + ",";
    }
    CodeWindow& cw = CodeWindow::instance();
    cw.DataField.setText(text);
    cw.AddonField.setText(FontMap);
}

bool C128Keyboard::DrawAction() {
    using namespace Module1;
    // 1-4. The value list, and the code window takes the data and the map.
    HandOver();
    CodeWindow& cw = CodeWindow::instance();
    // 5-9.
    ClearFocus();
    cw.ClearFocus();
    QRModule::Overloadwarned = false;
    QRModule::DataOverload = false;
    ui::newDrawingRound();
    beeped = 0;
    UpdateCodeHeight();
    CodeDrawn = 1;
    Window3().ETStringMaker("");
    // 10-11. Drawn only while the code window's Draw button allows it.
    cw.IsItOKToEnableDrawButton();
    if (cw.DrawButton.enabled()) {
        ui::installHosts();
        // As a redraw: the paint that shows it composes, and does not draw again.
        ui::redrawNow(codeWindowPreviewHost());
    }
    // 12. The keyboard ends in front.
    cw.Show();
    Show();
    return true;
}

void C128Keyboard::ShowFor(const std::string& codeTypeName) {
    if (state::variantOf(codeTypeName) == state::Variant::Code128SubsetA) {
        C128Keyboard& k = instance();
        k.Show();
        k.repaintKeys();
    } else if (exists()) {
        instance().Hide();
    }
}

// ---------------------------------------------------------------- events

void C128Keyboard::Event_Open() { (void)C128Keys(); }

void C128Keyboard::ContButton_Action() {
    if (C128Keys()) repaintKeys();
}

void C128Keyboard::UpperButton_Action() {
    if (SubBkeys()) repaintKeys();
}

void C128Keyboard::LowerButton_Action() {
    if (LCKeys()) repaintKeys();
}

void C128Keyboard::OthersButton_Action() {
    if (otherKeys()) repaintKeys();
}

bool C128Keyboard::customdatafield_KeyDown(int key) {
    // Only the keyboard's keys enter data; Tab is no data and moves the
    // focus on, as from every field (refused, it would keep the focus here).
    return key != fw::keys::Tab;
}

void C128Keyboard::customdatafield_EnableMenuItems() {
    // Paste, and the Cut and Clear that would take characters without their
    // page codes, are not offered for the data area. The clipboard is left as
    // it is: it belongs to the user.
    for (const char* name : {"EditPaste", "EditCut", "EditClear"})
        if (fw::MenuItem* item = fw::app().menuBar.find(name)) item->setEnabled(false);
}

void C128Keyboard::customdatafield_TextChange() {}

void C128Keyboard::DrawButton1_Action() { (void)DrawAction(); }

bool C128Keyboard::ImageWell1_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::MsgBox("AppleScript Info:\rMap Data = " + FontMap + "\rCode Data = " + customdatafield.text());
    return false;
}
