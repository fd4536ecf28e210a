// The code window's data field: a paste puts the clipboard text in as one line,
// except for QR Code data or while the field does not have the focus.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "framework/dialogs.h"
#include "state/Module1.h"
#include "ui/DSUClass.h"

namespace {

struct PasteCase {
    const char* before;
    int64_t selStart, selLength;
    const char* clipboard;
    const char* after;
    int64_t caret;
};

inline void PrintTo(const PasteCase& c, std::ostream* os) { *os << "'" << c.before << "' gives '" << c.after << "'"; }

class DataFieldPaste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(DataFieldPaste, InsertsTheClipboardAsOneLine) {
    const auto& c = GetParam();
    DSUClass field(nullptr);
    field.setText(c.before);
    field.setSelStart(c.selStart);
    field.setSelLength(c.selLength);
    fw::Clipboard::setText(c.clipboard);
    Module1::DataFieldGotFocus = true;
    Module1::CodeTypeNumber = 1;
    EXPECT_TRUE(field._EditPaste_Action());
    EXPECT_EQ(field.text(), c.after);
    EXPECT_EQ(field.selStart(), c.caret);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFieldPaste,
    ::testing::Values(PasteCase{"", 0, 0, "12 34\r\n56", "12 3456", 7}, PasteCase{"ABCDEF", 2, 2, "x\ry", "ABxyEF", 4},
                      PasteCase{"ABC", 3, 0, "\tD", "ABC\tD", 5}, PasteCase{"ABCDEF", 1, 3, "\r\n\v", "AEF", 1},
                      PasteCase{"\xC3\xA9t\xC3\xA9", 1, 1, "\xC2\xB9", "\xC3\xA9\xC2\xB9\xC3\xA9", 2},
                      PasteCase{"12", 1, 0, "a\vb", "1ab2", 3}));

TEST(DataFieldPaste, LeftToTheMenuForQrCodeOrWithoutFocus) {
    DSUClass field(nullptr);
    field.setText("AB");
    fw::Clipboard::setText("x\ry");
    Module1::DataFieldGotFocus = true;
    Module1::CodeTypeNumber = 11;
    EXPECT_FALSE(field._EditPaste_Action());
    Module1::CodeTypeNumber = 1;
    Module1::DataFieldGotFocus = false;
    EXPECT_FALSE(field._EditPaste_Action());
    EXPECT_EQ(field.text(), "AB");
    Module1::DataFieldGotFocus = true;
    EXPECT_TRUE(field.MenuHandlers.at("EditPaste")(-1));
    EXPECT_EQ(field.text(), "ABxy");
}

}  // namespace
