#pragma once
// "Would you like to save your file?" The sheet on the code window that comes
// before the one document goes (closed, replaced by another or by a new one, or
// the program quits) while it holds unsaved changes.
//
// Raising it does not wait for the answer: the raiser records what is to happen
// in Module1::theWindowStat (1 close, or quit while Module1::AppIsQuitting;
// 2 open a document; 5 start a new one) and returns. The button pressed later
// carries that out (Save, Don't Save) or drops it (Cancel). While the sheet is up
// every item of the File, Edit, Setting, Templates and Help menus is off, so
// nothing else can start an open, a new document, a close or a quit meanwhile.

#include <cstdint>

#include "framework/control.h"
#include "framework/window.h"

class UnsavedCaution : public fw::Window, public fw::SingleInstance<UnsavedCaution> {
public:
    UnsavedCaution();
    fw::Canvas CautionCanvas{this, "CautionCanvas"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::PushButton SaveButton{this, "SaveButton"};
    fw::PushButton CancelButton{this, "CancelButton"};
    fw::PushButton DontSaveButton{this, "DontSaveButton"};
    fw::StaticText StaticText2{this, "StaticText2"};

    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    void SaveButton_Action();
    void DontSaveButton_Action();
    void CancelButton_Action();

    // Records `pending` as the action waiting for the answer and shows the sheet on
    // the code window; returns at once.
    static void Raise(int64_t pending);
    // True while the sheet is up waiting for an answer.
    static bool Up();

private:
    // Save and Don't Save once the document may go: the sheet closes, then the
    // pending action and a document that waited behind it follow.
    void answerAndCarryOut(bool saved);
    // Cancel's answer, before the sheet goes: the pending action is dropped and
    // the windows put away for it come back.
    void dropPendingAction();
    bool answered_ = false;
    // Where the keys were when the question came up (the palette's control
    // Ctrl+Q was pressed in): a question cancelled gives them back there.
    fw::KeysPlace openedFrom_;
    bool keysBack_ = false;
};
