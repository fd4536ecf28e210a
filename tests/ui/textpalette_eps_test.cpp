// What the text palette's choices make of the document: the faces and styles in
// the PostScript, the colours in the EPS colour comments (None and Overprint
// included), the extra texts where their origin, offset, size and rotation put
// them in the rasterised EPS while the symbol still decodes, and an extra text
// with pasted TAB and CR that survives a save and an open.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/files.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowTwo.h"
#include "ui/textpalette_fixture.h"
#include "support/save_dialogs.h"

namespace {

class TextPaletteEPS : public vrxtest::TextPaletteFixture {
protected:
    std::string dir;
    void SetUp() override {
        TextPaletteFixture::SetUp();
        dir = vrxtest::scratchDir("textpalette_eps");
    }
    std::string save(const std::string& name) {
        const std::string path = dir + "/" + name;
        vrxtest::answerSaveDialogs([path](const std::string&, const std::string&) {
            return std::optional<fw::FolderItem>(fw::FolderItem(path));
        });
        w3().ClearFocus();
        EXPECT_TRUE(APP::_FileSaveas_Action());
        return path;
    }
    std::string saveText(const std::string& name) {
        const auto bytes = fw::ReadWholeFile(fw::FolderItem(save(name)));
        EXPECT_TRUE(bytes.has_value());
        return bytes ? *bytes : std::string();
    }
};

// ---------------------------------------------------------------- fonts

TEST_F(TextPaletteEPS, EachFaceAndStyleOfTheCodeFontIsTheFaceThePostScriptSets) {
    // Without outlines the document sets the chosen face of the human-readable
    // text by its PostScript name: each style of a family its own face.
    HRCModule::theUseOutlines = false;
    choose("Code 128", "VRX-2026");
    ASSERT_TRUE(w3().FontMenu.enabled()) << "Code 128 lets its font be chosen";
    int styled = 0;
    for (int64_t r = 1; r < w3().FontMenu.rowCount() && styled < 3; ++r) {
        w3().FontMenu.setListIndex(r);
        if (w3().CodeStyleMenu.rowCount() < 2) continue;
        ++styled;
        std::vector<std::string> faces;
        for (int64_t s = 0; s < w3().CodeStyleMenu.rowCount(); ++s) {
            w3().CodeStyleMenu.setListIndex(s);
            SCOPED_TRACE(w3().FontMenu.text() + " " + w3().CodeStyleMenu.text());
            const int64_t code = fw::ValInt(EPSModule::theFontStyles.at(0, 3));
            const std::string face = EPSModule::theFontStyles.at(4 + code, 3);
            ASSERT_FALSE(face.empty());
            const std::string eps = saveText("font.eps");
            EXPECT_NE(eps.find("/" + face + " findfont"), std::string::npos) << face;
            faces.push_back(face);
        }
        for (size_t k = 1; k < faces.size(); ++k) EXPECT_NE(faces[k], faces[0]) << "a style of its own face";
    }
    EXPECT_GT(styled, 0) << "a family with more than one face";
}

// ---------------------------------------------------------------- colours

TEST_F(TextPaletteEPS, TheChosenColoursAndOverprintReachTheColourSection) {
    const struct {
        int64_t bar, bg;
        const char* listed;    // a process colour the document lists
        const char* unlisted;  // one it must not
    } cases[] = {
        {3, 1, "Cyan", "Magenta"},
        {4, 5, "Magenta", "Cyan"},
        {5, 2, "Yellow", "None"},
        {2, 4, "Magenta", "None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bar) + "/" + std::to_string(c.bg));
        w3().BarsRadioButton.setValue(true);
        w3().ColorTabListBox.clickCell(c.bar, 0);
        w3().BGRadioButton.setValue(true);
        w3().ColorTabListBox.clickCell(c.bg, 1);
        const std::string eps = saveText("colour.eps");
        const size_t end = eps.find("%%EndComments");
        ASSERT_NE(end, std::string::npos);
        const std::string header = eps.substr(0, end);
        EXPECT_NE(header.find(c.listed), std::string::npos);
        EXPECT_EQ(header.find(c.unlisted), std::string::npos);
    }
    // A grip is written as trapping; overprint writes overprint instead and keeps the grip.
    w3().BarsRadioButton.setValue(true);
    w3().ColorTabListBox.clickCell(0, 0);
    units(0);
    type(w3().GripField, "100");
    std::string eps = saveText("grip.eps");
    EXPECT_NE(eps.find(" Msg"), std::string::npos);
    EXPECT_EQ(eps.find("0.000 Msg"), std::string::npos) << "the grip is written";
    EXPECT_EQ(eps.find("true Mso"), std::string::npos);
    w3().OPrintCheck.setValue(true);
    eps = saveText("overprint.eps");
    EXPECT_NE(eps.find("true Mso"), std::string::npos);
    EXPECT_EQ(Module1::GripAmountMM, 100);
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/overprint.eps", "4006381333931"));
}

// ---------------------------------------------------------------- extra texts

namespace {

constexpr int kDpi = 150;

bool dark(const QImage& img, int x, int y) {
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) < 128;
}

// The bars: every pixel of a dark column run at least `tall` pixels high.
QRect barBox(const QImage& img, int tall) {
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int x = 0; x < img.width(); ++x) {
        int run = 0;
        for (int y = 0; y <= img.height(); ++y) {
            if (y < img.height() && dark(img, x, y)) {
                ++run;
                continue;
            }
            if (run >= tall) l = std::min(l, x), r = std::max(r, x), t = std::min(t, y - run), b = std::max(b, y - 1);
            run = 0;
        }
    }
    return QRect(QPoint(l, t), QPoint(r, b));
}

// Ink at or next to the point: rasterising the same symbol at another place of
// the page may move an edge by a pixel.
bool nearInk(const QImage& img, int x, int y) {
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            if (dark(img, x + i, y + j)) return true;
    return false;
}

// The ink of `with` that `without` lacks, once both are aligned on their bars.
QRect addedInk(const QImage& without, const QImage& with, int tall) {
    const QRect a = barBox(without, tall), b = barBox(with, tall);
    // Left and bottom: a text set on top of the bars would lengthen their runs upward.
    const int dx = b.left() - a.left(), dy = b.bottom() - a.bottom();
    int l = with.width(), t = with.height(), r = -1, bo = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (dark(with, x, y) && !nearInk(without, x - dx, y - dy))
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), bo = std::max(bo, y);
    // Relative to the bars, so the two pictures compare whatever their size.
    const int top = a.top() + dy;  // the bars' own top, whatever stands on them
    return QRect(QPoint(l - b.left(), t - top), QPoint(r - b.left(), bo - top));
}

}  // namespace

TEST_F(TextPaletteEPS, ExtraTextsSitWhereTheirOriginOffsetSizeAndRotationPutThem) {
    const int tall = int(15.0 / 25.4 * kDpi);  // bars are taller than 15 mm, glyphs are not
    units(0);
    const std::string plainPath = save("plain.eps");
    const QImage plain = vrxtest::rasterise(plainPath, kDpi);
    ASSERT_FALSE(plain.isNull());
    const QRect bars = barBox(plain, tall);
    ASSERT_GT(bars.width(), 0);

    struct Shot {
        QRect ink;
        std::string path;
    };
    auto shoot = [&](const std::string& name) {
        Shot s;
        s.path = save(name);
        const QImage img = vrxtest::rasterise(s.path, kDpi);
        EXPECT_FALSE(img.isNull());
        s.ink = addedInk(plain, img, tall);
        return s;
    };
    w3().ETCheck.setValue(true);
    type(w3().Text1Field, "EXTRA");
    type(w3().Size1EditField, "16");

    const struct {
        fw::RadioButton* button;
        bool left, top;
    } origins[] = {{&w3().RadioButton1, true, true},
                   {&w3().RadioButton2, true, false},
                   {&w3().RadioButton3, false, true},
                   {&w3().RadioButton4, false, false}};
    for (const auto& o : origins) {
        SCOPED_TRACE(o.button->name());
        o.button->setValue(true);
        const Shot s = shoot("origin.eps");
        ASSERT_GT(s.ink.width(), 0) << "the text is drawn";
        const QPoint c = s.ink.center();
        EXPECT_EQ(c.x() < bars.width() / 2, o.left);
        EXPECT_EQ(c.y() < bars.height() / 2, o.top);
        EXPECT_TRUE(vrxtest::decodeCheck(s.path, "4006381333931"));
    }

    // Offsets move the text by their millimetres: right for x, up for y. It is
    // measured below the symbol, clear of the bars: over them, the first new ink
    // is wherever a space between two bars lets a stroke show, which may be the
    // same place for two offsets a bar's width apart.
    w3().RadioButton2.setValue(true);
    type(w3().Offset1y, "-12");
    const QRect base = shoot("base.eps").ink;
    ASSERT_GT(base.top(), bars.height()) << "the text stands below the bars";
    const double mm = kDpi / 25.4;
    QRect moved;
    for (const double x : {5.0, 10.0}) {
        SCOPED_TRACE(x);
        type(w3().Offset1x, fw::Str(x));
        moved = shoot("moved.eps").ink;
        EXPECT_NEAR(moved.left() - base.left(), x * mm, 2);
        EXPECT_NEAR(moved.width(), base.width(), 2) << "the same glyphs";
        EXPECT_NEAR(moved.top(), base.top(), 1) << "x moves the text across only";
    }
    type(w3().Offset1y, "-7");
    const QRect raised = shoot("raised.eps").ink;
    EXPECT_NEAR(base.top() - raised.top(), 5 * mm, 2) << "5 mm more of y offset moves the text 5 mm up";
    EXPECT_NEAR(raised.left(), moved.left(), 1);
    // In inches the field's number is inches.
    units(1);
    type(w3().Offset1x, "0.4");
    const QRect inches = shoot("inches.eps").ink;
    EXPECT_NEAR(inches.left() - base.left(), 0.4 * kDpi, 2);
    units(0);

    // A bigger size makes bigger glyphs (set low enough to stay clear of the digits).
    type(w3().Offset1y, "-20");
    type(w3().Size1EditField, "32");
    const QRect big = shoot("big.eps").ink;
    EXPECT_NEAR(double(big.height()) / double(moved.height()), 2.0, 0.4);

    // A quarter turn stands the line on end.
    type(w3().Size1EditField, "16");
    ASSERT_TRUE(w3().rotateCanvas1.visible());
    w3().rotateCanvas1.mouseDown(1, 1);
    w3().rotateCanvas1.mouseUp(1, 1);
    EXPECT_EQ(state::theDesign.texts.rotation1, 1);
    const Shot turned = shoot("turned.eps");
    EXPECT_GT(turned.ink.height(), turned.ink.width());
    EXPECT_TRUE(vrxtest::decodeCheck(turned.path, "4006381333931"));

    // The second line is placed on its own.
    w3().ET2Check.setValue(true);
    type(w3().Text2Field, "TWO");
    w3().RadioButton7.setValue(true);
    const QRect both = shoot("both.eps").ink;
    EXPECT_GT(both.right(), bars.width() / 2) << "text 2 at the top right";
}

// Three characters of the symbol face go into the document as glyph outlines
// whatever the outline preference. There the glyph stands on the text's own
// line, where the TIFF and the JPEG draw the character: it stood at the foot of
// the symbol whatever the origin, hanging below that line.
TEST_F(TextPaletteEPS, SymbolFaceGlyphsStandWhereThePicturesDrawThem) {
    const int tall = int(15.0 / 25.4 * kDpi);
    TIFFModule::theJPEGres = kDpi;
    TIFFModule::theJPEGquality = 100;
    TIFFModule::theTIFFres = kDpi;
    units(0);
    struct Images {
        QImage document, tiff, jpeg;
    };
    auto shoot = [&](const std::string& name) {
        Images i;
        const std::string path = save(name);
        i.document = vrxtest::rasterise(path, kDpi);
        EXPECT_TRUE(AEModule::ChangeTIFFexport(path + ".tif")) << AEModule::theFailureText;
        EXPECT_TRUE(AEModule::ChangeJPEGexport(path + ".jpg")) << AEModule::theFailureText;
        i.tiff = QImage(QString::fromStdString(path + ".tif"));
        i.jpeg = QImage(QString::fromStdString(path + ".jpg"));
        EXPECT_FALSE(i.document.isNull() || i.tiff.isNull() || i.jpeg.isNull());
        return i;
    };
    const struct {
        const char* type;
        const char* data;
        const char* text;  // codes 116 and 230
        fw::RadioButton* origin;
        const char* offsetY;
        bool outlines;
    } cases[] = {
        {"EAN-13", "4006381333931", "t", &w3().RadioButton1, "0", true},
        {"EAN-13", "4006381333931", "t", &w3().RadioButton1, "0", false},
        {"EAN-13", "4006381333931", "t", &w3().RadioButton2, "-12", false},
        {"EAN-13", "4006381333931", "\xC3\xA6", &w3().RadioButton4, "-12", false},
        // An add-on drawn alone counts a text above it from the top of its
        // bars, one at its foot from the page's foot.
        {"EAN-Addon 5", "52495", "t", &w3().RadioButton3, "0", true},
        {"EAN-Addon 5", "52495", "t", &w3().RadioButton4, "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + ": " + c.text + " at " + c.origin->name() +
                     (c.outlines ? ", outlines" : ""));
        choose(c.type, c.data);
        HRCModule::theUseOutlines = c.outlines;
        w3().ETCheck.setValue(false);
        const Images plain = shoot("plain.eps");
        w3().ETCheck.setValue(true);
        const int64_t row = fontRow("VRX3Symbols");
        ASSERT_GE(row, 0);
        w3().TextFontMenu1.setListIndex(row);
        type(w3().Text1Field, c.text);
        type(w3().Size1EditField, "24");
        c.origin->setValue(true);
        type(w3().Offset1y, c.offsetY);
        const Images with = shoot("symbol.eps");
        const QRect want = addedInk(plain.document, with.document, tall);
        ASSERT_GT(want.height(), 20) << "the glyph is in the document";
        for (const auto* picture : {&with.tiff, &with.jpeg}) {
            SCOPED_TRACE(picture == &with.tiff ? "TIFF" : "JPEG");
            const QRect got = addedInk(picture == &with.tiff ? plain.tiff : plain.jpeg, *picture, tall);
            // The face draws its own letter where the document has the symbol
            // glyph: both stand on the line and are about as tall.
            EXPECT_LE(std::abs(got.bottom() - want.bottom()), 2)
                << "bottom " << got.bottom() << ", document " << want.bottom();
            EXPECT_LE(std::abs(got.top() - want.top()), 4) << "top " << got.top() << ", document " << want.top();
        }
    }
}

TEST_F(TextPaletteEPS, PastedTabAndReturnSurviveSaveAndOpenWithoutShiftingAnything) {
    units(0);
    w3().ETCheck.setValue(true);
    w3().ET2Check.setValue(true);
    type(w3().Text1Field, "LOT\t42\rB");
    type(w3().Offset1x, "3.5");
    type(w3().Size1EditField, "20");
    w3().RadioButton4.setValue(true);
    type(w3().Text2Field, "SN\t9");
    type(w3().Size2EditField, "9");
    const std::string rec1 = Module1::ET1String, rec2 = Module1::ET2String;
    const std::string path = save("roundtrip.eps");
    ASSERT_TRUE(Module1::HasSavedFile);

    // Something else on screen, then the document comes back.
    w3().ETClear();
    APP::Event_OpenDocument(fw::FolderItem(path));
    // The design changed since the save: the unsaved-changes sheet asks first.
    ASSERT_TRUE(UnsavedCaution::Up());
    UnsavedCaution::instance().DontSaveButton.Push();
    EXPECT_EQ(w3().Text1Field.text(), "LOT 42 B");
    EXPECT_EQ(w3().Text2Field.text(), "SN 9");
    EXPECT_EQ(w3().Offset1x.text(), "3.5");
    EXPECT_EQ(w3().Size1EditField.text(), "20");
    EXPECT_EQ(w3().Size2EditField.text(), "9");
    EXPECT_TRUE(w3().RadioButton4.value());
    EXPECT_EQ(Module1::ET1String, rec1);
    EXPECT_EQ(Module1::ET2String, rec2);
    EXPECT_TRUE(vrxtest::decodeCheck(path, "4006381333931"));
}

}  // namespace
