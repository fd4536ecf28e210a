// EAN add-ons (2 and 5 digits, beside an EAN-13 and an ISBN) typed into the
// code window and drawn as the Draw button draws them, then exported: the JPEG
// and the TIFF put the add-on's digits and bars where the EPS document puts
// them, inside the picture, and the add-on reads back from the JPEG. An
// add-on drawn alone reads back from its document and its JPEG.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "framework/qt_access.h"
#include "framework/text.h"
#include "framework/window.h"
#include "document/SaveDocument.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "scripting/AEModule.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "support/decode_check.h"
#include "support/started_program.h"
#include "support/save_dialogs.h"
#include "ui/CodeWindow.h"
#include "verify/Verify.h"
#include "ui/DrawAction.h"
#include "ui/Redraw.h"

namespace {

// The first and last rows with ink in the add-on: the columns right of the
// widest light gap in the right half of the picture (the gap between the main
// symbol and its add-on).
struct InkRows {
    int first = -1, last = -1;
};

InkRows addonInk(const QImage& picture) {
    const QImage img = picture.convertToFormat(QImage::Format_Grayscale8);
    const int w = img.width(), h = img.height();
    auto dark = [&](int x, int y) { return img.constScanLine(y)[x] < 128; };
    auto lightColumn = [&](int x) {
        for (int y = 0; y < h; ++y)
            if (dark(x, y)) return false;
        return true;
    };
    int bestStart = -1, bestLength = 0;
    for (int x = w / 2; x < w;) {
        if (!lightColumn(x)) {
            ++x;
            continue;
        }
        int end = x;
        while (end < w && lightColumn(end)) ++end;
        if (end < w && end - x > bestLength) bestStart = x, bestLength = end - x;
        x = end;
    }
    InkRows r;
    if (bestStart < 0) return r;
    for (int y = 0; y < h; ++y)
        for (int x = bestStart + bestLength; x < w; ++x)
            if (dark(x, y)) {
                if (r.first < 0) r.first = y;
                r.last = y;
                break;
            }
    return r;
}

class EanAddonOutputs : public vrxtest::StartedProgram<> {
protected:
    std::string dir, chosen;

    void SetUp() override {
        StartedProgram::SetUp();
        ASSERT_TRUE(CodeWindow::exists());
        dir = vrxtest::scratchDir("ean_addon_outputs");
        vrxtest::answerSaveDialogs([this](const std::string&, const std::string&) {
            return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + chosen));
        });
    }
    // Chooses the code type as the selection window does.
    static void choose(const std::string& name) {
        Module1::DetectChange = false;
        Module1::myInfoSource = name;
        Module1::CodeTypeName = name;
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), name))
                Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
        ASSERT_TRUE(Module1::SetCodeParams());
        Module1::DetectChange = true;
        SettingsModule::myLaunchBoolean = true;
    }
    std::string save(const std::string& name, EPSModule::ExportKind kind) {
        chosen = name;
        Module1::SaveAsSelected = true;
        EXPECT_TRUE(EPSModule::myEPSsave(1, kind));
        EXPECT_TRUE(EPSModule::theEPSwasSaved) << name;
        return dir + "/" + name;
    }
};

TEST_F(EanAddonOutputs, PicturesPutTheAddOnWhereTheDocumentDoes) {
    const struct {
        const char* type;
        std::string data, addon;
        double mag;
        const char* format;
    } cases[] = {
        {"EAN-13 + 5", "4006381333931", "12345", 100, "EAN-5"},
        {"EAN-13 + 2", "4006381333931", "12", 80, "EAN-2"},
        {"ISBN 13 + 5", "978-3-16-148410-0", "52495", 200, "EAN-5"},
    };
    TIFFModule::theJPEGres = 300;
    TIFFModule::theJPEGquality = 100;
    TIFFModule::theTIFFres = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(int(c.mag)) + " %");
        choose(c.type);
        Module1::mag = c.mag;
        CodeWindow::instance().AddonField.setText(c.addon);
        CodeWindow::instance().DataField.setText(c.data);
        ui::DrawAction(Drawing::host(), ui::verifyAndDraw);
        ASSERT_FALSE(verify::LastPassFailed());
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;

        const std::string stem = "addon" + std::to_string(&c - cases);
        const std::string eps = save(stem + ".eps", EPSModule::ExportKind::EPS);
        std::string error;
        const QImage document = vrxtest::rasterise(eps, 300, &error);
        ASSERT_FALSE(document.isNull()) << error;
        const InkRows want = addonInk(document);
        ASSERT_GT(want.first, 0) << "the document's add-on digits stand inside it";
        for (const auto kind : {EPSModule::ExportKind::JPEG, EPSModule::ExportKind::TIFF}) {
            const std::string path = save(stem + (kind == EPSModule::ExportKind::JPEG ? ".jpg" : ".tif"), kind);
            SCOPED_TRACE(path);
            const QImage picture(QString::fromStdString(path));
            ASSERT_FALSE(picture.isNull());
            const InkRows got = addonInk(picture);
            EXPECT_NEAR(got.first, want.first, 1) << "top of the add-on's digits";
            EXPECT_NEAR(got.last, want.last, 1) << "bottom of the add-on's bars";
            if (kind == EPSModule::ExportKind::JPEG) EXPECT_TRUE(vrxtest::decodeCheck(path, c.addon, c.format));
        }
    }
}

// The light columns before the first bar and after the last one, along the
// row `fraction` of the way down (through the bars, below any digits above them).
std::pair<int, int> lightEnds(const QImage& picture, double fraction) {
    const QImage img = picture.convertToFormat(QImage::Format_Grayscale8);
    const uchar* row = img.constScanLine(int(img.height() * fraction));
    int first = 0, last = img.width() - 1;
    while (first < img.width() && row[first] >= 128) ++first;
    while (last >= 0 && row[last] >= 128) --last;
    return {first, img.width() - 1 - last};
}

// An add-on drawn as a document of its own carries the add-on's quiet zones of
// ISO/IEC 15420, 7 modules before it and 5 after it, inside its box: drawn at
// its box alone, it reads back. It used to get one module on each side.
TEST_F(EanAddonOutputs, AnAddOnAloneCarriesItsQuietZonesAndReadsAtItsBox) {
    const struct {
        const char* type;
        const char* data;
        const char* format;
    } rows[] = {
        {"EAN-Addon 5", "52495", "EAN-5"},
        {"EAN-Addon 5 (B)", "52495", "EAN-5"},
        {"EAN-Addon 2", "12", "EAN-2"},
        {"EAN-Addon 2 (B)", "12", "EAN-2"},
    };
    TIFFModule::theJPEGres = 300;
    TIFFModule::theJPEGquality = 100;
    for (const auto& r : rows) {
        for (const double mag : {80.0, 100.0, 200.0}) {
            SCOPED_TRACE(std::string(r.type) + " at " + std::to_string(int(mag)) + " %");
            ASSERT_TRUE(AEModule::ChangeCodeType(r.type)) << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeMag(mag)) << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeCodeData(r.data)) << AEModule::theFailureText;
            const std::string eps =
                dir + "/" + r.data + "-" + std::to_string(&r - rows) + "-" + std::to_string(int(mag)) + ".eps";
            ASSERT_TRUE(AEModule::ChangeSave(eps)) << AEModule::theFailureText;
            QRect box;
            std::string error;
            const QImage document = vrxtest::rasteriseAroundBox(eps, 600, 0, &box, &error);
            ASSERT_FALSE(document.isNull()) << error;
            const double module = 0.33 * mag / 100 * 600 / 25.4;  // pixels
            const auto [before, after] = lightEnds(document, 0.7);
            EXPECT_GE(before, 7 * module - 1);
            EXPECT_GE(after, 5 * module - 1);
            EXPECT_TRUE(vrxtest::decodePictureCheck(document, r.data, r.format));
            if (mag != 100) continue;
            // The picture exports are laid out alike.
            ASSERT_TRUE(AEModule::ChangeJPEGexport(eps + ".jpg")) << AEModule::theFailureText;
            const QImage picture(QString::fromStdString(eps + ".jpg"));
            ASSERT_FALSE(picture.isNull());
            const auto [left, right] = lightEnds(picture, 0.7);
            EXPECT_GE(left, 7 * module / 2 - 1);
            EXPECT_GE(right, 5 * module / 2 - 1);
            EXPECT_TRUE(vrxtest::decodePictureCheck(picture, r.data, r.format));
        }
    }
}

// Dark runs along row y of a grey picture.
int darkRuns(const QImage& grey, int y) {
    int runs = 0;
    bool in = false;
    const uchar* p = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x) {
        const bool d = p[x] < 128;
        if (d && !in) ++runs;
        in = d;
    }
    return runs;
}

// Pixels darker than `below` within `area`, as one rectangle.
QRect inkWithin(const QImage& picture, const QRect& area, int below = 128) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QRect ink;
    for (int y = std::max(0, area.top()); y <= std::min(grey.height() - 1, area.bottom()); ++y) {
        const uchar* p = grey.constScanLine(y);
        for (int x = std::max(0, area.left()); x <= std::min(grey.width() - 1, area.right()); ++x)
            if (p[x] < below) ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

// Where the add-on's digits stand under its bars: the ink is the bars from the
// top, a light gap, then the digits, and no bar reaches into the digits.
::testing::AssertionResult digitsUnderBars(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const QRect ink = inkWithin(grey, grey.rect());
    if (ink.isEmpty()) return ::testing::AssertionFailure() << "no ink";
    const int bars = darkRuns(grey, ink.top() + ink.height() / 3);
    if (darkRuns(grey, ink.top()) != bars)
        return ::testing::AssertionFailure() << "something other than the bars stands at the top";
    int gap = -1;
    for (int y = ink.top(); y <= ink.bottom() && gap < 0; ++y)
        if (darkRuns(grey, y) == 0) gap = y;
    if (gap < 0) return ::testing::AssertionFailure() << "the bars run into the digits";
    for (int y = gap; y <= ink.bottom(); ++y)
        if (darkRuns(grey, y) == bars) return ::testing::AssertionFailure() << "a row under the gap crosses every bar";
    return ::testing::AssertionSuccess();
}

// "EAN-Addon 2 (B)" and "EAN-Addon 5 (B)" put the add-on's digits under its
// bars, in the document, its pictures and the preview alike: the bars end
// above the digits (they used to reach five modules down over them in the
// pictures, and the document set the digits above the bars, past its box),
// all ink stays inside the document's box, and every reading is the digits.
TEST_F(EanAddonOutputs, DigitsUnderTheBarsStandThereEverywhere) {
    const struct {
        const char* type;
        const char* data;
        const char* format;
    } rows[] = {
        {"EAN-Addon 2 (B)", "12", "EAN-2"},
        {"EAN-Addon 5 (B)", "52495", "EAN-5"},
    };
    // The resolution the exports take when none is set: zbar read the 2-digit
    // add-on as "42" there while the bars reached into its digits.
    constexpr int dpi = 900;
    TIFFModule::theJPEGres = dpi;
    TIFFModule::theJPEGquality = 100;
    for (const auto& r : rows) {
        for (const double mag : {100.0, 150.0, 200.0}) {
            SCOPED_TRACE(std::string(r.type) + " at " + std::to_string(int(mag)) + " %");
            ASSERT_TRUE(AEModule::ChangeCodeType(r.type)) << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeMag(mag)) << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeCodeData(r.data)) << AEModule::theFailureText;
            AEModule::ChangeDraw();
            const std::string eps =
                dir + "/under-" + std::to_string(&r - rows) + "-" + std::to_string(int(mag)) + ".eps";
            ASSERT_TRUE(AEModule::ChangeSave(eps)) << AEModule::theFailureText;

            // The document: its ink inside its box, the digits under the bars.
            QRect box;
            std::string error;
            const QImage page = vrxtest::rasteriseAroundBox(eps, dpi, 12, &box, &error);
            ASSERT_FALSE(page.isNull()) << error;
            const QRect ink = inkWithin(page, page.rect());
            EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(ink))
                << "ink (" << ink.left() << ", " << ink.top() << ") to (" << ink.right() << ", " << ink.bottom()
                << "), box (" << box.left() << ", " << box.top() << ") to (" << box.right() << ", " << box.bottom()
                << ")";
            EXPECT_TRUE(digitsUnderBars(page)) << "document";

            // The JPEG: the same, and the right digits from every reading.
            ASSERT_TRUE(AEModule::ChangeJPEGexport(eps + ".jpg")) << AEModule::theFailureText;
            const QImage picture(QString::fromStdString(eps + ".jpg"));
            ASSERT_FALSE(picture.isNull());
            EXPECT_TRUE(digitsUnderBars(picture)) << "JPEG";
            const QRect pictureInk = inkWithin(picture, picture.rect());
            const QRect documentInk = ink.translated(-box.topLeft());
            EXPECT_LE(std::abs(pictureInk.top() - documentInk.top()), 2);
            EXPECT_LE(std::abs(pictureInk.bottom() - documentInk.bottom()), 2);
            const std::vector<vrxtest::Reading> readings = vrxtest::readPicture(picture, r.format);
            EXPECT_FALSE(readings.empty());
            for (const auto& reading : readings) EXPECT_EQ(reading.text, r.data) << vrxtest::describe(readings);

            // The preview shows the ink where the document has it (one pixel a point).
            const QImage small = vrxtest::rasteriseAroundBox(eps, 72, 36, &box, &error);
            ASSERT_FALSE(small.isNull()) << error;
            const QRect want = inkWithin(small, small.rect()).translated(-box.topLeft());
            CodeWindow& w = CodeWindow::instance();
            fw::Picture display(w.CodeDisplay.width(), w.CodeDisplay.height(), 32);
            w.CodeDisplay_Paint(display.graphics());
            const QImage shown = fw::qimage(display);
            const QPoint corner(int(std::round(shown.width() / 2.0) - Drawing::thePass.layout.codeBoxWidth / 2),
                                int(std::round(shown.height() / 2.0 - Drawing::thePass.layout.codeBoxHeight / 2)));
            const QRect around(corner - QPoint(4, 4), QSize(box.width() + 9, box.height() + 9));
            const QRect got = inkWithin(shown, around, 224).translated(-corner);
            EXPECT_TRUE(std::abs(got.top() - want.top()) <= 2 && std::abs(got.bottom() - want.bottom()) <= 2 &&
                        std::abs(got.left() - want.left()) <= 2 && std::abs(got.right() - want.right()) <= 2)
                << "preview ink (" << got.left() << ", " << got.top() << ") to (" << got.right() << ", " << got.bottom()
                << "), document (" << want.left() << ", " << want.top() << ") to (" << want.right() << ", "
                << want.bottom() << ")";
        }
    }
}

// The add-on of a symbol with a main code: the columns from its first bar on,
// found along a row through the bars as the end of the widest light gap in the
// right half (digits the main code sets beside its bars lie lower).
QImage addonPart(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const uchar* row = grey.constScanLine(grey.height() * 3 / 10);
    int start = grey.width(), widest = 0;
    for (int x = grey.width() / 2; x < grey.width();) {
        if (row[x] < 128) {
            ++x;
            continue;
        }
        int end = x;
        while (end < grey.width() && row[end] >= 128) ++end;
        if (end < grey.width() && end - x > widest) start = end, widest = end - x;
        x = end;
    }
    return grey.copy(start, 0, grey.width() - start, grey.height());
}

// "EAN-13 + 2(B)" and "UPC-A + 2 (B)" put the add-on's digits under its bars
// beside the main code too: the bars hang from the main bars' top and end above
// the digits, which stand on the main digits' line, inside the document's box
// (the document set them above the bars, past the box's top, and the pictures
// ran the bars down over them). The document, the JPEG and the preview agree,
// and the main code and the add-on read back from the document and the JPEG.
TEST_F(EanAddonOutputs, AddOnDigitsUnderTheBarsBesideAMainCode) {
    const struct {
        const char* type;
        const char* data;
        const char* format;
    } rows[] = {
        {"EAN-13 + 2(B)", "4006381333931", "EAN-13"},
        {"UPC-A + 2 (B)", "036000291452", "UPC-A"},
    };
    TIFFModule::theJPEGres = 300;
    TIFFModule::theJPEGquality = 100;
    for (const auto& r : rows) {
        for (const double mag : {80.0, 100.0, 200.0}) {
            SCOPED_TRACE(std::string(r.type) + " at " + std::to_string(int(mag)) + " %");
            ASSERT_TRUE(AEModule::ChangeCodeType(r.type)) << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeMag(mag)) << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeAddonData("12")) << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeCodeData(r.data)) << AEModule::theFailureText;
            AEModule::ChangeDraw();
            const std::string eps =
                dir + "/beside-" + std::to_string(&r - rows) + "-" + std::to_string(int(mag)) + ".eps";
            ASSERT_TRUE(AEModule::ChangeSave(eps)) << AEModule::theFailureText;

            vrxtest::PointBox box, ink;
            std::string error;
            ASSERT_TRUE(vrxtest::documentInk(eps, &box, &ink, &error)) << error;
            EXPECT_LE(ink.y1, box.y1 + 0.1) << "the top of the ink";

            ASSERT_TRUE(AEModule::ChangeJPEGexport(eps + ".jpg")) << AEModule::theFailureText;
            const QImage document = vrxtest::rasterise(eps, 300, &error);
            ASSERT_FALSE(document.isNull()) << error;
            const QImage picture(QString::fromStdString(eps + ".jpg"));
            ASSERT_FALSE(picture.isNull());
            QRect inks[2];
            for (const QImage* image : {&document, &picture}) {
                const char* what = image == &document ? "document" : "JPEG";
                const QImage addon = addonPart(*image);
                EXPECT_TRUE(digitsUnderBars(addon)) << what;
                const QRect whole = inkWithin(*image, image->rect());
                const QRect own = inkWithin(addon, addon.rect());
                EXPECT_LE(std::abs(own.top() - whole.top()), 1) << what << ": the bars' top";
                EXPECT_LE(std::abs(own.bottom() - whole.bottom()), 1) << what << ": the digits' line";
                inks[image == &document ? 0 : 1] = own;
                EXPECT_TRUE(vrxtest::decodePictureCheck(*image, r.data, r.format)) << what;
                EXPECT_TRUE(vrxtest::decodePictureCheck(*image, "12", "EAN-2")) << what;
            }
            EXPECT_LE(std::abs(inks[0].top() - inks[1].top()), 1);
            EXPECT_LE(std::abs(inks[0].bottom() - inks[1].bottom()), 1);

            // The preview shows the add-on where the document has it (one pixel a point).
            QRect small;
            const QImage page = vrxtest::rasteriseAroundBox(eps, 72, 36, &small, &error);
            ASSERT_FALSE(page.isNull()) << error;
            const QImage pageAddon = addonPart(page.copy(small));
            const QRect want = inkWithin(pageAddon, pageAddon.rect());
            CodeWindow& w = CodeWindow::instance();
            fw::Picture display(w.CodeDisplay.width(), w.CodeDisplay.height(), 32);
            w.CodeDisplay_Paint(display.graphics());
            const QImage shown = fw::qimage(display);
            const QPoint corner(int(std::round(shown.width() / 2.0) - Drawing::thePass.layout.codeBoxWidth / 2),
                                int(std::round(shown.height() / 2.0 - Drawing::thePass.layout.codeBoxHeight / 2)));
            const QImage shownAddon = addonPart(shown.copy(QRect(corner, small.size())));
            const QRect got = inkWithin(shownAddon, shownAddon.rect(), 224);
            EXPECT_TRUE(std::abs(got.top() - want.top()) <= 2 && std::abs(got.bottom() - want.bottom()) <= 2)
                << "preview ink rows " << got.top() << " to " << got.bottom() << ", document " << want.top() << " to "
                << want.bottom();
        }
    }
}

// With a face the program writes as glyph outlines the document places the
// add-on's digits by the outlines' own sums: they stand under the bars there
// too, upright on the main digits' line and inside the box (they stood above
// it), where the JPEG has them.
TEST_F(EanAddonOutputs, AddOnDigitsUnderTheBarsAsOutlines) {
    HRCModule::theUseOutlines = true;
    TIFFModule::theJPEGres = 300;
    TIFFModule::theJPEGquality = 100;
    for (const char* type : {"EAN-13 + 2(B)", "UPC-A + 2 (B)"}) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(AEModule::ChangeCodeType(type)) << AEModule::theFailureText;
        Module1::CodeFont = "Dellimar";
        ASSERT_TRUE(AEModule::ChangeAddonData("12")) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeCodeData(fw::eq(type, "UPC-A + 2 (B)") ? "036000291452" : "4006381333931"))
            << AEModule::theFailureText;
        AEModule::ChangeDraw();
        const std::string eps = dir + "/outlines-" + std::string(type).substr(0, 5) + ".eps";
        ASSERT_TRUE(AEModule::ChangeSave(eps)) << AEModule::theFailureText;
        vrxtest::PointBox box, ink;
        std::string error;
        ASSERT_TRUE(vrxtest::documentInk(eps, &box, &ink, &error)) << error;
        EXPECT_LE(ink.y1, box.y1 + 0.1) << "the top of the ink";
        const QImage document = vrxtest::rasterise(eps, 300, &error);
        ASSERT_FALSE(document.isNull()) << error;
        const QImage addon = addonPart(document);
        EXPECT_TRUE(digitsUnderBars(addon));
        EXPECT_LE(std::abs(inkWithin(addon, addon.rect()).bottom() - inkWithin(document, document.rect()).bottom()), 1);
        // The JPEG has the add-on's digits on the same rows (the document's
        // glyphs stood upside down, hanging from the digits' line).
        ASSERT_TRUE(AEModule::ChangeJPEGexport(eps + ".jpg")) << AEModule::theFailureText;
        const QImage picture(QString::fromStdString(eps + ".jpg"));
        ASSERT_FALSE(picture.isNull());
        const QImage pictureAddon = addonPart(picture);
        const QRect want = inkWithin(addon, addon.rect()), got = inkWithin(pictureAddon, pictureAddon.rect());
        EXPECT_LE(std::abs(got.top() - want.top()), 1);
        EXPECT_LE(std::abs(got.bottom() - want.bottom()), 1) << got.bottom() << " in the JPEG, " << want.bottom();
        EXPECT_TRUE(vrxtest::decodePictureCheck(picture, "12", "EAN-2"));
    }
}

// The height of the ink above the first row that crosses every bar: an add-on
// drawn alone has its digits there, above its bars.
int inkAboveTheBars(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const QRect ink = inkWithin(grey, grey.rect());
    if (ink.isEmpty()) return -1;
    const int bars = darkRuns(grey, ink.top() + ink.height() * 3 / 4);
    int y = ink.top();
    while (y < ink.bottom() && darkRuns(grey, y) != bars) ++y;
    return y - ink.top();
}

// An add-on drawn alone in a face the program writes as glyph outlines: the
// document has the digits above the bars, as the JPEG does (they stood at the
// foot of the bars, over them: the outlines counted from the page's foot where
// the font text counts from the top of the bars).
TEST_F(EanAddonOutputs, AnAddOnAloneAsOutlinesHasItsDigitsAboveItsBars) {
    HRCModule::theUseOutlines = true;
    TIFFModule::theJPEGres = 300;
    TIFFModule::theJPEGquality = 100;
    for (const char* type : {"EAN-Addon 5", "EAN-Addon 2"}) {
        SCOPED_TRACE(type);
        const std::string data = fw::eq(type, "EAN-Addon 5") ? "52495" : "12";
        ASSERT_TRUE(AEModule::ChangeCodeType(type)) << AEModule::theFailureText;
        Module1::CodeFont = "Dellimar";
        ASSERT_TRUE(AEModule::ChangeCodeData(data)) << AEModule::theFailureText;
        AEModule::ChangeDraw();
        const std::string eps = dir + "/alone-outlines-" + data + ".eps";
        ASSERT_TRUE(AEModule::ChangeSave(eps)) << AEModule::theFailureText;
        std::string error;
        const QImage document = vrxtest::rasterise(eps, 300, &error);
        ASSERT_FALSE(document.isNull()) << error;
        ASSERT_TRUE(AEModule::ChangeJPEGexport(eps + ".jpg")) << AEModule::theFailureText;
        const QImage picture(QString::fromStdString(eps + ".jpg"));
        ASSERT_FALSE(picture.isNull());
        const int want = inkAboveTheBars(picture), got = inkAboveTheBars(document);
        EXPECT_GT(want, 20) << "the JPEG has the digits above the bars";
        EXPECT_LE(std::abs(got - want), 2) << got << " rows above the bars in the document, " << want << " in the JPEG";
        const std::string format = data.size() == 5 ? "EAN-5" : "EAN-2";
        EXPECT_TRUE(vrxtest::decodePictureCheck(document, data, format));
    }
}

// The rows of the main symbol's digits in the left half: in the middle of
// the columns between the start guard and the centre, the ink under the
// light row that ends the bars.
QRect leftHalfDigits(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const QRect ink = inkWithin(grey, grey.rect());
    if (ink.isEmpty()) return {};
    const uchar* top = grey.constScanLine(ink.top() + 2);
    int guard = 0;
    while (guard < grey.width() && top[guard] >= 128) ++guard;
    const int centre = grey.width() / 2, span = centre - guard;
    const QRect band(guard + span / 4, 0, span / 2, grey.height());
    const QRect all = inkWithin(grey, band);
    int gap = all.bottom();
    while (gap > all.top() && !inkWithin(grey, QRect(band.left(), gap, band.width(), 1)).isEmpty()) --gap;
    return inkWithin(grey, QRect(band.left(), gap, band.width(), grey.height() - gap));
}

// With a face written as glyph outlines the JPEG and the TIFF draw the main
// symbol's digits on the rows the document has them (they stood 13 to 70 pixels
// lower at 300 dpi), and the preview does too; the symbol still reads back.
TEST_F(EanAddonOutputs, MainDigitsAsOutlinesStandWhereTheDocumentHasThem) {
    const struct {
        const char* type;
        const char* data;
        const char* format;
    } rows[] = {
        {"EAN-13", "4006381333931", "EAN-13"},
        {"UPC-A", "036000291452", "UPC-A"},
    };
    HRCModule::theUseOutlines = true;
    TIFFModule::theJPEGres = 300;
    TIFFModule::theJPEGquality = 100;
    TIFFModule::theTIFFres = 300;
    for (const auto& r : rows) {
        for (const double mag : {80.0, 100.0, 200.0}) {
            SCOPED_TRACE(std::string(r.type) + " at " + std::to_string(int(mag)) + " %");
            ASSERT_TRUE(AEModule::ChangeCodeType(r.type)) << AEModule::theFailureText;
            Module1::CodeFont = "Dellimar";
            ASSERT_TRUE(AEModule::ChangeMag(mag)) << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeCodeData(r.data)) << AEModule::theFailureText;
            AEModule::ChangeDraw();
            const std::string eps =
                dir + "/main-outlines-" + std::to_string(&r - rows) + "-" + std::to_string(int(mag)) + ".eps";
            ASSERT_TRUE(AEModule::ChangeSave(eps)) << AEModule::theFailureText;
            std::string error;
            const QImage document = vrxtest::rasterise(eps, 300, &error);
            ASSERT_FALSE(document.isNull()) << error;
            const QRect want = leftHalfDigits(document);
            ASSERT_FALSE(want.isEmpty());
            ASSERT_TRUE(AEModule::ChangeJPEGexport(eps + ".jpg")) << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeTIFFexport(eps + ".tif")) << AEModule::theFailureText;
            for (const char* ext : {".jpg", ".tif"}) {
                SCOPED_TRACE(ext);
                const QImage picture(QString::fromStdString(eps + ext));
                ASSERT_FALSE(picture.isNull());
                const QRect got = leftHalfDigits(picture);
                EXPECT_LE(std::abs(got.top() - want.top()), 1) << "top " << got.top() << ", document " << want.top();
                EXPECT_LE(std::abs(got.bottom() - want.bottom()), 1)
                    << "bottom " << got.bottom() << ", document " << want.bottom();
                EXPECT_LE(std::abs(inkWithin(picture, picture.rect()).bottom() -
                                   inkWithin(document, document.rect()).bottom()),
                          1);
            }
            EXPECT_TRUE(vrxtest::decodePictureCheck(document, r.data, r.format)) << "document";
            EXPECT_TRUE(vrxtest::decodeCheck(eps + ".jpg", r.data, r.format)) << "JPEG";

            // The preview shows the digits on the document's line (one pixel a point).
            QRect small;
            const QImage page = vrxtest::rasteriseAroundBox(eps, 72, 36, &small, &error);
            ASSERT_FALSE(page.isNull()) << error;
            const QRect pageDigits = leftHalfDigits(page.copy(small));
            CodeWindow& w = CodeWindow::instance();
            fw::Picture display(w.CodeDisplay.width(), w.CodeDisplay.height(), 32);
            w.CodeDisplay_Paint(display.graphics());
            const QImage shown = fw::qimage(display);
            const QPoint corner(int(std::round(shown.width() / 2.0) - Drawing::thePass.layout.codeBoxWidth / 2),
                                int(std::round(shown.height() / 2.0 - Drawing::thePass.layout.codeBoxHeight / 2)));
            const QRect shownDigits = leftHalfDigits(shown.copy(QRect(corner, small.size())));
            // At one pixel a point the light row between bars and digits closes in
            // the document's raster: the bottom row, the digits' line, is compared.
            EXPECT_LE(std::abs(shownDigits.bottom() - pageDigits.bottom()), 2)
                << "preview digits end on row " << shownDigits.bottom() << ", document " << pageDigits.bottom();
        }
    }
}

}  // namespace
