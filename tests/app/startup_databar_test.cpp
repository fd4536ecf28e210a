// A start whose prefs name a GS1 DataBar Expanded variant: stage two profiles
// the element string, encodes it and fits the rows before the symbol is drawn,
// and the symbol it shows reads back.

#include <gtest/gtest.h>

#include <string>

#include "app/APP.h"
#include "render/Pass.h"
#include "framework/dialogs.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "symbols/gs1/DatabarModule.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "support/fresh_process.h"

namespace {

struct ExpandedCase {
    const char* name;
    const char* codeType;
    const char* segmentsPerRow;  // as the prefs keep it; the start refits a stacked symbol
    int64_t minRows;
    const char* read;  // as a decoder gives it back
};

class StartupExpanded : public ::testing::TestWithParam<ExpandedCase> {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        (void)vrxtest::scratchDir("startup-expanded");
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }
};

TEST_P(StartupExpanded, ShowsTheDrawnSymbol) {
    if (vrxtest::ranInAFreshProcess()) return;
    const ExpandedCase& c = GetParam();
    const std::string data = "(01)09501101530003(10)ABC123(17)261231";
    APP::OpenZero();
    ASSERT_TRUE(AEModule::ChangeCodeType(c.codeType));
    Module1::mag = 200;
    CodeWindow::instance().DataField.setText(data);
    Module1::Window2().DBExpSkdRowsField.setText(c.segmentsPerRow);
    APP::SavePrefs("Prefs", "", "App", "Test");
    fw::destroyAllWindows();
    DatabarModule::GlobalNoOfRows = 0;
    Drawing::theLastOutcome = Drawing::Outcome::NotRun;

    APP::OpenZero();
    ASSERT_TRUE(CodeWindow::exists());
    EXPECT_EQ(Module1::CodeTypeName, c.codeType);
    EXPECT_EQ(CodeWindow::instance().DataField.text(), data);
    ASSERT_FALSE(verify::LastPassFailed()) << Drawing::theLastMessage;
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_GE(DatabarModule::GlobalNoOfRows, c.minRows);
    EXPECT_TRUE(Module1::HasSavedFile);
    EXPECT_TRUE(vrxtest::decodePictureCheck(*Drawing::thePass.theOSpict, c.read, "DataBarExpanded"));
}

const ExpandedCase kCases[] = {
    // zbar reads the one-row symbol (no brackets, GS after a variable field),
    // ZXing the stacked one.
    {"Single", "GS1-Databar Expanded", "4", 0,
     "010950110153000310ABC123\x1D"
     "17261231"},
    // More segments per row than the data has: lowered until it makes two rows.
    {"Stacked", "GS1-Databar Expanded Stacked", "20", 2, "(01)09501101530003(10)ABC123(17)261231"},
};

INSTANTIATE_TEST_SUITE_P(Variants, StartupExpanded, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
