// The code window's preview of a GS1 DataBar symbol shows what its document
// holds: the bars and the human-readable text where the EPS puts them inside
// its box, and the dimension marks framing that box with its size. The
// document is drawn by Ghostscript at 72 dpi, so one pixel is one point on
// both pictures.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/picture.h"
#include "framework/qt_access.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "resources/ResourceText.h"
#include "scripting/AEModule.h"
#include "support/decode_check.h"
#include "support/started_program.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "ui/CodeWindow.h"

namespace {

// Pixels darker than `below` within `area`, as one rectangle.
QRect inkWithin(const QImage& picture, const QRect& area, int below) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QRect ink;
    for (int y = std::max(0, area.top()); y <= std::min(grey.height() - 1, area.bottom()); ++y) {
        const uchar* p = grey.constScanLine(y);
        for (int x = std::max(0, area.left()); x <= std::min(grey.width() - 1, area.right()); ++x)
            if (p[x] < below) ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

// The document's %%HiResBoundingBox width and height in points.
std::pair<double, double> hiResBox(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::smatch m;
    static const std::regex line(R"(%%HiResBoundingBox:\s*(\S+)\s+(\S+)\s+(\S+)\s+(\S+))");
    if (!std::regex_search(bytes, m, line)) return {0, 0};
    return {std::stod(m[3]) - std::stod(m[1]), std::stod(m[4]) - std::stod(m[2])};
}

std::string millimetres(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fmm", std::round(points * 25.4 / 72 * 10) / 10);
    return text;
}

class DataBarPreview : public vrxtest::StartedProgram<> {};

TEST_F(DataBarPreview, ShowsTheSymbolItsTextAndMarksWhereTheDocumentPutsThem) {
    const std::string dir = vrxtest::scratchDir("databar_preview");
    const std::vector<std::string> data = {"09501101530003", "(01)99501101530006(3103)001250(10)AB12",
                                           "(8110)1061414165432132501101203140131"};
    int drawn = 0;
    for (const std::string& line : fw::SplitB(res::_x_CodeDat::CodeDat(), "\r")) {
        const std::string name = fw::NthFieldB(line, "\t", 2);
        if (fw::ValInt(fw::NthFieldB(line, "\t", 1)) != 12 || name.empty()) continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(AEModule::ChangeCodeType(name));
        for (const std::string& d : data) {
            AEModule::ChangeCodeData(d);
            Drawing::theLastOutcome = Drawing::Outcome::NotRun;
            AEModule::ChangeDraw();
            if (Drawing::theLastOutcome == Drawing::Outcome::Drawn) break;
        }
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        ++drawn;
        const std::string path = dir + "/" + std::to_string(drawn) + ".eps";
        ASSERT_TRUE(AEModule::ChangeSave(path)) << AEModule::theFailureText;

        // The marks give the document's size.
        const auto [width, height] = hiResBox(path);
        EXPECT_EQ(Drawing::thePass.markLabels[0], millimetres(width));
        EXPECT_EQ(Drawing::thePass.markLabels[2], millimetres(height));

        QRect box;
        std::string error;
        const QImage page = vrxtest::rasteriseAroundBox(path, 72, 36, &box, &error);
        ASSERT_FALSE(page.isNull()) << error;
        const QRect documentInk = inkWithin(page, page.rect(), 128).translated(-box.topLeft());

        // The marks frame the box centred on the display; their grey lines and
        // arrows stand further out than the few pixels looked at round it. The
        // display smooths the symbol, so a bar one module wide may show grey.
        CodeWindow& w = CodeWindow::instance();
        fw::Picture display(w.CodeDisplay.width(), w.CodeDisplay.height(), 32);
        w.CodeDisplay_Paint(display.graphics());
        const QImage shown = fw::qimage(display);
        const QPoint corner(int(std::round(shown.width() / 2.0) - Drawing::thePass.layout.codeBoxWidth / 2),
                            int(std::round(shown.height() / 2.0 - Drawing::thePass.layout.codeBoxHeight / 2)));
        const QRect around(corner - QPoint(4, 4), QSize(int(width) + 9, int(height) + 9));
        const QRect previewInk = inkWithin(shown, around, 224).translated(-corner);
        ASSERT_FALSE(previewInk.isEmpty());
        const QPoint edges[] = {previewInk.topLeft() - documentInk.topLeft(),
                                previewInk.bottomRight() - documentInk.bottomRight()};
        for (const QPoint& e : edges)
            EXPECT_TRUE(std::abs(e.x()) <= 2 && std::abs(e.y()) <= 2)
                << "ink on the display from (" << previewInk.left() << ", " << previewInk.top() << ") to ("
                << previewInk.right() << ", " << previewInk.bottom() << "), in the document from ("
                << documentInk.left() << ", " << documentInk.top() << ") to (" << documentInk.right() << ", "
                << documentInk.bottom() << "), box " << width << " x " << height;
    }
    EXPECT_GE(drawn, 8);
}

}  // namespace
