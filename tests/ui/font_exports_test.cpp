// Every font the text palette's menus offer, in every face its style menu
// offers, exports: the PDF of a symbol whose text is set in it is made, or the
// user is told why not.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "document/SaveDocument.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "support/decode_check.h"
#include "textpalette_fixture.h"

namespace fs = std::filesystem;

namespace {

class FontExports : public vrxtest::TextPaletteFixture {
protected:
    std::string dir;
    void SetUp() override {
        TextPaletteFixture::SetUp();
        if (HasFatalFailure()) return;
        dir = vrxtest::scratchDir("font_exports");
    }
    // The PDF of the symbol drawn now, as File > Export PDF makes it; "" when
    // one was written, else what went wrong.
    std::string exportedPDF(const std::string& name) {
        while (Drawing::RunPendingRedraw()) {}
        const std::string path = dir + "/" + name + ".pdf";
        fs::remove(path);
        fw::setFileChooser([path](const fw::FileDialogRequest& r) -> std::optional<fw::FolderItem> {
            if (r.kind != fw::FileDialogRequest::Kind::Save) return std::nullopt;
            return fw::FolderItem(path);
        });
        fw::clearShownMessages();
        EPSModule::myEPSsave(1, EPSModule::ExportKind::PDF);
        std::string said;
        for (const fw::MessageDialog& m : fw::shownMessages()) said += m.message + " ";
        if (!fs::exists(path)) return "no PDF written; said: " + said;
        if (!said.empty()) return "a PDF written, but said: " + said;
        return "";
    }
};

// The PostScript face the style menu's choice takes from a column of the face
// table: rows 4 to 7 hold the plain, bold, italic and bold italic faces.
std::string faceOf(const fw::PopupMenu& style, int64_t column) {
    const std::string faces[] = {"Plain", "Bold", "Italic", "Bold Italic"};
    for (int64_t k = 0; k < 4; ++k)
        if (style.text() == faces[k]) return EPSModule::theFontStyles.at(4 + k, column);
    return EPSModule::theFontStyles.at(4, column);
}

// The code text and extra text 1 in each font and face together; fonts that
// stand in with the same faces make the same document and are tried once.
TEST_F(FontExports, EveryFontAndFaceOffered) {
    WindowThree& w = w3();
    type(w.Text1Field, "Extra 123");
    w.ETCheck.setValue(true);
    ASSERT_GT(w.FontMenu.rowCount(), 1);
    ASSERT_EQ(w.TextFontMenu1.rowCount(), w.FontMenu.rowCount());
    std::set<std::string> tried;
    for (int64_t r = 1; r < w.FontMenu.rowCount(); ++r) {
        w.FontMenu.setListIndex(r);
        w.TextFontMenu1.setListIndex(r);
        const std::string family = w.FontMenu.text();
        const int64_t styles = std::max<int64_t>(1, w.CodeStyleMenu.rowCount());
        for (int64_t s = 0; s < styles; ++s) {
            if (s < w.CodeStyleMenu.rowCount()) w.CodeStyleMenu.setListIndex(s);
            if (s < w.ETStylesMenu1.rowCount()) w.ETStylesMenu1.setListIndex(s);
            const std::string faces = faceOf(w.CodeStyleMenu, 3) + " " + faceOf(w.ETStylesMenu1, 1);
            if (!tried.insert(faces).second) continue;
            SCOPED_TRACE(family + " " + w.CodeStyleMenu.text() + " (" + faces + ")");
            EXPECT_EQ(exportedPDF("fonts"), "");
        }
    }
    EXPECT_GT(tried.size(), 10u);
}

}  // namespace
