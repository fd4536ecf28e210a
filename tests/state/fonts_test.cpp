#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>

#include "framework/fonts.h"
#include "framework/text.h"
#include "state/Fonts.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"

namespace {

std::string flags() {
    std::string s;
    for (int g = 1; g <= 9; ++g) s += SettingsModule::theStyles(g, 1, 2) == "ON" ? char('0' + g) : '-';
    return s;
}

}  // namespace

struct StyleCase {
    const char* name;
    const char* mode;
    const char* result;
    const char* flags;  // digit g: group g flagged ON
};

inline void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name << " (" << c.mode << ")"; }

class StyleNames : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleNames, ParserRemovesSuffixesAndSetsFlags) {
    const auto& c = GetParam();
    SettingsModule::mySetStyles();
    SettingsModule::myClearFlags();
    EXPECT_EQ(SettingsModule::myNameParser(c.name, c.mode), c.result);
    EXPECT_EQ(flags(), c.flags);
}

INSTANTIATE_TEST_SUITE_P(Names, StyleNames,
                         ::testing::Values(StyleCase{"Helvetica-Bold", "REAL", "Helvetica", "1--------"},
                                           StyleCase{"Arial Bold Italic", "REAL", "Arial", "--3------"},
                                           StyleCase{"Foo-BoldItalic", "REAL", "Foo", "--3------"},
                                           StyleCase{"Times New Roman", "MBS", "Times New", "-----6---"},
                                           StyleCase{"Times New Roman", "REAL", "Times New Roman", "---------"},
                                           StyleCase{"Bold", "REAL", "Bold", "---------"},
                                           StyleCase{"Helvetica-bold", "REAL", "Helvetica-bold", "---------"},
                                           StyleCase{"Boldface Bold", "REAL", "Boldface", "1--------"},
                                           StyleCase{"\xE6\x98\x8E\xE6\x9C\x9D Bold", "REAL",
                                                     "\xE6\x98\x8E\xE6\x9C\x9D", "1--------"},
                                           StyleCase{"Futura Condensed Medium", "MBS", "Futura", "----56---"}));

TEST(StyleNames, TableHoldsSeventyFiveSuffixes) {
    SettingsModule::mySetStyles();
    int count = 0;
    for (int g = 1; g <= 9; ++g)
        for (int e = 1; e <= 18; ++e) count += !SettingsModule::theStyles(g, e, 1).empty();
    EXPECT_EQ(count, 75);
    EXPECT_EQ(SettingsModule::theStyles(6, 18, 1), "Semibold");
    EXPECT_EQ(SettingsModule::theStyles(2, 4, 1), " It");
}

namespace {

// Face rows as the font reader gives them: display name, PostScript name, base
// family and the nine style flags.
void face(int64_t r, const std::string& display, const std::string& ps) {
    SettingsModule::myClearFlags();
    EPSModule::theATSlist(r, 1) = display;
    EPSModule::theATSlist(r, 2) = ps;
    EPSModule::theATSlist(r, 3) = SettingsModule::myNameParser(display, "MBS");
    for (int s = 1; s <= 9; ++s) EPSModule::theATSlist(r, 3 + s) = SettingsModule::theStyles(s, 1, 2);
}

}  // namespace

TEST(InstalledFontList, FamiliesGetTheirFacesInStyleOrder) {
    SettingsModule::mySetStyles();
    EPSModule::theATSlist.Redim(4, 12);
    face(1, "Gentium Italic", "Gentium-Italic");
    face(2, "Gentium", "Gentium-Regular");
    face(3, "Gentium Bold", "Gentium-Bold");
    face(4, "Mono Bold", "Mono-Bold");
    Module1::myMakeFontListFrom({"Gentium", "Gentium Bold", "Mono", "Nothing"});

    const auto& fa = SettingsModule::theFontArray;
    ASSERT_EQ(fa.Ubound1(), 4);
    EXPECT_EQ(fa(1, 1), "Gentium");
    EXPECT_EQ(fa(1, 3), "Gentium");
    EXPECT_EQ(fa(1, 4), "2");
    EXPECT_EQ(fa(2, 3), "Gentium Bold");
    EXPECT_EQ(fa(2, 7), "ON");
    EXPECT_EQ(fa(3, 3), "Gentium Italic");
    EXPECT_EQ(fa(3, 8), "ON");
    // "Mono" has only a bold face: its pass for bold finds it; "Gentium Bold" adds nothing.
    EXPECT_EQ(fa(4, 1), "Mono");
    EXPECT_EQ(fa(4, 7), "ON");
    const auto& fl = EPSModule::theFontlist;
    ASSERT_EQ(fl.Ubound1(), 2);
    EXPECT_EQ(fl(1, 1), "Gentium");
    EXPECT_EQ(fl(2, 1), "Mono");
}

TEST(InstalledFontList, SpecialNameTakesTheRomanFaceAsRegular) {
    SettingsModule::mySetStyles();
    EPSModule::theATSlist.Redim(2, 12);
    face(1, "Times", "Times-Plainish");
    face(2, "Times Roman", "Times-Roman");
    Module1::myMakeFontListFrom({"Times"});
    ASSERT_EQ(SettingsModule::theFontArray.Ubound1(), 1);
    EXPECT_EQ(SettingsModule::theFontArray(1, 3), "Times Roman");
}

TEST(InstalledFontList, NoMatchLeavesBothTablesAtRowZero) {
    SettingsModule::mySetStyles();
    EPSModule::theATSlist.Redim(1, 12);
    face(1, "Other", "Other");
    Module1::myMakeFontListFrom({"Missing", "Absent Bold"});
    EXPECT_EQ(SettingsModule::theFontArray.Ubound1(), 0);
    EXPECT_EQ(EPSModule::theFontlist.Ubound1(), 0);
}

TEST(StyleLookUp, FamilyWithOnlyABoldFace) {
    SettingsModule::mySetStyles();
    EPSModule::theATSlist.Redim(4, 12);
    face(1, "Gentium", "Gentium-Regular");
    face(2, "Gentium Italic", "Gentium-Italic");
    face(3, "Mono Bold", "Mono-Bold");
    Module1::myMakeFontListFrom({"Gentium", "Mono"});
    EPSModule::theFontStyles(4, 0) = "Earlier-Plain";
    EXPECT_EQ(SettingsModule::myStyleLookUp(2, 0), "Mono");
    EXPECT_EQ(EPSModule::theFontStyles(1, 0), "Bold");
    EXPECT_EQ(EPSModule::theFontStyles(5, 0), "Mono-Bold");
    EXPECT_EQ(EPSModule::theFontStyles(2, 0), "");
    EXPECT_EQ(EPSModule::theFontStyles(4, 0), "Earlier-Plain");
    EXPECT_FALSE(SettingsModule::thePlainPresent);

    EXPECT_EQ(SettingsModule::myStyleLookUp(1, 3), "Gentium");
    EXPECT_TRUE(SettingsModule::thePlainPresent);
    EXPECT_EQ(EPSModule::theFontStyles(4, 3), "Gentium-Regular");
    EXPECT_EQ(EPSModule::theFontStyles(6, 3), "Gentium-Italic");

    EXPECT_EQ(SettingsModule::myStyleLookUp(9, 3), "");
    EXPECT_FALSE(SettingsModule::thePlainPresent);
}

TEST(InstalledFontList, InstalledFacesGiveMenuFamiliesWithPostScriptNames) {
    EPSModule::myFontParser();
    Module1::myMakeFontList();
    const auto& fa = SettingsModule::theFontArray;
    const auto& fl = EPSModule::theFontlist;
    ASSERT_GE(fl.Ubound1(), 1) << "no installed family matched its faces";
    bool liberationSansBold = false;
    for (int64_t i = 1; i <= fa.Ubound1(); ++i) {
        int64_t r = std::stoll(fa(i, 4));
        ASSERT_GE(r, 1);
        EXPECT_FALSE(EPSModule::theATSlist(r, 2).empty()) << fa(i, 3);
        int64_t m = std::stoll(fa(i, 6));
        ASSERT_LE(m, fl.Ubound1());
        EXPECT_EQ(fl(m, 1), fa(i, 5));
        if (fa(i, 5) == "Liberation Sans" && fa(i, 7) == "ON") liberationSansBold = true;
    }
    EXPECT_TRUE(liberationSansBold);
    // The menu families are listed once each, numbered without gaps.
    for (int64_t m = 2; m <= fl.Ubound1(); ++m) EXPECT_NE(fl(m, 1), fl(m - 1, 1));
    // The lookup answers with the framework's name of the family's last face row.
    std::string lastName;
    for (int64_t i = 1; i <= fa.Ubound1() && fa(i, 6) == "1"; ++i) lastName = fa(i, 1);
    EXPECT_EQ(SettingsModule::myStyleLookUp(1, 3), lastName);
}

// Each family of the face map is listed with the faces its map lines give it,
// each face by its own PostScript name: its regular face too, whatever word the
// family's regular face is listed under. A name that reduces to a family listed
// before it ("Arial Bold") adds none. A face the program ships itself (the Code
// 128 keyboard's control-code face) is listed in no menu: no printer has it.
TEST(InstalledFontList, EveryMappedFamilyListsTheFacesItsMapGivesIt) {
    EPSModule::myFontParser();
    Module1::myMakeFontList();
    const auto& fa = SettingsModule::theFontArray;
    // Face kinds: 0 regular, 1 bold, 2 italic, 3 bold italic.
    std::map<std::string, std::map<int, std::string>> mapped, listed;
    std::set<std::string> own;
    for (const auto& f : fw::fonts::faceMap()) {
        if (f.ownFace) {
            own.insert(f.name);
            continue;
        }
        mapped[f.name].emplace(f.bold && f.italic ? 3 : f.italic ? 2 : f.bold ? 1 : 0, f.postScriptName);
    }
    EXPECT_TRUE(own.count("Quellby"));
    for (int64_t r = 1; r <= EPSModule::theFontlist.Ubound1(); ++r)
        EXPECT_FALSE(own.count(EPSModule::theFontlist(r, 1))) << EPSModule::theFontlist(r, 1) << " is offered";
    std::set<std::string> takenByAnother;
    for (int64_t i = 1; i <= fa.Ubound1(); ++i) {
        const int kind = fa(i, 9) == "ON" ? 3 : fa(i, 8) == "ON" ? 2 : fa(i, 7) == "ON" ? 1 : 0;
        EXPECT_TRUE(listed[fa(i, 1)].emplace(kind, EPSModule::theATSlist(std::stoll(fa(i, 4)), 2)).second)
            << fa(i, 1) << " lists a face twice";
        takenByAnother.insert(fw::Lowercase(fa(i, 5)));
    }
    for (const auto& [name, faces] : mapped) {
        SettingsModule::myClearFlags();
        const std::string family = SettingsModule::myNameParser(name, "REAL");
        if (!listed.count(name) && family != name && takenByAnother.count(fw::Lowercase(family))) continue;
        EXPECT_EQ(listed[name], faces) << name;
    }
}
