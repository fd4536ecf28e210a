// The batch window's form, and the forms of the increment-amount dialog, the
// progress window and the spaces caution. The framework holds the events back
// while a window is being built, so the starting values run no handler.
#include "ui/BatchWindow.h"

namespace {
void labelled(fw::Control& c, int l, int t, int w, int h, bool left, bool top, bool right, bool bottom) {
    c.setBounds(l, t, w, h);
    c.setLocks(left, top, right, bottom);
}
void rows(fw::PopupMenu& m, bool withOff, int last) {
    if (withOff) m.addRow("off");
    for (int i = 1; i <= last; ++i) m.addRow(std::to_string(i));
    m.setListIndex(0);
}
}  // namespace

BatchWindow::BatchWindow() : fw::Window("BatchWindow", fw::WindowKind::Floating) {
    setTitle("Batch Processing");
    setWidth(397);
    setHeight(430);
    minWidth = 397;
    minHeight = 365;
    maxWidth = 2000;
    maxHeight = 2000;
    resizable = true;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    CreateControls();
}

void BatchWindow::CreateControls() {
    BatchThread.priority = 5;
    BatchThread.Run = [this] { BatchThread_Run(); };

    labelled(ImpDataField, 25, 111, 352, 189, true, true, true, true);
    ImpDataField.setTextSize(10);
    ImpDataField.setAccessibleName("Records");
    ImpDataField.setEnabled(false);

    labelled(filetypemenu, 105, 80, 198, 18, true, true, false, false);
    filetypemenu.setTextSize(10);
    for (const char* r : {"Comma-delimited", "Tab-delimted", "Multi-column comma-delimited",
                          "Multi-column tab-delimited", "Auto-Detect"})
        filetypemenu.addRow(r);
    filetypemenu.setListIndex(0);
    filetypemenu.setEnabled(false);
    filetypemenu.setHelpTag("The type of file\rto be imported");
    filetypemenu.setAccessibleName("Import file type");  // no label says so: it stands after "From file"
    filetypemenu.Change = [this] { filetypemenu_Change(); };

    labelled(ImportButton, 313, 78, 64, 20, true, true, false, false);
    ImportButton.setTextSize(10);
    ImportButton.setCaption("Import");
    ImportButton.setEnabled(false);
    ImportButton.setHelpTag("Choose a file to\rimport data from");
    ImportButton.Action = [this] { ImportButton_Action(); };

    labelled(RunButton, 297, 388, 80, 20, true, false, false, true);
    RunButton.setCaption("Run");
    RunButton.setHelpTag("Create the batch\rof barcodes");
    RunButton.Action = [this] { RunButton_Action(); };

    labelled(importRB, 22, 79, 71, 20, true, true, false, false);
    importRB.setTextSize(10);
    importRB.setCaption("From file");
    importRB.setHelpTag("Produce a batch of barcodes\rfrom the data in a text file");
    importRB.Action = [this] {
        if (importRB.value()) importRB_Action();
    };

    labelled(IncRB, 22, 11, 79, 20, true, true, false, false);
    IncRB.setTextSize(10);
    IncRB.setCaption("Increment");
    IncRB.setValue(true);
    IncRB.setHelpTag("Produce a batch of barcodes\rwith incrementing numbers");
    IncRB.Action = [this] {
        if (IncRB.value()) IncRB_Action();
    };

    labelled(IncMenu, 211, 13, 64, 18, true, true, false, false);
    IncMenu.setTextSize(10);
    for (const char* r : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "100", "1000", "10000", "Other..."})
        IncMenu.addRow(r);
    IncMenu.setListIndex(0);
    IncMenu.setHelpTag("Increment the barcode\rdata by this amount");
    IncMenu.Change = [this] { IncMenu_Change(); };

    labelled(AmountText, 105, 11, 102, 20, true, true, false, false);
    AmountText.setTextSize(10);
    AmountText.setText("Increment amount");
    AmountText.setAlignment(3);

    labelled(QtyField, 313, 9, 64, 22, true, true, false, false);
    QtyField.setMask("#####");
    QtyField.setHelpTag("The quantity of barcodes\rto be produced");

    labelled(QTYText, 278, 10, 26, 20, true, true, false, false);
    QTYText.setTextSize(10);
    QTYText.setText("Qty");
    QTYText.setAlignment(3);

    labelled(Separator1, -1, 59, 397, 9, true, true, true, false);

    labelled(ExpFileTypeMenu, 24, 390, 80, 20, true, false, false, true);
    ExpFileTypeMenu.setTextSize(10);
    for (const char* r : {"EPS", "TIFF", "JPEG", "PDF"}) ExpFileTypeMenu.addRow(r);
    ExpFileTypeMenu.setListIndex(0);
    ExpFileTypeMenu.setHelpTag("The type of file\rto be saved");
    ExpFileTypeMenu.Change = [this] { ExpFileTypeMenu_Change(); };

    labelled(DPIField, 120, 387, 53, 22, true, false, false, true);
    DPIField.setMask("####");
    DPIField.setEnabled(false);
    DPIField.setHelpTag("Resolution\r(TIFF & JPEG only)");
    DPIField.TextChange = [this] { DPIField_TextChange(); };
    DPIField.LostFocus = [this] { DPIField_LostFocus(); };

    labelled(StaticText1, 28, 369, 100, 20, true, false, false, true);
    StaticText1.setTextSize(10);
    StaticText1.setText("File Type");

    labelled(DPIText, 120, 369, 100, 20, true, false, false, true);
    DPIText.setTextSize(10);
    DPIText.setText("D.P.I.");
    DPIText.setEnabled(false);

    labelled(Separator2, -1, 360, 397, 9, true, false, true, true);

    labelled(ImTxt1Popup, 152, 328, 55, 20, true, false, false, true);
    ImTxt1Popup.setTextSize(10);
    rows(ImTxt1Popup, true, 20);
    labelled(ImTxt2Popup, 231, 328, 57, 20, true, false, false, true);
    ImTxt2Popup.setTextSize(10);
    rows(ImTxt2Popup, true, 20);

    labelled(ImText1, 152, 310, 55, 20, true, false, false, true);
    ImText1.setTextSize(10);
    ImText1.setText("Txt1");
    ImText1.setAlignment(2);
    labelled(ImText2, 242, 310, 32, 20, true, false, false, true);
    ImText2.setTextSize(10);
    ImText2.setText("Txt2");
    ImText2.setAlignment(3);

    labelled(ImTxtBCPopup, 69, 328, 55, 20, true, false, false, true);
    ImTxtBCPopup.setTextSize(10);
    rows(ImTxtBCPopup, false, 20);
    labelled(ImText11, 73, 310, 45, 20, true, false, false, true);
    ImText11.setTextSize(10);
    ImText11.setText("Barcode");
    ImText11.setAlignment(3);
    labelled(ImText6, 8, 325, 79, 20, true, false, false, true);
    ImText6.setTextSize(10);
    ImText6.setText("Column");
    ImText6.setAlignment(2);

    labelled(savedatafile, 24, 37, 100, 20, true, true, false, false);
    savedatafile.setTextSize(10);
    savedatafile.setCaption("Save data file");

    labelled(FNamePopup, 310, 328, 57, 20, true, false, false, true);
    FNamePopup.setTextSize(10);
    rows(FNamePopup, true, 20);
    labelled(ImText21, 310, 310, 57, 20, true, false, false, true);
    ImText21.setTextSize(10);
    ImText21.setText("Filename");
    ImText21.setAlignment(2);

    Timer1.setPeriod(200);
    Timer1.setMode(fw::Timer::ModeOff);
    Timer1.Action = [this] { Timer1_Action(); };

    labelled(EncodingText, 25, 300, 352, 12, true, false, true, true);
    EncodingText.setTextSize(9);
}

BatchOther::BatchOther() : fw::Window("BatchOther", fw::WindowKind::MovableModal) {
    setTitle("");
    setWidth(300);
    setHeight(98);
    resizable = false;
    hasCloseBox = false;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    StaticText1.setBounds(15, 18, 128, 20);
    StaticText1.setTextSize(12);
    StaticText1.setText("Increment Amount");
    StaticText1.setAlignment(3);
    EditField1.setBounds(155, 17, 113, 22);
    EditField1.setTextSize(12);
    PushButton1.setBounds(188, 58, 80, 20);
    PushButton1.setCaption("OK");
    PushButton1.setDefault(true);
    PushButton1.Action = [this] { PushButton1_Action(); };
}

BatProgWindow::BatProgWindow() : fw::Window("BatProgWindow", fw::WindowKind::Floating) {
    setTitle("");
    setAccessibleName("Batch Progress");
    setWidth(405);
    setHeight(121);
    resizable = false;
    hasCloseBox = false;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    BatchProgress.setBounds(21, 44, 355, 20);
    BatchProgress.setMaximum(100);
    BatchProgress.setValue(0);
    CancelButton.setBounds(296, 81, 80, 20);
    CancelButton.setCaption("Cancel");
    CancelButton.setCancel(true);
    CancelButton.Action = [this] { CancelButton_Action(); };
    ProgText.setBounds(31, 20, 334, 20);
}

SpaceAndBlankLineCaution::SpaceAndBlankLineCaution()
    : fw::Window("SpaceAndBlankLineCaution", fw::WindowKind::MovableModal) {
    setTitle("Untitled");
    setWidth(550);
    setHeight(186);
    resizable = false;
    visibleAtOpen = false;
    CautionCanvas.setBounds(20, 14, 64, 64);
    DontChange.setBounds(427, 120, 103, 20);
    DontChange.setCaption("Don't change");
    DontChange.setDefault(true);
    DontChange.Action = [this] { DontChange_Action(); };
    SpaceOnly.setBounds(295, 120, 120, 20);
    SpaceOnly.setCaption("Fix Spaces Only");
    SpaceOnly.Action = [this] { SpaceOnly_Action(); };
    BlankOnly.setBounds(117, 120, 166, 20);
    BlankOnly.setCaption("Fix Blank Lines Only");
    BlankOnly.Action = [this] { BlankOnly_Action(); };
    WarningText.setBounds(112, 17, 418, 84);
    WarningText.setTextSize(12);
    WarningText.multiline = true;
    Both.setBounds(25, 120, 80, 20);
    Both.setCaption("Fix Both");
    Both.Action = [this] { Both_Action(); };
    // The run has not started yet: the user may still leave it.
    CancelButton.setBounds(427, 152, 103, 20);
    CancelButton.setCaption("Cancel");
    CancelButton.setCancel(true);
    CancelButton.Action = [this] { CancelButton_Action(); };
}
