// The cautions of the document and of its data, in the started program: each
// raised by the state that raises it, and each button doing what it says.
//   - File > Save of a document whose default file name no longer matches its
//     data: the sheet on the code window; Cancel saves nothing, Save Anyway saves.
//   - File > Open of a file that is not ".eps": the caution, and nothing read.
//   - An ISBN's 5-digit add-on in a new row of the add-on range list: its
//     description on the code window, once per row.
//   - Every caution closes from its frame's close box.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/CodeWindow.h"
#include "ui/ColorCautions.h"
#include "ui/DocumentCautions.h"
#include "support/save_dialogs.h"

namespace {

class DialogsCautions : public ::testing::Test {
protected:
    std::string dir;
    std::string chosen;
    std::string proposed;
    int64_t saveDialogs = 0;

    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();
        dir = vrxtest::scratchDir("dialogs_cautions");
        APP::buildMenuBar();
        APP::myInstallDocumentMenuHandlers();
        APP::installMenuHandlers();
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        vrxtest::answerSaveDialogs([this](const std::string&, const std::string& offered) {
            ++saveDialogs;
            proposed = offered;
            // The user keeps the name offered unless the test picked one.
            const std::string name = chosen.empty() ? offered : chosen;
            return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + name));
        });
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::setFileChooser(nullptr);
        fw::destroyAllWindows();
    }

    static void draw(const std::string& data) {
        CodeWindow& w = CodeWindow::instance();
        w.DataField.setText(data);
        w.DrawButton.setEnabled(true);
        w.DrawButton.Push();
    }
    static bool sheetUp() { return CautionSheet::exists() && CautionSheet::instance().visible(); }
};

TEST_F(DialogsCautions, FileNameThatNoLongerMatchesTheData) {
    struct Case {
        const char* what;
        const char* title;  // "" : the default name the first save took
        const char* defaultNameUsed;
        bool sheet;
    };
    const Case cases[] = {
        {"default name, data changed", "", "1", true},
        {"name of the user's choosing", "mine.eps", "0", false},
        {"never saved", "untitled", "1", false},
        {"an .art document", "label.ART", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw("4006381333931");
        CodeWindow& w = CodeWindow::instance();
        w.setTitle("untitled");
        chosen.clear();
        ASSERT_TRUE(fw::dispatchMenu("FileSave"));
        const std::string firstName = w.title();
        ASSERT_EQ(Module1::DefaultNameUsed, "1");
        if (*c.title) w.setTitle(c.title);
        Module1::DefaultNameUsed = c.defaultNameUsed;

        draw("5901234123457");
        saveDialogs = 0;
        ASSERT_TRUE(fw::dispatchMenu("FileSave"));
        EXPECT_EQ(sheetUp(), c.sheet);
        EXPECT_EQ(saveDialogs, c.sheet ? 0 : 1);
        if (!c.sheet) continue;
        CautionSheet& s = CautionSheet::instance();
        EXPECT_EQ(s.parentWindow(), &w);
        EXPECT_EQ(s.StaticText1.text(), "The file name does not match the barcode data.");
        EXPECT_EQ(s.OKButton.left(), 113);
        EXPECT_EQ(s.CancelButton.left(), 311);
        // Return and Escape press Cancel.
        EXPECT_TRUE(s.CancelButton.isDefault() && s.CancelButton.isCancel());
        EXPECT_FALSE(s.OKButton.isDefault() || s.OKButton.isCancel());

        s.CancelButton.Push();
        EXPECT_FALSE(sheetUp());
        EXPECT_TRUE(CautionSheet::exists());
        EXPECT_EQ(saveDialogs, 0);
        EXPECT_EQ(w.title(), firstName);
        // The next Save shows the same sheet again.
        ASSERT_TRUE(fw::dispatchMenu("FileSave"));
        EXPECT_EQ(&CautionSheet::instance(), &s);
        EXPECT_TRUE(sheetUp());

        s.OKButton.Push();
        fw::collectClosedWindows();
        EXPECT_FALSE(CautionSheet::exists());
        EXPECT_EQ(saveDialogs, 1);
        EXPECT_NE(proposed, firstName);
        EXPECT_NE(proposed.find("5901234123457"), std::string::npos) << proposed;
        EXPECT_TRUE(fw::FolderItem(dir + "/" + proposed).Exists());
    }
    // A title that differs from the default name only in letter case is the default name.
    draw("4006381333931");
    CodeWindow::instance().setTitle("untitled");
    ASSERT_TRUE(fw::dispatchMenu("FileSave"));
    CodeWindow::instance().setTitle(fw::Uppercase(CodeWindow::instance().title()));
    saveDialogs = 0;
    ASSERT_TRUE(fw::dispatchMenu("FileSave"));
    EXPECT_FALSE(sheetUp());
    EXPECT_EQ(saveDialogs, 1);
}

TEST_F(DialogsCautions, FileToOpenMustEndInEps) {
    // A document to open, and the same bytes under other names.
    draw("4006381333931");
    CodeWindow::instance().setTitle("untitled");
    chosen = "good.eps";
    ASSERT_TRUE(fw::dispatchMenu("FileSave"));
    const auto bytes = fw::ReadWholeFile(fw::FolderItem(dir + "/good.eps"));
    ASSERT_TRUE(bytes.has_value());
    draw("5901234123457");
    Module1::HasSavedFile = true;

    struct Case {
        const char* name;
        bool opens;
    };
    const Case cases[] = {
        {"doc.vrx", false}, {"doc.ps", false}, {"doc.eps.txt", false}, {"doc", false}, {"DOC.EPS", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fw::FolderItem file(dir + "/" + c.name);
        ASSERT_TRUE(fw::WriteFileAtomic(file, *bytes));
        CodeWindow::instance().DataField.setText("5901234123457");
        Module1::HasSavedFile = true;
        fw::setFileChooser([&](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(file); });
        ASSERT_TRUE(fw::dispatchMenu("FileOpen"));
        const bool cautioned = ExtensionCaution::exists() && ExtensionCaution::instance().visible();
        EXPECT_EQ(cautioned, !c.opens);
        EXPECT_EQ(CodeWindow::instance().DataField.text(), c.opens ? "4006381333931" : "5901234123457");
        if (cautioned) {
            ExtensionCaution& e = ExtensionCaution::instance();
            EXPECT_EQ(e.StaticText2.text(), "The filename must have a .eps extension.");
            EXPECT_TRUE(e.CancelButton.isDefault() && e.CancelButton.isCancel());
            e.CancelButton.Push();
            EXPECT_FALSE(e.visible());
        }
    }
    // Cancelling the open dialog shows nothing.
    ExtensionCaution::instance().Close();
    fw::collectClosedWindows();
    fw::setFileChooser([](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(); });
    ASSERT_TRUE(fw::dispatchMenu("FileOpen"));
    EXPECT_FALSE(ExtensionCaution::exists());
}

TEST_F(DialogsCautions, AddonDescriptionOncePerRangeRow) {
    ISBNModule::CheckHyphenation = false;
    ISBNModule::theAddonCheck = true;
    ISBNModule::theAddonDescription = true;
    Module1::myInfoSource = "ISBN 13 + 5";
    ASSERT_TRUE(Module1::SetCodeParams());
    CodeWindow& w = CodeWindow::instance();
    auto addon = [&](const std::string& text) {
        w.AddonField.setText(text);
        draw("978-1-234-56789-7");
        fw::collectClosedWindows();
    };
    auto shown = [] { return AddonInfoCaution::exists() && AddonInfoCaution::instance().visible(); };

    struct Step {
        const char* addon;
        bool caution;
        const char* words;  // in the description
    };
    const Step steps[] = {
        {"50995", false, ""},               // the run's first match records its row only
        {"10000", true, "British pounds"},  // another row
        {"10001", false, ""},               // the same row again
        {"50000", true, "US dollars"},
        {"20000", false, ""},  // not in the list: an error line instead
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.addon);
        addon(s.addon);
        ASSERT_EQ(shown(), s.caution) << Module1::VCDavCheck_s;
        if (!s.caution) continue;
        AddonInfoCaution& c = AddonInfoCaution::instance();
        EXPECT_EQ(c.parentWindow(), &w);
        EXPECT_NE(c.StaticText1.text().find(s.words), std::string::npos) << c.StaticText1.text();
        EXPECT_NE(c.StaticText1.text().find(s.addon), std::string::npos);
        EXPECT_EQ(c.StaticText2.text(), "Please be sure that this is the correct add-on value.");
        EXPECT_FALSE(ISBNModule::theOKAddonCaution);
        // The symbol is drawn while the sheet is up.
        EXPECT_TRUE(w.SaveButton.enabled());
        c.OKButton.Push();
        fw::collectClosedWindows();
        EXPECT_FALSE(AddonInfoCaution::exists());
        // Drawing again does not bring it back.
        w.DrawButton.Push();
        EXPECT_FALSE(shown());
    }
    // With the description preference off, a new row raises nothing.
    ISBNModule::theAddonDescription = false;
    addon("30000");
    EXPECT_FALSE(shown());
}

// However a caution was shown, its close box takes it away, and it is built anew.
TEST_F(DialogsCautions, EveryCautionClosesFromItsCloseBox) {
    auto closeBox = [](auto& caution) {
        caution.Show();
        ASSERT_TRUE(caution.visible());
        caution.userClose();
        fw::collectClosedWindows();
    };
    closeBox(CautionSheet::instance());
    EXPECT_FALSE(CautionSheet::exists());
    closeBox(ExtensionCaution::instance());
    EXPECT_FALSE(ExtensionCaution::exists());
    closeBox(AddonInfoCaution::instance());
    EXPECT_FALSE(AddonInfoCaution::exists());
    closeBox(BadColorCaution::instance());
    EXPECT_FALSE(BadColorCaution::exists());
    closeBox(BIColorCaution::instance());
    EXPECT_FALSE(BIColorCaution::exists());
    closeBox(ColorCautionSheet::instance());
    EXPECT_FALSE(ColorCautionSheet::exists());
}

}  // namespace
