// The installed-font table and PostScript font names.
#include <gtest/gtest.h>

#include "output/EPSModule.h"
#include "state/SettingsModule.h"

namespace {

TEST(FontTable, FacesWithoutNamesLeaveNoGap) {
    EPSModule::myFontParserFrom({{"Helvetica Bold Oblique", "Helvetica-BoldOblique"},
                                 {"Nameless", ""},
                                 {"", "NoDisplay"},
                                 {"Book Antiqua", "BookAntiqua"}});
    const auto& t = EPSModule::theATSlist;
    ASSERT_EQ(t.Ubound1(), 2);
    ASSERT_EQ(t.Ubound2(), 12);
    EXPECT_EQ(t.at(1, 1), "Helvetica Bold Oblique");
    EXPECT_EQ(t.at(1, 2), "Helvetica-BoldOblique");
    EXPECT_EQ(t.at(1, 3), "Helvetica");
    EXPECT_EQ(t.at(1, 4), "OFF");  // bold and italic together count as bold italic
    EXPECT_EQ(t.at(1, 5), "OFF");
    EXPECT_EQ(t.at(1, 6), "ON");
    // A style word at the start of the name is part of the family.
    EXPECT_EQ(t.at(2, 3), "Book Antiqua");
    EXPECT_EQ(t.at(2, 9), "OFF");

    EPSModule::myFontParserFrom({});
    EXPECT_EQ(EPSModule::theATSlist.Ubound1(), 0);
}

TEST(FontTable, FaceMapFacesComeFirstUnderTheProgramsNames) {
    EPSModule::myFontParser();
    const auto& t = EPSModule::theATSlist;
    ASSERT_GT(t.Ubound1(), 10);
    bool dellimar = false;
    for (int64_t r = 1; r <= t.Ubound1(); ++r) {
        EXPECT_FALSE(t.at(r, 1).empty());
        EXPECT_FALSE(t.at(r, 2).empty());
        if (t.at(r, 1) == "Dellimar") {
            dellimar = true;
            EXPECT_EQ(t.at(r, 2), "OCRB-Regular");
        }
    }
    EXPECT_TRUE(dellimar);
    EXPECT_EQ(t.at(1, 1), "Wenlow-Bold");
}

TEST(FontLookup, NamesOfTheFontListBecomePostScriptNames) {
    EPSModule::myFontParserFrom({{"Helvetica", "Helvetica"}, {"Helvetica Bold", "Helvetica-Bold"}});
    auto& fonts = SettingsModule::theFontArray;
    fonts.Redim(3, 9);
    fonts.at(1, 1) = "Helvetica Bold";
    fonts.at(1, 4) = "2";
    fonts.at(2, 1) = "helvetica bold";  // a second row of the same name loses
    fonts.at(2, 4) = "1";
    fonts.at(3, 1) = "Stale";
    fonts.at(3, 4) = "99";
    EXPECT_EQ(EPSModule::myFontLookup("HELVETICA BOLD"), "Helvetica-Bold");
    EXPECT_EQ(EPSModule::myFontLookup("Helvetica-Bold"), "Helvetica-Bold");  // not in the list: unchanged
    EXPECT_EQ(EPSModule::myFontLookup("Stale"), "Stale");
}

}  // namespace
