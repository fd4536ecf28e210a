// GS1 DataBar symbols drawn the way the program draws them: the code window's
// data through the drawing dispatcher, the DataBar layout and maker; each
// symbol is read back by independent readers from its bitmap and from the EPS
// document, with bar width adjustments of 0 and +-20 micrometres.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "render/Pass.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "framework/qt_access.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "render/SymbolPostScript.h"
#include "verify/Verify.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "support/symbol_setup.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DataBarEncoder.h"
#include "render/makers/DatabarMaker.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "support/save_dialogs.h"
#include "state/BatchWindowSnapshot.h"
#include "state/CodeVariants.h"

namespace {

// Readers give DataBar data in several forms: "(01)..." brackets, "01..." with
// GS (29) between elements, or the 14 digits alone. Compare on the element
// string with brackets and without separators.
std::string plain(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '(' && c != ')' && c != '\x1d') out += c;
    return out;
}

::testing::AssertionResult readBy(const std::vector<vrxtest::Reading>& readings, const std::string& expected,
                                  bool zxing, bool zbar) {
    bool z1 = false, z2 = false;
    const std::string want = plain(expected);
    for (const auto& r : readings) {
        const std::string got = plain(r.text);
        const bool same = got == want || "01" + got == want;
        z1 = z1 || (same && r.decoder == "zxing");
        z2 = z2 || (same && r.decoder == "zbar");
    }
    if ((!zxing || z1) && (!zbar || z2)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", readings:\n" << vrxtest::describe(readings);
}

struct DataBarSymbol : ::testing::Test {
    std::string dir, chosen;

    void SetUp() override {
        vrxtest::plainState();
        SettingsModule::myLaunchBoolean = true;
        Module1::DetectChange = true;
        SettingsModule::AddonCodeName.clear();
        Drawing::miniPict = fw::Picture::create(700, 700, 32);
        BarPatternModule::g_g = &Drawing::miniPict->graphics();
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        dir = vrxtest::scratchDir("databar_" +
                                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        vrxtest::answerSaveDialogs([this](const std::string&, const std::string&) {
            return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + chosen));
        });
        CodeWindow::instance().setTitle("untitled");
    }
    void TearDown() override { fw::setMessageAnswerer(nullptr); }

    bool draw(const std::string& type, const std::string& data) {
        if (!vrxtest::selectCodeType(type)) return false;
        AI_Module::myBuildAIarray();
        CodeWindow::instance().DataField.setText(data);
        // The stacked rows of the data, as the verification fits them before
        // it hands the design to the pass.
        if (state::stackedExpanded(state::codeVariant())) {
            const std::string modules = fw::NthFieldB(DatabarModule::myRSSExpandedEncode(data), "\r", 2);
            DatabarModule::NoOfSegsPerRow(DatabarModule::thePaletteRows, BatchWindowSnapshot::theSnapshot, modules, 0,
                                          data);
        }
        Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
        // The dispatcher is called without the verification before it; a save
        // writes only a symbol that was verified and drawn, which this one is
        // taken to be (a pass run while the code type was chosen may have failed).
        if (Drawing::theLastOutcome == Drawing::Outcome::Drawn) verify::theLastPass = verify::PassResult::Drawn;
        return Drawing::theLastOutcome == Drawing::Outcome::Drawn;
    }

    std::string saveEps(const std::string& name) {
        chosen = name + ".eps";
        EXPECT_TRUE(EPSModule::myEPSsave(1));
        return dir + "/" + chosen;
    }
};

struct Case {
    const char* type;
    std::string data;      // as typed: a GTIN-14 with its check digit, or an element string
    std::string expected;  // the element string the readers give back
    const char* format;
    bool zxing, zbar;  // which readers read this variant
    const char* segments = "";
};

TEST_F(DataBarSymbol, EveryVariantReadsBackFromBitmapAndDocument) {
    const std::vector<Case> cases = {
        {"GS1-Databar Omnidirectional", "09501101530003", "(01)09501101530003", "DataBar", true, true},
        {"GS1-Databar Omnidirectional", "20012345678909", "(01)20012345678909", "DataBar", true, true},
        {"GS1-Databar Truncated", "00000000000000", "(01)00000000000000", "DataBar", true, true},
        {"GS1-Databar Stacked", "09501101530003", "(01)09501101530003", "DataBar", false, true},
        {"GS1-Databar Stacked Omnidirectional", "09501101530003", "(01)09501101530003", "DataBar", false, true},
        {"GS1-Databar Expanded", "(01)98898765432106(3103)001750", "(01)98898765432106(3103)001750", "DataBarExpanded",
         true, true},
        {"GS1-Databar Expanded", "(01)98898765432106(3202)001750(17)211231", "(01)98898765432106(3202)001750(17)211231",
         "DataBarExpanded", true, true},
        {"GS1-Databar Expanded", "(01)98898765432106(3922)12345(10)AB-12", "(01)98898765432106(3922)12345(10)AB-12",
         "DataBarExpanded", true, true},
        // An FNC1 in the ISO/IEC 646 set latches back to numeric (ISO/IEC 24724,
        // tables 12 and 13), as ZXing decodes it; zbar 0.23 stays in the set
        // and reads other data.
        {"GS1-Databar Expanded", "(10)abc123(21)Ser!al-4/5%", "(10)abc123(21)Ser!al-4/5%", "DataBarExpanded", true,
         false},
        {"GS1-Databar Expanded", "(10)A(21)+", "(10)A(21)+", "DataBarExpanded", true, false},
    };
    for (int64_t adjust : {0, 20, -20}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.type) + " " + c.data + " adjust " + std::to_string(adjust));
            Module1::BarWidAdj = adjust;
            Module1::mag = 300;
            ASSERT_TRUE(draw(c.type, c.data)) << Drawing::theLastMessage;
            EXPECT_TRUE(
                readBy(vrxtest::readPicture(*Drawing::thePass.theOSpict, c.format), c.expected, c.zxing, c.zbar))
                << "bitmap";
            if (adjust != 0) continue;  // the document once per case
            const std::string eps = saveEps("case" + std::to_string(&c - cases.data()));
            std::string error;
            const QImage page = vrxtest::rasterise(eps, 200, &error);
            ASSERT_FALSE(page.isNull()) << error;
            EXPECT_TRUE(readBy(vrxtest::readPicture(page, c.format), c.expected, c.zxing, c.zbar)) << "document";
        }
    }
}

TEST_F(DataBarSymbol, ExpandedStackedOfTwoToTenSegmentsPerRow) {
    const std::string data = "(01)98898765432106(10)ABCD1234(21)12345678901";
    // zbar reads the stacked rows from four segments a row on; ZXing all of them.
    for (const char* width : {"2", "4", "6", "8", "10"}) {
        SCOPED_TRACE(width);
        const bool zbar = std::string(width) != "2";
        DatabarModule::GlobalSegsAcross = width;
        Module1::mag = 300;
        ASSERT_TRUE(draw("GS1-Databar Expanded Stacked", data)) << Drawing::theLastMessage;
        EXPECT_TRUE(readBy(vrxtest::readPicture(*Drawing::thePass.theOSpict, "DataBarExpanded"), data, true, zbar));
    }
}

// The modules of the top row of a picture: dark or light at the middle of each
// module, the first dark pixel of the row being the first bar.
std::string rowModules(const QImage& img, int y, double pixelsPerModule, size_t modules) {
    const QImage grey = img.convertToFormat(QImage::Format_Grayscale8);
    int x0 = -1;
    for (int x = 0; x < grey.width() && x0 < 0; ++x)
        if (qGray(grey.pixel(x, y)) < 128) x0 = x;
    std::string out;
    for (size_t i = 0; i < modules && x0 >= 0; ++i) {
        const int x = int(x0 + (double(i) + 0.5) * pixelsPerModule);
        out += x < grey.width() && qGray(grey.pixel(x, y)) < 128 ? '1' : '0';
    }
    return out;
}

// First dark row of a picture, then `into` rows further down.
int rowInto(const QImage& img, int into) {
    const QImage grey = img.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (qGray(grey.pixel(x, y)) < 128) return y + into;
    return -1;
}

TEST_F(DataBarSymbol, PostScriptOutlinesRenderToTheModulesOfTheBitmap) {
    // Limited, which no reader here reads, and Stacked Omnidirectional, whose top
    // row and separators the outlines must keep; at +-20 micrometres the module
    // centres stay where they are.
    struct Case {
        const char* type;
        const char* data;
        std::string modules;  // the encoder's top row from its first bar
    };
    const std::string limited =
        databar::modulesOfWidthList(databar::limitedWidths(1501234567890, 2013571), "0").substr(1, 73);
    const std::string omni =
        databar::modulesOfWidths(databar::omnidirectionalWidths(950110153000, 4537077), "space", ",", "");
    const std::string top = omni.substr(1, 47) + "1";
    for (int64_t adjust : {0, 20, -20}) {
        for (const Case& c : std::vector<Case>{{"GS1-Databar Limited", "15012345678907", limited},
                                               {"GS1-Databar Stacked Omnidirectional", "09501101530003", top}}) {
            SCOPED_TRACE(std::string(c.type) + " adjust " + std::to_string(adjust));
            Module1::BarWidAdj = adjust;
            Module1::mag = 800;
            ASSERT_TRUE(draw(c.type, c.data)) << Drawing::theLastMessage;
            const double bitmapModule = 0.33 * 8 * 72 / 25.4;  // pixels: one per point
            const QImage bitmap = fw::qimage(*Drawing::thePass.theOSpict);
            EXPECT_EQ(rowModules(bitmap, rowInto(bitmap, 5), bitmapModule, c.modules.size()), c.modules) << "bitmap";
            Module1::mag = 100;
            ASSERT_TRUE(draw(c.type, c.data));
            const std::string eps = saveEps("modules" + std::to_string(adjust));
            std::string error;
            const QImage page = vrxtest::rasterise(eps, 600, &error);
            ASSERT_FALSE(page.isNull()) << error;
            const double pageModule = 0.33 * 600 / 25.4;
            EXPECT_EQ(rowModules(page, rowInto(page, 5), pageModule, c.modules.size()), c.modules) << "document";
        }
    }
}

TEST_F(DataBarSymbol, DataThatCannotBeDrawnGetsAMessageAndNoSymbol) {
    struct Bad {
        const char* type;
        const char* data;
        const char* message;
    };
    for (const Bad& b : std::vector<Bad>{
             {"GS1-Databar Omnidirectional", "09501A01530003", "The data must begin with 13 digits."},
             {"GS1-Databar Limited", "25011015300030", "GS1 DataBar Limited data must begin with 0 or 1."}}) {
        SCOPED_TRACE(b.data);
        ASSERT_TRUE(vrxtest::selectCodeType(b.type));
        Drawing::thePass.data = b.data;
        fw::Picture pic(10, 10, 32);
        Drawing::thePass.postScript.bars = "left from before";
        EXPECT_FALSE(BarPatternModule::makeDatabar(pic.graphics(), vrxtest::handed(), 12, Module1::SubTypeNumber));
        EXPECT_EQ(Drawing::thePass.dataError, b.message);
        EXPECT_EQ(Drawing::thePass.postScript.bars, "left from before");
    }
    // An element string the profile finds fault with is not drawn either (its
    // layout lays nothing out, and the data setter refuses it with this message);
    // it drew once with the box of the symbol drawn before it.
    ASSERT_TRUE(draw("GS1-Databar Expanded", "(01)98898765432106(3103)001750"));
    EXPECT_FALSE(draw("GS1-Databar Expanded", "(01)08898765432103(3103)001750"));
    EXPECT_EQ(Drawing::theLastMessage, "The data following AI (01) must begin with 9.");
    EXPECT_EQ(Drawing::drawnPass().windowChanges.canSave, false);
}

}  // namespace
