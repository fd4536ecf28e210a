// The Code 128 keyboard's window: its frame, the key grid and the controls
// around it, and the four key pages that put their captions on the keys.

#include <array>
#include <stdexcept>

#include "ui/keyboard/C128Keyboard.h"

#include "framework/text.h"
#include "resources/Pictures.h"

namespace {

struct KeyPlace {
    int left, top;
};

// Five staggered rows, as on a typewriter; the places are the keyboard's own,
// not computed from a rule. Key 43 is the delete key, two pixels higher than key 42.
constexpr std::array<KeyPlace, 43> kPlaces = {{
    {44, 66},   {96, 66},   {147, 66},  {198, 66},  {249, 66},  {300, 66},  {351, 66},  {402, 66},  {453, 66},
    {504, 66},  {555, 66},  {72, 94},   {123, 94},  {173, 94},  {224, 94},  {275, 94},  {326, 94},  {377, 94},
    {428, 94},  {479, 94},  {530, 94},  {48, 121},  {98, 121},  {149, 121}, {200, 121}, {251, 121}, {301, 121},
    {352, 121}, {403, 121}, {454, 121}, {505, 121}, {74, 149},  {124, 149}, {176, 149}, {226, 149}, {277, 149},
    {328, 149}, {379, 149}, {430, 149}, {481, 149}, {532, 149}, {49, 177},  {552, 175},
}};

// The captions of keys 1 to 42 on each page. The control-code keys name the
// ASCII control characters 0 to 31, then the function characters in their
// subset A order and SHIFT.
const char* const kControlCaptions[42] = {
    "NUL", "SOH", "STX", "ETX", "EOT",  "ENQ",  "ACK",  "BEL",  "BS",  "HT",  "LF",  "VT", "FF",  "CR",
    "SO",  "SI",  "DLE", "DC1", "DC2",  "DC3",  "DC4",  "NAK",  "SYN", "ETB", "CAN", "EM", "SUB", "ESC",
    "FS",  "GS",  "RS",  "US",  "FNC3", "FNC2", "FNC4", "FNC1", "",    "",    "",    "",   "",    "SHIFT",
};
const char* const kUpperCaptions[42] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "",  "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P",
    "A", "S", "D", "F", "G", "H", "J", "K", "L", "",  "Z", "X", "C", "V", "B", "N", "M", "",  "",  "",  "",
};
const char* const kLowerCaptions[42] = {
    "",  "",  "",  "",  "",  "",  "",  "",  "",  "", "",  "q", "w", "e", "r", "t", "y", "u", "i", "o", "p",
    "a", "s", "d", "f", "g", "h", "j", "k", "l", "", "z", "x", "c", "v", "b", "n", "m", "{", "|", "}", "~",
};
// The colon has a key of its own (key 29): without it ":" could be entered
// only as the LF glyph of the control-code page.
const char* const kOtherCaptions[42] = {
    "SPACE", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/", ";", "<", "=", ">", "?",
    "@",     "[", "\\", "]", "^", "_", "`", ":", "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",  "",
};

// The glyph character each control-code key enters: "1" for NUL and "0" for
// SOH, then "2" to "L", "N" to "R" ("M" carries no glyph), FNC4 "V", FNC1 "W",
// SHIFT "S"; keys 37 to 41 enter nothing.
std::string controlGlyph(int64_t n) {
    if (n == 1) return "1";
    if (n == 2) return "0";
    if (n >= 3 && n <= 29) return std::string(1, char(n + 47));
    if (n >= 30 && n <= 34) return std::string(1, char(n + 48));
    if (n == 35) return "V";
    if (n == 36) return "W";
    if (n == 42) return "S";
    return "";
}

}  // namespace

C128Keyboard::C128Keyboard() : fw::Window("C128Keyboard", fw::WindowKind::Floating) {
    Layout();
    CreateControls();
}

void C128Keyboard::Layout() {
    setTitle("Code128 Keyboard");
    setWidth(643);
    setHeight(252);
    minWidth = 64;
    minHeight = 64;
    maxWidth = 32000;
    maxHeight = 32000;
    resizable = false;
    hasCloseBox = false;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    floatsOver = "CodeWindow";  // it stays in front of the code window it writes into
    visibleAtOpen = true;
}

tkdButton& C128Keyboard::Key(int64_t n) {
    if (n < 1 || n > 42) throw std::out_of_range("C128Keyboard has no key " + fw::StrInteger(n));
    return controlAs<tkdButton>("Canvas" + fw::StrInteger(n));
}

void C128Keyboard::keyFromTheKeyboard(fw::Canvas& k, int64_t n) {
    // A click leaves the caret and selection in the data area; the keys
    // reach the key by Tab (the grid's one stop, key 1 at first) and the
    // arrows.
    k.setAcceptFocus(true);
    k.setFocusOnClick(false);
    k.setTabStop(n == 1);
    k.KeyDown = [this, &k](int code) { return Key_KeyDown(k, code); };
}

void C128Keyboard::CreateControls() {
    for (int64_t n = 1; n <= 42; ++n) {
        tkdButton& k = Key(n);
        const KeyPlace& p = kPlaces.at(size_t(n - 1));
        k.setBounds(p.left, p.top, 42, 20);
        k.doubleBuffer = false;
        keyFromTheKeyboard(k, n);
        k.setLocks(true, true, false, false);
        k.Text.clear();
        k.tkdFont = "Arial";
        k.tkdSize = 12;
        k.MouseDown = [this, &k](int x, int y) { return Key_MouseDown(k, x, y); };
        k.MouseUp = [this, &k](int x, int y) { Key_MouseUp(k, x, y); };
    }
    Canvas43.setBounds(kPlaces.back().left, kPlaces.back().top, 42, 20);
    Canvas43.doubleBuffer = false;
    keyFromTheKeyboard(Canvas43, 43);
    Canvas43.setLocks(true, true, false, false);
    Canvas43.MouseDown = [this](int x, int y) { return Canvas43_MouseDown(x, y); };
    Canvas43.setAccessibleName("Delete");
    Canvas43.MouseUp = [this](int x, int y) { Canvas43_MouseUp(x, y); };

    struct Page {
        fw::RadioButton& button;
        const char* caption;
        int left, width;
    };
    for (const Page& p : {Page{UpperButton, "Uppercase", 181, 84}, Page{ContButton, "Control Codes", 79, 96},
                          Page{LowerButton, "Lowercase", 267, 75}, Page{OthersButton, "Others", 348, 75}}) {
        p.button.setBounds(p.left, 212, p.width, 20);
        p.button.setCaption(p.caption);
        p.button.setTextFont("System");
        p.button.setTextSize(10);
    }
    // Set while the window is built: no page handler runs for it; Open lays the page.
    ContButton.setValue(true);
    UpperButton.Action = [this] { UpperButton_Action(); };
    ContButton.Action = [this] { ContButton_Action(); };
    LowerButton.Action = [this] { LowerButton_Action(); };
    OthersButton.Action = [this] { OthersButton_Action(); };

    customdatafield.setBounds(19, 16, 604, 38);
    customdatafield.multiline = false;
    customdatafield.styled = true;
    customdatafield.scrollbarVertical = false;
    customdatafield.scrollbarHorizontal = false;
    customdatafield.setTextFont("Quellby");
    customdatafield.setTextSize(24);
    customdatafield.setAcceptFocus(true);
    customdatafield.setAccessibleName("Data");
    customdatafield.KeyDown = [this](int key) { return customdatafield_KeyDown(key); };
    customdatafield.EnableMenuItems = [this] { customdatafield_EnableMenuItems(); };
    customdatafield.TextChange = [this] { customdatafield_TextChange(); };
    // The Edit menu's changes of the text go nowhere: they would change the
    // text without its page codes. Copy and Select All stay.
    for (const char* item : {"EditPaste", "EditCut", "EditClear"})
        customdatafield.MenuHandlers[item] = [](int) { return true; };

    DrawButton1.setBounds(453, 211, 80, 20);
    DrawButton1.setCaption("Draw");
    DrawButton1.setTextFont("System");
    DrawButton1.Action = [this] { DrawButton1_Action(); };

    ImageWell1.setImage(res::_x_QMbutton::QMbutton());
    ImageWell1.setBounds(19, 208, 24, 23);
    ImageWell1.MouseDown = [this](int x, int y) { return ImageWell1_MouseDown(x, y); };
    ImageWell1.setAccessibleName("AppleScript Info");  // what the message it shows begins with

    StaticText1.setBounds(8, 92, 35, 24);
    StaticText1.setTextFont("System");
    StaticText1.setTextSize(9);
    StaticText1.setAlignment(2);
    StaticText1.setText("");
}

// ---------------------------------------------------------------- pages

bool C128Keyboard::layCaptions(const char* const captions[42]) {
    for (int64_t n = 1; n <= 42; ++n) {
        Key(n).Text = captions[n - 1];
        Key(n).setAccessibleName(captions[n - 1]);  // the key's caption, which it draws
        // A blank key enters nothing: the keys pass it by, and so does a
        // screen reader (it takes no focus, and offers no press).
        Key(n).setAcceptFocus(!Key(n).Text.empty());
    }
    keepStopLive();
    return true;
}

void C128Keyboard::repaintKeys() {
    for (int64_t n = 1; n <= 42; ++n) Key(n).Refresh();
    Canvas43.Refresh();
}

bool C128Keyboard::C128Keys() {
    // The only page that sets the pictures: every key is back at rest.
    for (int64_t n = 1; n <= 42; ++n) Key(n).setBackdrop(res::_x_KeyUp::KeyUp());
    Canvas43.setBackdrop(res::_x_DelKeyUp::DelKeyUp());
    layCaptions(kControlCaptions);
    Canvas42.Refresh();
    return true;
}

bool C128Keyboard::SubBkeys() { return layCaptions(kUpperCaptions); }

bool C128Keyboard::LCKeys() { return layCaptions(kLowerCaptions); }

bool C128Keyboard::otherKeys() { return layCaptions(kOtherCaptions); }

std::string C128Keyboard::pageOfCharacter(int64_t code) {
    const std::string c = fw::Chr(code);
    struct Page {
        const char* code;
        const char* const* captions;
    };
    // Every printable ASCII character is on one of these pages, once.
    for (const Page& p : {Page{"2", kUpperCaptions}, Page{"3", kOtherCaptions}, Page{"0", kLowerCaptions}})
        for (int n = 0; n < 42; ++n) {
            const std::string caption = p.captions[n];
            if (caption.empty()) continue;
            if (caption == c || (code == ' ' && caption == "SPACE")) return p.code;
        }
    return "";
}

std::string C128Keyboard::getcustomkeypress(int64_t n) {
    if (n < 1 || n > 42) return "";
    if (ContButton.value()) return controlGlyph(n);
    const std::string& caption = Key(n).Text;
    if (n == 1 && fw::eq(caption, "SPACE")) return " ";
    return caption;
}
