// The text palette's window events: the labels it moves when it opens, why a
// close only hides it, Return in its fields, the colour row it shows on
// activation, and the drawers that hang under it when it moves.
#include "framework/core.h"
#include "resources/Pictures.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "state/AppState.h"
#include "ui/DataimpDrawer.h"
#include "ui/ToolWindows.h"
#include "ui/WindowSnapshot.h"
#include "ui/WindowThree.h"
#include "ui/WindowThree_Steps.h"

void WindowThree::Event_Open() {
    // No guard: a failure here ends the opening where it stands, keeping what was done.
    LabelFontText.setTop(48);
    LabelStyleText.setTop(70);
    FontText.setTop(97);
    StyleMenuText.setTop(119);
    BBText.setTop(113);
    LGuagePopup.setTop(147);
    RGuagePopup.setTop(147);
    StaticText3.setTop(60);
    StyleText1.setTop(86);
    StaticText12.setTop(60);
    StyleText2.setTop(86);
    rotateCanvas1.setBackdrop(res::_x_rotateicon::rotateicon());
    rotateCanvas2.setBackdrop(res::_x_rotateicon::rotateicon());
}

bool WindowThree::Event_KeyDown(int key) {
    return fw::guard<bool>("Window3", "KeyDown", [&] {
        // Escape leaves the palette for where the document's data is typed.
        if (key == fw::keys::Escape) {
            APP::keysToTheData();
            return true;
        }
        return textpalette::commitFieldOnReturn(*this, key);
    }, false);
}

void WindowThree::Event_Activate() {
    fw::guard("Window3", "Activate", [this] {
        // The colour table may have lost rows since the row was clicked (the
        // editor's Cancel, a document with fewer colours): keep the row inside it.
        const int64_t rows = ColorTabListBox.rowCount();
        if (Module1::ColorListRow >= rows) Module1::ColorListRow = rows - 1;
        if (Module1::ColorListRow < 0) Module1::ColorListRow = rows > 0 ? 0 : -1;
        ColorTabListBox.setListIndex(Module1::ColorListRow);
        // Each activation starts on the bars' colour, unless the press that
        // brought the palette forward was the user choosing Bars or Background.
        const bool chosen = colourTargetPressedBehind_;
        colourTargetPressedBehind_ = false;
        if (BarsRadioButton.value()) {
            BarsRadioButton_Action();
        } else if (!chosen) {
            BarsRadioButton.setValue(true);
        }
        ColorTabListBox.Refresh();
    });
}

bool WindowThree::ColourTargetPressed() {
    // The platform may activate the palette before or after it delivers the
    // press; only a press that arrives first needs remembering.
    if (fw::frontWindow() != this) colourTargetPressedBehind_ = true;
    return false;
}

bool WindowThree::Event_CancelClose(bool appQuitting) {
    return fw::guard("Window3", "CancelClose", [&] {
        SettingsModule::myRecordGetThree();
        if (APP::Evacuate) return false;
        // The palette keeps its values while hidden; only quitting really closes it.
        Hide();
        return !appQuitting;
    }, false);
}

void WindowThree::Event_Close() {
    fw::guard("Window3", "Close", [] { SettingsModule::Window3Exists = false; });
}

void WindowThree::Event_Moved() {
    Module1::Window3left = left();
    Module1::Window3top = top();
    // An open drawer hangs flush under the palette, as its triangle placed it.
    if (DataimpDrawer* d = DataimpDrawer::existing(); d && d->visible())
        d->hangUnder(*this, top() + menuBarHeight() + height(), left());
    if (DataimpDrawer2* d = DataimpDrawer2::existing(); d && d->visible())
        d->hangUnder(*this, top() + menuBarHeight() + height(), left());
}

bool WindowThree::Event_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    return false;
}

bool WindowThree::TabPanel1_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    // A field being edited on the tab that goes completes its edit first.
    fw::guard("Window3.TabPanel1", "MouseDown", [this] { ClearFocus(); });
    return false;
}

void WindowThree::TabPanel1_Change() {
    // Another tab closes the data-import drawers.
    if (DisclosureTriangle1.value()) DisclosureTriangle1.setValue(false);
    if (DisclosureTriangle2.value()) DisclosureTriangle2.setValue(false);
}
