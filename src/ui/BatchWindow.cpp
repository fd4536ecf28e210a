// The batch window's logic: the mode and output settings, the import, Run, the
// progress poll, the end of a run and Cancel.

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "state/AppState.h"
#include "batch/BatchProduction.h"
#include "batch/BatchRecord.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "output/TIFFModule.h"
#include "render/Dispatcher.h"
#include "state/Module1.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/BatchWindow.h"
#include "resources/Pictures.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "ui/DrawAction.h"
#include "ui/Redraw.h"
#include "state/CodeVariants.h"

namespace {
const std::string CR = "\r";
int64_t wholeNumber(const std::string& text) { return int64_t(std::trunc(fw::Val(text))); }
// The files the import offers: plain text by any of its usual extensions.
const char* kTextFiles = "Text (*.txt *.csv *.tsv *.tab *.text *.dat)";

// A record list the field holds whole, to be read and edited there. Past this
// the field's layout of the text (a line of megabytes above all, which is laid
// out and wrapped whole) would hold the program for minutes and take many times
// the list's size: the field shows a preview instead.
constexpr size_t kFieldBytes = size_t(1) << 20;
constexpr size_t kFieldRecordBytes = 10000;  // more than the largest symbol holds
// The preview: its first records, each cut to a few lines' worth.
constexpr int64_t kPreviewRecords = 1000;
constexpr int64_t kPreviewChars = 200;

bool fitsTheField(const std::string& records) {
    if (records.size() > kFieldBytes) return false;
    size_t start = 0;
    for (;;) {
        const size_t hit = records.find_first_of("\r\n", start);
        const size_t end = hit == std::string::npos ? records.size() : hit;
        if (end - start > kFieldRecordBytes) return false;
        if (hit == std::string::npos) return true;
        start = hit + 1;
    }
}

std::string sizeText(size_t bytes) {
    if (bytes < 1000 * 1000) return fw::Format(double(bytes) / 1000, "#,##0.0") + " KB";
    return fw::Format(double(bytes) / (1000 * 1000), "#,##0.0") + " MB";
}

// The first records of a list, each cut to kPreviewChars, under a line that says
// what is shown and that Run takes the list whole.
std::string previewOf(const std::string& list) {
    const int64_t total = batch::recordCount(list);
    const int64_t shown = std::min(total, kPreviewRecords);
    const std::string size = " (" + sizeText(list.size()) + ")";
    const std::string count = fw::Format(double(total), "#,##0");
    std::string out;
    if (total == 1)
        out = "The record" + size + " is shown cut: it is too large to edit here. Run takes it whole.";
    else
        out = (shown < total ? "The first " + fw::Format(double(shown), "#,##0") + " of " + count + " records"
                             : "The " + count + " records") +
              size + " are shown, long ones cut: the list is too large to edit here. Run takes every record whole.";
    const std::string_view all(list);
    size_t pos = 0;
    for (int64_t n = 0; n < shown; ++n) {
        size_t hit = all.find_first_of("\r\n", pos);
        if (hit == std::string_view::npos) hit = all.size();
        out += "\r" + batch::shortenedRecord(all.substr(pos, hit - pos), kPreviewChars);
        pos = hit + (all.compare(hit, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (shown < total) out += "\r\xE2\x80\xA6";
    return out;
}
}  // namespace

BatchWindow::~BatchWindow() = default;

// ---- mode and output settings ---------------------------------------------------------

void BatchWindow::importRB_Action() {
    IncRB.setValue(false);
    IncMenu.setEnabled(false);
    QtyField.setEnabled(false);
    QTYText.setEnabled(false);
    AmountText.setEnabled(false);
    savedatafile.setEnabled(false);
    savedatafile.setValue(false);
    filetypemenu.setEnabled(true);
    ImpDataField.setEnabled(true);
    ImportButton.setEnabled(true);
}

void BatchWindow::IncRB_Action() {
    importRB.setValue(false);
    IncMenu.setEnabled(true);
    QtyField.setEnabled(true);
    QTYText.setEnabled(true);
    AmountText.setEnabled(true);
    savedatafile.setEnabled(true);
    filetypemenu.setEnabled(false);
    ImpDataField.setEnabled(false);
    ImportButton.setEnabled(false);
}

void BatchWindow::IncMenu_Change() {
    if (fw::eq(IncMenu.text(), "Other...")) BatchOther::instance().ShowModal();
}

void BatchOther::PushButton1_Action() {
    fw::guard("BatchOther", "PushButton1.Action", [&] {
        if (!BatchWindow::exists()) {
            Hide();
            return;
        }
        fw::PopupMenu& menu = BatchWindow::instance().IncMenu;
        if (menu.rowCount() > 14) menu.removeRow(13);
        menu.insertRow(13, EditField1.text());
        Hide();
    });
}

void BatchWindow::ExpFileTypeMenu_Change() {
    const int64_t row = ExpFileTypeMenu.listIndex();
    const bool bitmap = row == 1 || row == 2;
    DPIText.setEnabled(bitmap);
    DPIField.setEnabled(bitmap);
    DPIField.setTextColor(bitmap ? fw::Color{0, 0, 0} : fw::Color{255, 255, 255});
    if (row == 1) DPIField.setText(fw::StrInteger(TIFFModule::theTIFFres));
    if (row == 2) DPIField.setText(fw::StrInteger(TIFFModule::theJPEGres));
}

// The resolution typed here is the run's own: Run checks it and the run's TIFF or
// JPEG files use it, while the program's export resolutions stay as they are.
void BatchWindow::DPIField_TextChange() {}
void BatchWindow::DPIField_LostFocus() {}

void BatchWindow::Event_Open() {
    for (fw::Control* c : std::initializer_list<fw::Control*>{&ImText1, &ImText11, &ImText2, &ImText6, &ImTxt1Popup,
                                                              &ImTxt2Popup, &ImTxtBCPopup})
        c->setEnabled(false);
    filetypemenu.setListIndex(4);
}

bool BatchWindow::Event_CancelClose(bool) {
    // The run lives in this window: it cannot go while the run produces.
    return active_;
}

void BatchWindow::Event_Close() {}

bool BatchWindow::Event_KeyDown(int key) {
    if (key != fw::keys::Escape) return false;
    userClose();
    return true;
}

void BatchWindow::ShowFromMenu() {
    BatchWindow& w = instance();
    w.Show();
    w.IncMenu.setEnabled(false);
    w.QtyField.setEnabled(false);
    w.QTYText.setEnabled(false);
    w.AmountText.setEnabled(false);
    w.importRB.setValue(true);
}

// ---- import -------------------------------------------------------------------------------

void BatchWindow::filetypemenu_Change() {
    const int64_t i = filetypemenu.listIndex();
    if (i != 0 && i != 1 && i != 2 && i != 3) return;
    const bool columns = i >= 2;
    for (fw::Control* c : std::initializer_list<fw::Control*>{&ImText1, &ImText11, &ImText2, &ImText6, &ImTxt1Popup,
                                                              &ImTxt2Popup, &ImTxtBCPopup})
        c->setEnabled(columns);
}

void BatchWindow::ImportButton_Action() {
    GlobalFTmenuListIndex = filetypemenu.listIndex();
    const auto chosen = fw::GetOpenFolderItem({kTextFiles}, document::dialogFolder());
    if (!chosen) {
        importBytes("");
        return;
    }
    document::noteFolderUsed(chosen->Parent());
    fw::ReadRefusal why = fw::ReadRefusal::None;
    // A batch file of more than 64 MB is no list of bar codes.
    auto bytes = fw::ReadRegularFile(*chosen, batch::kMaxDataFileBytes, &why);
    if (!bytes) {
        if (why == fw::ReadRefusal::TooLarge)
            fw::MsgBox("File Input Problem" + CR + "The file is larger than " + batch::kMaxDataFileText +
                       ", the most a batch data file may hold: nothing was imported.");
        else
            fw::MsgBox("File Input Problem" + CR + "The file could not be read");
        importBytes("");
        return;
    }
    importBytes(std::move(*bytes), chosen->Name());
}

void BatchWindow::importBytes(std::string bytes, const std::string& fileName) {
    const int64_t chosenType = filetypemenu.listIndex();
    GlobalFTmenuListIndex = chosenType;
    const std::string refusal = batch::dataFileRefusal(bytes);
    if (!refusal.empty()) {
        fw::MsgBox("File Input Problem" + CR + refusal);
        bytes.clear();
    }
    batch::ImportResult result;
    {
        bool latin1 = false;
        const std::string text = batch::decodeDataFile(std::move(bytes), &latin1);
        EncodingText.setText(latin1 ? "The file was not UTF-8 text: it was read as Latin-1." : "");
        result = batch::prepareRecords(text, chosenType);
    }
    if (chosenType == batch::AutoDetect && result.type != batch::AutoDetect) {
        GlobalFTmenuListIndex = result.type;
        filetypemenu.setListIndex(result.type);
    }
    if (!result.message.empty()) fw::MsgBox(result.message);
    importedRecords_ = std::make_shared<const std::string>(std::move(result.records));
    importedLines_ = std::make_shared<const std::vector<uint32_t>>(std::move(result.lines));
    importedName_ = fileName;
    showRecords(importedRecords_);
    if (chosenType == batch::AutoDetect) GlobalFTmenuListIndex = batch::AutoDetect;
}

void BatchWindow::showRecords(std::shared_ptr<const std::string> records) {
    if (fitsTheField(*records)) {
        previewed_.reset();
        ImpDataField.setReadOnly(false);
        ImpDataField.setText(*records);
        return;
    }
    previewed_ = std::move(records);
    ImpDataField.setReadOnly(true);
    ImpDataField.setText(previewOf(*previewed_));
    // The line that says what the preview is stays in sight.
    ImpDataField.setSelStart(0);
}

std::shared_ptr<const std::string> BatchWindow::sharedRecords() const {
    return previewed_ ? previewed_ : std::make_shared<const std::string>(ImpDataField.text());
}

// ---- run ------------------------------------------------------------------------------------

void BatchWindow::takeSnapshot() {
    batch::BatchRun& r = run;
    r.GlobalQtyFieldText = QtyField.text();
    r.GlobalIncRB = IncRB.value();
    r.GlobalIncMenuText = IncMenu.text();
    r.GlobalFTmenuListIndex = filetypemenu.listIndex();
    r.GlobalImTxtBCPopupListIndex = ImTxtBCPopup.listIndex();
    r.GlobalImTxt1Popuplistindex = ImTxt1Popup.listIndex();
    r.GlobalImTxt2Popuplistindex = ImTxt2Popup.listIndex();
    r.GlobalFNamePopUplistindex = FNamePopup.listIndex();
    r.GlobalFileTypeMenuListIndex = ExpFileTypeMenu.listIndex();
    r.GlobalsavedatafileValue = savedatafile.value();
    r.GlobalDPIText = DPIField.text();

    // The code window: a closed one is not opened again for this.
    if (Module1::CodeWindowExists) {
        CodeWindow& cw = CodeWindow::instance();
        r.GlobalDataFieldText = cw.DataField.text();
        r.GlobalAddonfieldText = cw.AddonField.text();
        r.GlobalCodeDisplayHeight = double(cw.CodeDisplay.height());
        r.GlobalCodeDisplayWidth = cw.CodeDisplay.width();
        r.GlobalvScrollBarMaximum = cw.vScrollBar.maximum();
        r.GlobalvScrollBarMinimum = cw.vScrollBar.minimum();
        r.GlobalhScrollBarMaximum = cw.hScrollBar.maximum();
        r.GlobalhScrollBarMinimum = cw.hScrollBar.minimum();
        r.GlobalhScrollBarValue = cw.hScrollBar.value();
        r.GlobalvScrollBarValue = cw.vScrollBar.value();
        r.GlobalCodeWindowHeight = cw.height();
        r.GlobalCodeWindowWidth = cw.width();
    } else {
        r.GlobalDataFieldText = APP::DataField_prf;
        r.GlobalAddonfieldText = APP::AddonField_prf;
    }
    WindowTwo& w2 = Module1::Window2();
    r.GlobalDataKindPopup = w2.DataKindPopup.listIndex();
    r.GlobalmeasUnitslistIndex = w2.MeasUnits.listIndex();
    r.GlobalHeightMenuListIndex = w2.HeightMenu.listIndex();
    r.GlobalHeightFieldText = w2.HeightField.text();
    r.GlobalQtySizeMenuListindex = w2.QtySizeMenu.listIndex();
    r.GlobalWindow2DBExpSkdRowsFieldtext = w2.DBExpSkdRowsField.text();
    r.GlobalDMShapeMenuListIndex = w2.DMShapeMenu.listIndex();
    r.GlobalDMShapeMenuIndex = Module1::DMShapeMenuIndex;

    WindowThree& w3 = Module1::Window3();
    r.GlobalWindow3Text1FieldText = w3.Text1Field.text();
    r.GlobalTxt1Text = w3.Text1Field.text();
    r.GlobalTxt2Text = w3.Text2Field.text();
    r.TextFontMenu1Listindex = w3.TextFontMenu1.listIndex();
    r.TextFontMenu1Text = w3.TextFontMenu1.text();
    r.TextFontMenu2Text = w3.TextFontMenu2.text();
    r.TextFontMenu2Listindex = w3.TextFontMenu2.listIndex();
    r.ETStylesMenu1text = w3.ETStylesMenu1.text();
    r.ETStylesMenu2text = w3.ETStylesMenu2.text();
    r.Size1EditFieldtext = w3.Size1EditField.text();
    r.Size2EditFieldtext = w3.Size2EditField.text();
    r.GlobalWindow3RadioButton1Value = w3.RadioButton1.value();
    r.GlobalWindow3RadioButton2Value = w3.RadioButton2.value();
    r.GlobalWindow3RadioButton3Value = w3.RadioButton3.value();
    r.GlobalWindow3RadioButton4Value = w3.RadioButton4.value();
    r.GlobalWindow3RadioButton5Value = w3.RadioButton5.value();
    r.GlobalWindow3RadioButton9Value = w3.RadioButton9.value();
    r.GlobalWindow3RadioButton7Value = w3.RadioButton7.value();
    r.GlobalWindow3RadioButton10Value = w3.RadioButton10.value();
    r.Window3Offset1xtext = w3.Offset1x.text();
    r.Window3Offset1ytext = w3.Offset1y.text();
    r.Window3Offset2xtext = w3.Offset2x.text();
    r.Window3Offset2ytext = w3.Offset2y.text();
    if (DataimpDrawer::exists()) {
        DataimpDrawer& d = DataimpDrawer::instance();
        r.GlobalDataimpDrawerFromMenulistindex = d.FromMenu.listIndex();
        r.GlobalDataImpDrawerResultsFieldtext = d.ResultsField.text();
        r.GlobalDataimpDrawerToMenuListindex = d.ToMenu.listIndex();
    }
    if (DataimpDrawer2::exists()) {
        DataimpDrawer2& d = DataimpDrawer2::instance();
        r.GlobalDataimpDrawer2ToMenuListindex = d.ToMenu.listIndex();
        r.GlobalDataImpDrawer2ResultsFieldtext = d.ResultsField.text();
        r.GlobalDataimpDrawer2FromMenulistindex = d.FromMenu.listIndex();
    }
    r.GlobalC128KeyText.clear();  // "Code 128 Subset A" is refused below
    // The design the records are made from: the user's as the windows show it
    // now, a value of the run's own from here on.
    batch::takeTheDesign(r);
}

void BatchWindow::RunButton_Action() {
    // One run at a time: the run's settings stay as they were taken.
    if (active_) return;
    const fw::KeysPlace pressedFrom = fw::whereTheKeysAre();
    const bool wasProcessing = run.BatchProcessing;
    // The run takes the palettes' settings: a value still being typed counts.
    ui::CommitTypedValues();
    run = batch::BatchRun{};
    run.mProgressValue = 0;
    run.BatchProcessing = true;
    const int64_t incRow = IncMenu.listIndex();
    takeSnapshot();

    if (Module1::DrawerOpen && WindowThree::exists() && Module1::Window3().DisclosureTriangle1.value())
        Module1::Window3().DisclosureTriangle1.setValue(false);
    if (Module1::Drawer2Open && WindowThree::exists() && Module1::Window3().DisclosureTriangle2.value())
        Module1::Window3().DisclosureTriangle2.setValue(false);

    bool allowed = true;
    if (state::codeVariant() == state::Variant::Code128SubsetA) {
        fw::MsgBox("This barcode type is not compatible with Batch Processing");
        allowed = false;
    }
    if (incRow >= 0 && incRow < 9 && IncRB.value() && Module1::Window2().VerifyMenu.listIndex() == 1) {
        fw::MsgBox("You cannot use Auto-Correct unless the increment value is 10");
        allowed = false;
    }
    const int64_t outRow = ExpFileTypeMenu.listIndex();
    if (outRow == 1 || outRow == 2) {
        const int64_t dpi = wholeNumber(DPIField.text());
        if (dpi < 300 || dpi > 3000) {
            fw::MsgBox("D.P.I. must be between 300 and 3000");
            allowed = false;
        }
    }
    if (allowed) {
        const auto folder = fw::SelectFolder(document::dialogFolder());
        if (!folder) {
            allowed = false;
        } else {
            // The probe makes a fresh temporary file of its own and removes only
            // that: a file of the user's is never touched.
            auto probe = fw::AtomicOutputStream::Create(folder->Child(".vrx-batch-probe"));
            if (!probe) {
                fw::MsgBox("Could not save file. Please choose another location");
                allowed = false;
            } else {
                probe->Abandon();
                run.MyGlobalPath = folder->NativePath() + "/";
                document::noteFolderUsed(*folder);
            }
        }
    }
    if (!allowed) {
        run.BatchProcessing = wasProcessing;
        return;
    }

    // The total shown: the quantity, or the records of a data-file run.
    if (!run.GlobalIncRB) run.GlobalQtyFieldText = fw::StrInteger(batch::recordCount(records()));
    BatProgWindow& prog = BatProgWindow::instance();
    prog.Show();
    prog.BatchProgress.setMaximum(wholeNumber(run.GlobalQtyFieldText));
    prog.BatchProgress.setValue(0);
    prog.ProgText.setText("Processing 1 of " + run.GlobalQtyFieldText);
    Timer1.setMode(fw::Timer::ModeOff);
    Timer1.setMode(fw::Timer::ModeMultiple);
    Timer1.Reset();
    active_ = true;
    threadStarted_ = false;
    keysAtRun_ = pressedFrom;
    RunButton.setEnabled(false);

    if (run.GlobalIncRB) {
        startThread(std::make_shared<const std::string>());
        return;
    }
    const std::string& data = records();
    if (!batch::RetSpaceDetector(data, 13).empty()) {
        run.GlobalSource_s = data;
        CheckAndRun();
        return;
    }
    startThread(sharedRecords());
}

void BatchWindow::startThread(std::shared_ptr<const std::string> records) {
    // The file's lines name the records while the list is the import's, its
    // blanks trimmed or not; a list edited by hand is named by record only.
    bool asImported = false;
    if (!run.GlobalIncRB && importedRecords_ && !importedRecords_->empty()) {
        asImported = records == importedRecords_;
        if (!asImported) {
            const std::string list = batch::DelimiterCleaner(*records);
            asImported = list == *importedRecords_ || list == batch::SpaceRemover(*importedRecords_, 13);
        }
    }
    threadRecords_ = std::move(records);
    run.recordLines = asImported ? importedLines_ : nullptr;
    run.dataFileName = asImported ? importedName_ : std::string();
    threadStarted_ = true;
    BatchThread.Start();
}

bool BatchWindow::CheckAndRun() {
    if (IncRB.value()) return true;
    const std::string flags = batch::RetSpaceDetector(records(), 13);
    const bool spa = fw::InStr(flags, "Spa") > 0, del = fw::InStr(flags, "Del") > 0;
    if (!spa && !del) return true;
    SpaceAndBlankLineCaution& c = SpaceAndBlankLineCaution::instance();
    if (spa && del) {
        c.WarningText.setText(
            "Blank lines AND space characters at the start or end of the barcode data have been "
            "detected. This may cause problems when processing the data.");
        c.Both.setVisible(true);
        c.SpaceOnly.setVisible(true);
        c.SpaceOnly.setCaption("Fix Spaces Only");
        c.BlankOnly.setVisible(true);
        c.BlankOnly.setCaption("Fix Blank Lines Only");
    } else if (del) {
        c.WarningText.setText("Blank lines have been detected. This may cause problems when processing the data.");
        c.Both.setVisible(false);
        c.SpaceOnly.setVisible(false);
        c.BlankOnly.setVisible(true);
        c.BlankOnly.setCaption("Fix Blank Lines");
    } else {
        c.WarningText.setText(
            "Space characters at the start or end of the barcode data have been detected. This may "
            "cause problems when processing the data.");
        c.Both.setVisible(false);
        c.SpaceOnly.setVisible(true);
        c.SpaceOnly.setCaption("Fix Spaces");
        c.BlankOnly.setVisible(false);
    }
    c.ShowModal();
    return true;
}

void BatchWindow::startAfterCaution(const std::string& records) {
    auto list = std::make_shared<const std::string>(records);
    showRecords(list);
    if (!active_ || threadStarted_) return;
    startThread(std::move(list));
}

void BatchWindow::cautionDismissed() {
    if (!active_ || threadStarted_) return;
    // No thread will come: the run ends here, through the same finish.
    threadStarted_ = true;
    run.BatchProcessing = false;
    run.cancelled = true;
}

void BatchWindow::BatchThread_Run() {
    static const std::string none;
    batch::BatchThreadRun(run, threadRecords_ ? *threadRecords_ : none);
}

// ---- progress and the end of a run ---------------------------------------------------------

void BatchWindow::Timer1_Action() {
    if (!active_) {
        Timer1.setMode(fw::Timer::ModeOff);
        return;
    }
    const int64_t maximum = wholeNumber(run.GlobalQtyFieldText);
    BatProgWindow* prog = BatProgWindow::existing();
    if (prog) prog->BatchProgress.setMaximum(maximum);
    // The run is over when its thread has ended, however it ended: the records it
    // wrote say how far it came, not the quantity typed.
    if (threadStarted_ && !run.BatchProcessing) {
        if (prog && run.BatchMessage.empty() && !run.cancelled) {
            prog->BatchProgress.setValue(maximum);
            prog->ProgText.setText("Batch Complete");
            prog->BatchProgress.setValue(0);
        }
        FinishUp();
        Timer1.setMode(fw::Timer::ModeOff);
        return;
    }
    if (prog) {
        const int64_t k = std::min(run.mProgressValue + 1, std::max<int64_t>(maximum, 1));
        prog->BatchProgress.setValue(k);
        prog->ProgText.setText("Processing " + fw::StrInteger(k) + " of " + fw::StrInteger(maximum));
    }
}

bool BatchWindow::FinishUp() {
    Timer1.setMode(fw::Timer::ModeOff);
    // The windows showed the user's design all along (the records were made
    // from a design of the run's own): nothing of them is put back, and the
    // document keeps its saved state.
    const bool saved = Module1::HasSavedFile;
    if (BatProgWindow* prog = BatProgWindow::existing()) {
        prog->BatchProgress.setValue(0);
        prog->Close();
    }
    active_ = false;
    RunButton.setEnabled(true);
    if (Module1::CodeWindowExists) {
        CodeWindow& cw = CodeWindow::instance();
        cw.DataField.SetFocus();
        cw.IsItOKToEnableDrawButton();
        if (BarPatternModule::g_g != nullptr) Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
        cw.CodeDisplay.Refresh();
    }
    // Every run that came to a record says how it ended, how many documents it
    // wrote and where.
    const std::string report = batch::endOfRunReport(run);
    if (!report.empty()) fw::MsgBox(report);
    // The user goes on where they pressed Run, again once the report has gone
    // from the screen (a window manager hands the keys on as it goes).
    const fw::KeysPlace back = std::exchange(keysAtRun_, {});
    fw::settleKeysAt(back);
    if (Module1::CodeWindowExists) ui::DrawAction(Drawing::host(), ui::verifyAndDraw);
    Module1::HasSavedFile = saved;
    return true;
}

void BatProgWindow::CancelButton_Action() {
    fw::guard("BatProgWindow", "CancelButton.Action", [&] {
        if (BatchWindow* w = BatchWindow::existing()) w->run.cancelRequested = true;
        Close();
    });
}

// ---- the caution ----------------------------------------------------------------------------

void SpaceAndBlankLineCaution::answer(const std::string& records) {
    answered_ = true;
    Close();
    if (BatchWindow* w = BatchWindow::existing()) w->startAfterCaution(records);
}

void SpaceAndBlankLineCaution::DontChange_Action() {
    BatchWindow* w = BatchWindow::existing();
    answer(w ? w->records() : std::string());
}
void SpaceAndBlankLineCaution::SpaceOnly_Action() {
    BatchWindow* w = BatchWindow::existing();
    answer(w ? batch::SpaceRemover(w->run.GlobalSource_s, 13) : std::string());
}
void SpaceAndBlankLineCaution::BlankOnly_Action() {
    BatchWindow* w = BatchWindow::existing();
    answer(w ? batch::DSUEmptyFieldRemover(w->run.GlobalSource_s, 13) : std::string());
}
void SpaceAndBlankLineCaution::Both_Action() {
    BatchWindow* w = BatchWindow::existing();
    answer(w ? batch::DSUEmptyFieldRemover(batch::SpaceRemover(w->run.GlobalSource_s, 13), 13) : std::string());
}
void SpaceAndBlankLineCaution::CancelButton_Action() { Close(); }

void SpaceAndBlankLineCaution::Event_Open() { CautionCanvas.setBackdrop(res::_x_VRX41::VRX41()); }

void SpaceAndBlankLineCaution::Event_Close() {
    if (answered_) return;
    if (BatchWindow* w = BatchWindow::existing()) w->cautionDismissed();
}
