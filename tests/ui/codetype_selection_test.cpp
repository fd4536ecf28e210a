// The code-type selection window driven through its controls after a headless
// start-up: each family button lists exactly its family's variants of the code
// table; every variant can be chosen by name and then is the loaded code type
// with the palettes laid out for it; a pending click is dropped by Cancel and by
// the close box; File > New resets the design; the GTIN hints.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/hooks.h"
#include "framework/text.h"
#include "framework/window.h"
#include "output/ExportModule.h"
#include "render/Dispatcher.h"
#include "resources/Pictures.h"
#include "state/CodeParams.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "ui/BCSelWindow.h"
#include "ui/CodeWindow.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/keyboard/C128Keyboard.h"
#include "support/decode_check.h"

namespace {

namespace fs = std::filesystem;

std::string crForVT(std::string s) {
    for (char& c : s)
        if (c == '\x0B') c = '\r';
    return s;
}

// Every family's number, from the family table: a family added there gets a
// button like the rest.
std::vector<int64_t> families() {
    std::vector<int64_t> ids;
    for (const family::Row& r : family::rows()) ids.push_back(r.id);
    return ids;
}

// Straight from the code table: the names of family f that the list must show.
std::vector<std::string> tableVariants(int64_t f) {
    std::vector<std::string> names;
    for (int64_t r = 1; r <= Module1::RetCount; ++r)
        if (Module1::BCArray.at(1, r) == fw::StrInteger(f) && fw::Val(Module1::BCArray.at(30, r)) != -1.0)
            names.push_back(Module1::BCArray.at(2, r));
    return names;
}

std::string tableInfo(const std::string& name) {
    std::string info;
    for (int64_t r = 1; r <= Module1::RetCount; ++r)
        if (fw::eq(Module1::BCArray.at(2, r), name)) info = Module1::BCArray.at(3, r);
    return crForVT(info);
}

std::vector<std::string> listed(BCSelWindow& w) {
    std::vector<std::string> names;
    for (int64_t r = 0; r < w.CodeTypeList.rowCount(); ++r) names.push_back(w.CodeTypeList.cell(r, 0));
    return names;
}

class CodeTypeSelection : public ::testing::Test {
protected:
    std::vector<std::string> failures;

    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Alternate; });
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        fw::setExceptionReporter([this](const std::exception* e, const std::string& loc, const std::string& r) {
            failures.push_back(loc + " " + r + ": " + (e ? e->what() : "?"));
        });
    }
    void TearDown() override {
        EXPECT_TRUE(failures.empty()) << failures.front();
        fw::setExceptionReporter(nullptr);
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }
    BCSelWindow& openForCodeType() {
        EXPECT_TRUE(APP::_CodeTypeMenuItem_Action());
        BCSelWindow& w = BCSelWindow::instance();
        EXPECT_TRUE(w.visible());
        return w;
    }
    // Chooses a variant as the user does: its family's button, a click on its row, OK.
    void choose(int64_t family, const std::string& name) {
        BCSelWindow& w = openForCodeType();
        w.FamilyButton(family)->Push();
        const std::vector<std::string> rows = listed(w);
        const auto at = std::find(rows.begin(), rows.end(), name);
        ASSERT_NE(at, rows.end()) << name;
        w.CodeTypeList.clickCell(at - rows.begin(), 0);
        w.ChooseOKButton.Push();
    }
};

TEST_F(CodeTypeSelection, EachFamilyButtonListsExactlyItsFamily) {
    BCSelWindow& w = openForCodeType();
    // The program's own face is installed, so Code 128 Subset A is offered.
    ASSERT_TRUE(Module1::IsQuellbyPresent());
    for (const int64_t f : families()) {
        SCOPED_TRACE(f);
        fw::BevelButton* b = w.FamilyButton(f);
        ASSERT_NE(b, nullptr);
        b->Push();
        const std::vector<std::string> expected = tableVariants(f);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(listed(w), expected);
        for (const int64_t g : families()) EXPECT_EQ(w.FamilyButton(g)->value(), g == f);
        EXPECT_EQ(w.CodeTypeList.listIndex(), 0);
        EXPECT_EQ(w.InfoList.text(), tableInfo(expected.front()));
        EXPECT_EQ(w.StaticTextGTIN.text(), BCSelWindow::SetGTINText(fw::StrInteger(f)));
        EXPECT_FALSE(w.FontDLbutton.visible());
    }
    // Hidden rows stay out: the add-on rows and the postal code types of field 30 = -1.
    w.FamilyButton(1)->Push();
    const std::vector<std::string> ean = listed(w);
    EXPECT_EQ(std::count(ean.begin(), ean.end(), "EAN-Addon 2"), 0);
}

TEST_F(CodeTypeSelection, WithoutTheGlyphFaceSubsetAIsWithheldWithTheNotice) {
    bool withheld = false;
    const std::vector<int64_t> rows = codetype::ListedRows(7, false, &withheld);
    EXPECT_TRUE(withheld);
    for (int64_t r : rows) EXPECT_FALSE(fw::eq(Module1::BCArray.at(2, r), "Code 128 Subset A"));
    EXPECT_EQ(rows.size() + 1, tableVariants(7).size());
    codetype::ListedRows(7, true, &withheld);
    EXPECT_FALSE(withheld);
    EXPECT_EQ(codetype::FontNotice().rfind("https://", std::string::npos), codetype::FontNotice().find("https://"));
    EXPECT_EQ(std::string(codetype::kFontDownloadURL).rfind("https://", 0), 0u);
}

TEST_F(CodeTypeSelection, OpeningShowsTheCurrentCodeTypeSelected) {
    // A family pressed and cancelled before does not stay pressed.
    BCSelWindow& w = openForCodeType();
    w.ChooseDMButton.Push();
    w.ChooseCancelButton.Push();
    EXPECT_FALSE(w.visible());
    const std::string current = Module1::CodeTypeName;
    openForCodeType();
    EXPECT_FALSE(w.ChooseDMButton.value() && Module1::CodeTypeNumber != 13);
    EXPECT_TRUE(w.FamilyButton(Module1::CodeTypeNumber)->value());
    ASSERT_GE(w.CodeTypeList.listIndex(), 0);
    EXPECT_EQ(w.CodeTypeList.cell(w.CodeTypeList.listIndex(), 0), current);
    EXPECT_EQ(w.InfoList.text(), tableInfo(current));
    EXPECT_EQ(Module1::myInfoText, w.InfoList.text());
}

TEST_F(CodeTypeSelection, EveryVariantOfTheTableCanBeChosenByName) {
    for (const int64_t f : families())
        for (const std::string& name : tableVariants(f)) {
            SCOPED_TRACE(name);
            choose(f, name);
            BCSelWindow& w = BCSelWindow::instance();
            EXPECT_FALSE(w.visible());
            EXPECT_EQ(Module1::CodeTypeName, name);
            EXPECT_EQ(Module1::CodeTypeNumber, f);
            EXPECT_EQ(Module1::myInfoSource, name);
            EXPECT_EQ(w.ListClicked, 0);
            EXPECT_TRUE(Module1::DetectChange);
            // The palettes are laid out for the row: its ratio rule and ratio.
            WindowTwo& w2 = Module1::Window2();
            EXPECT_TRUE(w2.visible() && Module1::Window3().visible());
            EXPECT_EQ(w2.WNField.enabled(), Module1::CanAlterWNRatio);
            if (Module1::ratio != 0) EXPECT_EQ(w2.WNField.text(), fw::Str(Module1::ratio));
            CodeWindow& cw = CodeWindow::instance();
            const bool subsetA = name == "Code 128 Subset A";
            EXPECT_EQ(cw.DataField.visible(), !subsetA);
            EXPECT_EQ(cw.FNC1Button.visible(), f == 7 && !subsetA);
            // The keys are where the data is entered: the data field, or the
            // keyboard in front of the code window.
            fw::Window* front = fw::frontWindow();
            if (subsetA) {
                ASSERT_TRUE(C128Keyboard::exists());
                EXPECT_EQ(front, &C128Keyboard::instance()) << (front ? front->name() : "no window");
                EXPECT_EQ(C128Keyboard::instance().focus(), &C128Keyboard::instance().customdatafield);
            } else {
                EXPECT_EQ(front, &cw) << (front ? front->name() : "no window");
                EXPECT_EQ(cw.focus(), &cw.DataField);
            }
            if (HasFailure()) return;
        }
}

// The status line says how the check digit is handled only where the code type
// has one to choose; the red "ignore" of an EAN-13 does not follow the user to a
// QR Code, whose menu rests on the same row and so fires no change.
TEST_F(CodeTypeSelection, TheCheckDigitLineOnlyWhereThereIsOneToChoose) {
    const struct {
        int64_t family;
        const char* name;
        bool line;
    } cases[] = {
        {11, "QR Code", false},
        {13, "Data Matrix", false},
        {6, "Intelligent Mail", false},
        {7, "Code 128", false},
        {1, "EAN-13", true},
        {2, "ITF-14", true},
        {8, "ISSN", true},
        {5, "Code 39 - Felgate", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choose(1, "EAN-13");
        Module1::Window2().VerifyMenu.setListIndex(2);
        ASSERT_EQ(CodeWindow::instance().CheckText.text(), "Check digit is set to 'ignore'");
        choose(c.family, c.name);
        const CodeWindow& cw = CodeWindow::instance();
        if (c.line)
            EXPECT_EQ(cw.CheckText.text().rfind("Check digit is set to '", 0), 0u) << cw.CheckText.text();
        else
            EXPECT_EQ(cw.CheckText.text(), "");
    }
}

// File > New then Cancel: the Font tab shows the new design's faces, a label
// only where the code type has one (its face and a filled style menu), and the
// ratio field the design's ratio.
TEST_F(CodeTypeSelection, AfterNewAndCancelThePalettesShowTheDesign) {
    const struct {
        int64_t family;
        const char* name;
        bool label;
    } cases[] = {{1, "EAN-13", false}, {5, "Code 39", false}, {8, "ISSN", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.family, c.name);
        Module1::HasSavedFile = true;
        ASSERT_TRUE(APP::_FileNew_Action());
        fw::collectClosedWindows();
        BCSelWindow::instance().ChooseCancelButton.Push();
        ASSERT_TRUE(CodeWindow::exists());
        ASSERT_EQ(Module1::CodeTypeName, c.name);
        const WindowThree& w3 = Module1::Window3();
        EXPECT_TRUE(w3.FontMenu.listIndex() >= 0 && fw::eq(w3.FontMenu.text(), Module1::CodeFont))
            << w3.FontMenu.text();
        EXPECT_GE(w3.CodeStyleMenu.listIndex(), 0) << "the code face's style";
        // A label is offered, with its face and style, only where the code type
        // has one; elsewhere its controls are off like the option box.
        EXPECT_EQ(w3.ShowLabelCheck.enabled(), c.label);
        EXPECT_EQ(w3.LabelFontMenu.enabled(), c.label);
        if (c.label) {
            EXPECT_TRUE(fw::eq(w3.LabelFontMenu.text(), Module1::LabelFont)) << w3.LabelFontMenu.text();
            EXPECT_GT(w3.LabelStyleMenu.rowCount(), 0);
            EXPECT_GE(w3.LabelStyleMenu.listIndex(), 0);
        } else {
            EXPECT_FALSE(w3.LabelStyleMenu.enabled());
        }
        const WindowTwo& w2 = Module1::Window2();
        EXPECT_EQ(w2.WNField.text(), Module1::ratio != 0 ? fw::Str(Module1::ratio) : std::string());
        if (std::string(c.name) == "Code 39") EXPECT_EQ(w2.WNField.text(), "3");
    }
}

TEST_F(CodeTypeSelection, CancelAndTheCloseBoxDropAPendingChoice) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        const std::string current = Module1::CodeTypeName;
        BCSelWindow& w = openForCodeType();
        w.ChooseQRButton.Push();
        w.FamilyButton(1)->Push();
        for (int64_t r : {1, 2, 3}) w.CodeTypeList.clickCell(r, 0);
        EXPECT_EQ(w.ListClicked, 1);
        EXPECT_EQ(Module1::myInfoSource, w.CodeTypeList.cell(3, 0));
        EXPECT_EQ(w.InfoList.text(), tableInfo(w.CodeTypeList.cell(3, 0)));
        if (closeBox) {
            w.userClose();
            fw::collectClosedWindows();
        } else {
            w.ChooseCancelButton.Push();
            EXPECT_EQ(w.ListClicked, 0);
            EXPECT_EQ(w.InfoList.text(), tableInfo(current));
        }
        EXPECT_EQ(Module1::myInfoSource, current);
        EXPECT_EQ(Module1::CodeTypeName, current);
        EXPECT_FALSE(APP::theNewStat);
        EXPECT_TRUE(Module1::Window2().visible());
    }
}

// The family buttons take no focus: the arrows in the variant list are how the
// keys choose. Each row moved to shows its information text, and OK, Return or
// Enter then load the row the keys reached, not the one selected at the open.
TEST_F(CodeTypeSelection, TheArrowsChooseTheVariantThatOKAndReturnLoad) {
    struct Case {
        int downs;
        int finish;  // 0: the OK button; else the key pressed in the window
    };
    const Case cases[] = {{1, 0}, {3, fw::keys::Return}, {4, fw::keys::Enter}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.downs << " downs, finish " << c.finish);
        Module1::CodeTypeNumber = 1;
        Module1::CodeTypeName = "EAN-13";
        BCSelWindow& w = openForCodeType();
        ASSERT_EQ(w.CodeTypeList.listIndex(), 0);
        ASSERT_GT(w.CodeTypeList.rowCount(), c.downs);
        for (int k = 1; k <= c.downs; ++k) {
            w.CodeTypeList.keyMove(k);
            EXPECT_EQ(w.CodeTypeList.listIndex(), k);
            EXPECT_EQ(w.InfoList.text(), tableInfo(w.CodeTypeList.cell(k, 0)));
        }
        const std::string reached = w.CodeTypeList.cell(c.downs, 0);
        if (c.finish == 0)
            w.ChooseOKButton.Push();
        else
            EXPECT_TRUE(w.keyPressed(c.finish, false));
        EXPECT_FALSE(w.visible());
        EXPECT_EQ(Module1::CodeTypeName, reached);
        EXPECT_EQ(Module1::myInfoSource, reached);
    }
    // Escape after the arrows keeps the code type in use.
    BCSelWindow& w = openForCodeType();
    const std::string current = Module1::CodeTypeName;
    w.CodeTypeList.keyMove(w.CodeTypeList.listIndex() == 0 ? 1 : 0);
    EXPECT_TRUE(w.keyPressed(fw::keys::Escape, false));
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(Module1::CodeTypeName, current);
    EXPECT_EQ(w.InfoList.text(), tableInfo(current));
}

// The family buttons take no keys; the list's arrows go on past a family's
// last row into the next family and before its first into the one before,
// and Right and Left go from family to family, in the buttons' order: every
// row of the code table the window lists is reached from the keys, and
// Return loads it.
TEST_F(CodeTypeSelection, TheArrowsReachEveryRowOfEveryFamily) {
    BCSelWindow& w = openForCodeType();
    w.CodeTypeList.SetFocus();
    // A key as the list's widget takes it: a move the window leaves alone is
    // the widget's own, a row on.
    auto press = [&](int key) {
        if (w.keyPressed(key, false)) return;
        const int64_t row = w.CodeTypeList.listIndex();
        if (key == fw::keys::Down && row + 1 < w.CodeTypeList.rowCount()) w.CodeTypeList.keyMove(row + 1);
        if (key == fw::keys::Up && row > 0) w.CodeTypeList.keyMove(row - 1);
    };
    auto here = [&] { return std::make_pair(w.FamilyShown, w.CodeTypeList.cell(w.CodeTypeList.listIndex(), 0)); };
    for (int i = 0; i < 20; ++i) press(fw::keys::Left);
    EXPECT_EQ(w.FamilyShown, family::Code39) << "Left goes back to the first family and stops";
    std::vector<std::pair<int64_t, std::string>> down{here()};
    for (int i = 0; i < 500; ++i) {
        press(fw::keys::Down);
        if (here() == down.back()) break;
        down.push_back(here());
        EXPECT_EQ(w.InfoList.text(), tableInfo(down.back().second));
        EXPECT_TRUE(w.FamilyButton(w.FamilyShown)->value()) << "the family's button shows it pressed";
    }
    // Every family of the family table, in the order the window made its buttons.
    std::vector<int64_t> order;
    for (const family::Row& r : family::rows()) order.push_back(r.id);
    const auto place = [&](int64_t f) {
        const std::vector<fw::Control*>& made = w.controls();
        return std::find(made.begin(), made.end(), w.FamilyButton(f)) - made.begin();
    };
    std::sort(order.begin(), order.end(), [&](int64_t a, int64_t b) { return place(a) < place(b); });
    std::vector<std::pair<int64_t, std::string>> every;
    for (int64_t f : order)
        for (int64_t r : codetype::ListedRows(f, Module1::IsQuellbyPresent()))
            every.emplace_back(f, Module1::BCArray.at(2, r));
    EXPECT_EQ(down, every);
    // And back up to the first row of all.
    std::vector<std::pair<int64_t, std::string>> up{here()};
    for (int i = 0; i < 500; ++i) {
        press(fw::keys::Up);
        if (here() == up.back()) break;
        up.push_back(here());
    }
    std::reverse(up.begin(), up.end());
    EXPECT_EQ(up, every);
    // Right to the last family; Return loads the row the keys chose.
    for (int i = 0; i < 20; ++i) press(fw::keys::Right);
    EXPECT_EQ(w.FamilyShown, order.back());
    press(fw::keys::Down);
    const std::string reached = here().second;
    EXPECT_TRUE(w.keyPressed(fw::keys::Return, false));
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(Module1::CodeTypeName, reached);
}

TEST_F(CodeTypeSelection, FileNewStartsAnEmptyDocumentOfTheChosenCodeType) {
    fw::hooks::screenSize = [] { return std::pair<int64_t, int64_t>(1600, 1000); };
    CodeWindow::instance().DataField.setText("12345");
    // Where the user put the code window is where the new document's comes up.
    CodeWindow::instance().userMoved(230, 170);
    Module1::HasSavedFile = true;  // nothing unsaved: no question
    Module1::WindowHasTitle = true;
    Module1::mag = 150;
    ASSERT_TRUE(APP::_FileNew_Action());
    fw::collectClosedWindows();
    EXPECT_FALSE(CodeWindow::exists()) << "the old document goes at once";
    EXPECT_FALSE(Module1::WindowHasTitle);
    EXPECT_EQ(APP::DataField_prf, "");
    BCSelWindow& w = BCSelWindow::instance();
    EXPECT_TRUE(APP::theNewStat);
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.left(), (1600 - 460) / 2) << "in the middle of the screen";
    EXPECT_EQ(w.top(), (1000 - 493) / 2);
    EXPECT_FALSE(Module1::Window2().visible());
    w.ChooseQRButton.Push();
    w.CodeTypeList_DoubleClick();
    EXPECT_EQ(Module1::CodeTypeName, "QR Code");
    EXPECT_FALSE(APP::theNewStat);
    EXPECT_EQ(APP::DataField_prf, "");
    ASSERT_TRUE(CodeWindow::exists());
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "");
    EXPECT_EQ(CodeWindow::instance().title(), "untitled");
    EXPECT_EQ(Module1::SavedMag, 100.0);
    const CodeWindow& cw = CodeWindow::instance();
    EXPECT_EQ(cw.left(), 15);
    EXPECT_EQ(cw.top(), 45);
    EXPECT_EQ(cw.width(), 400);
    EXPECT_EQ(cw.height(), 370);
    EXPECT_EQ(cw.CheckText.text(), "") << "QR Code has no check digit to choose";
    EXPECT_TRUE(Module1::Window2().visible());
    fw::hooks::screenSize = nullptr;
}

// Data that cannot be drawn (the Draw button is off) has nothing a save could
// keep: New asks nothing and closes the document at once. Cancel in the
// selection then leaves a new empty document of the code type in use, since the
// old one is gone and a document window is what carries the menus.
TEST_F(CodeTypeSelection, NewOnDataThatCannotBeDrawnAsksNothing) {
    const std::string type = Module1::CodeTypeName;
    CodeWindow::instance().DataField.setText("40063");
    ASSERT_FALSE(CodeWindow::instance().DrawButton.enabled());
    Module1::HasSavedFile = false;
    ASSERT_TRUE(APP::_FileNew_Action());
    fw::collectClosedWindows();
    EXPECT_FALSE(UnsavedCaution::Up()) << "no question";
    EXPECT_FALSE(CodeWindow::exists());
    BCSelWindow& w = BCSelWindow::instance();
    ASSERT_TRUE(w.visible());
    w.ChooseDMButton.Push();
    w.ChooseCancelButton.Push();
    EXPECT_FALSE(w.visible());
    ASSERT_TRUE(CodeWindow::exists());
    EXPECT_EQ(Module1::CodeTypeName, type);
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "");
    EXPECT_EQ(CodeWindow::instance().title(), "untitled");
    EXPECT_TRUE(CodeWindow::instance().visible());
    EXPECT_TRUE(Module1::Window2().visible());
    EXPECT_FALSE(APP::theNewStat);
}

// A design made in the windows (File > New, a code type, data typed and drawn)
// is the same design after a quit and a restart: the document saved before the
// quit and the one saved after the restart are the same (creation date aside).
TEST_F(CodeTypeSelection, AWindowMadeDesignSavesTheSameAfterARestart) {
    const std::string dir = vrxtest::scratchDir("selection_restart");
    auto saved = [&](const std::string& folder) {
        fs::create_directories(folder);
        std::string error;
        EXPECT_TRUE(
            EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(folder + "/d.eps"), "d.eps", &error))
            << error;
        std::ifstream in(folder + "/d.eps", std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line, '\r'))
            if (line.find("CreationDate") == std::string::npos) lines.push_back(line);
        return lines;
    };
    const struct {
        int64_t family;
        const char* name;
        const char* data;
    } cases[] = {{7, "Code 128", "ABC123"}, {13, "Data Matrix", "ABC123"}, {1, "EAN-13", "4006381333931"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Module1::HasSavedFile = true;
        ASSERT_TRUE(APP::_FileNew_Action());
        fw::collectClosedWindows();
        BCSelWindow& w = BCSelWindow::instance();
        w.FamilyButton(c.family)->Push();
        const std::vector<std::string> rows = listed(w);
        const auto at = std::find(rows.begin(), rows.end(), c.name);
        ASSERT_NE(at, rows.end());
        w.CodeTypeList.clickCell(at - rows.begin(), 0);
        w.ChooseOKButton.Push();
        CodeWindow::instance().DataField.setText(c.data);
        CodeWindow::instance().DrawButton.Push();
        while (Drawing::RunPendingRedraw()) {}
        const std::vector<std::string> before = saved(dir + "/" + std::to_string(n) + "/before");
        APP::SavePrefs("Prefs", "", "App", "Quit");
        fw::destroyAllWindows();
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        const std::vector<std::string> after = saved(dir + "/" + std::to_string(n++) + "/after");
        ASSERT_GT(before.size(), 10u);
        // The first line is the binary header, which holds the lengths.
        size_t i = 1;
        while (i < before.size() && i < after.size() && before[i] == after[i]) ++i;
        EXPECT_TRUE(before == after) << "line " << i + 1 << ": \"" << (i < before.size() ? before[i] : "")
                                     << "\", after the restart \"" << (i < after.size() ? after[i] : "") << "\"";
    }
}

// Each family button shows the family's own picture: thirteen different ones,
// none of them the application icon the window opens with.
TEST_F(CodeTypeSelection, EachFamilyShowsItsOwnPicture) {
    BCSelWindow& w = openForCodeType();
    const fw::PicturePtr icon = res::_x_VRX41::VRX41();
    ASSERT_TRUE(icon);
    std::set<std::vector<uint8_t>> seen;
    for (const int64_t f : families()) {
        SCOPED_TRACE(f);
        w.FamilyButton(f)->Push();
        const fw::PicturePtr pic = w.Canvas1.backdrop();
        ASSERT_TRUE(pic && !pic->isNull());
        EXPECT_EQ(pic->Width(), 64);
        EXPECT_EQ(pic->Height(), 64);
        EXPECT_NE(pic->RGBBytes(), icon->RGBBytes());
        EXPECT_TRUE(seen.insert(pic->RGBBytes()).second) << "a picture of its own";
    }
    // Opened again for the code type in use, it shows that family's picture.
    w.ChooseCancelButton.Push();
    openForCodeType();
    EXPECT_EQ(w.Canvas1.backdrop(), res::FamilyPicture(Module1::CodeTypeNumber));
}

TEST_F(CodeTypeSelection, ResetBeforeNewPutsBackWhatNoRowSets) {
    for (const int units : {0, 1}) {
        SCOPED_TRACE(units);
        WindowTwo& w2 = Module1::Window2();
        WindowThree& w3 = Module1::Window3();
        w2.MeasUnits.setListIndex(units);
        APP::BearAdj = 1.0;
        APP::BearAdjIn = 0.01;
        APP::RecBearer = false;
        Module1::GripAmountMM = 300;
        Module1::CurrentBarColorRow = 3;
        w3.ETCheck.setValue(true);
        w3.ColorTabListBox.setListIndex(4);
        ASSERT_TRUE(BCSelWindow::instance().ResetBeforeNew());
        EXPECT_EQ(Module1::GripAmountMM, 0);
        EXPECT_EQ(Module1::CurrentBarColorRow, 0);
        EXPECT_EQ(Module1::CurrentBGColorRow, 1);
        EXPECT_EQ(w3.ColorTabListBox.listIndex(), 0);
        EXPECT_TRUE(w3.BarsRadioButton.value());
        EXPECT_EQ(w2.WNField.text(), "2.5");
        EXPECT_EQ(w2.MagField.text(), "100");
        EXPECT_TRUE(APP::RecBearer);
        EXPECT_FALSE(w3.ETCheck.value());
        EXPECT_FALSE(w3.ET2Check.value());
        // The palettes agree with what the document now holds.
        EXPECT_TRUE(w2.RecBearerCheck.value());
        EXPECT_EQ(w3.GripField.text(), "0");
        // The field's own handler keeps the other unit in step.
        if (units == 0) {
            EXPECT_EQ(w2.BearerField.text(), "4.80");
            EXPECT_EQ(APP::BearAdj, 4.8);
        } else {
            // Shown to the field's places, held as the millimetres' own inches.
            EXPECT_EQ(w2.BearerField.text(), "0.189");
            EXPECT_EQ(APP::BearAdjIn, 4.8 / 25.4);
            EXPECT_EQ(APP::BearAdj, 4.8);
        }
        EXPECT_NEAR(APP::BearAdj, 25.4 * APP::BearAdjIn, 0.01);
    }
}

// A code-type change keeps what the code table's load takes from the code type
// before: QR Code's quality from the bearer-bar setting (the selection window's
// undo step copies it just before the load: "None" gives "Medium", "Enclosing"
// "High Quality", none offered "Low"), the recommended bearer width a 2-D code
// type switched off, the fixed data length within the new row's lengths, and
// in Data Matrix's settings block the height the height field showed, its own
// coming from its matrix.
TEST_F(CodeTypeSelection, ACodeTypeChangeKeepsWhatTheLoadTakesFromTheOneBefore) {
    auto familyOf = [](const std::string& name) {
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (Module1::BCArray.at(2, r) == name) return fw::ValInt(Module1::BCArray.at(1, r));
        return int64_t(0);
    };
    const struct {
        const char* before;
        const char* after;
        const char* what;
        std::string expected;
    } cases[] = {
        {"EAN-13", "QR Code", "quality", "Medium"},
        {"ITF-14", "QR Code", "quality", "High Quality"},
        {"Royal Mail 4-State", "QR Code", "quality", "Low"},
        {"EAN-13", "ITF-14", "recommended width", "on"},
        {"QR Code", "ITF-14", "recommended width", "off"},
        {"Data Matrix", "Code 39", "recommended width", "off"},
        {"UPC-A", "Code 39", "data length", "12"},
        {"Intelligent Mail", "Code 39", "data length", "20"},
        {"Code 39", "Data Matrix", "stored height", "10 0.393700787401575"},
        {"Royal Mail 4-State", "Data Matrix", "stored height", "5.22 0.205511811023622"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.after) + " after " + c.before);
        fw::destroyAllWindows();
        APP::OpenZero();
        choose(familyOf(c.before), c.before);
        choose(familyOf(c.after), c.after);
        ASSERT_EQ(Module1::CodeTypeName, c.after);
        const std::string what = c.what;
        std::string seen;
        if (what == "quality") {
            seen = Module1::Window2().QtySizeMenu.text();
        } else if (what == "recommended width") {
            EXPECT_EQ(Module1::Window2().RecBearerCheck.value(), APP::RecBearer) << "the box shows the switch";
            seen = APP::RecBearer ? "on" : "off";
        } else if (what == "data length") {
            seen = fw::StrInteger(Module1::BCLen);
        } else {
            Module1::SaveFileData();
            const std::string& block = Module1::SaveList;  // its positions 6 and 7
            seen = fw::NthFieldB(block, "\r%%vrx ", 6) + " " + fw::NthFieldB(block, "\r%%vrx ", 7);
        }
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST(GTINHint, OneHintPerFamilyAndNoneForOtherTexts) {
    const struct {
        const char* family;
        const char* starts;  // the line breaks and the first words
    } cases[] = {
        {"1", "\rThe EAN symbology"},       {"2", "\r\rGTIN-14 numbers"}, {"3", "\r\rISBN barcodes"},
        {"4", "\rThe UPC symbology"},       {"5", "\r\rCode 39 does"},    {"6", "\r\rGTIN numbers are not"},
        {"7", "\rGS1-128 barcode"},         {"8", "\r\rISSN barcodes"},   {"9", "\r\rGTIN numbers are not"},
        {"10", "\r\rGTIN numbers are not"}, {"11", "\rQR codes"},         {"12", "\rDatabar codes"},
        {"13", "\rDatamatrix codes"},
    };
    for (const auto& c : cases) EXPECT_EQ(BCSelWindow::SetGTINText(c.family).rfind(c.starts, 0), 0u) << c.family;
    EXPECT_EQ(BCSelWindow::SetGTINText("6"), BCSelWindow::SetGTINText("10"));
    // The first number past the last family is no family's either.
    for (const std::string& other :
         {std::string("0"), std::to_string(family::kCount + 1), std::string(), std::string("EAN"), std::string("07")})
        EXPECT_EQ(BCSelWindow::SetGTINText(other), "") << other;
}

}  // namespace
