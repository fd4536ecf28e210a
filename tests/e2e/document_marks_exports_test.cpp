// The JPEG and TIFF exports set the human-readable text, the add-on and the
// bearer bars where the EPS document does. Each design is saved and drawn by
// Ghostscript at the export resolution; every dark pixel of either picture has
// a dark pixel of the other within one pixel. The designs are the ones whose
// pictures stood apart from their documents: text whose baseline came from the
// working picture (a Code 128 text 0.8 mm low), start and stop characters, the
// add-ons' digits (counted from marks of the main symbol), the wide ITF
// add-on's bars and bearer frames rounded to the working picture's pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <string>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/window.h"
#include "scripting/AEModule.h"
#include "support/decode_check.h"
#include "support/started_program.h"

namespace {

bool dark(const QImage& g, int x, int y) {
    return x >= 0 && y >= 0 && x < g.width() && y < g.height() && g.constScanLine(y)[x] < 128;
}

struct Unmatched {
    int count = 0;
    QRect where;
};

// The dark pixels of `from` with no dark pixel of `to` within one pixel, `to`
// standing `dy` rows lower.
Unmatched unmatched(const QImage& from, const QImage& to, int dy) {
    Unmatched u;
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) {
            if (!dark(from, x, y)) continue;
            bool near = false;
            for (int v = -1; v <= 1 && !near; ++v)
                for (int h = -1; h <= 1 && !near; ++h) near = dark(to, x + h, y + v + dy);
            if (!near) {
                ++u.count;
                u.where |= QRect(x, y, 1, 1);
            }
        }
    return u;
}

std::string text(const QRect& r) {
    return "(" + std::to_string(r.left()) + ", " + std::to_string(r.top()) + ") to (" + std::to_string(r.right()) +
           ", " + std::to_string(r.bottom()) + ")";
}

class DocumentMarksExports : public vrxtest::StartedProgram<> {};

TEST_F(DocumentMarksExports, TextAddonsAndBearersStandWhereTheDocumentHasThem) {
    const struct {
        const char* type;
        const char* data;
        const char* addon;  // "" for none
        double mag;
        int dpi;
    } rows[] = {
        {"Code 128", "ABC123", "", 100, 300},
        {"GS1-128", "0109501101530003", "", 100, 300},
        {"Code 39", "ABC123", "", 200, 300},  // start and stop characters
        {"Codabar", "A40156B", "", 100, 300},
        {"Code 32", "123456780", "", 100, 300},
        {"PZN", "-12345678", "", 100, 300},
        {"AI (2)14(2)n  -  Varnick", "0209501101530003371000", "", 100, 300},
        {"ITF-Variable + 6", "15400141288763", "123457", 100, 300},
        {"ITF-14 + 6 Wide", "15400141288763", "123457", 100, 300},
        {"ITF-14", "15400141288763", "", 100, 1200},  // bearer frame
        {"ITF-Addon 6 Wide", "123457", "", 100, 300},
        {"EAN13 - Fenwold", "4006381333931", "", 100, 1200},
        {"Telmor7a", "96385074", "", 100, 1200},
        {"EAN13 - Ostrel", "4006381333931", "", 100, 300},
        {"ISBN 13 + 5 Dual", "978-0-306-40615-7", "52495", 100, 600},
        {"UPC-E + 2", "1234565", "12", 200, 300},
    };
    const std::string dir = vrxtest::scratchDir("marks_exports");
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.type) + " at " + std::to_string(r.dpi) + " dpi");
        ASSERT_TRUE(AEModule::ChangeJPEGresolution(r.dpi)) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeTIFFresolution(r.dpi)) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeCodeType(r.type)) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeMag(r.mag)) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeCodeData(r.data)) << AEModule::theFailureText;
        if (*r.addon) ASSERT_TRUE(AEModule::ChangeAddonData(r.addon)) << AEModule::theFailureText;
        const std::string stem = dir + "/" + std::to_string(&r - rows);
        ASSERT_TRUE(AEModule::ChangeSave(stem + ".eps")) << AEModule::theFailureText;
        std::string error;
        const QImage document =
            vrxtest::rasterise(stem + ".eps", r.dpi, &error).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(document.isNull()) << error;

        ASSERT_TRUE(AEModule::ChangeJPEGexport(stem + ".jpg")) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeTIFFexport(stem + ".tif")) << AEModule::theFailureText;
        for (const std::string& path : {stem + ".jpg", stem + ".tif"}) {
            SCOPED_TRACE(path);
            const QImage picture = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_Grayscale8);
            ASSERT_FALSE(picture.isNull());
            // Both stand on the document's lower left, PostScript's origin:
            // Ghostscript's page is the box rounded up to whole pixels, the
            // export the box cut down to them, so the document's picture may be
            // a row taller at its top.
            const int dy = document.height() - picture.height();
            ASSERT_GE(dy, 0);
            ASSERT_LE(dy, 1);
            const Unmatched missing = unmatched(document, picture, -dy);
            const Unmatched extra = unmatched(picture, document, dy);
            EXPECT_EQ(missing.count, 0) << "document ink the picture lacks, " << text(missing.where);
            EXPECT_EQ(extra.count, 0) << "picture ink the document lacks, " << text(extra.where);
        }
    }
}

}  // namespace
