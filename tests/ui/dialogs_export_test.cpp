// The JPEG and TIFF export settings dialogs driven as a user drives them, in the
// started program: File > Export > JPG or TIF, a resolution typed, OK, a file
// chosen. The files carry the resolution in their headers and read back; a
// resolution below 300 dpi is refused in the dialog; closing the dialog exports
// nothing, and the Save after it writes an EPS document, never picture bytes.

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "render/Dispatcher.h"
#include "app/APP.h"
#include "output/EPSModule.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "framework/window.h"
#include "output/TIFFModule.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/ExportDialogs.h"
#include "support/save_dialogs.h"
#include "verify/Verify.h"

namespace {

const std::string kData = "4006381333931";

class DialogsExport : public ::testing::Test {
protected:
    std::string dir;
    std::string chosen;  // the name the user picks in the save dialog ("" cancels it)
    int64_t saveDialogs = 0;
    std::string proposed;  // what the save dialog offered

    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();
        dir = vrxtest::scratchDir("dialogs_export");
        APP::buildMenuBar();
        APP::myInstallDocumentMenuHandlers();
        APP::installMenuHandlers();
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        vrxtest::answerSaveDialogs([this](const std::string&, const std::string& offered) {
            ++saveDialogs;
            proposed = offered;
            if (chosen.empty()) return std::optional<fw::FolderItem>();
            return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + chosen));
        });
        CodeWindow& w = CodeWindow::instance();
        w.DataField.setText(kData);
        w.DrawButton.setEnabled(true);
        w.DrawButton.Push();
        fw::runMenuEnabling();
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }

    static int dpiOf(const QImage& img) { return int(std::lround(img.dotsPerMeterX() * 0.0254)); }

    // The prefs as the next start reads them: the stored values are knocked
    // out, then the program starts again.
    static void restart() {
        TIFFModule::theJPEGres = TIFFModule::theTIFFres = 1;
        TIFFModule::theJPEGquality = 1;
        TIFFModule::theTIFFComp = false;
        fw::destroyAllWindows();
        APP::OpenZero();
    }
};

// The TIFF's compression tag (259), read from the first directory.
int tiffCompression(const std::string& bytes) {
    if (bytes.size() < 8) return -1;
    const bool intel = bytes[0] == 'I';
    auto u16 = [&](size_t at) -> uint32_t {
        const auto a = uint8_t(bytes.at(at)), b = uint8_t(bytes.at(at + 1));
        return intel ? (a | b << 8) : (a << 8 | b);
    };
    auto u32 = [&](size_t at) -> uint32_t {
        return intel ? (u16(at) | u16(at + 2) << 16) : (u16(at) << 16 | u16(at + 2));
    };
    const size_t ifd = u32(4);
    const uint32_t n = u16(ifd);
    for (uint32_t i = 0; i < n; ++i) {
        const size_t e = ifd + 2 + 12 * i;
        if (u16(e) == 259) return int(u16(e + 8));
    }
    return -1;
}

TEST_F(DialogsExport, JpegAtTheTypedResolutionAndTheStoredQuality) {
    ASSERT_TRUE(fw::app().menuBar.find("FileJPEG")->enabled());
    struct Case {
        const char* typed;
        int64_t quality;  // as the prefs hold it
        int dpi;          // in the file
    };
    const Case cases[] = {
        {"300", 100, 300}, {"1200", 75, 1200}, {"0450", 50, 450}, {"600", 100, 600}, {"600", 40, 600}};
    std::optional<int64_t> size100, size40;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " dpi, quality " + std::to_string(c.quality));
        TIFFModule::theJPEGquality = c.quality;
        ASSERT_TRUE(fw::dispatchMenu("FileJPEG"));
        jpegWindow& d = jpegWindow::instance();
        ASSERT_TRUE(d.visible());
        EXPECT_EQ(d.qualityDisplay.text(), std::to_string(c.quality));
        EXPECT_FALSE(d.qualitySlider.enabled());
        // The stored resolution comes up selected: typing replaces it.
        EXPECT_EQ(d.resolutionField.selLength(), fw::Len(d.resolutionField.text()));
        d.resolutionField.userInsert(c.typed);
        chosen = "symbol-" + std::string(c.typed) + "-" + std::to_string(c.quality) + ".jpg";
        d.okButton.Push();
        fw::collectClosedWindows();
        EXPECT_FALSE(jpegWindow::exists());
        EXPECT_EQ(TIFFModule::theJPEGres, c.dpi);
        EXPECT_EQ(fw::Right(proposed, 4), ".jpg");
        const std::string path = dir + "/" + chosen;
        const QImage img(QString::fromStdString(path));
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(dpiOf(img), c.dpi);
        EXPECT_TRUE(vrxtest::decodeCheck(path, kData, "EAN-13"));
        EXPECT_FALSE(EPSModule::theJPEG);
        if (c.dpi == 600) (c.quality == 100 ? size100 : size40) = fw::FolderItem(path).Length();
    }
    // The quality reached the writer.
    ASSERT_TRUE(size100 && size40);
    EXPECT_LT(*size40, *size100);

    // The last values outlive the run.
    restart();
    EXPECT_EQ(TIFFModule::theJPEGres, 600);
    EXPECT_EQ(TIFFModule::theJPEGquality, 40);
}

TEST_F(DialogsExport, ResolutionBelowTheFloorIsRefusedInTheDialog) {
    for (const char* typed : {"72", "299", ""}) {
        SCOPED_TRACE(std::string("typed \"") + typed + "\"");
        TIFFModule::theJPEGres = 900;
        saveDialogs = 0;
        ASSERT_TRUE(fw::dispatchMenu("FileJPEG"));
        jpegWindow& d = jpegWindow::instance();
        EXPECT_FALSE(d.resWarningField.visible());
        d.resolutionField.setText(typed);
        d.okButton.Push();
        EXPECT_TRUE(d.visible());
        EXPECT_TRUE(d.resWarningField.visible());
        EXPECT_EQ(d.resolutionField.text(), "300");
        EXPECT_EQ(TIFFModule::theJPEGres, 900);
        EXPECT_EQ(saveDialogs, 0);
        // A second OK takes the floor.
        chosen = "floor.jpg";
        d.okButton.Push();
        fw::collectClosedWindows();
        EXPECT_EQ(TIFFModule::theJPEGres, 300);
        EXPECT_EQ(saveDialogs, 1);
        EXPECT_EQ(dpiOf(QImage(QString::fromStdString(dir + "/floor.jpg"))), 300);
    }
    // Digits only, five at most.
    ASSERT_TRUE(fw::dispatchMenu("FileJPEG"));
    fw::TextField& f = jpegWindow::instance().resolutionField;
    f.setText("");
    f.userInsert("-12.5");
    EXPECT_EQ(f.text(), "");
    f.userInsert("123456");
    EXPECT_EQ(f.text(), "12345");
}

// Cancel, the close box and a cancelled file dialog: nothing is exported, and
// the Save that follows writes the document.
TEST_F(DialogsExport, NothingPendingAfterTheDialogAndTheNextSaveWritesEps) {
    struct Case {
        const char* what;
        bool tiff;
        int way;  // 0 Cancel, 1 the close box, 2 OK and then Cancel in the file dialog
    };
    const Case cases[] = {
        {"JPEG Cancel", false, 0}, {"JPEG close box", false, 1}, {"JPEG file dialog cancelled", false, 2},
        {"TIFF Cancel", true, 0},  {"TIFF close box", true, 1},  {"TIFF file dialog cancelled", true, 2}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TIFFModule::theJPEGres = TIFFModule::theTIFFres = 900;
        ASSERT_TRUE(fw::dispatchMenu(c.tiff ? "FileTIFF" : "FileJPEG"));
        fw::Window& d = c.tiff ? static_cast<fw::Window&>(tiffWindow::instance()) : jpegWindow::instance();
        fw::TextField& field = c.tiff ? tiffWindow::instance().resolutionField : jpegWindow::instance().resolutionField;
        field.setText("1200");
        chosen.clear();
        saveDialogs = 0;
        if (c.way == 0) (c.tiff ? tiffWindow::instance().cancelButton : jpegWindow::instance().cancelButton).Push();
        if (c.way == 1) d.userClose();
        if (c.way == 2) (c.tiff ? tiffWindow::instance().okButton : jpegWindow::instance().okButton).Push();
        fw::collectClosedWindows();
        EXPECT_FALSE(jpegWindow::exists() || tiffWindow::exists());
        EXPECT_FALSE(EPSModule::thePDF || EPSModule::theJPEG || EPSModule::theTIFF);
        EXPECT_EQ(saveDialogs, c.way == 2 ? 1 : 0);
        // OK stored the values even though no file was written.
        EXPECT_EQ(c.tiff ? TIFFModule::theTIFFres : TIFFModule::theJPEGres, c.way == 2 ? 1200 : 900);
        EXPECT_EQ(fw::FolderItem(dir).Count(), n);

        CodeWindow::instance().setTitle("untitled");
        chosen = "after-" + std::to_string(n) + ".eps";
        ASSERT_TRUE(fw::dispatchMenu("FileSave"));
        const auto bytes = fw::ReadWholeFile(fw::FolderItem(dir + "/" + chosen));
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(bytes->substr(0, 4), "\xC5\xD0\xD3\xC6") << "not an EPS document";
        ++n;
    }
}

TEST_F(DialogsExport, TiffResolutionCompressionAndTransparency) {
    ASSERT_TRUE(fw::app().menuBar.find("FileTIFF")->enabled());
    struct Case {
        const char* typed;
        bool lzw;
        bool clear;  // background "None"
        int dpi;
    };
    const Case cases[] = {{"300", true, false, 300}, {"1200", false, false, 1200}, {"600", true, true, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.lzw ? " LZW" : " none") + (c.clear ? " over None" : ""));
        TIFFModule::theTIFFComp = !c.lzw;  // the box starts from the stored value
        Module1::CurrentBGColorRow = c.clear ? 2 : 1;
        // The palette's change draws the design again: the export writes the pass.
        Drawing::thePass.design = Drawing::designOfThePass(verify::passStartNow());
        ASSERT_TRUE(fw::dispatchMenu("FileTIFF"));
        tiffWindow& d = tiffWindow::instance();
        EXPECT_EQ(d.compressionCheck.value(), !c.lzw);
        d.compressionCheck.Push();
        d.resolutionField.selectAll();
        d.resolutionField.userInsert(c.typed);
        chosen = "symbol-" + std::string(c.typed) + ".tif";
        d.okButton.Push();
        fw::collectClosedWindows();
        EXPECT_EQ(TIFFModule::theTIFFComp, c.lzw);
        const std::string path = dir + "/" + chosen;
        const auto bytes = fw::ReadWholeFile(fw::FolderItem(path));
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(tiffCompression(*bytes), c.lzw ? 5 : 1);
        const QImage img(QString::fromStdString(path));
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(dpiOf(img), c.dpi);
        EXPECT_EQ(img.hasAlphaChannel() && qAlpha(img.pixel(0, 0)) == 0, c.clear);
        EXPECT_TRUE(vrxtest::decodeCheck(path, kData, "EAN-13"));
    }
    restart();
    EXPECT_EQ(TIFFModule::theTIFFres, 600);
    EXPECT_TRUE(TIFFModule::theTIFFComp);
}

}  // namespace
