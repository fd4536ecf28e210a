// The Code 128 keyboard's keys, pressed by name as the mouse presses them:
// every key of every page enters its character with the page's code, and the
// value list takes the character's Code 128 value (ISO/IEC 15417); key
// sequences draw symbols that read back with the exact bytes; the delete key
// keeps text and map in step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core.h"
#include "support/decode_check.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/keyboard_fixture.h"
#include "render/Pass.h"

namespace {

using namespace kbtest;

class KeyboardKeys : public KeyboardTest {};

// The characters of keys 1 to 42 on the character pages ("" for a blank key).
std::vector<std::string> upperPage() {
    std::vector<std::string> k;
    for (char c : std::string("1234567890")) k.push_back(std::string(1, c));
    k.push_back("");
    for (char c : std::string("QWERTYUIOPASDFGHJKL")) k.push_back(std::string(1, c));
    k.push_back("");
    for (char c : std::string("ZXCVBNM")) k.push_back(std::string(1, c));
    k.insert(k.end(), 4, "");
    return k;
}
std::vector<std::string> lowerPage() {
    std::vector<std::string> k(11, "");
    for (char c : std::string("qwertyuiopasdfghjkl")) k.push_back(std::string(1, c));
    k.push_back("");
    for (char c : std::string("zxcvbnm{|}~")) k.push_back(std::string(1, c));
    return k;
}
std::vector<std::string> othersPage() {
    std::vector<std::string> k;
    for (char c : std::string(" !\"#$%&'()*+,-./;<=>?@[\\]^_`:")) k.push_back(std::string(1, c));
    k.resize(42, "");
    return k;
}

// A plain character's value item in Code 128: set A for 32 to 95, set B above.
std::string itemOf(char c) {
    const int code = static_cast<unsigned char>(c);
    return code < 96 ? "A" + std::to_string(code - 32) : "B" + std::to_string(code - 32);
}

// The control-code page: key n is ASCII control character n - 1 (value 64 + n - 1
// in set A), then FNC3, FNC2, FNC4, FNC1, five blank keys and SHIFT.
std::string controlItem(int n) {
    if (n <= 32) return "A" + std::to_string(64 + n - 1);
    switch (n) {
        case 33:
            return "A96";
        case 34:
            return "A97";
        case 35:
            return "A101";
        case 36:
            return "A102";
        case 42:
            return "A98";
        default:
            return "";
    }
}

TEST_F(KeyboardKeys, EveryKeyOfEveryPageEntersItsValue) {
    const struct {
        Page page;
        const char* code;
        std::vector<std::string> chars;  // empty for the control-code page
    } pages[] = {
        {Control, "1", {}},
        {Upper, "2", upperPage()},
        {Lower, "0", lowerPage()},
        {Others, "3", othersPage()},
    };
    for (const auto& p : pages) {
        for (int n = 1; n <= 42; ++n) {
            SCOPED_TRACE("page " + std::string(p.code) + " key " + std::to_string(n));
            C128Keyboard::RestoreFrom("", "");
            press({p.page, n});
            const std::string expected =
                p.page == Control
                    ? controlItem(n)
                    : (p.chars.at(size_t(n - 1)).empty() ? std::string() : itemOf(p.chars.at(size_t(n - 1))[0]));
            if (expected.empty()) {
                EXPECT_EQ(kb().customdatafield.text(), "");
                EXPECT_EQ(kb().FontMap, "");
                continue;
            }
            ASSERT_EQ(fw::Len(kb().customdatafield.text()), 1);
            if (p.page != Control) EXPECT_EQ(kb().customdatafield.text(), p.chars.at(size_t(n - 1)));
            EXPECT_EQ(kb().FontMap, p.code);
            EXPECT_EQ(C128Keyboard::C128FontMap, expected + ",");
            EXPECT_EQ(kb().customdatafield.fontAt(0), p.page == Control ? "Quellby" : "System");
            // The code window holds the same data and the map.
            EXPECT_EQ(cw().DataField.text(), kb().customdatafield.text());
            EXPECT_EQ(cw().AddonField.text(), p.code);
        }
    }
}

TEST_F(KeyboardKeys, KeySequencesDrawSymbolsThatReadBack) {
    const std::string nul(1, '\0');
    const struct {
        const char* what;
        std::vector<Press> keys;
        std::string bytes;
        std::string codewords = "";  // checked where the reading cannot show them
    } cases[] = {
        {"capitals and digits", {{Upper, 22}, {Upper, 36}, {Upper, 1}, {Upper, 10}}, "AB10"},
        {"control codes among capitals",
         {{Control, 3}, {Upper, 22}, {Control, 4}, {Control, 11}, {Control, 14}},
         "\x02"
         "A\x03\n\r"},
        {"NUL, US and ESC", {{Control, 1}, {Control, 32}, {Control, 28}}, nul + "\x1F\x1B"},
        {"lower case switches to set B and back",
         {{Lower, 22}, {Control, 2}, {Lower, 36}, {Upper, 33}},
         "a\x01"
         "bX"},
        {"SHIFT reads one lower-case letter in set B", {{Upper, 22}, {Control, 42}, {Lower, 36}, {Upper, 34}}, "AbC"},
        // The decoders drop an FNC1 outside GS1 data: the codewords show it.
        {"FNC1 inside the data", {{Upper, 22}, {Control, 36}, {Upper, 36}}, "AB", "103 33 102 34 30 106"},
        {"SHIFT codewords", {{Upper, 22}, {Control, 42}, {Lower, 36}, {Upper, 34}}, "AbC", "103 33 98 66 35 52 106"},
        {"space, punctuation, grave accent and colon",
         {{Others, 1}, {Others, 2}, {Others, 3}, {Others, 28}, {Others, 29}, {Others, 24}},
         " !\"`:\\"},
        {"the colon key against the LF glyph", {{Others, 29}, {Control, 11}}, ":\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        C128Keyboard::RestoreFrom("", "");
        type(c.keys);
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        ASSERT_TRUE(Drawing::thePass.theOSpict);
        EXPECT_TRUE(vrxtest::decodePictureCheck(*Drawing::thePass.theOSpict, c.bytes, "Code128"));
        if (!c.codewords.empty()) EXPECT_EQ(fw::ReplaceAll(Drawing::thePass.layout.codeData, "\t", " "), c.codewords);
    }
}

}  // namespace

namespace {

using namespace kbtest;

class KeyboardEntry : public KeyboardTest {};

// A key's character replaces the selection (or goes in at the caret), its page
// code goes into the map at the same place, and the caret follows it.
TEST_F(KeyboardEntry, KeysReplaceTheSelectionAndKeepTheMapInStep) {
    const struct {
        const char* what;
        std::string text, map;
        int64_t start, length;
        Press key;
        std::string textAfter, mapAfter;
        int64_t caretAfter;
    } cases[] = {
        {"empty, control page key 12", "", "", 0, 0, {Control, 12}, ";", "1", 1},
        {"in front of two capitals", "AQ", "22", 0, 0, {Lower, 12}, "qAQ", "022", 1},
        {"between two characters", "AQ", "22", 1, 0, {Others, 17}, "A;Q", "232", 2},
        {"at the end", "AQ", "22", 2, 0, {Upper, 37}, "AQN", "222", 3},
        {"over a selection of two", "ABCD", "2222", 1, 2, {Control, 28}, "AKD", "212", 2},
        {"over the whole text", "ABCD", "2323", 0, 4, {Lower, 42}, "~", "0", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        C128Keyboard::RestoreFrom(c.text, c.map);
        setCaret(c.start, c.length);
        press(c.key);
        EXPECT_EQ(kb().customdatafield.text(), c.textAfter);
        EXPECT_EQ(kb().FontMap, c.mapAfter);
        EXPECT_EQ(kb().customdatafield.selStart(), c.caretAfter);
        EXPECT_EQ(kb().customdatafield.selLength(), 0);
        // Every character is styled by its code, also those behind the new one.
        for (int64_t i = 0; i < fw::Len(c.mapAfter); ++i)
            EXPECT_EQ(kb().customdatafield.fontAt(i), c.mapAfter[size_t(i)] == '1' ? "Quellby" : "System") << i;
    }
}

TEST_F(KeyboardEntry, DeleteTakesTheSelectionOrTheCharacterBeforeTheCaret) {
    const struct {
        const char* what;
        std::string text, map;
        int64_t start, length;
        std::string textAfter, mapAfter;
        int64_t caretAfter;
    } cases[] = {
        {"caret at the end", "ABC", "223", 3, 0, "AB", "22", 2},
        {"caret inside", "ABCD", "2302", 2, 0, "ACD", "202", 1},
        {"caret at the start takes nothing", "AB", "23", 0, 0, "AB", "23", 0},
        {"empty text", "", "", 0, 0, "", "", 0},
        {"a selection inside", "ABCD", "2320", 1, 2, "AD", "20", 1},
        {"a selection to the end", "ABCD", "2320", 2, 2, "AB", "23", 2},
        {"the whole text", "ABCD", "2320", 0, 4, "", "", 0},
        {"control codes stay in their face", "1A1", "121", 2, 0, "11", "11", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        C128Keyboard::RestoreFrom(c.text, c.map);
        setCaret(c.start, c.length);
        click(43);
        EXPECT_EQ(kb().customdatafield.text(), c.textAfter);
        EXPECT_EQ(kb().FontMap, c.mapAfter);
        EXPECT_EQ(kb().customdatafield.selStart(), c.caretAfter);
        for (int64_t i = 0; i < fw::Len(c.mapAfter); ++i)
            EXPECT_EQ(kb().customdatafield.fontAt(i), c.mapAfter[size_t(i)] == '1' ? "Quellby" : "System") << i;
        // The code window always takes what is left, also an empty text.
        EXPECT_EQ(cw().DataField.text(), c.textAfter);
        EXPECT_EQ(cw().AddonField.text(), c.mapAfter);
    }
}

TEST_F(KeyboardEntry, DeletedCharactersLeaveTheSymbol) {
    type({{Upper, 22}, {Control, 1}, {Upper, 36}, {Upper, 34}});
    click(43);
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_TRUE(vrxtest::decodePictureCheck(*Drawing::thePass.theOSpict, std::string("A\0B", 3), "Code128"));
}

}  // namespace

namespace {

using namespace kbtest;

// From the keyboard alone: the data area takes typed characters as their keys,
// and the keys are one stop of Tab's whose arrows go across them.
class KeyboardFromTheKeys : public KeyboardTest {
protected:
    void SetUp() override {
        KeyboardTest::SetUp();
        kb().Show();
    }
    // A key pressed while `c` has the keys, as the view hands it on.
    void keyIn(fw::Control& c, int key) {
        c.SetFocus();
        kb().keyPressed(key);
    }
    std::string focused() { return kb().focus() ? kb().focus()->name() : "(none)"; }
};

// Each character of a page typed in the data area, whatever page is shown,
// gives what a click of its key gives: the text, the page code, the value.
TEST_F(KeyboardFromTheKeys, ATypedCharacterGoesInAsItsKeyWould) {
    const struct {
        Page page;
        std::vector<std::string> chars;
    } pages[] = {{Upper, upperPage()}, {Lower, lowerPage()}, {Others, othersPage()}};
    for (const auto& p : pages) {
        for (int n = 1; n <= 42; ++n) {
            const std::string c = p.chars.at(size_t(n - 1));
            if (c.empty()) continue;
            SCOPED_TRACE("\"" + c + "\"");
            C128Keyboard::RestoreFrom("AB", "22");
            setCaret(1);
            press({p.page, n});
            const std::string text = kb().customdatafield.text(), map = kb().FontMap;
            const std::string values = C128Keyboard::C128FontMap;
            C128Keyboard::RestoreFrom("AB", "22");
            choose(Control);
            setCaret(1);
            keyIn(kb().customdatafield, int(static_cast<unsigned char>(c[0])));
            EXPECT_EQ(kb().customdatafield.text(), text);
            EXPECT_EQ(kb().FontMap, map);
            EXPECT_EQ(C128Keyboard::C128FontMap, values);
            EXPECT_EQ(cw().DataField.text(), text);
            EXPECT_EQ(kb().customdatafield.selStart(), 2);
            EXPECT_TRUE(kb().ContButton.value()) << "the page shown stays";
            EXPECT_EQ(focused(), "customdatafield");
        }
    }
    // A character no page carries goes nowhere, with a beep.
    C128Keyboard::RestoreFrom("AB", "22");
    fw::ResetBeepCount();
    keyIn(kb().customdatafield, 0xE9);
    EXPECT_EQ(kb().customdatafield.text(), "AB");
    EXPECT_EQ(kb().FontMap, "22");
    EXPECT_EQ(fw::BeepCount(), 1);
}

// Backspace in the data area is the delete key; Delete takes the character
// after the caret; Return types nothing.
TEST_F(KeyboardFromTheKeys, TheDeleteKeysKeepTheMapInStep) {
    const struct {
        const char* what;
        int key;
        int64_t start, length;
        std::string textAfter, mapAfter;
        int64_t caretAfter;
    } cases[] = {
        {"Backspace inside", fw::keys::Backspace, 2, 0, "ACD", "230", 1},
        {"Backspace at the start", fw::keys::Backspace, 0, 0, "ABCD", "2130", 0},
        {"Delete inside", fw::keys::Delete, 2, 0, "ABD", "210", 2},
        {"Delete at the end", fw::keys::Delete, 4, 0, "ABCD", "2130", 4},
        {"Delete over a selection", fw::keys::Delete, 1, 2, "AD", "20", 1},
        {"Return", fw::keys::Return, 2, 0, "ABCD", "2130", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        C128Keyboard::RestoreFrom("ABCD", "2130");
        kb().HandOver();
        setCaret(c.start, c.length);
        keyIn(kb().customdatafield, c.key);
        EXPECT_EQ(kb().customdatafield.text(), c.textAfter);
        EXPECT_EQ(kb().FontMap, c.mapAfter);
        EXPECT_EQ(cw().AddonField.text(), c.mapAfter);
        EXPECT_EQ(kb().customdatafield.selStart(), c.caretAfter);
        EXPECT_EQ(focused(), "customdatafield");
    }
}

// Tab reaches one key, the one gone to last; the arrows go across the keys
// that enter something on the page shown (and the delete key); Space and
// Return press the key as a click does, and the keys stay on it.
TEST_F(KeyboardFromTheKeys, TheKeysAreOneStopWhoseArrowsGoAcrossThem) {
    C128Keyboard::RestoreFrom("", "");
    const auto gridStops = [this] {
        std::vector<std::string> keys;
        for (fw::Control* c : kb().tabOrder())
            if (fw::InStr(c->name(), "Canvas") == 1) keys.push_back(c->name());
        return keys;
    };
    kb().customdatafield.SetFocus();
    kb().keyPressed(fw::keys::Tab);
    EXPECT_EQ(focused(), "Canvas1");
    EXPECT_EQ(gridStops(), std::vector<std::string>{"Canvas1"});
    const struct {
        const char* what;
        Page page;
        int from, key;
        const char* to;
    } moves[] = {
        {"Right", Control, 1, fw::keys::Right, "Canvas2"},
        {"Left at the first key stays", Control, 1, fw::keys::Left, "Canvas1"},
        {"Right past the end of a row", Control, 11, fw::keys::Right, "Canvas12"},
        {"Left into the row above", Control, 12, fw::keys::Left, "Canvas11"},
        {"Down to the nearest key below", Control, 1, fw::keys::Down, "Canvas12"},
        {"Up to the nearest key above", Control, 22, fw::keys::Up, "Canvas12"},
        {"past the blank keys", Control, 36, fw::keys::Right, "Canvas42"},
        {"Down to the nearer key of the last row", Control, 36, fw::keys::Down, "Canvas42"},
        {"to the delete key", Control, 42, fw::keys::Right, "Canvas43"},
        {"Down at the last row stays", Control, 42, fw::keys::Down, "Canvas42"},
        {"a blank key passed by", Upper, 10, fw::keys::Right, "Canvas12"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        choose(m.page);
        fw::Control& from = kb().control("Canvas" + std::to_string(m.from));
        from.SetFocus();
        kb().keyPressed(m.key);
        EXPECT_EQ(focused(), m.to);
        EXPECT_EQ(gridStops(), std::vector<std::string>{m.to}) << "the stop follows the keys";
    }
    // A page that leaves the stop blank moves it to its first key with a character.
    choose(Upper);
    kb().Canvas1.SetFocus();
    kb().keyPressed(fw::keys::Right);
    choose(Lower);
    EXPECT_EQ(gridStops(), std::vector<std::string>{"Canvas12"});

    // Space and Return press the key; a character typed there goes in as typed.
    choose(Control);
    C128Keyboard::RestoreFrom("", "");
    for (int key : {int(' '), int(fw::keys::Return)}) {
        kb().Canvas14.SetFocus();
        kb().keyPressed(key);
        EXPECT_EQ(focused(), "Canvas14") << "the keys stay on the key";
    }
    kb().keyPressed('a');
    EXPECT_EQ(kb().customdatafield.text(), "==a");
    EXPECT_EQ(kb().FontMap, "110");
    EXPECT_EQ(focused(), "Canvas14");
    kb().keyPressed(fw::keys::Backspace);
    EXPECT_EQ(kb().customdatafield.text(), "==");
    EXPECT_EQ(focused(), "Canvas14");
    EXPECT_EQ(cw().DataField.text(), "==");
}

}  // namespace
