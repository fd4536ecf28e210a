#pragma once
// The Code 128 keyboard: the floating window on which all data of "Code 128
// Subset A" is entered. Its 42 character keys show one of four pages (control
// codes, upper case, lower case, others) and its delete key removes; the data
// area takes no pasting.
//
// From the keyboard alone: a character typed in the data area (or on the keys)
// goes in as the key of the page that carries it would, whatever page is
// shown, and Backspace and Delete remove as the delete key does. The keys are
// one stop of Tab's: the arrows go across them and Space or Return presses the
// one with the focus, as a click does (the control characters are entered so).
//
// A control code is entered as an ordinary printable character that the face
// "Quellby" draws as the control code's box ("1" is NUL), so the text alone
// cannot say what is to be encoded. Beside the text the keyboard keeps the
// page-code map FontMap, one page code per character ("1" control codes, "2"
// upper case, "3" others, "0" lower case); the two always change together.
// From both it builds the value list C128FontMap ("A64,B65,": set letter and
// Code 128 value per character) that the Code 128 maker encodes. Only the map
// is stored (in the add-on position of documents and prefs); the list is built
// again from map and text after every change and every restore.

#include <cstdint>
#include <string>

#include "framework/control.h"
#include "framework/window.h"
#include "resources/SmallClasses.h"
#include "symbols/linear/Code128.h"

// The data area: only the keys and the restoring routines write it. A paste,
// a drop, a cut from the widget or an auto-correction would change the text
// without its page codes, so every edit that comes from the user's side is
// turned away and the widget shows the text again.
class C128DataArea : public fw::TextArea {
public:
    using fw::TextArea::TextArea;
    void userInsert(const std::string& t) override;
    void userSetText(const std::string& t) override;
};

class C128Keyboard : public fw::Window, public fw::SingleInstance<C128Keyboard> {
public:
    C128Keyboard();

    // The controls, in the order they are created.
    tkdButton Canvas2{this, "Canvas2"};
    tkdButton Canvas3{this, "Canvas3"};
    tkdButton Canvas4{this, "Canvas4"};
    tkdButton Canvas5{this, "Canvas5"};
    tkdButton Canvas6{this, "Canvas6"};
    tkdButton Canvas7{this, "Canvas7"};
    tkdButton Canvas8{this, "Canvas8"};
    tkdButton Canvas9{this, "Canvas9"};
    tkdButton Canvas10{this, "Canvas10"};
    tkdButton Canvas11{this, "Canvas11"};
    tkdButton Canvas12{this, "Canvas12"};
    tkdButton Canvas13{this, "Canvas13"};
    tkdButton Canvas14{this, "Canvas14"};
    tkdButton Canvas15{this, "Canvas15"};
    tkdButton Canvas16{this, "Canvas16"};
    tkdButton Canvas17{this, "Canvas17"};
    tkdButton Canvas18{this, "Canvas18"};
    tkdButton Canvas19{this, "Canvas19"};
    tkdButton Canvas20{this, "Canvas20"};
    tkdButton Canvas21{this, "Canvas21"};
    tkdButton Canvas22{this, "Canvas22"};
    tkdButton Canvas23{this, "Canvas23"};
    tkdButton Canvas24{this, "Canvas24"};
    tkdButton Canvas25{this, "Canvas25"};
    tkdButton Canvas26{this, "Canvas26"};
    tkdButton Canvas27{this, "Canvas27"};
    tkdButton Canvas28{this, "Canvas28"};
    tkdButton Canvas29{this, "Canvas29"};
    tkdButton Canvas30{this, "Canvas30"};
    tkdButton Canvas31{this, "Canvas31"};
    tkdButton Canvas32{this, "Canvas32"};
    tkdButton Canvas33{this, "Canvas33"};
    tkdButton Canvas34{this, "Canvas34"};
    tkdButton Canvas35{this, "Canvas35"};
    tkdButton Canvas36{this, "Canvas36"};
    tkdButton Canvas37{this, "Canvas37"};
    tkdButton Canvas38{this, "Canvas38"};
    tkdButton Canvas39{this, "Canvas39"};
    tkdButton Canvas40{this, "Canvas40"};
    tkdButton Canvas41{this, "Canvas41"};
    tkdButton Canvas42{this, "Canvas42"};
    fw::Canvas Canvas43{this, "Canvas43"};  // the delete key
    fw::RadioButton UpperButton{this, "UpperButton"};
    fw::RadioButton ContButton{this, "ContButton"};
    fw::RadioButton LowerButton{this, "LowerButton"};
    fw::RadioButton OthersButton{this, "OthersButton"};
    C128DataArea customdatafield{this, "customdatafield"};
    fw::PushButton DrawButton1{this, "DrawButton1"};
    fw::ImageWell ImageWell1{this, "ImageWell1"};
    tkdButton Canvas1{this, "Canvas1"};
    fw::StaticText StaticText1{this, "StaticText1"};

    // The page-code map of the data text, and the page code of the key being entered.
    std::string FontMap;
    std::string FontCode;
    // The value list the Code 128 maker encodes for "Code 128 Subset A"; "fail"
    // after a restore whose map and text disagree (the maker then reports a
    // data error). It belongs to the keyboard, but the maker reads it without
    // the window, so it lives as long as the program: the maker's own
    // BarPatternModule::theC128FontMap, under the keyboard's name.
    static inline std::string& C128FontMap = BarPatternModule::theC128FontMap;

    // Character key n (1 to 42); std::out_of_range for any other n.
    tkdButton& Key(int64_t n);

    // --- the value tables: character code in, Code 128 value out, -1 for none
    static int64_t CCascToC128(int64_t code);      // control-code page glyphs
    static int64_t UpperASCtoC128(int64_t code);   // digits and capitals
    static int64_t OthersAscToC128(int64_t code);  // space and punctuation, 32 to 95
    static int64_t LCascToC128(int64_t code);      // 96 to 127, subset B
    // The value item ("A33", "B65") of one character by its page code; "" when
    // neither the page nor the character gives it a value.
    static std::string ValueItem(const std::string& pageCode, int64_t code);
    // The value list for a stored map and its text, or "fail".
    static std::string restorefromload(const std::string& map, const std::string& text);

    // --- the pages: captions on the 42 keys; True once every key has its caption
    bool C128Keys();   // control codes; also puts every key's resting picture back
    bool SubBkeys();   // upper case
    bool LCKeys();     // lower case
    bool otherKeys();  // others
    // The character key n enters on the current page; "" for none.
    std::string getcustomkeypress(int64_t n);
    // The page code of the page whose key enters the character `code` ("2"
    // upper case, "3" others, "0" lower case); "" when no page carries it.
    static std::string pageOfCharacter(int64_t code);

    // --- the data
    // Styles each character by the map: "Quellby" where the code is "1", "System" elsewhere.
    bool resetfont(const std::string& map);
    // Builds the value list and hands text and map to the code window, which
    // verifies and draws; brings both windows forward.
    bool DrawAction();
    // The first half of DrawAction: the value list built, the text and the map
    // in the code window's data and add-on fields; nothing drawn.
    void HandOver();
    // Document open, start-up and scripting: the keyboard takes the code
    // window's data and the page-code map (the add-on field's text).
    static void RestoreFrom(const std::string& data, const std::string& map);
    // Shown (created on first use) for "Code 128 Subset A", else hidden.
    static void ShowFor(const std::string& codeTypeName);
    // The keyboard, when shown, to the front with the keys in its data area,
    // where Subset A data is typed (a document opened, the start-up).
    static void TakeTheKeys();

    // --- events
    void Event_Open() override;
    // Escape leaves the keyboard for the code window it writes into.
    bool Event_KeyDown(int key) override;
    void ContButton_Action();
    void UpperButton_Action();
    void LowerButton_Action();
    void OthersButton_Action();
    bool customdatafield_KeyDown(int key);
    void customdatafield_EnableMenuItems();
    void customdatafield_TextChange();
    void DrawButton1_Action();
    bool ImageWell1_MouseDown(int x, int y);
    // Every character key runs the same pair; the key number comes from the
    // key's name ("Canvas12" is key 12).
    bool Key_MouseDown(tkdButton& key, int x, int y);
    void Key_MouseUp(tkdButton& key, int x, int y);
    bool Canvas43_MouseDown(int x, int y);
    void Canvas43_MouseUp(int x, int y);
    // A key of the grid (the delete key too) with the focus: the arrows go to
    // the neighbouring key, Space and Return press it, a character goes in as
    // typed in the data area.
    bool Key_KeyDown(fw::Canvas& key, int code);
    // A character typed: in as the key that carries it on its page would go
    // (the same entry as a click's); a beep and nothing else when no page
    // carries it. True when it went in.
    bool typeCharacter(int64_t code);

private:
    void Layout();
    void CreateControls();
    // One character and its page code at the data area's selection, the
    // selection replaced; the map kept in step, the text restyled, and the
    // Draw action. A key released and a character typed both come here.
    void enterCharacter(const std::string& c, const std::string& pageCode);
    // Key n of the grid, 43 the delete key.
    fw::Canvas& gridKey(int64_t n);
    // A key pressed from the keyboard: its press and release, as a click's,
    // and the keys stay on it.
    void pressByKeys(fw::Canvas& key);
    // The delete key pressed and released, as a click does.
    void pressDeleteKey();
    // The key the arrow `code` goes to from `from`; `from` itself at an edge.
    fw::Canvas& keyTowards(fw::Canvas& from, int code);
    // The grid's stop of the Tab order moves with the focus; a page that
    // leaves it blank puts it on its first key that enters something.
    void makeStop(fw::Canvas& key);
    void keepStopLive();
    // A key made one the keys reach: the grid's stop of Tab's, read after the
    // data area above it and before the page buttons and Draw below it.
    void keyFromTheKeyboard(fw::Canvas& key, int64_t n);
    // Lays captions on keys 1 to 42 from a page's table.
    bool layCaptions(const char* const captions[42]);
    // Repaints every key after a page change.
    void repaintKeys();
};
