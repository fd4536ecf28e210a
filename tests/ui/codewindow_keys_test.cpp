// The data field's key filter, per code type and data kind: a table of keys typed
// into the field and the text they leave, with the refusal sound once per cycle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "resources/ResourceText.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/symbol_setup.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/WindowTwo.h"

namespace {

class DataFieldKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // A redraw follows the data kind: it needs the start-up's scale.
        vrxtest::engineConstants();
        Module1::DataPark = res::_x_CodeDat::CodeDat();
        Module1::myParseCodeTable();
        ui::installHosts();
        CodeWindow::instance();
    }
    void TearDown() override { fw::destroyAllWindows(); }

    // The code type loaded and the field holding `start`, caret at its end.
    void prepare(const std::string& codeType, int64_t dataKind, const std::string& start) {
        Module1::myInfoSource = codeType;
        ASSERT_TRUE(Module1::SetCodeParams()) << codeType;
        Module1::DetectChange = true;
        WindowTwo::instance().DataKindPopup.setListIndex(dataKind);
        CodeWindow& w = CodeWindow::instance();
        w.DataField.setText(start);
        w.DataField.setSelStart(fw::Len(start));
        w.DataField.setSelLength(0);
        Module1::beeped = 0;
        fw::ResetBeepCount();
    }
};

struct KeyCase {
    const char* codeType;
    int64_t dataKind;
    std::string start;
    int key;
    std::string after;  // the field's text after the key
    int64_t beeps;
};

TEST_F(DataFieldKeys, KeysPerCodeTypeAndDataKind) {
    const std::vector<KeyCase> cases = {
        {"EAN-13", 0, "400", '5', "4005", 0},
        {"EAN-13", 0, "400", 'A', "400", 1},
        {"EAN-13", 0, "4006381333931", '1', "4006381333931", 1},  // at the maximum length
        {"EAN-13", 0, "400", 8, "40", 0},                         // Backspace is never refused
        {"ISSN", 0, "1234-567", 'x', "1234-567X", 0},             // a letter of the set by its case
        {"ISSN", 0, "1234", '-', "1234-", 0},
        {"ISBN 13", 0, "978", 'X', "978", 1},
        {"ISBN 13", 0, "978", '-', "978-", 0},
        {"Code 128", 0, "12", 185, "12\xC2\xB9", 0},  // FNC1 in numeric data
        {"Code 128", 0, "12", 'A', "12", 1},
        {"Code 128", 1, "12", 'a', "12a", 0},  // alphanumeric tests no set
        {"GS1-Databar Expanded", 0, "", '(', "(", 0},
        // Variants that start with FNC1: the free-form one reads brackets, the
        // others say how to enter the data when they are drawn.
        {"GS1-128 Freeform", 0, "", '(', "(", 0},
        {"GS1-128", 0, "(01)09501101530003", '(', "(01)09501101530003(", 0},
        {"GS1-128", 0, "(01)09501101530003(10", ')', "(01)09501101530003(10)", 0},
        {"GS1-128", 0, "(01)09501101530003(10)", 'A', "(01)09501101530003(10)", 1},
        {"Data Matrix", 0, "", 0x20AC, "\xE2\x82\xAC", 0},  // the euro sign is Latin-1
        {"Data Matrix", 0, "", 0xE9, "\xC3\xA9", 0},
        {"Data Matrix", 0, "ab", 0x0161, "ab", 0},  // s caron: refused, silently
        {"Data Matrix", 0, "ab", 0x201C, "ab", 0},
        {"Data Matrix", 0, "ab", '?', "ab?", 0},
    };
    for (const KeyCase& c : cases) {
        prepare(c.codeType, c.dataKind, c.start);
        CodeWindow& w = CodeWindow::instance();
        w.DataField.typeKey(c.key);
        EXPECT_EQ(w.DataField.text(), c.after) << c.codeType << " key " << c.key;
        EXPECT_EQ(fw::BeepCount(), c.beeps) << c.codeType << " key " << c.key;
        if (c.after != c.start && c.key != 8)
            EXPECT_EQ(w.DataField.selStart(), fw::Len(c.after)) << c.codeType << " caret after the key";
    }
}

TEST_F(DataFieldKeys, OneBeepPerCycleAndTheLengthRules) {
    prepare("EAN-13", 0, "40");
    CodeWindow& w = CodeWindow::instance();
    w.DataField.typeKey('A');
    w.DataField.typeKey('B');
    EXPECT_EQ(fw::BeepCount(), 1) << "a second refusal in the same cycle is silent";

    // The whole text selected: the digit replaces it even at the maximum length.
    prepare("EAN-13", 0, "4006381333931");
    w.DataField.selectAll();
    w.DataField.typeKey('7');
    EXPECT_EQ(w.DataField.text(), "7");
    EXPECT_EQ(w.DataField.selStart(), 1);

    // A fixed length below the maximum refuses the next character.
    prepare("EAN-13", 0, "40063813");
    WindowTwo::instance().FixedLengthCheckBox.setValue(true);
    Module1::BCLen = 8;
    w.DataField.typeKey('1');
    EXPECT_EQ(w.DataField.text(), "40063813");
    WindowTwo::instance().FixedLengthCheckBox.setValue(false);
}

}  // namespace
