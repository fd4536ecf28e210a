// What a save leaves behind, through the code window and the File menu: only a
// symbol drawn for the data now entered is written, a written document joins
// Open Recent (an export does not), and the next Save starts beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "document/RecentFiles.h"
#include "document/TemplatesModule.h"
#include "framework/text.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "framework/window.h"
#include "document/SaveDocument.h"
#include "output/EPSModule.h"
#include "output/ExportModule.h"
#include "verify/Verify.h"
#include "render/Dispatcher.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/document_dialogs.h"
#include "support/wait.h"
#include "state/SettingsModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowSnapshot.h"
#include "ui/WindowTwo.h"
#include "program_fixture.h"
#include "support/fresh_process.h"

namespace fs = std::filesystem;

namespace {

class SavedDocuments : public vrxtest::DocumentDialogs<vrxtest::StartedProgram> {};

// A code type with its data and add-on, as the user enters them.
struct Design {
    const char* type;
    const char* data;
    const char* addon;
};

// The settings block of a written document (the lines that do not carry its date).
std::string settingsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const size_t from = bytes.find("%%BeginProlog");
    return from == std::string::npos ? std::string() : bytes.substr(from, bytes.find("%%BeginResource") - from);
}

// An add-on code type with its add-on missing has no symbol to save: Save stays
// off, and a save asked for anyway writes nothing, whatever was drawn before
// (also when the add-on was emptied by code, a script or a document applied,
// with no pass since).
TEST_F(SavedDocuments, AnAddOnCodeWithoutItsAddOnSavesNothing) {
    choose("EAN-13 + 5", "4006381333931");
    cw().AddonField.setText("12345");
    cw().DrawButton.Push();
    ASSERT_TRUE(cw().SaveButton.enabled()) << "the symbol with its add-on was drawn";
    cw().AddonField.setText("");
    EXPECT_FALSE(cw().DrawButton.enabled());
    vrxtest::waitUntil([] { return !Drawing::RunPendingRedraw(); });
    EXPECT_FALSE(cw().SaveButton.enabled());
    EXPECT_FALSE(Module1::SavePrintEnabled);

    chosen = dir + "/addon.eps";
    for (const char* how : {"button", "menu", "pdf"}) {
        SCOPED_TRACE(how);
        cw().AddonField.setText("12345");
        cw().DrawButton.Push();
        ASSERT_TRUE(cw().SaveButton.enabled());
        Module1::DetectChange = false;
        cw().AddonField.setText("");
        Module1::DetectChange = true;
        if (std::string(how) == "button") {
            cw().SaveButton_Action();
            EXPECT_FALSE(cw().SaveButton.enabled());
            EXPECT_FALSE(verify::theDrawnLines.empty()) << "the display says why";
        } else {
            EPSModule::myEPSsave(1,
                                 std::string(how) == "pdf" ? EPSModule::ExportKind::PDF : EPSModule::ExportKind::EPS);
        }
        EXPECT_FALSE(fs::exists(chosen));
        EXPECT_FALSE(fs::exists(dir + "/addon.pdf"));
    }
    std::string why;
    EXPECT_FALSE(EPSModule::mySymbolIsCurrent(&why));
    EXPECT_EQ(why, "The addon code must contain 5 digits");
}

// A document saved, by Save As or again under its name, is the newest entry of
// Open Recent; exports stay out of it. The next Save starts in its folder even
// when the program no longer knows the file (after a restart only the title and
// the recent list remain).
TEST_F(SavedDocuments, ASavedDocumentJoinsOpenRecentAndItsFolderIsOffered) {
    choose("EAN-13", "4006381333931");
    cw().DrawButton.Push();
    fs::create_directories(dir + "/jobs");
    chosen = dir + "/jobs/label.eps";
    ASSERT_TRUE(fw::dispatchMenu("FileSaveas"));
    ASSERT_TRUE(vrxtest::decodeCheck(chosen, "4006381333931", "EAN-13"));
    ASSERT_FALSE(Module1::RecentsArray.empty());
    EXPECT_EQ(Module1::RecentsArray.front(), chosen);

    APP::ManageRecents(dir + "/elsewhere.eps");
    cw().DataField.setText("5901234123457");
    cw().DrawButton.Push();
    ASSERT_TRUE(fw::dispatchMenu("FileSave"));
    EXPECT_EQ(Module1::RecentsArray.front(), chosen) << "the re-saved document comes first again";

    chosen = dir + "/label.pdf";
    ASSERT_TRUE(fw::dispatchMenu("FilePDF"));
    EXPECT_EQ(Module1::RecentsArray.front(), dir + "/jobs/label.eps");
    EXPECT_EQ(std::count(Module1::RecentsArray.begin(), Module1::RecentsArray.end(), chosen), 0);

    // The file forgotten, as after a restart: the title and the list bring the folder back.
    document::setDocumentFile(fw::FolderItem());
    EXPECT_EQ(document::dialogFolder().NativePath(), dir + "/jobs");
}

// A template opened joins Open Recent; its save, and that of a new document
// after it, is offered the documents folder, not the Templates folder beside
// the program (the template is no document of the user's to save beside, nor
// does the title it leaves name a recent document of the user's).
TEST_F(SavedDocuments, ANewDocumentAfterATemplateIsNotOfferedTheTemplatesFolder) {
    // The folder used last stays with the program for the rest of its run.
    if (vrxtest::ranInAFreshProcess()) return;
    ASSERT_TRUE(TemplatesModule::myListTemplates());
    ASSERT_FALSE(TemplatesModule::theTemplateFiles.empty());
    const fw::FolderItem templ = TemplatesModule::theTemplateFiles.front();
    Module1::HasSavedFile = true;
    TemplatesModule::myOpenTemplate(0);
    ASSERT_TRUE(fw::eq(cw().title(), templ.Name())) << "the template did not open";
    ASSERT_FALSE(Module1::RecentsArray.empty());
    ASSERT_EQ(Module1::RecentsArray.front(), templ.NativePath()) << "the template joins Open Recent";
    const auto offered = [&] {
        asked.clear();
        chosen.clear();
        EXPECT_TRUE(fw::dispatchMenu("FileSaveas"));
        return asked.size() == 1 ? asked.front().folder.NativePath() : std::string("(no dialog)");
    };
    EXPECT_EQ(offered(), fw::SpecialFolder::Documents().NativePath()) << "the template as it opened";
    // The document made from it has no name yet.
    cw().setTitle("untitled");
    choose("EAN-13", "4006381333931");
    cw().DrawButton.Push();
    const std::string folder = offered();
    EXPECT_EQ(folder, fw::SpecialFolder::Documents().NativePath());
    EXPECT_NE(folder, templ.Parent().NativePath());
}

// The offsets of the extra texts are labelled in the units they are in, however
// the units came: switched, from a document opened, from the palettes' record
// when a stopped quit brings them back.
TEST_F(SavedDocuments, TheOffsetLabelsFollowTheUnitsOfWhatIsShown) {
    WindowThree& w3 = Module1::Window3();
    auto labels = [&](const char* unit) {
        EXPECT_EQ(w3.MeasText.text(), unit);
        EXPECT_EQ(w3.StaticText15.text(), unit);
    };
    choose("EAN-13", "4006381333931");
    w().MeasUnits.setListIndex(1);
    labels("(in)");
    cw().DrawButton.Push();
    chosen = dir + "/inches.eps";
    ASSERT_TRUE(fw::dispatchMenu("FileSaveas"));
    ASSERT_TRUE(fs::exists(chosen));
    w().MeasUnits.setListIndex(0);
    labels("(mm)");

    Module1::HasSavedFile = true;
    toOpen = chosen;
    ASSERT_TRUE(fw::dispatchMenu("FileOpen"));
    ASSERT_EQ(w().MeasUnits.listIndex(), 1);
    labels("(in)");

    // A quit stopped by the question: the palettes closed, recording what they
    // showed, and come back from that record.
    ASSERT_TRUE(Module1::Window2().Close(true));
    ASSERT_TRUE(w3.Close(true));
    fw::collectClosedWindows();
    ASSERT_TRUE(SettingsModule::myRecordSetFive());
    WindowThree& again = Module1::Window3();
    EXPECT_EQ(again.MeasText.text(), "(in)");
    EXPECT_EQ(again.StaticText15.text(), "(in)");
}

// An extra text's size and offsets reopen as they were typed, the document
// written again the same: a size of 6.35 points came back as 6.4 (and the
// text's width with it), an offset of 0.125 in as 0.13. Sizes to a tenth and
// offsets to a hundredth were always kept.
TEST_F(SavedDocuments, AnExtraTextsSizeAndOffsetsReopenAsTyped) {
    const struct {
        const char* what;
        int units;  // 0 millimetres, 1 inches
        fw::TextControl& (*control)(WindowThree&);
        const char* typed;
    } cases[] = {
        {"size to a hundredth", 0, [](WindowThree& t) -> fw::TextControl& { return t.Size1EditField; }, "6.35"},
        {"size to a tenth", 0, [](WindowThree& t) -> fw::TextControl& { return t.Size1EditField; }, "12.5"},
        {"second size", 1, [](WindowThree& t) -> fw::TextControl& { return t.Size2EditField; }, "8.25"},
        {"x offset in mm", 0, [](WindowThree& t) -> fw::TextControl& { return t.Offset1x; }, "1.234"},
        {"x offset in inches", 1, [](WindowThree& t) -> fw::TextControl& { return t.Offset1x; }, "0.125"},
        {"y offset in inches", 1, [](WindowThree& t) -> fw::TextControl& { return t.Offset2y; }, "-0.375"},
        {"offset to a hundredth", 0, [](WindowThree& t) -> fw::TextControl& { return t.Offset2x; }, "2.54"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        choose("ITF-14", "15400141288763");
        w().MeasUnits.setListIndex(c.units);
        WindowThree& t = Module1::Window3();
        t.ETCheck.setValue(true);
        t.ET2Check.setValue(true);
        t.Text1Field.setText("LOT 42");
        t.Text2Field.setText("SN 12345");
        fw::TextControl& field = c.control(t);
        field.SetFocus();
        field.setText(c.typed);
        t.ClearFocus();
        cw().DrawButton.Push();
        const std::string first = dir + "/typed" + std::to_string(n) + ".eps";
        chosen = first;
        ASSERT_TRUE(fw::dispatchMenu("FileSaveas"));

        Module1::HasSavedFile = true;
        toOpen = first;
        ASSERT_TRUE(fw::dispatchMenu("FileOpen"));
        EXPECT_EQ(c.control(Module1::Window3()).text(), c.typed);
        cw().DrawButton.Push();
        chosen = dir + "/reopened" + std::to_string(n++) + ".eps";
        ASSERT_TRUE(fw::dispatchMenu("FileSaveas"));
        ASSERT_FALSE(settingsOf(first).empty());
        EXPECT_TRUE(settingsOf(chosen) == settingsOf(first)) << "the reopened document writes its settings again";
    }
}

// A save changes nothing of the design: the height field after the next
// code-type choice, through File > New or the code type menu, is the one it
// shows without the save, whether the height is free (Code 39, EAN-13 + 5),
// fixed (Royal Mail 4-State, ITF-14), the rows' (GS1 DataBar) or the matrix's
// (QR Code), the recommended height on or off.
TEST_F(SavedDocuments, ASaveLeavesTheNextCodeTypesHeightAsItWas) {
    const Design froms[] = {{"Code 39", "ABC123", ""}, {"EAN-13 + 5", "4006381333931", "52495"}};
    const char* targets[] = {"EAN-13 + 5",         "Code 39", "ITF-14",
                             "Royal Mail 4-State", "QR Code", "GS1-Databar Omnidirectional"};
    int saved = 0;
    for (const auto& from : froms)
        for (const char* target : targets)
            for (const bool recommended : {true, false})
                for (const bool viaNew : {true, false}) {
                    SCOPED_TRACE(std::string(from.type) + " then " + target + (recommended ? ", recommended" : "") +
                                 (viaNew ? ", File > New" : ", code type menu"));
                    const auto shown = [&](bool save) {
                        fw::destroyAllWindows();
                        APP::OpenZero();
                        selectCodeType(from.type);
                        w().RecHeightCheck.setValue(recommended);
                        cw().DataField.setText(from.data);
                        cw().AddonField.setText(from.addon);
                        cw().DrawButton.setEnabled(true);
                        cw().DrawButton.Push();
                        if (save) {
                            chosen = dir + "/saved" + std::to_string(saved++) + ".eps";
                            cw().SaveButton_Action();
                            EXPECT_TRUE(fs::exists(chosen));
                        } else {
                            Module1::HasSavedFile = true;
                        }
                        if (viaNew) {
                            EXPECT_TRUE(APP::_FileNew_Action());
                            fw::collectClosedWindows();
                            chooseInSelectionWindow(target);
                        } else {
                            selectCodeType(target);
                        }
                        return w().HeightField.text() + " " + fw::StrExact(Module1::myheight) + " " +
                               (w().RecHeightCheck.value() ? "recommended" : "free");
                    };
                    const std::string unsaved = shown(false);
                    EXPECT_EQ(shown(true), unsaved);
                }
}

// The document's preview and the exports of a design with an add-on are the
// ones it makes drawn afresh, after its display was scrolled down or across as
// far as it goes and the symbol then drawn smaller: the smaller symbol's scroll
// range brought the bar back, and the add-on, drawn in its own half before,
// came into the preview as far off as the bar had moved.
TEST_F(SavedDocuments, AnAddonScrolledAwayStandsInThePreviewAndTheExportsWhereItBelongs) {
    const Design designs[] = {{"EAN-13 + 5", "4006381333931", "52495"}, {"UPC-A + 2", "036000291452", "12"}};
    const auto magnify = [&](const char* percent) {
        w().MagField.setText(percent);
        w().MagField_LostFocus();
        Drawing::RunPendingRedraw();
    };
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The preview of the document and the two pictures exported.
    const auto outputs = [&](const std::string& stem) {
        const Drawing::Pass& pass = Drawing::drawnPass();
        const std::string bytes = EPSModule::myDocumentBytes(pass, "symbol.eps");
        EXPECT_TRUE(EPSModule::myExportTIFF(pass, fw::FolderItem(stem + ".tif")));
        EXPECT_TRUE(EPSModule::myExportJPEG(pass, fw::FolderItem(stem + ".jpg")));
        return std::vector<std::string>{bytes.substr(0, bytes.find("%!PS")), read(stem + ".tif"), read(stem + ".jpg")};
    };
    for (const auto& d : designs) {
        for (fw::ScrollBar* bar : {&cw().vScrollBar, &cw().hScrollBar}) {
            SCOPED_TRACE(std::string(d.type) + " " + bar->name());
            selectCodeType(d.type);
            cw().MakeDisplayPicture(300, 200);
            cw().DataField.setText(d.data);
            cw().AddonField.setText(d.addon);
            cw().DrawButton.setEnabled(true);
            cw().DrawButton.Push();
            magnify("100");
            const std::vector<std::string> fresh = outputs(dir + "/fresh");
            magnify("200");
            ASSERT_GT(bar->maximum(), 0) << "the larger symbol scrolls";
            bar->setValue(bar->maximum());
            Drawing::RunPendingRedraw();
            magnify("100");
            const std::vector<std::string> after = outputs(dir + "/after");
            EXPECT_TRUE(after.at(0) == fresh.at(0)) << "the document's preview";
            EXPECT_TRUE(after.at(1) == fresh.at(1)) << "the TIFF export";
            EXPECT_TRUE(after.at(2) == fresh.at(2)) << "the JPEG export";
            bar->setValue(0);
        }
    }
}

}  // namespace
