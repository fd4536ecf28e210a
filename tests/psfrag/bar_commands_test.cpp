// Bar commands of the linear symbols and the PostScript number form.
#include <gtest/gtest.h>

#include "framework/text.h"
#include "output/EPSModule.h"
#include "resources/ResourceText.h"

namespace {

std::string run(std::initializer_list<const char*> widths) {
    std::string s = "x";
    for (const char* w : widths) s += std::string("\t") + w;
    return s;
}

TEST(BarCommands, ConvertersWriteTheWidthWords) {
    using namespace EPSModule;
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {myEPSCon(run({"0.990000000", "0.660000000", "0.330000000", "0.330000000"}), false), "3 L 2 D 1 L 1 D"},
        // The flag only swaps the suffixes.
        {myEPSCon(run({"0.990000000", "0.660000000", "0.330000000", "0.330000000"}), true), "3 D 2 L 1 D 1 L"},
        {myEPSCon(run({"0.330000000", "0.685384615", "0.634615384", "1.320000000"}), true), "1 D 2 l L 2 s D 4 L"},
        {myEPSCon(run({"1.015384615", "0.304615384"}), false), "3 l L 1 s D"},
        // The add-on maker's cut starts with a TAB: field 1 is empty.
        {myEPSCon("\t0.330000000\t0.990000000", false), "1 L 3 D"},
        {myEPSCon128(run({"2", "1", "2", "2", "2", "2"}), true), "2 D 1 L 2 D 2 L 2 D 2 L"},
        {myEPSCon39(run({"z", "1.016000000", "1.016000000", "z", "1.016000000", "1.016000000", "1.016000000",
                         "1.016000000", "z"})),
         "WD NL ND WL ND NL ND NL WD NL"},
        {myEPSConITF(run({"1.016000000", "Z", "z", "1.016000000"})), "ND WL WD NL"},
        {myEPSConCodabar(run({"0.500000000", "z", "0.500000000"})), "ND WL ND NL"},
        // Fewer than two fields: nothing, or the closing gap alone.
        {myEPSCon("", false), ""},
        {myEPSCon128("x", true), ""},
        {myEPSConITF(""), ""},
        {myEPSCon39(""), " NL"},
        {myEPSConCodabar("x"), " NL"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// A line's words are kept by its text and the side it starts with: each call
// is the line's own, whichever came before, the same string changed in place
// included; a line refused keeps nothing and is refused again.
TEST(BarCommands, AKeptLineIsTheLinesOwn) {
    using namespace EPSModule;
    std::string line = run({"0.990000000", "0.660000000"});
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(myEPSCon(line, false), "3 L 2 D");
        EXPECT_EQ(myEPSCon(line, true), "3 D 2 L");
        line.replace(line.size() - 11, 11, "0.330000000");
        EXPECT_EQ(myEPSCon(line, false), "3 L 1 D");
        EXPECT_EQ(myEPSCon128(run({"1", "2"}), false), "1 L 2 D");
        EXPECT_EQ(myEPSCon128(run({"1", "2"}), true), "1 D 2 L");
        EXPECT_EQ(myEPSCon(run({"0.990000000", "0.99000000"}), false), "");
        line = run({"0.990000000", "0.660000000"});
    }
}

// A width the converter does not know stops the line: it used to repeat the
// previous element's width, so the EPS bars silently differed from the screen.
TEST(BarCommands, UnknownWidthIsRefusedNotRepeated) {
    using namespace EPSModule;
    EXPECT_EQ(myEPSCon(run({"0.990000000", "0.99000000"}), false), "");       // eight decimals
    EXPECT_EQ(myEPSCon(run({"0.990000000", "", "0.330000000"}), false), "");  // empty field
    EXPECT_EQ(myEPSCon(run({"0.634615385"}), false), "");                     // rounded, not cut
    EXPECT_EQ(myEPSCon128(run({"1", "5"}), true), "");
    EXPECT_EQ(myEPSCon39(run({"0.500000000"})), "");       // Codabar's narrow
    EXPECT_EQ(myEPSConCodabar(run({"1.016000000"})), "");  // Code 39's narrow
}

TEST(BarCommands, PatternTablesAreCheckedWhenRead) {
    using EPSModule::PatternKind;
    const std::string good = "0\t0.990000000\t0.660000000\r\n1\t0.330000000\t1.320000000\r\nX\t0.33\r\n";
    EXPECT_TRUE(EPSModule::myEPSCheckPatternTable(good, PatternKind::EAN).empty());
    const auto problems = EPSModule::myEPSCheckPatternTable("0\t0.990000000\r7\t0.990000000\t0.66\r", PatternKind::EAN);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems.at(0).find("line 2"), std::string::npos) << problems.at(0);
    EXPECT_NE(problems.at(0).find("\"0.66\""), std::string::npos) << problems.at(0);
    EXPECT_EQ(EPSModule::myEPSCheckPatternTable("A\r", PatternKind::C39).size(), 1u);
}

TEST(BarCommands, ShippedPatternTablesUseOnlyKnownWidths) {
    using EPSModule::PatternKind;
    struct Table {
        const std::string& text;
        PatternKind kind;
        const char* name;
    };
    const Table tables[] = {
        {res::_x_barpatternsEAN::barpatternsEAN(), PatternKind::EAN, "bpEAN.txt"},
        {res::_x_barpatternsC128::barpatternsC128(), PatternKind::C128, "bpC128.txt"},
        {res::_x_barpatternsc39::barpatternsc39(), PatternKind::C39, "bpC39.txt"},
        {res::_x_barpatternsITF::barpatternsITF(), PatternKind::ITF, "bapITF.txt"},
        {res::_x_barpatternsCodabar::barpatternsCodabar(), PatternKind::Codabar, "bpCodaba.txt"},
    };
    for (const auto& t : tables) {
        ASSERT_FALSE(t.text.empty()) << t.name;
        const auto problems = EPSModule::myEPSCheckPatternTable(t.text, t.kind);
        EXPECT_TRUE(problems.empty()) << t.name << ": " << problems.front();
    }
}

TEST(BarCommands, NumbersCarryAPoint) {
    EXPECT_EQ(EPSModule::myEF("3,898"), "3.898");
    EXPECT_EQ(EPSModule::myEF("1,5 2,5"), "1.5 2.5");
    EXPECT_EQ(EPSModule::myEF("6.236"), "6.236");
    EXPECT_EQ(EPSModule::myEF(""), "");
    struct Case {
        double v;
        const char* three;
        const char* four;
    };
    const Case cases[] = {{0, ".000", ".0000"},
                          {0.919, ".919", ".9190"},
                          {-3.898, "-3.898", "-3.8980"},
                          {6.236, "6.236", "6.2360"},
                          {0.75, ".750", ".7500"}};
    for (const auto& c : cases) {
        EXPECT_EQ(EPSModule::myPSnum3(c.v), c.three);
        EXPECT_EQ(EPSModule::myPSnum4(c.v), c.four);
    }
}

}  // namespace
