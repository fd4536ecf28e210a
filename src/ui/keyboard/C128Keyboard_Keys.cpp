// The Code 128 keyboard at work: the keys and the delete key keep the data
// text and its page-code map in step, the Draw action hands both to the code
// window, and the window's own events (page buttons, the data area, Draw, the
// scripting information).
//
// Like the rest of the keyboard these routines have no failure guard: an
// exception goes on to the caller, and from an event ends in the framework's
// own guard.

#include "ui/keyboard/C128Keyboard.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "render/Pass.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/views.h"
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
    enterCharacter(c, pageCode(*this));
}

void C128Keyboard::enterCharacter(const std::string& c, const std::string& code) {
    customdatafield.SetFocus();
    FontCode = code;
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

bool C128Keyboard::typeCharacter(int64_t code) {
    const std::string page = pageOfCharacter(code);
    if (page.empty()) {
        fw::Beep();
        return false;
    }
    enterCharacter(fw::Chr(code), page);
    return true;
}

// ---------------------------------------------------------------- keys from the keyboard

fw::Canvas& C128Keyboard::gridKey(int64_t n) {
    if (n == 43) return Canvas43;
    return Key(n);
}

void C128Keyboard::pressDeleteKey() {
    Canvas43.mouseDown(Canvas43.width() / 2, Canvas43.height() / 2);
    Canvas43.mouseUp(Canvas43.width() / 2, Canvas43.height() / 2);
}

void C128Keyboard::pressByKeys(fw::Canvas& key) {
    key.mouseDown(key.width() / 2, key.height() / 2);
    key.mouseUp(key.width() / 2, key.height() / 2);
    // The entry took the keys to the data area, and the Draw action from both
    // windows: the user goes on from this key.
    if (key.effectivelyVisible() && key.effectivelyEnabled()) setFocusByKeys(&key);
}

namespace {

// The keys' rows: the delete key stands two pixels above the key beside it.
bool sameRow(const fw::Control& a, const fw::Control& b) { return std::abs(a.top() - b.top()) < 10; }
int middle(const fw::Control& c) { return c.left() + c.width() / 2; }

}  // namespace

fw::Canvas& C128Keyboard::keyTowards(fw::Canvas& from, int code) {
    // Only keys that enter something on the page shown are gone to (the
    // delete key always); the blank keys are passed by.
    std::vector<fw::Canvas*> live;
    for (int64_t n = 1; n <= 43; ++n) {
        fw::Canvas& k = gridKey(n);
        if (n == 43 || !Key(n).Text.empty()) live.push_back(&k);
    }
    // Left and Right in reading order, on into the row below or the one above.
    const auto before = [](const fw::Canvas* a, const fw::Canvas* b) {
        if (!sameRow(*a, *b)) return a->top() < b->top();
        return a->left() < b->left();
    };
    std::sort(live.begin(), live.end(), before);
    if (code == fw::keys::Right) {
        for (fw::Canvas* k : live)
            if (before(&from, k)) return *k;
        return from;
    }
    if (code == fw::keys::Left) {
        for (auto it = live.rbegin(); it != live.rend(); ++it)
            if (before(*it, &from)) return **it;
        return from;
    }
    // Up and Down to the nearest row that has such a key, its key nearest
    // under or over this one.
    const bool down = code == fw::keys::Down;
    fw::Canvas* best = nullptr;
    for (fw::Canvas* k : live) {
        if (sameRow(*k, from) || (down ? k->top() < from.top() : k->top() > from.top())) continue;
        if (!best) {
            best = k;
            continue;
        }
        const int rowNow = std::abs(best->top() - from.top()), row = std::abs(k->top() - from.top());
        if (!sameRow(*k, *best)) {
            if (row < rowNow) best = k;
        } else if (std::abs(middle(*k) - middle(from)) < std::abs(middle(*best) - middle(from))) {
            best = k;
        }
    }
    return best ? *best : from;
}

void C128Keyboard::makeStop(fw::Canvas& key) {
    for (int64_t n = 1; n <= 43; ++n) gridKey(n).setTabStop(&gridKey(n) == &key);
}

void C128Keyboard::keepStopLive() {
    fw::Canvas* stop = nullptr;
    for (int64_t n = 1; n <= 43; ++n)
        if (gridKey(n).tabStop()) stop = &gridKey(n);
    if (stop && (stop == &Canvas43 || !static_cast<tkdButton*>(stop)->Text.empty())) return;
    int64_t first = 43;
    for (int64_t n = 42; n >= 1; --n)
        if (!Key(n).Text.empty()) first = n;
    fw::Canvas& next = gridKey(first);
    const bool focused = stop && stop->hasFocus();
    makeStop(next);
    if (focused) setFocusByKeys(&next);
}

bool C128Keyboard::Key_KeyDown(fw::Canvas& key, int code) {
    switch (code) {
        case fw::keys::Left:
        case fw::keys::Right:
        case fw::keys::Up:
        case fw::keys::Down: {
            fw::Canvas& next = keyTowards(key, code);
            makeStop(next);
            setFocusByKeys(&next);
            return true;
        }
        case ' ':
        case fw::keys::Return:
        case fw::keys::Enter:
            pressByKeys(key);
            return true;
        case fw::keys::Backspace:
        case fw::keys::Delete:
            pressDeleteKey();
            if (key.effectivelyVisible() && key.effectivelyEnabled()) setFocusByKeys(&key);
            return true;
        case fw::keys::Tab:
            return false;
        default:
            break;
    }
    if (code < 32) return false;
    (void)typeCharacter(code);
    if (key.effectivelyVisible() && key.effectivelyEnabled()) setFocusByKeys(&key);
    return true;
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
    // 12. The keyboard ends in front. In front already (a key pressed, a
    // character typed), it stays there: the code window brought forward
    // first would take the next key typed while the window manager hands
    // the front back.
    if (fw::frontWindow() != this || !cw.visible()) cw.Show();
    Show();
    return true;
}

void C128Keyboard::ShowFor(const std::string& codeTypeName) {
    if (state::variantOf(codeTypeName) == state::Variant::Code128SubsetA) {
        C128Keyboard& k = instance();
        k.Show();
        k.repaintKeys();
        // Its keys, whenever it comes to the front, are where the data is typed.
        if (!k.focus()) k.customdatafield.SetFocus();
    } else if (exists()) {
        instance().Hide();
    }
}

void C128Keyboard::TakeTheKeys() {
    if (!exists() || !instance().visible()) return;
    C128Keyboard& k = instance();
    fw::settleKeysAt({&k, &k.customdatafield});
}

// ---------------------------------------------------------------- events

void C128Keyboard::Event_Open() {
    (void)C128Keys();
    // At the foot of the screen, under the code window's left edge: the code
    // window's data, Draw and Save stay in sight whatever the scale (centred,
    // the keyboard covered them at twice the scale, where Escape takes the
    // keys to them).
    const fw::ScreenSize screen = fw::mainScreenSize();
    const int left = CodeWindow::exists() ? CodeWindow::instance().left() : 0;
    setBounds(std::max(0, std::min(left, int(screen.width) - width())), std::max(0, int(screen.height) - height()),
              width(), height());
}

bool C128Keyboard::Event_KeyDown(int key) {
    // Out to the code window, where the document is saved and where Escape
    // brings the keys back here: on the control that had them there, else on
    // its first stop (its data field is the keyboard's now).
    if (key != fw::keys::Escape || !CodeWindow::exists()) return false;
    CodeWindow& cw = CodeWindow::instance();
    fw::Control* at = cw.focus();
    if (!at || !at->effectivelyVisible() || !at->effectivelyEnabled()) at = cw.openingStop();
    fw::settleKeysAt({&cw, at});
    return true;
}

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
    switch (key) {
        // Tab moves on as from every field, and the arrows move the caret.
        case fw::keys::Tab:
        case fw::keys::Left:
        case fw::keys::Right:
        case fw::keys::Up:
        case fw::keys::Down:
        // Escape leaves the window.
        case fw::keys::Escape:
            return false;
        // The delete key's own removal, which keeps the map in step: the
        // selection, else the character before the caret; Delete the one
        // after it.
        case fw::keys::Delete:
            if (customdatafield.selLength() == 0) {
                if (customdatafield.selStart() >= fw::Len(customdatafield.text())) return true;
                customdatafield.setSelStart(customdatafield.selStart() + 1);
            }
            [[fallthrough]];
        case fw::keys::Backspace:
            pressDeleteKey();
            customdatafield.SetFocus();
            return true;
        default:
            break;
    }
    // A character goes in as its key would; nothing else is typed into the
    // data area (Return).
    if (key >= 32) {
        (void)typeCharacter(key);
        customdatafield.SetFocus();
    }
    return true;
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
