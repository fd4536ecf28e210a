// Coupons made by the editor and drawn as "GS1-Databar US Coupon" (DataBar
// Expanded Stacked, four segments a row): the independent readers give back the
// exact element string. A script sets the same strings as the editor writes,
// and the document it saves reads back as well.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/APP.h"
#include "render/Pass.h"
#include "framework/dialogs.h"
#include "framework/picture.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "symbols/gs1/DatabarModule.h"
#include "ui/CodeWindow.h"
#include "ui/coupon/Coupon.h"
#include "verify/Verify.h"

namespace {

class CouponSymbol : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        ASSERT_TRUE(AEModule::ChangeCodeType("GS1-Databar US Coupon"));
        ASSERT_TRUE(AEModule::ChangeMag(200));
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }
};

TEST_F(CouponSymbol, EditorStringsReadBackExactly) {
    const char* coupons[] = {
        // The guideline's examples.
        "(8110)1061414165432132501101203140131",
        "(8110)106141411234562751106501013085093140131",
        "(8110)106141416543213500110000310123196000",
        // A 12-digit prefix with the longest values; a 6-digit one.
        "(8110)61234567890120000015123455999999999",
        "(8110)0012345123456275110123",
        // 2nd and 3rd purchases with and without prefixes, dates, serial, retailer, flags.
        "(8110)106141416543213250110120"
        "1351234545550123456"
        "221099999",
        "(8110)106141416543213250110120"
        "121102009"
        "211030010614141"
        "3251231"
        "4250101",
        "(8110)106141416543213250110120"
        "59123456789012345"
        "671234567890128"
        "91290",
    };
    for (const char* data : coupons) {
        SCOPED_TRACE(data);
        // The editor reads the string, composes it again, and OK writes it.
        CodeWindow& cw = CodeWindow::instance();
        cw.DataField.setText(data);
        cw.CouponButton.Push();
        Coupon& c = Coupon::instance();
        ASSERT_EQ(c.CouponResult.text(), data);
        c.PushButton1.Push();
        ASSERT_FALSE(c.visible()) << c.warn.text();
        ASSERT_EQ(cw.DataField.text(), data);

        cw.DrawButton.Push();
        ASSERT_FALSE(verify::LastPassFailed()) << Drawing::theLastMessage;
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        // ZXing gives the AI in brackets; zbar does not read these stacked rows at
        // the preview's resolution.
        EXPECT_TRUE(vrxtest::decodePictureCheck(*Drawing::thePass.theOSpict, data, "DataBarExpanded"));
    }
}

TEST_F(CouponSymbol, AScriptSetsTheEditorsStringAndItsDocumentReadsBack) {
    // Coupon data is "(8110)" and digits whatever the data kind of the code type:
    // a script that sets it gets the symbol of that string, not the last one.
    const std::string data = "(8110)106141416543213500110000310123196000";
    ASSERT_TRUE(AEModule::ChangeMag(100));
    ASSERT_TRUE(AEModule::ChangeCodeData(data));
    EXPECT_EQ(CodeWindow::instance().DataField.text(), data);
    EXPECT_FALSE(AEModule::ChangeCodeData("(8110)1061414A654321"));
    EXPECT_EQ(CodeWindow::instance().DataField.text(), data);

    const std::string path = vrxtest::scratchDir("coupon") + "/coupon.eps";
    ASSERT_TRUE(AEModule::ChangeSave(path));
    std::string error;
    // A module is 0.33 mm at 100 %: 5 pixels at 400 dpi.
    const QImage page = vrxtest::rasterise(path, 400, &error);
    ASSERT_FALSE(page.isNull()) << error;
    EXPECT_TRUE(vrxtest::decodePictureCheck(page, data, "DataBarExpanded"));
}

// The coupon's two text lines ("0614141" over "-123456") in its document
// stand under the last row of bars, with white between: text over the bars of
// the short last row made the symbol unreadable. Every row of a DataBar
// symbol is the same pattern from its top to its bottom, so each row shows as
// one tall band of identical pixel rows; a glyph over a row would cut its band
// short.
TEST_F(CouponSymbol, ItsTextStandsClearUnderTheBarsInTheDocument) {
    const std::string data = "(8110)1061414165432132501101203140131";
    ASSERT_TRUE(AEModule::ChangeMag(100));
    ASSERT_TRUE(AEModule::ChangeCodeData(data));
    const std::string path = vrxtest::scratchDir("coupon") + "/coupon-text.eps";
    ASSERT_TRUE(AEModule::ChangeSave(path));
    const int64_t rows = DatabarModule::GlobalNoOfRows;
    ASSERT_GE(rows, 2);
    std::string error;
    // 0.33 mm modules: about 4 pixels at 300 dpi.
    const QImage page = vrxtest::rasterise(path, 300, &error);
    ASSERT_FALSE(page.isNull()) << error;
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    auto line = [&](int y) {
        std::vector<bool> ink(size_t(grey.width()));
        const uchar* p = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) ink[size_t(x)] = p[x] < 128;
        return ink;
    };
    auto blank = [](const std::vector<bool>& v) {
        for (bool b : v)
            if (b) return false;
        return true;
    };
    // Bands of identical, inked pixel rows at least ten modules high are rows of bars.
    struct Band {
        int top, bottom;
    };
    std::vector<Band> bars;
    const int tall = 40;
    for (int y = 0; y < grey.height();) {
        const std::vector<bool> first = line(y);
        int end = y + 1;
        while (end < grey.height() && line(end) == first) ++end;
        if (!blank(first) && end - y >= tall) bars.push_back({y, end});
        y = end;
    }
    ASSERT_EQ(int64_t(bars.size()), rows);
    for (const Band& b : bars) EXPECT_NEAR(b.bottom - b.top, bars.front().bottom - bars.front().top, 2);
    // Under the last row (its edge aside): blank pixel rows, then the text.
    int y = bars.back().bottom;
    while (y < grey.height() && !blank(line(y))) ++y;
    ASSERT_LT(y, grey.height());
    EXPECT_LE(y - bars.back().bottom, 1) << "ink right under the last row's band: text over its bars";
    while (y < grey.height() && blank(line(y))) ++y;
    int text = 0;
    for (; y < grey.height(); ++y)
        if (!blank(line(y))) ++text;
    EXPECT_GT(text, 10) << "the coupon's text is missing";
}

}  // namespace
