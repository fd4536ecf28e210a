// The order-file window opens its constants documents through the scripting
// layer's open, so a constants document is checked exactly as a script's
// document is: its extension, its settings block and its code type, before
// anything of the open document changes.

#include "framework/appleevent.h"
#include "framework/core.h"
#include "framework/text.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "ui/LindqvelWindow.h"
#include "ui/WindowThree.h"

namespace AEModule {

bool LindqvelOpen(const std::string& path) {
    return fw::guard<bool>(
        "AEModule", "LindqvelOpen",
        [&] {
        fw::AppleEvent event;  // its reply is not wanted: the window reports
        return ChangeOpen(event, path);
        },
        false);
}

bool ChangeBearer(int64_t type) {
    return fw::guard<bool>(
        "AEModule", "ChangeBearer",
        [&] {
        WindowThree& w3 = Module1::Window3();
        if (type < 0 || type > 3 || type >= w3.BBPopup.rowCount()) return false;
        // The palette's own change handling stores the type and redraws.
        if (w3.BBPopup.listIndex() != type) w3.BBPopup.setListIndex(type);
        return true;
        },
        false);
}

bool ChangeSizeETOne(double size) {
    return fw::guard<bool>(
        "AEModule", "ChangeSizeETOne",
        [&] {
        Module1::text1size = size;
        WindowThree& w3 = Module1::Window3();
        w3.Size1EditField.setText(fw::Str(Module1::text1size));
        w3.ETStringMaker("");
        return true;
        },
        false);
}

}  // namespace AEModule

namespace {

// The order-file window makes its symbols with these commands; it sits below
// this layer and finds them in its table from the start.
const bool lindqvelCommandsHandedOver = [] {
    LindqvelCommands::Table& t = LindqvelCommands::table;
    t.LindqvelOpen = &AEModule::LindqvelOpen;
    t.ChangeCodeData = &AEModule::ChangeCodeData;
    t.ChangeUnits = &AEModule::ChangeUnits;
    t.ChangeCodeHeight = &AEModule::ChangeCodeHeight;
    t.ChangeBWA = &AEModule::ChangeBWA;
    t.ChangeBearer = &AEModule::ChangeBearer;
    t.ChangeETone = &AEModule::ChangeETone;
    t.ChangeSizeETOne = &AEModule::ChangeSizeETOne;
    t.ChangeLMI = &AEModule::ChangeLMI;
    t.ChangeRatio = &AEModule::ChangeRatio;
    t.ChangeNarrowBar = &AEModule::ChangeNarrowBar;
    t.ChangeAddonData = &AEModule::ChangeAddonData;
    t.ChangeMag = &AEModule::ChangeMag;
    t.ChangeDraw = &AEModule::ChangeDraw;
    t.ChangeSave = &AEModule::ChangeSave;
    t.ChangePDFExport = &AEModule::ChangePDFExport;
    t.ChangeJPEGresolution = &AEModule::ChangeJPEGresolution;
    t.ChangeJPEGexport = &AEModule::ChangeJPEGexport;
    t.ChangeTIFFresolution = &AEModule::ChangeTIFFresolution;
    t.ChangeTIFFexport = &AEModule::ChangeTIFFexport;
    t.failureText = &AEModule::theFailureText;
    return true;
}();

}  // namespace
