// The families whose regular face is listed under a word of its own (Times
// Roman, Helvetica LT Std Roman, OCR B Std and Myriad Pro): the text palette
// offers that face first and draws it, and a document that stored another face
// of theirs, as one saved while they offered no regular face did, reopens in it.

#include <gtest/gtest.h>

#include <string>

#include "framework/files.h"
#include "framework/menu.h"
#include "output/EPSModule.h"
#include "render/HRCModule.h"
#include "support/decode_check.h"
#include "support/document_dialogs.h"
#include "textpalette_fixture.h"

namespace {

class RegularFaces : public vrxtest::DocumentDialogs<vrxtest::TextPaletteFixture> {
protected:
    void SetUp() override {
        DocumentDialogs::SetUp();
        if (HasFatalFailure()) return;
        // The faces by their PostScript names rather than drawn as outlines.
        outlines = HRCModule::theUseOutlines;
        HRCModule::theUseOutlines = false;
        choose("Code 128", "VRX-2026");
        ASSERT_TRUE(w3().FontMenu.enabled()) << "Code 128 lets its font be chosen";
    }
    void TearDown() override {
        HRCModule::theUseOutlines = outlines;
        DocumentDialogs::TearDown();
    }
    bool outlines = false;
    std::string saveAs(const std::string& name) {
        chosen = dir + "/" + name;
        w3().ClearFocus();
        EXPECT_TRUE(fw::dispatchMenu("FileSaveas"));
        const auto bytes = fw::ReadWholeFile(fw::FolderItem(chosen));
        EXPECT_TRUE(bytes.has_value()) << chosen;
        return bytes ? *bytes : std::string();
    }
    static bool selectStyle(fw::PopupMenu& menu, const std::string& style) {
        for (int64_t r = 0; r < menu.rowCount(); ++r)
            if (menu.list(r) == style) {
                menu.setListIndex(r);
                return true;
            }
        return false;
    }
};

struct Family {
    const char* name;
    const char* regular;  // the PostScript name of the stand-in's regular face
};
constexpr Family kFamilies[] = {{"Times", "NimbusRoman-Regular"},
                                {"Helvetica LT Std", "NimbusSans-Regular"},
                                {"OCR B Std", "OCRB-Regular"},
                                {"Myriad Pro", "LiberationSans"}};

TEST_F(RegularFaces, TheRegularFaceComesFirstAndIsTheOneDrawn) {
    w3().ETCheck.setValue(true);
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        const int64_t row = fontRow(f.name);
        ASSERT_GE(row, 0);
        w3().FontMenu.setListIndex(row);
        w3().TextFontMenu1.setListIndex(row);
        for (fw::PopupMenu* menu : {&w3().CodeStyleMenu, &w3().ETStylesMenu1}) {
            ASSERT_GT(menu->rowCount(), 0);
            EXPECT_EQ(menu->list(0), "Plain");
            EXPECT_EQ(menu->text(), "Plain");
        }
        EXPECT_EQ(EPSModule::theFontStyles.at(0, 3), "0");
        const std::string eps = saveAs("regular.eps");
        EXPECT_NE(eps.find("/" + std::string(f.regular) + " findfont"), std::string::npos);
        EXPECT_TRUE(vrxtest::decodeCheck(chosen, "VRX-2026"));
    }
}

// The faces these families offered before their regular face was listed: a
// document keeps the face it stored, though the style menu now has a row more.
TEST_F(RegularFaces, AStoredFaceOfTheFamilyReopensAsStored) {
    const struct {
        const char* family;
        const char* style;
        const char* face;
    } cases[] = {{"Helvetica LT Std", "Bold", "NimbusSans-Bold"},
                 {"OCR B Std", "Italic", "OCRB-Oblique"},
                 {"Myriad Pro", "Bold Italic", "LiberationSans-BoldItalic"},
                 {"Times", "Italic", "NimbusRoman-Italic"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.style);
        w3().FontMenu.setListIndex(fontRow(c.family));
        ASSERT_TRUE(selectStyle(w3().CodeStyleMenu, c.style));
        const std::string stored = dir + "/" + c.family + ".eps";
        ASSERT_NE(saveAs(c.family + std::string(".eps")).find(std::string("/") + c.face + " findfont"),
                  std::string::npos);
        // Another family and face before the open.
        w3().FontMenu.setListIndex(fontRow("Helvetica"));
        ASSERT_TRUE(selectStyle(w3().CodeStyleMenu, "Plain"));

        Module1::HasSavedFile = true;
        toOpen = stored;
        ASSERT_TRUE(fw::dispatchMenu("FileOpen"));
        EXPECT_EQ(w3().FontMenu.text(), c.family);
        EXPECT_EQ(w3().CodeStyleMenu.text(), c.style);
        EXPECT_NE(saveAs("again.eps").find(std::string("/") + c.face + " findfont"), std::string::npos);
    }
}

}  // namespace
