// The code-type selection window's behaviour: listing a family's variants,
// preparing the window for the current code type, the family buttons, the pending
// choice of a click, Cancel and the close box, the choice itself (OK or a double
// click) and the reset of a new document's design values.
#include <string>
#include <utility>
#include <vector>

#include "state/AppState.h"
#include "ui/MenuLock.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/fonts.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "resources/Pictures.h"
#include "state/CodeParams.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/keyboard/C128Keyboard.h"
#include "ui/BCSelWindow.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "state/CodeVariants.h"
#include "ui/Redraw.h"

namespace {

// A code-table cell; "" outside the table.
std::string cell(int64_t field, int64_t row) {
    const auto& t = Module1::BCArray;
    if (field < 0 || row < 0 || field > t.Ubound1() || row > t.Ubound2()) return {};
    return t.at(field, row);
}

int64_t lastRow() { return std::min<int64_t>(Module1::RetCount, Module1::BCArray.Ubound2()); }

std::string crForVT(const std::string& s) { return fw::ReplaceAll(s, std::string(1, '\x0B'), "\r"); }

bool isStackedExpanded(const std::string& name) { return state::stackedExpanded(state::variantOf(name)); }

void verifyAndShow() {
    ui::installHosts();
    if (BarPatternModule::g_g == nullptr && Drawing::miniPict && !Drawing::miniPict->isNull())
        BarPatternModule::g_g = &Drawing::miniPict->graphics();
    if (BarPatternModule::g_g != nullptr) Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    codeWindowPreviewHost().RefreshDisplay();
}

// Every confirmed code type starts both extra texts afresh.
void resetExtraTexts() { Module1::Window3().ETClear(); }

// The keyboard window shown (and repainted) for "Code 128 Subset A", hidden for
// every other variant. Shown, it hands its data over at once: the code window
// still holds the previous variant's data, which a save would otherwise store
// beside a symbol drawn from the keyboard's.
void showKeyboard(bool show) {
    (void)show;  // the code type just loaded decides
    C128Keyboard::ShowFor(Module1::CodeTypeName);
    if (Module1::IsSubsetA(Module1::CodeTypeName)) C128Keyboard::instance().HandOver();
}

// The label and the Download button for the family on show: the family's GTIN
// hint, or the glyph-face notice with its button when a variant was withheld.
void showFamilyHint(BCSelWindow& w, int64_t family, bool withheld) {
    w.StaticTextGTIN.setText(withheld ? codetype::FontNotice() : BCSelWindow::SetGTINText(fw::StrInteger(family)));
    w.FontDLbutton.setVisible(withheld);
}

// Fills the list with a family's variants; returns the table rows listed.
std::vector<int64_t> listFamily(BCSelWindow& w, int64_t family, bool fontPresent) {
    bool withheld = false;
    const std::vector<int64_t> rows = codetype::ListedRows(family, fontPresent, &withheld);
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (int64_t r : rows) names.push_back(cell(2, r));
    w.CodeTypeList.setListIndex(-1);
    w.CodeTypeList.deleteAllRows();
    w.CodeTypeList.addRows(names);
    w.FamilyShown = family;
    // Each family shows its own picture beside the hint.
    w.Canvas1.setBackdrop(res::FamilyPicture(family));
    showFamilyHint(w, family, withheld);
    return rows;
}

void showInfo(BCSelWindow& w, const std::string& text) {
    Module1::myInfoText = text;
    w.InfoList.setText(text);
}

}  // namespace

// ---------------------------------------------------------------- listing

namespace codetype {

std::string FontNotice() {
    return std::string(
               "Code 128 Subset A has not been added as the Quellby font is not installed. "
               "Download the full set of Tolvarin fonts from: ") +
           kFontDownloadURL;
}

std::vector<int64_t> ListedRows(int64_t family, bool fontPresent, bool* withheld) {
    std::vector<int64_t> rows;
    if (withheld) *withheld = false;
    const std::string f = fw::StrInteger(family);
    for (int64_t j = 1; j <= lastRow(); ++j) {
        if (!fw::eq(cell(1, j), f)) continue;
        if (fw::Val(cell(30, j)) == -1.0) continue;
        if (!fontPresent && Module1::IsSubsetA(cell(2, j))) {
            if (withheld) *withheld = true;
            continue;
        }
        rows.push_back(j);
    }
    return rows;
}

std::string InfoTextFor(const std::string& name, int64_t family, bool* found) {
    // The family on show first: two families may carry a variant of one name.
    std::string text;
    bool hit = false;
    const std::string f = fw::StrInteger(family);
    for (int pass = 0; pass < 2 && !hit; ++pass)
        for (int64_t i = 1; i <= lastRow(); ++i) {
            if (!fw::eq(cell(2, i), name)) continue;
            if (pass == 0 && !fw::eq(cell(1, i), f)) continue;
            text = cell(3, i);
            hit = true;
        }
    if (found) *found = hit;
    return crForVT(text);
}

}  // namespace codetype

namespace Module1 {

bool IsQuellbyPresent() {
    return fw::guard<bool>("location1", "location2", [] {
        bool present = false;
        const int64_t n = fw::FontCount();
        for (int64_t i = 0; i < n; ++i)
            if (fw::eq(fw::Font(i), "Quellby")) present = true;
        return present;
    }, false);
}

void SelectCodeTypeInBCSelWindow() {
    fw::guard("Module1", "SelectCodeTypeInBCSelWindow", [] {
        BCSelWindow& w = BCSelWindow::instance();
        const bool fontPresent = IsQuellbyPresent();
        for (const family::Row& r : family::rows())
            if (fw::BevelButton* b = w.FamilyButton(r.id)) b->setValue(false);
        showInfo(w, "");
        const int64_t family = CodeTypeNumber;
        if (fw::BevelButton* b = w.FamilyButton(family)) b->setValue(true);
        const std::vector<int64_t> rows = listFamily(w, family, fontPresent);
        for (size_t k = 0; k < rows.size(); ++k)
            if (fw::eq(cell(2, rows[k]), CodeTypeName)) {
                w.CodeTypeList.setListIndex(int64_t(k));
                showInfo(w, crForVT(cell(3, rows[k])));
            }
        w.CodeTypeList.SetFocus();
    });
}

}  // namespace Module1

// ---------------------------------------------------------------- family buttons

bool BCSelWindow::FamilyButton_MouseDown(int64_t family) {
    return fw::guard<bool>("BCSelWindow." + (FamilyButton(family) ? FamilyButton(family)->name() : std::string()),
                           "MouseDown", [&] {
        for (const family::Row& r : family::rows())
            if (fw::BevelButton* b = FamilyButton(r.id)) b->setValue(r.id == family);
        showInfo(*this, "");
        // Only the rows typed on the Code 128 keyboard ask for its glyph face.
        listFamily(*this, family, family::of(family).keyboardRows ? Module1::IsQuellbyPresent() : true);
        return false;
    }, false);
}

void BCSelWindow::FamilyButton_Action(int64_t family) {
    fw::guard("BCSelWindow." + (FamilyButton(family) ? FamilyButton(family)->name() : std::string()), "Action", [&] {
        if (CodeTypeList.rowCount() > 0) {
            CodeTypeList.setListIndex(0);
            bool found = false;
            const std::string text = codetype::InfoTextFor(CodeTypeList.cell(0, 0), family, &found);
            if (found) showInfo(*this, text);
        }
        GraphicsModule::myEnableMenuItems();
    });
}

// ---------------------------------------------------------------- list, Cancel, close

bool BCSelWindow::CodeTypeList_CellClick(int64_t row, int64_t column, int64_t x, int64_t y) {
    (void)x;
    (void)y;
    return fw::guard<bool>("BCSelWindow.CodeTypeList", "CellClick", [&] {
        if (row < 0 || row >= CodeTypeList.rowCount()) return false;
        if (ListClicked != 1) Module1::OldmyInfoSource = Module1::myInfoSource;
        Module1::myInfoSource = CodeTypeList.cell(row, int(column));
        bool found = false;
        const std::string text = codetype::InfoTextFor(Module1::myInfoSource, FamilyShown, &found);
        if (found) showInfo(*this, text);
        Module1::BarcodeDrawn = false;
        ListClicked = 1;
        return false;
    }, false);
}

void BCSelWindow::ChooseCancelButton_Action() {
    fw::guard("BCSelWindow.ChooseCancelButton", "Action", [this] {
        using namespace Module1;
        if (ListClicked == 1) {
            myInfoSource = OldmyInfoSource;
            bool found = false;
            const std::string text = codetype::InfoTextFor(myInfoSource, CodeTypeNumber, &found);
            if (found) showInfo(*this, text);
            BarcodeDrawn = false;
        }
        // File > New has closed the old document already: without a document
        // window there is no menu bar to go on from, so the new document is one
        // of the code type in use.
        if (APP::theNewStat && !CodeWindow::exists()) {
            ListClicked = 0;
            SelectCodeTypeInBCSelWindow();
            ConfirmChoice(true);
            return;
        }
        Hide();
        Window3().Show();
        Window2().Show();
        if (BatchWindow::exists()) BatchWindow::instance().Show();
        if (IsSubsetA(CodeTypeName)) showKeyboard(true);
        APP::theNewStat = false;
        ListClicked = 0;
        // Nothing was chosen: the user goes on where they were, not in the
        // palette shown again last. Again once this window has gone from the
        // screen, since a window manager hands the keys on as it goes.
        const fw::KeysPlace from = std::exchange(openedFrom, {});
        fw::settleKeysAt(from);
    });
}

void BCSelWindow::ShowForChoice(const fw::KeysPlace& from) {
    if (!visible()) openedFrom = from;
    Show();
}

bool BCSelWindow::Event_CancelClose(bool appQuitting) {
    // The close box is Cancel: a pending choice is dropped and the variant in use
    // stays the one the add-on pass and the next load go back to.
    if (!appQuitting && visible()) ChooseCancelButton_Action();
    return false;
}

void BCSelWindow::Event_Close() {}

fw::Control* BCSelWindow::openingStop() { return &CodeTypeList; }

void BCSelWindow::FontDLbutton_Action() {
    // A fixed address of our own: nothing from outside goes into it.
    fw::ShowURL(codetype::kFontDownloadURL);
}

// ---------------------------------------------------------------- the choice

void BCSelWindow::ChooseOKButton_Action() {
    fw::guard("BCSelWindow.ChooseOKButton", "Action", [this] { ConfirmChoice(true); });
}

void BCSelWindow::CodeTypeList_DoubleClick() {
    fw::guard("BCSelWindow.CodeTypeList", "DoubleClick", [this] { ConfirmChoice(false); });
}

void BCSelWindow::ConfirmChoice(bool verifyAgain) {
    (void)verifyAgain;  // both ways verify alike: see step 16
    using namespace Module1;
    // Nothing listed (a family without variants): nothing can be chosen; the
    // window stays for another family or Cancel.
    if (CodeTypeList.rowCount() == 0) {
        fw::Beep();
        return;
    }
    openedFrom = {};
    CodeWindow& cw = CodeWindow::instance();
    // Undo first, so that it holds the extra texts the reset below clears.
    SaveUndo();
    resetExtraTexts();
    cw.DataField.setEnabled(true);
    const bool newDocument = APP::theNewStat;
    if (newDocument) {
        // Nothing drawn for the document File > New closed stands for this one:
        // a save would write that symbol under the new document's settings.
        Drawing::forgetSymbol(BarPatternModule::theSurfacePic);
        APP::DataField_prf.clear();
        const bool keep = DetectChange;
        DetectChange = false;
        cw.DataField.setText("");
        DetectChange = keep;
        // The new document has no file yet: its first Save asks for one rather
        // than writing over the file of the document it replaced.
        cw.setTitle("untitled");
        APP::CodeWindowTitle_prf = cw.title();
        ResetBeforeNew();
    }
    DetectChange = false;
    if (CodeTypeList.listIndex() < 0) CodeTypeList.setListIndex(0);
    myInfoSource = CodeTypeList.cell(CodeTypeList.listIndex(), 0);
    BarcodeDrawn = false;
    UseInitialRatio = true;
    SavedMag = mag;
    SetCodeParams();  // hides this window

    Window3().Show();
    Window2().Show();
    ShowDataControls();
    // Subset A's keyboard takes over the data the code window held.
    if (IsSubsetA(CodeTypeName)) C128Keyboard::instance().HandOver();
    if (BatchWindow::exists()) BatchWindow::instance().Show();
    if (!theChanging) cw.setBounds(15, 45, 400, 370);
    // The code window says how the check digit of this code type is set (a menu
    // left on its row by the change fires no change of its own).
    Window2().ShowCheckDigitSetting();
    cw.Show();

    DetectChange = true;
    UpdateCodeHeight();
    cw.IsItOKToEnableDrawButton();

    // Data that does not meet the length rules yet is not verified: the user is
    // still to type it, and the Draw button draws it once it is complete.
    if (isStackedExpanded(CodeTypeName)) {
        verifyAndShow();
    } else if (cw.DrawButton.enabled()) {
        Window3().ETStringMaker("");
        verifyAndShow();
    } else {
        // Nothing to draw yet; the extra-text records still follow the text
        // palette, as a script's new and the next start make them, or the
        // design would be saved with other text sizes after a restart.
        Window3().ETStringMaker("");
    }

    // (the settings palette's controls repaint themselves from their values)
    ListClicked = 0;
    Window3().ETStyleMaker();
    cw.CodeDisplay.Refresh();
    APP::theNewStat = false;
    // A new document holds no data yet: nothing a save could keep, so Open,
    // New and Quit ask nothing until it is edited.
    if (newDocument) HasSavedFile = true;

    // The user's next keys are the data: the code window is in front with its
    // data field ready (Subset A data comes from the keyboard instead). Again
    // once the selection window has gone from the screen, since a window
    // manager hands the focus to a palette when the selection window goes.
    auto readyForData = [] {
        if (!CodeWindow::exists() || !CodeWindow::instance().visible()) return;
        CodeWindow& w = CodeWindow::instance();
        // The keyboard, in front of the code window, takes the keys itself.
        if (IsSubsetA(CodeTypeName) && C128Keyboard::exists() && C128Keyboard::instance().visible()) {
            C128Keyboard& k = C128Keyboard::instance();
            fw::giveKeysBack({&k, &k.customdatafield});
            return;
        }
        w.Activate();
        if (w.view()) w.view()->raise();
        if (w.DataField.visible() && w.DataField.enabled()) w.DataField.SetFocus();
    };
    readyForData();
    fw::callLater(readyForData);
}

// ---------------------------------------------------------------- new document

bool BCSelWindow::ResetBeforeNew() {
    return fw::guard<bool>("BCSelWindow", "ResetBeforeNew", [] {
        using namespace Module1;
        WindowTwo& w2 = Window2();
        WindowThree& w3 = Window3();
        resetExtraTexts();
        CurrentBarColorRow = 0;
        BarCMYColor = fw::RGB(0, 0, 0);
        CurrentBGColorRow = 1;
        BGCMYColor = fw::RGB(255, 255, 255);
        myBarColor = fw::RGB(0, 0, 0);
        MyBGColor = fw::RGB(255, 255, 255);
        ColorListRow = 0;
        w3.ColorTabListBox.setListIndex(-1);
        if (ColorListRow < w3.ColorTabListBox.rowCount()) w3.ColorTabListBox.setListIndex(ColorListRow);
        w3.BarsRadioButton.setValue(true);
        w3.ColorTabListBox.Refresh();
        ratio = 2.5;
        w2.WNField.setText(fw::Str(ratio));
        mag = 100.0;
        w2.MagField.setText(fw::Str(mag));
        w2.RecHeightCheck.setValue(true);
        GripAmountMM = 0;
        GripAmountIn = 0.0;
        APP::RecBearer = true;
        const bool mm = w2.MeasUnits.listIndex() == 0;
        if (mm) {
            w2.BearerField.setText("4.80");
        } else {
            w2.BearerField.setText("0.189");
        }
        // Both units are written: when the field already showed the value its
        // change handler does not run, and the unit not shown would otherwise
        // keep the old document's width. The inches are the millimetres' own,
        // whichever units show them: the width was never typed in inches.
        APP::BearAdj = 4.8;
        APP::BearAdjIn = 4.8 / 25.4;
        // The palettes show what the document now holds: the recommended bearer
        // width ticked and no grip.
        const bool keep = DetectChange;
        DetectChange = false;
        w2.RecBearerCheck.setValue(true);
        // The box's handler runs only when the box changes: the switch itself
        // is the new design's, whatever the design before had.
        APP::RecBearer = true;
        w3.GripField.setText("0");
        DetectChange = keep;
        w3.ETCheck.setValue(false);
        w3.ET2Check.setValue(false);
        return true;
    }, false);
}

std::string BCSelWindow::SetGTINText(const std::string& family) {
    const std::string one = "\r", two = "\r\r";
    const std::string notEncoded = "GTIN numbers are not encoded in this symbology.";
    struct Hint {
        family::Family family;
        bool single;
        const char* text;
    };
    static const Hint hints[] = {
        {family::EAN, true,
         "The EAN symbology can encode GTIN-13 numbers in the regular 13 digit format. GTIN-8 numbers can be encoded "
         "in the 8 digit options."},
        {family::ITF, false, "GTIN-14 numbers can be encoded in the 14-digit variants of ITF."},
        {family::ISBN, false, "ISBN barcodes can only encode ISBN numbers."},
        {family::UPC, true,
         "The UPC symbology can encode GTIN-12 numbers in the regular 12 digit UPC formats. GTIN-8 numbers can be "
         "encoded in the UPC-E options."},
        {family::Code39, false, "Code 39 does not generally encode GTIN numbers."},
        {family::IntelligentMail, false, nullptr},
        {family::Code128, true, "GS1-128 barcode options can encode GTIN-14 numbers along with other information."},
        {family::ISSN, false, "ISSN barcodes can only encode ISSN numbers."},
        {family::Codabar, false, nullptr},
        {family::FourState, false, nullptr},
        {family::QRCode, true, "QR codes can encode GTIN-14 numbers along with other information."},
        {family::DataBar, true, "Databar codes can include GTIN-14, GTIN-13 and GTIN-12 numbers."},
        {family::DataMatrix, true, "Datamatrix codes can encode GTIN-14 numbers along with other information."},
    };
    // A family without a hint would show none, where the others say at least
    // that no GTIN is encoded.
    static_assert(std::size(hints) == family::kCount, "every family has its hint");
    for (const auto& h : hints)
        if (fw::eq(family, fw::StrInteger(h.family))) return (h.single ? one : two) + (h.text ? h.text : notEncoded);
    return {};
}
