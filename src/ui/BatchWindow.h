#pragma once
// The batch window: one output file per step of a counter (Increment) or per
// record of an imported data file (From file), its output type and resolution;
// the small increment-amount dialog, the progress window and the caution about
// spaces and blank lines in the data.
//
// Run takes the run's settings into a batch::BatchRun; the batch thread works on
// that run only, so the windows stay free while it produces. Timer1 polls the run
// and ends it through FinishUp once the thread has ended, however it ended.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "batch/BatchState.h"
#include "framework/control.h"
#include "framework/timer.h"
#include "framework/window.h"

class BatchWindow : public fw::Window, public fw::SingleInstance<BatchWindow> {
public:
    BatchWindow();
    ~BatchWindow() override;

    // ---- controls, in creation order
    fw::Thread BatchThread;
    fw::TextArea ImpDataField{this, "ImpDataField"};
    fw::PopupMenu filetypemenu{this, "filetypemenu"};
    fw::PushButton ImportButton{this, "ImportButton"};
    fw::PushButton RunButton{this, "RunButton"};
    fw::RadioButton importRB{this, "importRB"};
    fw::RadioButton IncRB{this, "IncRB"};
    fw::PopupMenu IncMenu{this, "IncMenu"};
    fw::StaticText AmountText{this, "AmountText"};
    fw::TextField QtyField{this, "QtyField"};
    fw::StaticText QTYText{this, "QTYText"};
    fw::Separator Separator1{this, "Separator1"};
    fw::PopupMenu ExpFileTypeMenu{this, "ExpFileTypeMenu"};
    fw::TextField DPIField{this, "DPIField"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText DPIText{this, "DPIText"};
    fw::Separator Separator2{this, "Separator2"};
    fw::PopupMenu ImTxt1Popup{this, "ImTxt1Popup"};
    fw::PopupMenu ImTxt2Popup{this, "ImTxt2Popup"};
    fw::StaticText ImText1{this, "ImText1"};
    fw::StaticText ImText2{this, "ImText2"};
    fw::PopupMenu ImTxtBCPopup{this, "ImTxtBCPopup"};
    fw::StaticText ImText11{this, "ImText11"};
    fw::StaticText ImText6{this, "ImText6"};
    fw::CheckBox savedatafile{this, "savedatafile"};
    fw::PopupMenu FNamePopup{this, "FNamePopup"};
    fw::StaticText ImText21{this, "ImText21"};
    fw::Timer Timer1;
    // Says when the imported file was read as Latin-1 (it was not UTF-8).
    fw::StaticText EncodingText{this, "EncodingText"};

    // ---- the run: the settings taken at Run and its progress
    batch::BatchRun run;
    // The file-type index of the import in progress.
    int64_t GlobalFTmenuListIndex = 4;

    // ---- events
    void importRB_Action();
    void IncRB_Action();
    void IncMenu_Change();
    void ExpFileTypeMenu_Change();
    void DPIField_TextChange();
    void DPIField_LostFocus();
    void filetypemenu_Change();
    void ImportButton_Action();
    void RunButton_Action();
    void BatchThread_Run();
    void Timer1_Action();
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    // Escape closes the window as its close box does.
    bool Event_KeyDown(int key) override;

    // The Batch Processing menu command: the window comes up in From-file mode.
    static void ShowFromMenu();

    // The import of a file's bytes (the Import button after its dialog); the
    // file's name is what a run's report names its lines by.
    void importBytes(std::string bytes, const std::string& fileName = {});
    // The records a run takes: the import field's text, or, while the field
    // shows a preview of a list too large to lay out and edit in it, the list.
    const std::string& records() const { return previewed_ ? *previewed_ : ImpDataField.text(); }
    // The field shows a preview of the records rather than the records.
    bool previewing() const { return previewed_ != nullptr; }
    // The caution about spaces and blank lines; True.
    bool CheckAndRun();
    // Puts the last record back into the windows and reports; True.
    bool FinishUp();
    // A run is under way (from Run until FinishUp).
    bool runActive() const { return active_; }
    // The caution's buttons: the import field as they leave it, then the thread.
    void startAfterCaution(const std::string& records);
    // The caution was closed without a button: the run ends without a record.
    void cautionDismissed();

private:
    void CreateControls();
    // Takes every setting of the run from the windows.
    void takeSnapshot();
    // Data-file runs keep the text the thread reads.
    std::shared_ptr<const std::string> threadRecords_;
    // The records of the last import, the file's line of each, and its name: a
    // run of those records (its blanks trimmed or not) reports by line.
    std::shared_ptr<const std::string> importedRecords_;
    std::shared_ptr<const std::vector<uint32_t>> importedLines_;
    std::string importedName_;
    // The list the field previews (null while the field holds the records).
    std::shared_ptr<const std::string> previewed_;
    // Puts records into the field: whole when the field can lay them out and
    // they can be edited there, else a preview of them, the field read-only.
    void showRecords(std::shared_ptr<const std::string> records);
    std::shared_ptr<const std::string> sharedRecords() const;
    // Starts the thread on these records.
    void startThread(std::shared_ptr<const std::string> records);
    bool active_ = false;
    bool threadStarted_ = false;
    // Where the keys were as Run was pressed (Run itself, which the run
    // disables): they go back there when it ends.
    fw::KeysPlace keysAtRun_;
};

// The increment-amount dialog: OK puts the typed amount above "Other...".
class BatchOther : public fw::Window, public fw::SingleInstance<BatchOther> {
public:
    BatchOther();
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::TextField EditField1{this, "EditField1"};
    fw::PushButton PushButton1{this, "PushButton1"};
    void PushButton1_Action();
};

// The progress of a run: bar, text and Cancel.
class BatProgWindow : public fw::Window, public fw::SingleInstance<BatProgWindow> {
public:
    BatProgWindow();
    fw::ProgressBar BatchProgress{this, "BatchProgress"};
    fw::PushButton CancelButton{this, "CancelButton"};
    fw::StaticText ProgText{this, "ProgText"};
    void CancelButton_Action();
};

// Asked before a file run whose records have blanks at their ends or blank lines.
class SpaceAndBlankLineCaution : public fw::Window, public fw::SingleInstance<SpaceAndBlankLineCaution> {
public:
    SpaceAndBlankLineCaution();
    fw::Canvas CautionCanvas{this, "CautionCanvas"};
    fw::PushButton DontChange{this, "DontChange"};
    fw::PushButton SpaceOnly{this, "SpaceOnly"};
    fw::PushButton BlankOnly{this, "BlankOnly"};
    fw::StaticText WarningText{this, "WarningText"};
    fw::PushButton Both{this, "Both"};
    fw::PushButton CancelButton{this, "CancelButton"};
    void DontChange_Action();
    void SpaceOnly_Action();
    void BlankOnly_Action();
    void Both_Action();
    // Leaves the run: nothing is written and the data stays as it is.
    void CancelButton_Action();
    void Event_Open() override;
    void Event_Close() override;

private:
    void answer(const std::string& records);
    bool answered_ = false;
};
