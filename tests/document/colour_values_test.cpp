// The arithmetic of colour values: percentages, fractions, channels and screen
// colours, with the exact cuts the Colors window relies on, and the custom-colour
// comments of EPS files read into colours.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/ColourImport.h"
#include "document/ColourValues.h"

namespace cv = ColourValues;

namespace {

TEST(ColourValues, CutsTheExactValueNotItsBinaryNeighbour) {
    struct Case {
        const char* what;
        int64_t got, want;
    };
    const Case cases[] = {
        {"0.29 is 29 %", cv::fractionToPercent(0.29), 29},
        {"0.57 is 57 %", cv::fractionToPercent(0.57), 57},
        {"1 is 100 %", cv::fractionToPercent(1.0), 100},
        {"0.555 is cut to 55 %", cv::fractionToPercent(0.555), 55},
        {"above 1 is held at 100", cv::fractionToPercent(1.7), 100},
        {"below 0 is held at 0", cv::fractionToPercent(-0.2), 0},
        {"not a number is 0", cv::fractionToPercent(std::nan("")), 0},
        {"channel 255 is 100 %", cv::channelToPercent(255), 100},
        {"channel 127.5 is 50 %", cv::channelToPercent(127.5), 50},
        {"channel 127 is 49 %", cv::channelToPercent(127), 49},
        {"channel 2.55 is 1 %", cv::channelToPercent(2.55), 1},
        {"100 % is channel 255", cv::percentToWholeChannel(100), 255},
        {"50 % is channel 127", cv::percentToWholeChannel(50), 127},
        {"1 % is channel 2", cv::percentToWholeChannel(1), 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(cv::percentToChannel(50), 127.5);
    EXPECT_EQ(cv::percentToChannel(100), 255.0);
}

TEST(ColourValues, NumbersAreWrittenAsThePercentTheyCameFrom) {
    // Every slider position, stored as a fraction and as a channel, reads back
    // as the same position.
    for (int64_t p = 0; p <= 100; ++p) {
        SCOPED_TRACE(p);
        const std::string fraction = cv::percentFractionText(p);
        EXPECT_EQ(fraction.find(','), std::string::npos);
        EXPECT_EQ(cv::fractionToPercent(cv::readNumber(fraction)), p);
        EXPECT_EQ(cv::channelToPercent(cv::readNumber(cv::numberText(cv::percentToChannel(p)))), p);
    }
    EXPECT_EQ(cv::percentFractionText(50), "0.5");
    EXPECT_EQ(cv::percentFractionText(29), "0.29");
    EXPECT_EQ(cv::percentFractionText(100), "1");
    EXPECT_EQ(cv::numberText(127.5), "127.5");
    EXPECT_EQ(cv::readNumber("0,25"), 0.25);
}

TEST(ColourValues, RgbAndCmykRoundTripsStayWithinOneStep) {
    // RGB percent -> the CMYK twin stored -> the screen colour: every channel
    // within one step of 255 of the channel the sliders gave.
    for (int64_t r = 0; r <= 100; r += 7)
        for (int64_t g = 0; g <= 100; g += 11)
            for (int64_t b = 0; b <= 100; b += 13) {
                const auto twin = cv::rgbPercentTwin(r, g, b);
                const fw::Color screen =
                    cv::cmykScreenColor(twin.c / 100.0, twin.m / 100.0, twin.y / 100.0, twin.k / 100.0);
                EXPECT_LE(std::abs(screen.Red() - cv::percentToWholeChannel(r)), 1) << r << " " << g << " " << b;
                EXPECT_LE(std::abs(screen.Green() - cv::percentToWholeChannel(g)), 1);
                EXPECT_LE(std::abs(screen.Blue() - cv::percentToWholeChannel(b)), 1);
                // ... and switched back to CMYK with the twin's own black, the
                // same percentages within one step.
                const auto back = cv::rgbPercentToCMYK(r, g, b, twin.k / 100.0);
                EXPECT_LE(std::abs(back.c - twin.c), 1);
                EXPECT_LE(std::abs(back.m - twin.m), 1);
                EXPECT_LE(std::abs(back.y - twin.y), 1);
                EXPECT_LE(std::abs(back.k - twin.k), 1);
            }
    // CMYK -> RGB sliders -> CMYK with the stored black: within one step.
    for (int64_t c = 0; c <= 100; c += 9)
        for (int64_t k = 0; k <= 100; k += 25) {
            const auto ch = cv::cmykToChannels(c / 100.0, 0.3, 0.6, k / 100.0);
            const auto back = cv::rgbPercentToCMYK(cv::channelToNearestPercent(ch.r), cv::channelToNearestPercent(ch.g),
                                                   cv::channelToNearestPercent(ch.b), k / 100.0);
            const fw::Color was = cv::cmykScreenColor(c / 100.0, 0.3, 0.6, k / 100.0);
            const fw::Color now = cv::cmykScreenColor(back.c / 100.0, back.m / 100.0, back.y / 100.0, back.k / 100.0);
            EXPECT_LE(std::abs(was.Red() - now.Red()), 3) << c << " " << k;
            EXPECT_LE(std::abs(was.Green() - now.Green()), 3);
            EXPECT_LE(std::abs(was.Blue() - now.Blue()), 3);
        }
}

TEST(ColourValues, SwitchToCmykNeverTakesMoreBlackThanTheColourHad) {
    struct Case {
        int64_t r, g, b;
        double stored;
        cv::CMYKPercent want;
    };
    const Case cases[] = {
        {70, 60, 50, 0.1, {20, 30, 40, 10}},
        {70, 60, 50, 1.0, {0, 9, 20, 30}},
        {0, 0, 0, 0.5, {50, 50, 50, 50}},
        {0, 0, 0, 1.0, {0, 0, 0, 100}},
        {100, 100, 100, 0.0, {0, 0, 0, 0}},
        // 100 % red is channel 255: no cyan at all, full magenta and yellow.
        {100, 0, 0, 1.0, {0, 100, 100, 0}},
    };
    for (const Case& c : cases) {
        const auto got = cv::rgbPercentToCMYK(c.r, c.g, c.b, c.stored);
        EXPECT_EQ(got.c, c.want.c) << c.r << " " << c.g << " " << c.b << " " << c.stored;
        EXPECT_EQ(got.m, c.want.m);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.k, c.want.k);
    }
    const auto twin = cv::rgbPercentTwin(20, 40, 0);
    EXPECT_EQ(twin.c, 20);
    EXPECT_EQ(twin.m, 0);
    EXPECT_EQ(twin.y, 40);
    EXPECT_EQ(twin.k, 60);
}

TEST(ColourValues, ScreenColourFoldsBlackAndHoldsAtFullInk) {
    EXPECT_EQ(cv::cmykScreenColor(0.8, 0, 0, 0.5), fw::Color(0, 128, 128));  // cyan held at 1
    EXPECT_EQ(cv::cmykScreenColor(0, 0, 0, 1), fw::Color(0, 0, 0));
    EXPECT_EQ(cv::cmykScreenColor(0, 0, 0, 0), fw::Color(255, 255, 255));
    EXPECT_EQ(cv::cmykScreenColor(0, 0, 0, 0.5), fw::Color(128, 128, 128));
    const auto white = cv::cmykToChannels(0, 0, 0, 0);
    EXPECT_EQ(white.r + white.g + white.b, 765);
    const auto cyan = cv::cmykToChannels(1, 0, 0, 0);
    EXPECT_EQ(cyan.r, 0);
    EXPECT_EQ(cv::channelToNearestPercent(cyan.g), 100);
}

// ---- custom colours of an EPS file ----

TEST(ColourImport, ReadsTheCommentAndItsContinuationLines) {
    const std::string eps =
        "%!PS-Adobe-3.0 EPSF-3.0\r%%cmykcustomcolor: 0 0 1 0 (Yellow)\r"
        "%%+ 0.1 0,5 0 0.25 (Brand Blue Dark)\r%%+ 1 1 1 1 (Reg) 0 0 0 1 (Other)\r%%EndComments\r"
        "%%CMYKCustomColor: 0 1 0 0 (Second comment)\r";
    const auto r = ColourImport::parseCustomColours(eps);
    ASSERT_EQ(r.colours.size(), 3u);
    EXPECT_TRUE(r.refused.empty());
    EXPECT_EQ(r.colours[0].name, "Yellow");
    EXPECT_EQ(r.colours[0].y, "1");
    EXPECT_EQ(r.colours[1].name, "Brand Blue Dark");
    EXPECT_EQ(r.colours[1].m, "0.5");
    EXPECT_EQ(r.colours[1].k, "0.25");
    EXPECT_EQ(r.colours[2].name, "Reg");
}

// What comes before the comment is bytes, not characters: an accented title or
// the binary header of a DOS EPS file does not move where the values are read.
TEST(ColourImport, TextBeforeTheCommentDoesNotShiftTheValues) {
    const std::string comment = "%%CMYKCustomColor: 0 1 0 0 (Red)\r%%+ 0 0 1 0 (Yellow)\r";
    const std::string before[] = {
        "%!PS-Adobe-3.0 EPSF-3.0\r%%Title: \xC3\x89tiquette \xC3\xA0 caf\xC3\xA9\r",
        std::string("\xC5\xD0\xD3\xC6\x20\x00\x00\x00\xFF\xFE\x80", 11) + "%!PS-Adobe-3.0 EPSF-3.0\r",
    };
    for (const std::string& b : before) {
        const auto r = ColourImport::parseCustomColours(b + comment);
        ASSERT_EQ(r.colours.size(), 2u) << ::testing::PrintToString(r.refused);
        EXPECT_EQ(r.colours[0].name, "Red");
        EXPECT_EQ(r.colours[0].m, "1");
        EXPECT_EQ(r.colours[1].name, "Yellow");
    }
}

TEST(ColourImport, BadEntriesAreRefusedOneByOneAndNamed) {
    struct Case {
        const char* what;
        std::string text;
        size_t taken, refused;
    };
    const Case cases[] = {
        {"no comment", "%!PS\r%%EndComments\r", 0, 0},
        {"value above 1", "%%CMYKCustomColor: 0 0 2 0 (Big)\r%%+ 0 0 1 0 (Fine)\r", 1, 1},
        {"value not a number", "%%CMYKCustomColor: 0 x 1 0 (Bad)\r", 0, 1},
        {"negative value", "%%CMYKCustomColor: -0.5 0 1 0 (Bad)\r", 0, 1},
        {"three values", "%%CMYKCustomColor: 0 0 1 (Short)\r", 0, 1},
        {"no closing parenthesis", "%%CMYKCustomColor: 0 0 1 0 (Open", 0, 1},
        {"name with a line break", "%%CMYKCustomColor: 0 0 1 0 (Two\rLines)\r", 0, 1},
        {"name with a parenthesis", "%%CMYKCustomColor: 0 0 1 0 (a(b)\r", 0, 1},
        {"name too long", "%%CMYKCustomColor: 0 0 1 0 (" + std::string(65, 'n') + ")\r", 0, 1},
        {"empty name", "%%CMYKCustomColor: 0 0 1 0 ()\r", 0, 1},
        {"comment at the very end", "%%CMYKCustomColor:", 0, 0},
    };
    for (const Case& c : cases) {
        const auto r = ColourImport::parseCustomColours(c.text);
        EXPECT_EQ(r.colours.size(), c.taken) << c.what;
        EXPECT_EQ(r.refused.size(), c.refused) << c.what;
    }
}

// A refusal names the line of the file its entry stands on, whatever ends the
// file's lines, so the user can find it among many.
TEST(ColourImport, ARefusalSaysOnWhichLineItsEntryStands) {
    struct Case {
        const char* ends;
        const char* refused;
    };
    const Case cases[] = {
        {"\r", "line 3: \"Big\": its values are not fractions from 0 to 1"},
        {"\n", "line 3: \"Big\": its values are not fractions from 0 to 1"},
        {"\r\n", "line 3: \"Big\": its values are not fractions from 0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.ends)));
        const std::string e = c.ends;
        const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0" + e + "%%CMYKCustomColor: 0 0 1 0 (Fine)" + e +
                                "%%+ 0 0 2 0 (Big)" + e + "%%+ 0 0 1 (Short)" + e;
        const auto r = ColourImport::parseCustomColours(eps);
        ASSERT_EQ(r.colours.size(), 1u);
        ASSERT_EQ(r.refused.size(), 2u);
        EXPECT_EQ(r.refused[0], c.refused);
        EXPECT_EQ(r.refused[1].rfind("line 4: ", 0), 0u) << r.refused[1];
    }
}

TEST(ColourImport, ManyContinuationLinesStopAtTheBound) {
    std::string eps = "%%CMYKCustomColor: 0 0 0 1 (C0)\r";
    for (int i = 1; i < 3000; ++i) eps += "%%+ 0 0 0 1 (C" + std::to_string(i) + ")\r";
    EXPECT_EQ(int64_t(ColourImport::parseCustomColours(eps).colours.size()), ColourImport::kMaxEntries);
}

}  // namespace
