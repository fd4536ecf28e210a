// The face map and the installed-font list.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <QFontInfo>

#include "framework/fonts.h"
#include "framework/qt_access.h"
#include "framework/text.h"
#include "support/decode_check.h"
#include "support/fresh_process.h"

namespace {

using namespace fw;

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FaceMap, TableIsWellFormedAndEveryFileExists) {
    std::string text = readAll(std::filesystem::path(VRX_SOURCE_DIR) / "Resources" / "FaceMap.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\r'), std::string::npos);  // one line end throughout
    EXPECT_EQ(text.back(), '\n');
    EXPECT_TRUE(fonts::mapProblems().empty()) << fonts::mapProblems().front();
    ASSERT_GT(fonts::faceMap().size(), 20u);
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& f : fonts::faceMap()) {
        EXPECT_TRUE(std::filesystem::exists(f.file)) << f.name << ": " << f.file;
        EXPECT_FALSE(f.family.empty()) << f.name;
        EXPECT_FALSE(f.postScriptName.empty()) << f.name;
        EXPECT_EQ(f.postScriptName.find(' '), std::string::npos) << f.name;
        EXPECT_TRUE(seen.insert({Lowercase(f.name), f.file}).second) << "twice: " << f.name << " " << f.file;
    }
}

TEST(FaceMap, EveryFaceTheProgramNamesIsMapped) {
    // The maker's faces with outline libraries, the base fonts of the text table,
    // the fallback families and the faces of the windows.
    for (const char* name : {"Wenlow-Bold",
                             "Wenlow-Condensed",
                             "VRX3Symbols",
                             "Rovena",
                             "Dellimar",
                             "Trevanor",
                             "Arial",
                             "Courier New",
                             "Garamond",
                             "Helvetica",
                             "Pyrnell",
                             "Saxbury",
                             "Talvoss",
                             "Geneva",
                             "MetaNormalLF-Roman",
                             "Arial MT Std",
                             "Comic Sans MS",
                             "Georgia",
                             "Palatino Linotype",
                             "Tahoma",
                             "Times New Roman",
                             "Trebuchet MS",
                             "Verdana",
                             "OCR-B",
                             "Helvetica LT Std",
                             "Myriad Pro SemiBold",
                             "Times",
                             "OCR B Std",
                             "Myriad Pro",
                             "Arial Bold",
                             "Arial-BoldMT",
                             "Quellby",
                             "System",
                             "Courier"})
        EXPECT_TRUE(fonts::isMapped(name)) << name;
}

TEST(FaceMap, ResolvesNamesAndStyles) {
    struct Case {
        const char* name;
        bool bold, italic;
        const char* fileEnd;
        bool synthBold, synthItalic;
    };
    const Case cases[] = {
        {"Helvetica", false, false, "NimbusSans-Regular.otf", false, false},
        {"HELVETICA", true, false, "NimbusSans-Bold.otf", false, false},
        {"helvetica", true, true, "NimbusSans-BoldItalic.otf", false, false},
        {"Dellimar", false, false, "ocr-b/OCRB.otf", false, false},
        {"Dellimar", true, false, "ocr-b/OCRB.otf", true, false},  // no bold OCR-B: emboldened
        {"Dellimar", false, true, "ocr-b/OCRBL.otf", false, false},
        {"OCR-B", false, false, "ocr-b/OCRB.otf", false, false},
        {"Trevanor", false, false, "ocr-a/OCRA.ttf", false, false},
        {"Wenlow-Bold", false, false, "NimbusSans-Bold.otf", false, false},  // a bold face by its name
        {"Arial", false, false, "LiberationSans-Regular.ttf", false, false},
        {"Times", false, true, "NimbusRoman-Italic.otf", false, false},
        {"Geneva", false, true, "DejaVuSans.ttf", false, true},  // no italic DejaVu Sans: slanted
    };
    for (const auto& c : cases) {
        FaceInfo f = fonts::resolve(c.name, c.bold, c.italic);
        EXPECT_TRUE(f.found) << c.name;
        EXPECT_TRUE(f.file.ends_with(c.fileEnd)) << c.name << " -> " << f.file;
        EXPECT_TRUE(std::filesystem::exists(f.file)) << f.file;
        EXPECT_EQ(f.synthBold, c.synthBold) << c.name;
        EXPECT_EQ(f.synthItalic, c.synthItalic) << c.name;
    }
    FaceInfo h = fonts::resolve("Helvetica");
    EXPECT_EQ(h.postScriptName, "NimbusSans-Regular");
    FaceInfo unknown = fonts::resolve("No Such Face 123");
    EXPECT_FALSE(unknown.found);
    EXPECT_EQ(unknown.file, h.file);
    // A family of the installed fonts that the map does not name.
    FaceInfo serif = fonts::resolve("DejaVu Serif", true, false);
    EXPECT_TRUE(serif.found);
    EXPECT_TRUE(serif.file.ends_with("DejaVuSerif-Bold.ttf")) << serif.file;
}

TEST(InstalledFonts, ListsMappedFacesFirstThenTheSystemFonts) {
    const auto& all = fonts::installedFonts();
    ASSERT_FALSE(all.empty());
    EXPECT_TRUE(all.front().mapped);
    bool sawSystem = false, sawNimbus = false;
    for (const auto& f : all) {
        if (!f.mapped) {
            sawSystem = true;
        } else {
            EXPECT_FALSE(sawSystem) << "mapped face after system faces: " << f.family;
        }
        if (!f.mapped && f.family == "Nimbus Sans" && f.style == "Regular") {
            sawNimbus = true;
            EXPECT_EQ(f.postScriptName, "NimbusSans-Regular");
        }
        EXPECT_TRUE(std::filesystem::exists(f.file)) << f.file;
    }
    EXPECT_TRUE(sawNimbus);
    // The program's own names count as installed.
    const auto& fams = fonts::installedFamilies();
    auto has = [&](const char* n) {
        for (const auto& f : fams)
            if (eq(f, n)) return true;
        return false;
    };
    EXPECT_TRUE(has("Dellimar"));
    EXPECT_TRUE(has("Helvetica"));
    EXPECT_TRUE(has("DejaVu Sans"));
    std::set<std::string> unique;
    for (const auto& f : fams) EXPECT_TRUE(unique.insert(Lowercase(f)).second) << f;
    EXPECT_EQ(FontCount(), int64_t(fams.size()));
    EXPECT_EQ(Font(0), fams.front());
    EXPECT_EQ(Font(-1), "");
    EXPECT_EQ(Font(FontCount()), "");
    // Display names: a bold face named as bold keeps its name; others get their style.
    for (const auto& f : all) {
        if (!f.mapped) continue;
        if (f.family == "Wenlow-Bold" && f.style == "Bold") { EXPECT_EQ(f.fullName, "Wenlow-Bold"); }
        if (f.family == "Helvetica" && f.style == "Bold") { EXPECT_EQ(f.fullName, "Helvetica Bold"); }
        if (f.family == "Helvetica" && f.style == "Regular") { EXPECT_EQ(f.fullName, "Helvetica"); }
    }
}

// A document names a face by its PostScript name, and the pictures draw that
// face: a family with two faces of a style ("DejaVu Sans" has its oblique and
// its condensed oblique) picks one of them by the family's name.
TEST(InstalledFonts, EveryFaceResolvesByItsPostScriptName) {
    for (const auto& f : fonts::installedFonts()) {
        if (f.postScriptName.empty()) continue;
        EXPECT_EQ(fonts::resolve(f.postScriptName, f.bold, f.italic).postScriptName, f.postScriptName) << f.file;
    }
    EXPECT_EQ(fonts::resolve("DejaVuSans-Oblique", false, true).file,
              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf");
}

TEST(InstalledFonts, RegistersTheMappedFilesOnce) {
    int n = registerFaces();
    EXPECT_GT(n, 5);
    EXPECT_EQ(registerFaces(), n);
}

TEST(InstalledFonts, WidgetFontsUseTheStandIns) {
    // The font database may tell same-named families apart by foundry ("Nimbus Sans [UKWN]").
    QFont ocr = qfontFor("Dellimar", 11);
    EXPECT_TRUE(QFontInfo(ocr).family().startsWith("OCR B")) << QFontInfo(ocr).family().toStdString();
    QFont bold = qfontFor("Helvetica", 9, true);
    EXPECT_TRUE(QFontInfo(bold).family().startsWith("Nimbus Sans")) << QFontInfo(bold).family().toStdString();
    EXPECT_EQ(QFontInfo(bold).styleName(), "Bold");
    EXPECT_DOUBLE_EQ(bold.pointSizeF(), 9);
}

TEST(FaceMap, DamagedTableLosesOnlyItsBadLines) {
    if (vrxtest::ranInAFreshProcess()) return;
    // Its own bundle: every test runs in a fresh process, so the map is read from here.
    std::string dir = vrxtest::scratchDir("facemap_bundle");
    std::filesystem::create_directories(dir + "/Resources");
    {
        std::ofstream out(dir + "/Resources/FaceMap.txt", std::ios::binary);
        out << "# comment\r\n"
               "Helvetica\tNimbus "
               "Sans\tRegular\t/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf\tNimbusSans-Regular\r\n"
               "Broken\tonly three\tfields\r\n"
               "\r\n"
               "Dellimar\tOCR B\tRegular\t/usr/share/fonts/opentype/ocr-b/OCRB.otf\tOCRB-Regular";
    }
    setenv("VRX_BUNDLE", dir.c_str(), 1);
    ASSERT_EQ(fonts::faceMap().size(), 2u);
    EXPECT_EQ(fonts::faceMap().at(1).postScriptName, "OCRB-Regular");  // no CR left on the last field
    ASSERT_EQ(fonts::mapProblems().size(), 1u);
    EXPECT_NE(fonts::mapProblems().front().find("line 3"), std::string::npos) << fonts::mapProblems().front();
    EXPECT_FALSE(fonts::isMapped("Broken"));
}

TEST(FaceMap, MissingTableIsReportedAndTextStillMeasures) {
    if (vrxtest::ranInAFreshProcess()) return;
    std::string dir = vrxtest::scratchDir("facemap_missing");
    setenv("VRX_BUNDLE", dir.c_str(), 1);
    EXPECT_TRUE(fonts::faceMap().empty());
    ASSERT_FALSE(fonts::mapProblems().empty());
    FaceInfo f = fonts::resolve("Helvetica");
    EXPECT_FALSE(f.found);
    EXPECT_TRUE(std::filesystem::exists(f.file)) << f.file;
}

}  // namespace
