// The JPEG and TIFF exports of every GS1 DataBar row show what its EPS
// document shows: the document is drawn by Ghostscript at the export
// resolution on its exact box, every dark pixel of either picture has a dark
// pixel of the other within two pixels (bars, human-readable text and all),
// and the pictures read back as the document does.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "resources/ResourceText.h"
#include "scripting/AEModule.h"
#include "support/decode_check.h"
#include "support/started_program.h"
#include "support/ink_compare.h"
#include "state/Module1.h"
#include "ui/WindowThree.h"

namespace {

// The resolution the exports take when none is set.
constexpr int kDpi = 900;

// Readers give DataBar data with brackets, with separators, or the GTIN alone.
std::string plain(const std::string& t) {
    std::string out;
    for (char c : t)
        if (c != '(' && c != ')' && c != '\x1d') out += c;
    return out;
}

::testing::AssertionResult readsAs(const QImage& picture, const std::string& format, const std::string& data) {
    const std::vector<vrxtest::Reading> readings = vrxtest::readPicture(picture, format);
    const std::string want = plain(data);
    for (const auto& r : readings)
        if (plain(r.text) == want || "01" + plain(r.text) == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << data << ", readings:\n" << vrxtest::describe(readings);
}

class DataBarExports : public vrxtest::StartedProgram<> {};

TEST_F(DataBarExports, PicturesShowWhatTheDocumentShows) {
    // The readers here read no Limited and no stacked Expanded symbol: those
    // rows are held to the document's ink alone.
    const struct {
        const char* type;
        const char* data;
        const char* format;  // "" where no reader reads the variant
        double mag;
    } rows[] = {
        {"GS1-Databar Omnidirectional", "09501101530003", "DataBar", 100},
        {"GS1-Databar Truncated", "09501101530003", "DataBar", 150},
        {"GS1-Databar Stacked", "09501101530003", "DataBar", 100},
        {"GS1-Databar Stacked Omnidirectional", "09501101530003", "DataBar", 90},
        {"GS1-Databar Limited", "09501101530003", "", 200},
        {"GS1-Databar Expanded", "(01)99501101530006(3103)001250(10)AB12", "DataBarExpanded", 100},
        {"GS1-Databar Expanded Stacked", "(01)99501101530006(3103)001250(10)AB12", "", 125},
        {"GS1-Databar US Coupon", "(8110)1061414165432132501101203140131", "", 100},
    };
    // Every DataBar row of the code table is in the list.
    int tableRows = 0;
    for (const std::string& line : fw::SplitB(res::_x_CodeDat::CodeDat(), "\r"))
        if (fw::ValInt(fw::NthFieldB(line, "\t", 1)) == 12 && !fw::NthFieldB(line, "\t", 2).empty()) ++tableRows;
    EXPECT_EQ(tableRows, int(std::size(rows)));

    const std::string dir = vrxtest::scratchDir("databar_exports");
    ASSERT_TRUE(AEModule::ChangeJPEGresolution(kDpi)) << AEModule::theFailureText;
    ASSERT_TRUE(AEModule::ChangeTIFFresolution(kDpi)) << AEModule::theFailureText;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        ASSERT_TRUE(AEModule::ChangeCodeType(r.type)) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeMag(r.mag)) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeCodeData(r.data)) << AEModule::theFailureText;
        const std::string stem = dir + "/" + std::to_string(&r - rows);
        ASSERT_TRUE(AEModule::ChangeSave(stem + ".eps")) << AEModule::theFailureText;
        std::string error;
        const QImage document = vrxtest::rasterise(stem + ".eps", kDpi, &error);
        ASSERT_FALSE(document.isNull()) << error;
        if (*r.format) EXPECT_TRUE(readsAs(document, r.format, r.data)) << "document";

        ASSERT_TRUE(AEModule::ChangeJPEGexport(stem + ".jpg")) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeTIFFexport(stem + ".tif")) << AEModule::theFailureText;
        for (const std::string& path : {stem + ".jpg", stem + ".tif"}) {
            SCOPED_TRACE(path);
            const QImage picture(QString::fromStdString(path));
            ASSERT_FALSE(picture.isNull());
            // Both pictures start at the box's corner: no offset is sought.
            EXPECT_TRUE(vrxtest::sameInk(vrxtest::compareInk(document, picture, {2, 0, 128, 128})));
            if (*r.format) EXPECT_TRUE(readsAs(picture, r.format, r.data));
        }
    }
}

// Height gauges stand beside a DataBar symbol, as they stand beside the quiet
// zones of the other linear families: a DataBar has no quiet zone of its own,
// and gauges drawn at its edges covered its outer modules, so that no reader
// read it. The widest gauges on both sides, in the document and its export.
TEST_F(DataBarExports, HeightGaugesStandBesideTheSymbol) {
    const struct {
        const char* type;
        const char* data;
        const char* format;
    } rows[] = {
        {"GS1-Databar Omnidirectional", "09501101530003", "DataBar"},
        {"GS1-Databar Truncated", "09501101530003", "DataBar"},
        {"GS1-Databar Stacked", "09501101530003", "DataBar"},
        {"GS1-Databar Expanded", "(01)99501101530006(3103)001250(10)AB12", "DataBarExpanded"},
    };
    const std::string dir = vrxtest::scratchDir("databar_gauges");
    ASSERT_TRUE(AEModule::ChangeJPEGresolution(kDpi)) << AEModule::theFailureText;
    WindowThree& w3 = Module1::Window3();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        ASSERT_TRUE(AEModule::ChangeCodeType(r.type)) << AEModule::theFailureText;
        w3.HGuageCheck.setValue(true);
        w3.LGuagePopup.setListIndex(6);
        w3.RGuagePopup.setListIndex(6);
        ASSERT_TRUE(AEModule::ChangeCodeData(r.data)) << AEModule::theFailureText;
        const std::string stem = dir + "/" + std::to_string(&r - rows);
        ASSERT_TRUE(AEModule::ChangeSave(stem + ".eps")) << AEModule::theFailureText;
        w3.HGuageCheck.setValue(false);
        std::string error;
        const QImage document = vrxtest::rasterise(stem + ".eps", kDpi, &error);
        ASSERT_FALSE(document.isNull()) << error;
        EXPECT_TRUE(readsAs(document, r.format, r.data)) << "document";
        vrxtest::PointBox box, ink;
        ASSERT_TRUE(vrxtest::documentInk(stem + ".eps", &box, &ink, &error)) << error;
        EXPECT_TRUE(vrxtest::inkInsideBox(box, ink, 0.1));
        ASSERT_TRUE(AEModule::ChangeJPEGexport(stem + ".jpg")) << AEModule::theFailureText;
        EXPECT_TRUE(readsAs(QImage(QString::fromStdString(stem + ".jpg")), r.format, r.data)) << "export";
    }
}

}  // namespace
