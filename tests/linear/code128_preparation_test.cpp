// The data preparation of the Code 128 code types: what the document and the
// code type ask of the encoder, and what the preparation leaves in the pass.

#include <gtest/gtest.h>

#include <string>

#include "framework/text.h"
#include "state/Module1.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/Code128.h"
#include "ui/keyboard/C128Keyboard.h"

using namespace BarPatternModule;

namespace {

// The design and the keyboard's list as the program holds them now.
C128Inputs c128InputsNow() { return {state::theDesign, theC128FontMap}; }

const std::string F = "\xC2\xB9";  // FNC1

// "a b c" → "a\tb\tc"
std::string tabs(const std::string& spaced) { return fw::ReplaceAll(spaced, " ", "\t"); }

// The layout the preparation writes its codewords into, and the text the
// encoder reads, as a pass holds them.
Layout layout;
std::string free128;

}  // namespace

TEST(Code128Preparation, FNC1InFrontOnceAndTheEncodedText) {
    Module1::MinImizeLength = 1;
    Module1::theSep = "\t";
    // Sub-type 2 outside the GS1 variants: the FNC1 put in front is encoded too,
    // and a second run changes nothing.
    Module1::CodeTypeName = "GS1-128";
    Module1::SubTypeNumber = 2;
    std::string data = "0112345678901231";
    EXPECT_EQ(myC128Prepare(c128InputsNow(), layout, data, free128), 12);
    EXPECT_EQ(data, F + "0112345678901231");
    EXPECT_EQ(free128, data);
    const std::string first = layout.codeData;
    EXPECT_EQ(myC128Prepare(c128InputsNow(), layout, data, free128), 12);
    EXPECT_EQ(layout.codeData, first);
    EXPECT_EQ(data, F + "0112345678901231");

    // A GS1 variant encodes the verifier's element string, not the entered text.
    Module1::CodeTypeName = "GS1-128 Freeform";
    data = "(01)12345678901231";
    free128 = "0112345678901231";
    myC128Prepare(c128InputsNow(), layout, data, free128);
    EXPECT_EQ(free128, F + "0112345678901231");
    EXPECT_EQ(layout.codeData, tabs("105 102 01 12 34 56 78 90 12 31 74 106"));

    // Plain Code 128.
    Module1::CodeTypeName = "Code 128";
    Module1::SubTypeNumber = 1;
    data = "AB12345";
    EXPECT_EQ(myC128Prepare(c128InputsNow(), layout, data, free128), 9);
    EXPECT_EQ(free128, "AB12345");
}

TEST(Code128Preparation, SubsetAEncodesKeyboardOrBatchRecord) {
    Module1::CodeTypeName = "Code 128 Subset A";
    Module1::SubTypeNumber = 1;
    std::string data = "AB";
    C128Keyboard::C128FontMap = "A33,A34,";
    EXPECT_EQ(myC128Prepare(c128InputsNow(), layout, data, free128), 5);
    EXPECT_EQ(layout.codeData, tabs("103 33 34 101 106"));
    EXPECT_EQ(free128, "AB");

    // A batch record brings its own data: not the keyboard's list.
    const std::string record = "CD";
    EXPECT_EQ(myC128Prepare(c128InputsNow(), layout, data, free128, &record), 5);
    EXPECT_EQ(layout.codeData, tabs("103 35 36 4 106"));

    // A failed keyboard restore is a data error, not an empty symbol.
    C128Keyboard::C128FontMap = "fail";
    c128::Symbol symbol;
    EXPECT_EQ(myC128Prepare(c128InputsNow(), layout, data, free128, nullptr, &symbol), 0);
    EXPECT_EQ(layout.codeData, "");
    EXPECT_NE(symbol.error, "");
}
