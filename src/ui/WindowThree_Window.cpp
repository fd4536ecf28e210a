// The text palette's window events: the labels it moves when it opens, and why a
// close only hides it.
#include "framework/core.h"
#include "resources/Pictures.h"
#include "state/SettingsModule.h"
#include "app/APP.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/datamatrixModule.h"
#include "batch/BatchState.h"
#include "ui/WindowThree.h"

void WindowThree::Event_Open() {
    fw::guard("WindowThree", "Open", [this] {
        LabelFontText.setTop(48);
        FontText.setTop(97);
        StyleMenuText.setTop(119);
        LabelStyleText.setTop(70);
        BBText.setTop(113);
        StaticText3.setTop(60);
        StaticText12.setTop(60);
        StyleText1.setTop(86);
        StyleText2.setTop(86);
        rotateCanvas1.setBackdrop(res::_x_rotateicon::rotateicon());
        rotateCanvas2.setBackdrop(res::_x_rotateicon::rotateicon());
        // TODO(text palette, layout and events): the rest of the palette's opening.
    });
}

bool WindowThree::Event_CancelClose(bool appQuitting) {
    return fw::guard("WindowThree", "CancelClose", [&] {
        SettingsModule::myRecordGetThree();
        if (APP::Evacuate) return false;
        // The palette keeps its values while hidden; only quitting really closes it.
        Hide();
        return !appQuitting;
    }, false);
}

void WindowThree::Event_Close() {
    fw::guard("WindowThree", "Close", [] { SettingsModule::Window3Exists = false; });
}
