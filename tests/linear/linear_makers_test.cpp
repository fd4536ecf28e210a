// The two-width makers refuse data their encoder has no symbol for, and say
// why, rather than drawing a symbol with a hole where a character belongs.

#include <gtest/gtest.h>

#include <string>

#include "framework/picture.h"
#include "support/symbol_setup.h"
#include "render/Pass.h"
#include "render/makers/LinearMakers.h"

TEST(LinearMakers, DataWithoutASymbolDrawsNothingAndSaysWhy) {
    const struct {
        std::string codeType, data, error;
        bool (*make)(fw::Graphics&, Drawing::Pass&);
    } cases[] = {
        {"Code 39", "AB#", "The character '#' is not allowed in this bar code", BarPatternModule::makeC39},
        {"Codabar", "A12E4B", "The character 'E' is not allowed in this bar code", BarPatternModule::makeCodabar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codeType);
        vrxtest::plainState();
        ASSERT_TRUE(vrxtest::setSymbol(c.codeType, c.data));
        ASSERT_GT(vrxtest::layOut(), 0);
        auto display = fw::Picture::create(600, 400, 32);
        Drawing::thePass.dataError.clear();
        EXPECT_FALSE(c.make(display->graphics(), vrxtest::handed()));
        EXPECT_EQ(Drawing::thePass.dataError, c.error);
        // A sound symbol of the same type draws and clears nothing it should keep.
        ASSERT_TRUE(vrxtest::setSymbol(c.codeType, c.codeType == "Codabar" ? "A1234B" : "AB12"));
        ASSERT_GT(vrxtest::layOut(), 0);
        EXPECT_TRUE(c.make(display->graphics(), vrxtest::handed()));
    }

    vrxtest::plainState();
    ASSERT_TRUE(vrxtest::setSymbol("ITF-Variable", "12A4"));
    ASSERT_GT(vrxtest::layOut(), 0);
    auto display = fw::Picture::create(600, 400, 32);
    EXPECT_FALSE(BarPatternModule::makeITF(display->graphics(), vrxtest::handed(), 2, 1));
    EXPECT_EQ(Drawing::thePass.dataError, "Interleaved 2 of 5 encodes digits only");
}
