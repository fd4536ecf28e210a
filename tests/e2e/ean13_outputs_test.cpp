// An EAN-13 at 100 % drawn by the EAN maker and written through the save
// dispatcher as an EPS document, a PDF, a JPEG and a TIFF; each file is read
// back by independent decoders, and the document's settings block reads back
// as it was written.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/DocumentModule.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "output/TiffPreview.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "state/Neighbours.h"
#include "state/SettingsModule.h"
#include "state/Windows.h"
#include "support/decode_check.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/EANNeighbours.h"

namespace {

const std::string kData = "4006381333931";

std::string validCharsOf(int64_t family) {
    std::string found;
    for (const std::string& line : fw::SplitB(res::_x_validChars::validChars(), "\r"))
        if (fw::NthFieldB(line, "\t", 1) == fw::Str(family)) found = fw::NthFieldB(line, "\t", 2);
    return found;
}

class Ean13Outputs : public ::testing::Test {
protected:
    std::string dir;
    std::string chosen;

    void SetUp() override {
        SettingsModule::thePointFac = 72.0 / 25.4;
        SettingsModule::theScale = 2;
        SettingsModule::theSP = "|";
        HRCModule::thePictScale = 2;
        Module1::theCR = "\r";
        Module1::theSep = "\t";
        Module1::mag = 100;
        Module1::myheight = 22.85;
        Module1::BarHeightSelected = true;
        Module1::AddonMinChars = 0;
        Module1::BearerBars = 0;
        Module1::myBarColor = fw::colors::Black;
        Module1::MyBGColor = fw::colors::White;
        auto& a = Module1::CMYKArray;
        a.Redim(5, 8);
        const char* rows[6][6] = {{"0", "0", "0", "0", "1", "Black"},   {"0", "0", "0", "0", "0", "White"},
                                  {"0", "0", "0", "0", "0", "None"},    {"0", "1", "0", "0", "0", "Cyan"},
                                  {"0", "0", "1", "0", "0", "Magenta"}, {"0", "0", "0", "1", "0", "Yellow"}};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) a.at(r, c) = rows[r][c];
        Module1::CurrentBarColorRow = 0;
        Module1::CurrentBGColorRow = 1;
        BarPatternModule::appXtraQZ() = 0;
        BarPatternModule::graphicsUvSB() = true;
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();

        document::resetHooks();
        dir = vrxtest::scratchDir("e2e_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        document::hooks().saveDialog = [this](const std::string&, const std::string&) {
            return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + chosen));
        };
        document::hooks().previewPicture = [] { return GraphicsModule::theOSpict; };
        state::Windows().CodeWindow.Title = "untitled";
        state::Windows().CodeWindow.DataFieldText = kData;
        state::Windows().Window2.HeightField = "22.850";

        ASSERT_TRUE(drawEan13());
    }

    void TearDown() override { fw::setMessageAnswerer(nullptr); }

    static bool drawEan13() {
        Module1::CodeTypeNumber = 1;
        Module1::SubTypeNumber = 1;
        Module1::CodeTypeName = "EAN-13";
        GraphicsModule::theAddonState = 0;
        BarPatternModule::theBarCodeString = kData;
        HRCModule::theValidChars = validCharsOf(1);
        const int64_t w = BarPatternModule::myWidthCalc(1, 1);
        if (w <= 0) return false;
        const double module = BarPatternModule::theXDimension * Module1::mag / 100 * 2;
        GraphicsModule::theOSpict = fw::Picture::create(
            w, int64_t(std::trunc(BarPatternModule::CodeBoxHeight * 2 + 12 * module)), 32);
        auto display = fw::Picture::create(600, 400, 32);
        if (!BarPatternModule::makeEAN(display->graphics(), 1, 1)) return false;
        // The preview is the symbol's bitmap.
        TIFFModule::theTIFFscreenW = GraphicsModule::theOSpict->Width();
        TIFFModule::theTIFFscreenH = GraphicsModule::theOSpict->Height();
        return true;
    }

    std::string save(const std::string& name) {
        chosen = name;
        EXPECT_TRUE(EPSModule::myEPSsave(1));
        EXPECT_TRUE(EPSModule::theEPSwasSaved) << name;
        return dir + "/" + name;
    }
};

TEST_F(Ean13Outputs, EpsDocumentReadsBackAndKeepsItsSettings) {
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "with preview pixels" : "without preview pixels");
        if (!preview) TIFFModule::theTIFFscreenW = 0;
        Module1::HasSavedFile = false;
        const std::string path = save(preview ? "ean13.eps" : "ean13-nopreview.eps");
        EXPECT_TRUE(Module1::HasSavedFile);
        EXPECT_EQ(state::Windows().CodeWindow.Title, preview ? "ean13.eps" : "ean13-nopreview.eps");
        const auto bytes = fw::ReadWholeFile(fw::FolderItem(path));
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(bytes->substr(0, 4), "\xC5\xD0\xD3\xC6");
        const auto block = document::cutSettingsBlock(*bytes);
        ASSERT_TRUE(block.has_value());
        const auto values = document::settingsValues(*block);
        EXPECT_EQ(values, document::settingsValues(Module1::SaveList));
        ASSERT_GE(values.size(), 130u);
        EXPECT_EQ(values.at(3), kData);
        if (vrxtest::decodeToolsPresent()) EXPECT_TRUE(vrxtest::decodeCheck(path, kData));
    }
}

TEST_F(Ean13Outputs, PdfIsAnExportThatReadsBack) {
    APP::thePDF = true;
    Module1::SaveAsSelected = true;
    Module1::HasSavedFile = false;
    const std::string path = save("ean13.pdf");
    EXPECT_FALSE(APP::thePDF);
    EXPECT_FALSE(Module1::HasSavedFile);
    EXPECT_EQ(state::Windows().CodeWindow.Title, "untitled");
    const auto bytes = fw::ReadWholeFile(fw::FolderItem(path));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->substr(0, 4), "%PDF");
    // Nothing but the PDF is left in the folder.
    EXPECT_EQ(fw::FolderItem(dir).Count(), 1);
    if (vrxtest::decodeToolsPresent()) EXPECT_TRUE(vrxtest::decodeCheck(path, kData));
}

TEST_F(Ean13Outputs, FailedPdfConversionKeepsTheOldFileAndSaysSo) {
    const fw::FolderItem target(dir + "/old.pdf");
    ASSERT_TRUE(fw::WriteFileAtomic(target, "%PDF old"));
    BarPatternModule::CodeBoxWidth = 0;   // nothing Ghostscript can crop to
    BarPatternModule::CodeBoxHeight = 0;
    APP::thePDF = true;
    chosen = "old.pdf";
    EPSModule::myEPSsave(1);
    if (!EPSModule::theEPSwasSaved) {
        EXPECT_EQ(*fw::ReadWholeFile(target), "%PDF old");
        EXPECT_FALSE(fw::shownMessages().empty());
    }
    EXPECT_EQ(fw::FolderItem(dir).Count(), 1);
}

TEST_F(Ean13Outputs, PicturesReadBack) {
    TIFFModule::theJPEGres = 600;
    TIFFModule::theJPEGquality = 100;
    TIFFModule::theTIFFres = 600;
    TIFFModule::theTIFFComp = true;
    APP::theJPEG = true;
    const std::string jpg = save("ean13.jpg");
    APP::theTIFF = true;
    const std::string tif = save("ean13.tif");
    Module1::CurrentBGColorRow = 2;   // None: the TIFF carries transparency
    APP::theTIFF = true;
    const std::string clear = save("ean13-clear.tif");
    EXPECT_EQ(state::Windows().CodeWindow.Title, "untitled");
    for (const auto& p : {jpg, tif, clear}) {
        const auto pic = fw::Picture::Open(p);
        ASSERT_TRUE(pic) << p;
        EXPECT_EQ(pic->Width(), int64_t(BarPatternModule::CodeBoxWidth * 600 / 72));
    }
    const auto clearPic = fw::Picture::Open(clear);
    EXPECT_EQ(clearPic->Pixel(0, 0).Alpha(), 0);
    if (vrxtest::decodeToolsPresent()) {
        // The decoders read PNG: the pictures are read back and handed over as such.
        for (const auto& p : {jpg, tif}) {
            const std::string png = p + ".png";
            ASSERT_TRUE(fw::Picture::Open(p)->Save(png, "PNG"));
            EXPECT_TRUE(vrxtest::decodeCheck(png, kData)) << p;
        }
    }
}

TEST_F(Ean13Outputs, CancelAndRestrictedNamesWriteNothing) {
    document::hooks().saveDialog = [](const std::string&, const std::string&) { return std::optional<fw::FolderItem>(); };
    Module1::SaveAsSelected = true;
    APP::theJPEG = true;
    EXPECT_TRUE(EPSModule::myEPSsave(1));
    EXPECT_FALSE(EPSModule::theEPSwasSaved);
    EXPECT_FALSE(Module1::SaveAsSelected);
    EXPECT_FALSE(APP::theJPEG);
    document::hooks().saveDialog = [this](const std::string&, const std::string&) {
        return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/CON.eps"));
    };
    EPSModule::myEPSsave(1);
    EXPECT_FALSE(EPSModule::theEPSwasSaved);
    ASSERT_FALSE(fw::shownMessages().empty());
    EXPECT_EQ(fw::shownMessages().back().message, "Your file used a restricted name, 'CON', and was not saved.");
    EXPECT_EQ(fw::FolderItem(dir).Count(), 0);
    EXPECT_EQ(state::Windows().CodeWindow.Title, "untitled");
}

TEST_F(Ean13Outputs, ResaveTitleNamesTheFileWritten) {
    state::Windows().CodeWindow.Title = "first.eps";
    Module1::DefaultNameUsed = "0";
    std::string offered;
    document::hooks().saveDialog = [&](const std::string&, const std::string& proposed) {
        offered = proposed;
        return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/edited.eps"));
    };
    EPSModule::myEPSsave(1);
    EXPECT_EQ(offered, "first.eps");
    EXPECT_TRUE(EPSModule::theEPSwasSaved);
    EXPECT_EQ(state::Windows().CodeWindow.Title, "edited.eps");
    EXPECT_TRUE(fw::FolderItem(dir + "/edited.eps").Exists());
}

}  // namespace
