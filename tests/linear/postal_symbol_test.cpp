// The postal symbols drawn the way the program draws them: the data through the
// drawing dispatcher, the family's layout and maker. No reader decodes postal
// symbols, so the bars are read back from the bitmap and from the rasterised EPS
// document (each bar's top and bottom) and compared with the bars the
// standards give: USPS-B-3200's worked example for Intelligent Mail, the
// POSTNET and PLANET digit rules, the 4-state customer code's 6 x 6 table.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "render/Pass.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "render/SymbolPostScript.h"
#include "render/VectorModule.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "support/symbol_setup.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/PostalLayout.h"
#include "render/makers/PostalBars.h"
#include "ui/CodeWindow.h"
#include "support/save_dialogs.h"
#include "verify/Verify.h"

namespace {

using Dark = std::function<bool(int, int)>;

// The bars of a picture, left to right, as the letters of their states: "h"
// full, "a" ascender, "d" descender, "t" tracker (four-state symbols), or "F"
// full and "H" half (POSTNET, PLANET: every bar stands on the bottom line).
std::string readBars(const Dark& dark, int width, int height, bool twoHeights) {
    int top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (dark(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (bottom < 0) return "";
    // A row every bar crosses: the tracker's middle, or just above the bottom line.
    const int row = twoHeights ? bottom - 1 : (top + bottom) / 2;
    std::string out;
    for (int x = 0; x < width;) {
        if (!dark(x, row)) {
            ++x;
            continue;
        }
        int end = x;
        while (end < width && dark(end, row)) ++end;
        const int c = (x + end - 1) / 2;
        int t = row, b = row;
        while (t > 0 && dark(c, t - 1)) --t;
        while (b + 1 < height && dark(c, b + 1)) ++b;
        const int slack = std::max(2, (bottom - top) / 20);
        const bool up = t - top <= slack, down = bottom - b <= slack;
        if (twoHeights)
            out += up ? 'F' : 'H';
        else
            out += up ? (down ? 'h' : 'a') : (down ? 'd' : 't');
        x = end;
    }
    return out;
}

std::string barsOfBitmap(bool twoHeights) {
    const fw::Picture& p = *Drawing::thePass.theOSpict;
    const int w = int(Drawing::thePass.layout.codeWidth);
    const int h = int(Drawing::thePass.layout.codeBoxHeight * SettingsModule::theScale);
    return readBars([&](int x, int y) { return p.Pixel(x, y).toInt() == 0; }, w, h, twoHeights);
}

std::string barsOfImage(const QImage& img, bool twoHeights) {
    return readBars([&](int x, int y) { return qGray(img.pixel(x, y)) < 128; }, img.width(), img.height(), twoHeights);
}

// The standard writes the bars T, A, D, F.
std::string letters(std::string s) {
    for (char& c : s) c = c == 'T' ? 't' : c == 'A' ? 'a' : c == 'D' ? 'd' : 'h';
    return s;
}

// POSTNET digits by the weights 7, 4, 2, 1, 0 (0 is 7 + 4); PLANET is the complement.
std::string postnetBars(const std::string& digits, bool planet) {
    static const char* kDigit[10] = {"FFHHH", "HHHFF", "HHFHF", "HHFFH", "HFHHF",
                                     "HFHFH", "HFFHH", "FHHHF", "FHHFH", "FHFHH"};
    std::string out = "F";
    for (char d : digits) {
        std::string p = kDigit[d - '0'];
        if (planet)
            for (char& c : p) c = c == 'F' ? 'H' : 'F';
        out += p;
    }
    return out + "F";
}

struct PostalSymbol : ::testing::Test {
    std::string dir, chosen;

    void SetUp() override {
        vrxtest::plainState();
        SettingsModule::myLaunchBoolean = true;
        SettingsModule::AddonCodeName.clear();
        Drawing::miniPict = fw::Picture::create(700, 400, 32);
        BarPatternModule::g_g = &Drawing::miniPict->graphics();
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        dir = vrxtest::scratchDir("postal_" +
                                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        vrxtest::answerSaveDialogs([this](const std::string&, const std::string&) {
            return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + chosen));
        });
        CodeWindow::instance().setTitle("untitled");
    }
    void TearDown() override { fw::setMessageAnswerer(nullptr); }

    bool draw(const std::string& codeType, const std::string& data) {
        if (!vrxtest::selectCodeType(codeType)) return false;
        Module1::mag = mag;
        CodeWindow::instance().DataField.setText(data);
        Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
        return Drawing::theLastOutcome == Drawing::Outcome::Drawn;
    }

    std::string barsOfDocument(const std::string& name, bool twoHeights) {
        chosen = name + ".eps";
        EXPECT_TRUE(EPSModule::myEPSsave(1));
        std::string error;
        const QImage page = vrxtest::rasterise(dir + "/" + chosen, 300, &error);
        EXPECT_FALSE(page.isNull()) << error;
        return page.isNull() ? "" : barsOfImage(page, twoHeights);
    }

    double mag = 100;
};

TEST_F(PostalSymbol, IntelligentMailBarsAreTheStandardsExample) {
    // USPS-B-3200's example with an 11-digit routing code.
    const std::string bars = letters("AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA");
    for (double m : {100.0, 200.0}) {
        SCOPED_TRACE(m);
        mag = m;
        ASSERT_TRUE(draw("Intelligent Mail", "0123456709498765432101234567891")) << Drawing::theLastMessage;
        EXPECT_EQ(Drawing::thePass.vector.barcount_v, 65);
        EXPECT_EQ(barsOfBitmap(false), bars);
        EXPECT_EQ(barsOfDocument("im" + std::to_string(int(m)), false), bars);
    }
}

TEST_F(PostalSymbol, IntelligentMailDataTheEncoderRefusesDrawsNothing) {
    ASSERT_TRUE(draw("Intelligent Mail", "01234567094987654321"));
    EXPECT_FALSE(draw("Intelligent Mail", "0123456709498765432A"));
    EXPECT_EQ(Drawing::theLastMessage, "Intelligent Mail data must be made of digits only.");
    EXPECT_TRUE(Drawing::thePass.postScript.bars.empty());
    EXPECT_EQ(Drawing::drawnPass().windowChanges.canSave, false);
}

TEST_F(PostalSymbol, PostnetAndPlanetFollowTheDigitRules) {
    struct Case {
        const char* type;
        std::string data, encoded;
    };
    const std::vector<Case> cases = {
        {"POSTNET", "12345", "123455"},
        {"POSTNET", "12345-6789", "1234567895"},
        {"POSTNET", "12345678901", "123456789014"},
        {"POSTNET", "19", "190"},
        {"PLANET", "1-2", "127"},
        {"PLANET", "40123456789", "401234567891"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.data);
        ASSERT_TRUE(draw(c.type, c.data)) << Drawing::theLastMessage;
        EXPECT_EQ(Drawing::thePass.layout.codeData, c.encoded);
        const std::string expected = postnetBars(c.encoded, fw::eq(c.type, "PLANET"));
        EXPECT_EQ(barsOfBitmap(true), expected);
        EXPECT_EQ(barsOfDocument("pn" + std::to_string(&c - cases.data()), true), expected);
    }
    // The vector bars (the JPEG and TIFF exports) stand on one line at any
    // magnification, full and half bars alike.
    mag = 150;
    ASSERT_TRUE(draw("POSTNET", "12345"));
    ASSERT_EQ(Drawing::thePass.vector.barcount_v, 32);
    const auto& first = *Drawing::thePass.vector.bars_v.at(1);
    for (int64_t i = 2; i <= 32; ++i) {
        const auto& b = *Drawing::thePass.vector.bars_v.at(size_t(i));
        EXPECT_NEAR(b.Y + b.Height / 2, first.Y + first.Height / 2, 1e-9) << i;
    }
}

TEST_F(PostalSymbol, FourStateCustomerCodeFollowsItsTable) {
    // Each character: ascenders by its row, descenders by its column of the 6 x 6
    // table 0-9, A-Z (patterns 0011, 0101, 0110, 1001, 1010, 1100); the start bar
    // an ascender, the stop bar a full bar.
    auto charBars = [](char ch) {
        static const std::string table = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        static const char* pats[6] = {"0011", "0101", "0110", "1001", "1010", "1100"};
        const size_t i = table.find(ch);
        std::string out;
        for (int k = 0; k < 4; ++k) {
            const bool a = pats[i / 6][k] == '1', d = pats[i % 6][k] == '1';
            out += a ? (d ? 'h' : 'a') : (d ? 'd' : 't');
        }
        return out;
    };
    struct Case {
        std::string data, encoded;
    };
    for (const Case& c : std::vector<Case>{{"ab12", "12A"}, {"Q1W 2E3", "Q1W2E3T"}, {"K9", "K9U"}, {"SN34RD1A", ""}}) {
        SCOPED_TRACE(c.data);
        ASSERT_TRUE(draw("Royal Mail 4-State", c.data)) << Drawing::theLastMessage;
        if (!c.encoded.empty()) EXPECT_EQ(Drawing::thePass.layout.codeData, c.encoded);
        std::string expected = "a";
        for (char ch : Drawing::thePass.layout.codeData) expected += charBars(ch);
        expected += "h";
        EXPECT_EQ(barsOfBitmap(false), expected);
        EXPECT_EQ(barsOfDocument("rm" + c.data.substr(0, 2), false), expected);
    }
}

TEST_F(PostalSymbol, TheCodeBoxHoldsEveryBarAtEveryMagnification) {
    for (double m : {50.0, 100.0, 200.0}) {
        SCOPED_TRACE(m);
        mag = m;
        ASSERT_TRUE(draw("Intelligent Mail", "01234567094987654321"));
        // The last bar ends one quiet zone inside the code width.
        const double last = Drawing::thePass.vector.bars_v.at(65)->X +
                            Drawing::thePass.vector.bars_v.at(65)->Width / 2 +
                            double(Drawing::thePass.layout.codeWidth) / 2;
        EXPECT_NEAR(last + Drawing::thePass.layout.qzRight, double(Drawing::thePass.layout.codeWidth), 1.0);
        EXPECT_EQ(barsOfBitmap(false).size(), 65u);
    }
    // Bearer type -1 (none offered) leaves no bearer room from an earlier layout.
    Drawing::thePass.layout.bbLeft = Drawing::thePass.layout.bbRight = 50;
    Module1::BearerBars = -1;
    BarPatternModule::layoutIntelligentMail(vrxtest::handed(), 6, 1);
    EXPECT_EQ(Drawing::thePass.layout.bbLeft, 0);
    EXPECT_EQ(Drawing::thePass.layout.bbRight, 0);
}

TEST(PostalTables, FourStateAndPostnetTablesHoldTheirLines) {
    const std::vector<std::string> rm = fw::SplitB(res::_x_barpatterns4SCC::barpatterns4SCC(), "\r");
    ASSERT_EQ(rm.size(), 38u);  // 36 characters, start and stop
    for (size_t i = 0; i < 36; ++i) EXPECT_EQ(fw::CountFieldsB(rm[i], "\t"), 5) << i;
    const std::vector<std::string> pn =
        fw::SplitB(res::_x_barpatternsIntelligentMail::barpatternsIntelligentMail(), "\r");
    ASSERT_EQ(pn.size(), 11u);  // ten digits and the frame bar
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(pn[i].size(), 121u) << i;
        EXPECT_EQ(pn[i][61], '\t') << i;
    }
    EXPECT_EQ(BarPatternModule::myBase36Filter("ab-1 2Z"), "12Z");
    EXPECT_EQ(BarPatternModule::myBase10Filter("A1-2b"), "12");
}

}  // namespace
