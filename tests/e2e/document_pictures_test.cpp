// Every picture of a design shows what its EPS document shows. For each row of
// the code table the design is saved, and its JPEG and TIFF at 300 and 600 dpi,
// its PDF and the code window's preview (on a screen at 100 % and on one of
// twice the pixels, a pixel ratio of 2) are compared with Ghostscript's drawing of the document at the
// same resolution: the dark areas (bars, modules, text) agree within a pixel
// at their edges once the origins are aligned, the colours of ink and ground
// agree, and a symbol a reader reads from the document reads the same from
// the export. This is the check of the symbologies no reader reads (the postal
// ones) and of text and add-on placement, which a reader does not look at.
// Ghostscript draws each document at all its resolutions in one run; the rows
// run in pieces so the pieces share the cores.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "framework/dialogs.h"
#include "framework/picture.h"
#include "framework/qt_access.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "scripting/AEModule.h"
#include "support/decode_check.h"
#include "support/started_program.h"
#include "support/ink_compare.h"
#include "support/row_data.h"
#include "support/wait.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "state/Families.h"
#include "state/Module1.h"

namespace {

// KNOWN DIFFERENCES: the designs whose pictures still differ from their
// document, and which pictures: "jpg", "tif", "pdf", "preview" (the display at
// 100 %), "doubled" (the display at a pixel ratio of 2), or one of them
// at one resolution ("jpg600"). Every other
// picture of every design is held to the document in full. An entry whose
// pictures have come to agree with the document fails the check until it is
// struck from here.
struct KnownDifference {
    const char* design;
    const char* pictures;
};
const std::vector<KnownDifference> kKnownDifferences = {
    // At a pixel ratio of 2 these DataBar symbols show a sliver of ink one
    // device pixel wide and about fifteen tall that the document does not
    // have (two of some thousands); at 100 % they agree.
    {"GS1-Databar Omnidirectional", "doubled"},
    {"GS1-Databar Truncated", "doubled"},
    {"GS1-Databar Stacked", "doubled"},
    {"GS1-Databar Stacked Omnidirectional", "doubled"},
    {"GS1-Databar Limited", "doubled"},
    {"GS1-Databar Omnidirectional with an extra text turned 0", "doubled"},
    {"GS1-Databar Omnidirectional with an extra text turned 1", "doubled"},
    {"GS1-Databar Omnidirectional with an extra text turned 2", "doubled"},
    {"GS1-Databar Omnidirectional with an extra text turned 3", "doubled"},
};

// A picture is named by its kind ("jpg") or by its kind and resolution
// ("jpg600", for "jpg 600 dpi").
bool knownToDiffer(const std::string& design, const std::string& picture, const std::string& label) {
    std::string atResolution;
    for (char c : label.substr(0, label.find(" dpi")))
        if (c != ' ') atResolution += c;
    for (const KnownDifference& k : kKnownDifferences)
        if (design == k.design)
            for (const std::string& p : fw::SplitB(k.pictures, " "))
                if (p == picture || p == atResolution) return true;
    return false;
}

constexpr int kPieces = 22;

class DocumentPictures : public vrxtest::StartedProgram<::testing::TestWithParam<int>> {};

// The row's design as a script makes it: the code type and the first datum
// (and add-on) that a document is written with. False when none is.
bool makeRow(const vrxtest::TableRow& row, const std::string& eps) {
    if (!AEModule::ChangeCodeType(row.name)) return false;
    for (const std::string& c : vrxtest::rowCandidates(row.family)) {
        if (!AEModule::ChangeCodeData(c)) continue;
        // The keyboard row's add-on field holds the page codes of its data.
        if (row.name != "Code 128 Subset A")
            for (const std::string& addon : vrxtest::rowAddonCandidates())
                if (AEModule::ChangeAddonData(addon)) break;
        if (AEModule::ChangeSave(eps)) return true;
    }
    return false;
}

// The code window's display as a screen of `ratio` device pixels a pixel
// shows it (the view tells the display the screen's ratio, and the display
// draws its picture again at it), cut to the part of the document's box that
// the display shows (a symbol wider or taller than the display is shown in
// part), and where that part lies in the box. The display is left at 100 %.
struct Shown {
    QImage picture;
    QRect inBox;
};
void drawAtRatio(double ratio) {
    CodeWindow::instance().CodeDisplay.setPixelRatio(ratio);
    EXPECT_TRUE(vrxtest::waitUntil([] { return !Drawing::RunPendingRedraw() && !Drawing::PassUnderWay(); }));
}
Shown previewOfBox(int ratio) {
    CodeWindow& w = CodeWindow::instance();
    const int W = w.CodeDisplay.width(), H = w.CodeDisplay.height();
    drawAtRatio(ratio);
    EXPECT_EQ(Drawing::miniPict->PixelRatio(), double(ratio)) << "the display's picture";
    const auto painted = w.CodeDisplay.screenPicture(W, H, ratio);
    drawAtRatio(1);
    const QImage shown = fw::qimage(*painted);
    // The screen's own pixels, not the display's enlarged.
    EXPECT_EQ(shown.size(), QSize(W * ratio, H * ratio));
    EXPECT_EQ(shown.devicePixelRatio(), double(ratio));
    const double bw = Drawing::thePass.layout.codeBoxWidth, bh = Drawing::thePass.layout.codeBoxHeight;
    // The box stands centred on the display, at the nearest device pixel: left
    // of the display's edge when the symbol is wider than the display.
    const auto nearest = [ratio](double v) { return int(std::floor(v * ratio + 0.5)); };
    const QPoint corner(nearest(W / 2.0 - bw / 2), nearest(H / 2.0 - bh / 2));
    const QRect box(corner, QSize(int(std::ceil(bw)) * ratio, int(std::ceil(bh)) * ratio));
    const QRect visible = box.intersected(shown.rect());
    return {shown.copy(visible), visible.translated(-box.topLeft())};
}

// What the first reader to read the document makes of it, or "".
vrxtest::Reading firstReading(const QImage& picture) {
    const auto readings = vrxtest::readPicture(picture, "", [](const vrxtest::Reading&) { return true; });
    return readings.empty() ? vrxtest::Reading{} : readings.front();
}

::testing::AssertionResult readsAs(const QImage& picture, const vrxtest::Reading& want) {
    const auto readings =
        vrxtest::readPicture(picture, want.format, [&](const vrxtest::Reading& r) { return r.text == want.text; });
    for (const auto& r : readings)
        if (r.text == want.text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the document reads " << want.format << " \"" << want.text
                                         << "\", the picture:\n"
                                         << vrxtest::describe(readings);
}

struct Pair {
    std::string label;  // "jpg 300" ...
    std::string kind;   // for the known differences
    QImage picture;
    const QImage* document;
    vrxtest::InkOptions options;
    bool colours;
};

void comparePictures(const std::string& row, const std::vector<Pair>& pairs) {
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.label);
        if (const char* keep = std::getenv("VRX_KEEP_PICTURES")) {
            p.picture.save(QString::fromStdString(std::string(keep) + "/" + row + " " + p.label + ".png"));
            p.document->save(QString::fromStdString(std::string(keep) + "/" + row + " " + p.label + " doc.png"));
        }
        if (p.picture.isNull()) {
            ADD_FAILURE() << "no picture";
            continue;
        }
        const vrxtest::InkComparison c = vrxtest::compareInk(*p.document, p.picture, p.options);
        const auto same = vrxtest::sameInk(c);
        if (knownToDiffer(row, p.kind, p.label)) {
            // A known difference that has gone is struck from the table.
            EXPECT_FALSE(same) << "the " << p.kind << " now shows what the document shows: strike it from the table";
            continue;
        }
        EXPECT_TRUE(same);
        if (same && p.colours) EXPECT_TRUE(vrxtest::sameColours(*p.document, p.picture, c));
    }
}

// The saved design's pictures against its document `stem`.eps; `name` picks
// the known differences.
void checkPictures(const std::string& name, const std::string& stem) {
    // The display as it stands after the drawing the document was saved from.
    const Shown preview1 = previewOfBox(1), preview2 = previewOfBox(2);
    std::vector<QImage> exports;
    for (int dpi : {300, 600}) {
        ASSERT_TRUE(AEModule::ChangeJPEGresolution(dpi)) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeTIFFresolution(dpi)) << AEModule::theFailureText;
        const std::string at = stem + "_" + std::to_string(dpi);
        ASSERT_TRUE(AEModule::ChangeJPEGexport(at + ".jpg")) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeTIFFexport(at + ".tif")) << AEModule::theFailureText;
        exports.push_back(QImage(QString::fromStdString(at + ".jpg")));
        exports.push_back(QImage(QString::fromStdString(at + ".tif")));
    }
    ASSERT_TRUE(AEModule::ChangePDFExport(stem + ".pdf")) << AEModule::theFailureText;
    std::string error;
    const std::vector<QImage> doc =
        vrxtest::rasteriseDocument(stem + ".eps", {300, 600, 72, 144}, stem + ".pdf", &error);
    ASSERT_EQ(doc.size(), 5u) << error;
    const QImage shownDoc1 = doc[2].copy(preview1.inBox.intersected(doc[2].rect()));
    const QImage shownDoc2 = doc[3].copy(preview2.inBox.intersected(doc[3].rect()));

    // Qt sets each glyph at a whole pixel where Ghostscript fills its outline
    // where it falls: a digit may stand a pixel off at 300 dpi and two at 600;
    // bars never do.
    const vrxtest::InkOptions at300{2, 2, 128, 128}, at600{3, 3, 128, 128};
    // The display halves pictures drawn at twice its scale with smoothing: a
    // bar a pixel wide may show in grey. On a screen of twice the pixels the
    // display is drawn at them: an edge within three of them (a pixel and a
    // half of the display's, where its pictures stand at whole pixels).
    const vrxtest::InkOptions shown{2, 2, 128, 250}, doubled{3, 2, 128, 250};
    comparePictures(name, {{"jpg 300 dpi", "jpg", exports[0], &doc[0], at300, true},
                           {"tif 300 dpi", "tif", exports[1], &doc[0], at300, true},
                           {"jpg 600 dpi", "jpg", exports[2], &doc[1], at600, false},
                           {"tif 600 dpi", "tif", exports[3], &doc[1], at600, false},
                           {"pdf 300 dpi", "pdf", doc[4], &doc[0], at300, true},
                           {"preview", "preview", preview1.picture, &shownDoc1, shown, true},
                           {"preview at a pixel ratio of 2", "doubled", preview2.picture, &shownDoc2, doubled, false}});

    // ZXing 1.4 asserts when it compares two DataBar readings it was not
    // asked for by format; the DataBar exports are read back on their own.
    if (Module1::CodeTypeNumber == family::DataBar) return;
    const vrxtest::Reading read = firstReading(doc[0]);
    if (!read.text.empty()) EXPECT_TRUE(readsAs(exports[0], read)) << "jpg 300 dpi";
}

TEST_P(DocumentPictures, EveryPictureOfEveryRowShowsWhatItsDocumentShows) {
    const std::vector<vrxtest::TableRow> rows = vrxtest::codeTableRows();
    ASSERT_GE(rows.size(), 130u);
    const std::string dir = vrxtest::scratchDir("pictures");
    for (size_t i = size_t(GetParam()); i < rows.size(); i += kPieces) {
        const vrxtest::TableRow& row = rows.at(i);
        SCOPED_TRACE(row.name);
        const std::string stem = dir + "/row" + std::to_string(i);
        if (!makeRow(row, stem + ".eps")) {
            ADD_FAILURE() << "no datum made a document";
            continue;
        }
        checkPictures(row.name, stem);
    }
}

// An add-on symbol, magnified, with a tall extra text above it: the text makes
// the top margin taller than the add-on's own.
TEST_F(DocumentPictures, AnAddonSymbolWithAnExtraTextAboveIt) {
    ASSERT_TRUE(AEModule::ChangeCodeType("EAN-13 + 5"));
    ASSERT_TRUE(AEModule::ChangeCodeData("4006381333931"));
    ASSERT_TRUE(AEModule::ChangeAddonData("54495"));
    ASSERT_TRUE(AEModule::ChangeMag(120)) << AEModule::theFailureText;
    ASSERT_TRUE(AEModule::ChangeBarHeight(21)) << AEModule::theFailureText;
    WindowThree& w3 = Module1::Window3();
    w3.ETCheck.setValue(true);
    for (int64_t r = 0; r < w3.TextFontMenu1.rowCount(); ++r)
        if (fw::eq(w3.TextFontMenu1.list(r), "Arial")) w3.TextFontMenu1.setListIndex(r);
    ASSERT_TRUE(fw::eq(w3.TextFontMenu1.text(), "Arial"));
    w3.setFocusTo(&w3.Size1EditField);
    w3.Size1EditField.setText("16");
    w3.ClearFocus();
    w3.RadioButton1.setValue(true);  // top left
    ASSERT_TRUE(AEModule::ChangeETone("Best before 12/2026")) << AEModule::theFailureText;
    const std::string stem = vrxtest::scratchDir("pictures") + "/extra";
    ASSERT_TRUE(AEModule::ChangeSave(stem + ".eps")) << AEModule::theFailureText;
    checkPictures("EAN-13 + 5 with an extra text", stem);
}

// An extra text turned by each of its quarter turns: the document moves on from
// the text's place by the turn's offset and sets it glyph by glyph. Over a
// linear symbol and over a DataBar one, which keeps its text shapes in a group
// of its own units.
TEST_F(DocumentPictures, AnExtraTextAtEachOfItsQuarterTurns) {
    const struct {
        const char* codeType;
        const char* data;
    } designs[] = {{"EAN-13", "4006381333931"},
                   {"GS1-Databar Omnidirectional", "09501101530003"},
                   {"QR Code", "https://example.com/vrx 0123456789"}};
    const std::string dir = vrxtest::scratchDir("pictures");
    for (const auto& design : designs) {
        SCOPED_TRACE(design.codeType);
        ASSERT_TRUE(AEModule::ChangeCodeType(design.codeType));
        ASSERT_TRUE(AEModule::ChangeCodeData(design.data));
        WindowThree& w3 = Module1::Window3();
        w3.ETCheck.setValue(true);
        w3.RadioButton1.setValue(true);  // top left
        ASSERT_TRUE(AEModule::ChangeETone("Lot 4711/B")) << AEModule::theFailureText;
        for (int quarter = 0; quarter < 4; ++quarter) {
            SCOPED_TRACE("quarter turns " + std::to_string(quarter));
            ASSERT_EQ(state::theDesign.texts.rotation1, quarter);
            const std::string name =
                std::string(design.codeType) + " with an extra text turned " + std::to_string(quarter);
            const std::string stem = dir + "/" + name;
            ASSERT_TRUE(AEModule::ChangeSave(stem + ".eps")) << AEModule::theFailureText;
            checkPictures(name, stem);
            // The palette's turn button, pressed and let go: after the fourth
            // press the text stands upright again.
            w3.rotateCanvas1_MouseDown(0, 0);
            w3.rotateCanvas1_MouseUp(0, 0);
        }
    }
}

// A postal symbol's bars as a picture shows them, left to right: the top and
// bottom row of each (their state: full, ascender, descender or tracker).
std::vector<QRect> postalBars(const QImage& picture) {
    const QImage g = picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<QRect> bars;
    QRect bar;
    for (int x = 0; x <= g.width(); ++x) {
        QRect column;
        for (int y = 0; x < g.width() && y < g.height(); ++y)
            if (g.constScanLine(y)[x] < 128) column |= QRect(x, y, 1, 1);
        if (!column.isEmpty()) {
            bar |= column;
        } else if (!bar.isEmpty()) {
            bars.push_back(bar);
            bar = QRect();
        }
    }
    return bars;
}

// Every bar of a postal symbol's export is the document's bar, in its state:
// neither reader reads these symbologies, so nothing else would tell.
TEST_F(DocumentPictures, PostalExportsHoldEveryBarOfTheDocumentInItsState) {
    const struct {
        const char* type;
        const char* data;
        size_t bars;
    } cases[] = {
        {"Intelligent Mail", "0123456709498765432101234567891", 65},
        {"POSTNET", "12345", 32},
        {"POSTNET", "12345678901", 62},
        {"PLANET", "12345678901", 62},
        {"Royal Mail 4-State", "LE28HS9Z", 38},
    };
    const std::string dir = vrxtest::scratchDir("postal");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.data);
        ASSERT_TRUE(AEModule::ChangeCodeType(c.type));
        ASSERT_TRUE(AEModule::ChangeCodeData(c.data)) << AEModule::theFailureText;
        const std::string stem = dir + "/" + std::to_string(&c - cases);
        ASSERT_TRUE(AEModule::ChangeSave(stem + ".eps")) << AEModule::theFailureText;
        std::string error;
        const std::vector<QImage> doc = vrxtest::rasteriseDocument(stem + ".eps", {300, 600}, "", &error);
        ASSERT_EQ(doc.size(), 2u) << error;
        for (size_t k = 0; k < 2; ++k) {
            const int dpi = k == 0 ? 300 : 600;
            const std::vector<QRect> want = postalBars(doc[k]);
            ASSERT_EQ(want.size(), c.bars) << "the document at " << dpi << " dpi";
            ASSERT_TRUE(AEModule::ChangeJPEGresolution(dpi)) << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeTIFFresolution(dpi)) << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeJPEGexport(stem + ".jpg")) << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeTIFFexport(stem + ".tif")) << AEModule::theFailureText;
            for (const std::string& path : {stem + ".jpg", stem + ".tif"}) {
                SCOPED_TRACE(path + " at " + std::to_string(dpi) + " dpi");
                const std::vector<QRect> got = postalBars(QImage(QString::fromStdString(path)));
                ASSERT_EQ(got.size(), want.size());
                // The states: each bar's top and bottom against the first
                // bar's, so the pictures' origins need not agree.
                for (size_t b = 0; b < got.size(); ++b) {
                    EXPECT_NEAR(got[b].top() - got[0].top(), want[b].top() - want[0].top(), 2) << "bar " << b + 1;
                    EXPECT_NEAR(got[b].bottom() - got[0].bottom(), want[b].bottom() - want[0].bottom(), 2)
                        << "bar " << b + 1;
                    EXPECT_NEAR(got[b].left() - got[0].left(), want[b].left() - want[0].left(), 2) << "bar " << b + 1;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CodeTable, DocumentPictures, ::testing::Range(0, kPieces));

}  // namespace
