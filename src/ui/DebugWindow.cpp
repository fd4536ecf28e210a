// The debug window's form, its thirty switches, Apply and Save.
#include "ui/DebugWindow.h"

#include <string>
#include <utility>

#include "state/AppState.h"
#include "state/DebugState.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "output/EPSModule.h"
#include "state/AppHooks.h"
#include "state/Module1.h"

DebugWindow::DebugWindow() : fw::Window("DebugWindow", fw::WindowKind::Floating) {
    setTitle("Debug Level");
    setWidth(300);
    setHeight(258);
    minWidth = maxWidth = 300;
    minHeight = maxHeight = 258;
    // A window manager draws a close box whatever the window asks (openbox):
    // it puts the window away, as Escape and Ctrl+W do.
    hasCloseBox = true;
    visibleAtOpen = false;
    CheckBox.resize(31);
    // Five columns of six, numbered down each column.
    for (int n = 1; n <= 30; ++n) {
        auto box = std::make_unique<fw::CheckBox>(this, "CheckBox", n);
        const int col = (n - 1) / 6, row = (n - 1) % 6;
        box->setBounds(20 + col * 60, 14 + row * 30, 40, 20);
        box->setCaption(std::to_string(n));
        box->setTextSize(12);
        box->Action = [this, n] { CheckBox_Action(n); };
        CheckBox[size_t(n)] = std::move(box);
    }
    // The switches already set (from the switch file or a script) are ticked
    // without the handler: the level holds them already.
    for (int n = 1; n <= 30; ++n)
        if (GraphicsModule::theDebugLevel & (int64_t{1} << n)) {
            auto action = std::move(CheckBox[size_t(n)]->Action);
            CheckBox[size_t(n)]->setValue(true);
            CheckBox[size_t(n)]->Action = std::move(action);
        }
    StaticText1.setBounds(20, 224, 160, 20);
    StaticText1.setAlignment(2);
    StaticText1.setTextSize(12);
    SaveButton.setBounds(215, 196, 69, 20);
    SaveButton.setCaption("Save...");
    SaveButton.Action = [this] { SaveButton_Action(); };
    ApplyButton.setBounds(215, 224, 69, 20);
    ApplyButton.setCaption("Apply");
    ApplyButton.setDefault(true);
    ApplyButton.Action = [this] { ApplyButton_Action(); };
    launch_.setPeriod(0);
    launch_.Action = [this] {
        if (startUp)
            startUp();
        else if (AppHooks::table.OpenZero)
            AppHooks::table.OpenZero();
        putAway();
    };
}

void DebugWindow::Raise() {
    DebugWindow& w = instance();
    if (!w.visible()) w.openedFrom_ = fw::whereTheKeysAre();
    w.Show();
    fw::keysToFirstStop(w);
}

void DebugWindow::putAway() {
    Hide();
    fw::settleKeysAt(std::exchange(openedFrom_, {}));
}

void DebugWindow::Event_Open() { StaticText1.setText(std::to_string(GraphicsModule::theDebugLevel)); }

bool DebugWindow::Event_KeyDown(int key) {
    if (key != fw::keys::Escape) return false;
    userClose();
    return true;
}

bool DebugWindow::Event_CancelClose(bool appQuitting) {
    if (appQuitting || !APP::theLaunchComplete) return false;
    putAway();
    return true;
}

void DebugWindow::CheckBox_Action(int index) {
    const int64_t bit = int64_t{1} << index;
    if (CheckBox.at(size_t(index))->value())
        GraphicsModule::theDebugLevel |= bit;
    else
        GraphicsModule::theDebugLevel &= ~bit;
    StaticText1.setText(std::to_string(GraphicsModule::theDebugLevel));
}

void DebugWindow::ApplyButton_Action() {
    if (!APP::theLaunchComplete) {
        // Marked at once: a second Apply while the start-up is on its way only
        // hides the window.
        APP::theLaunchComplete = true;
        launch_.setMode(fw::Timer::ModeSingle);
        return;
    }
    if (launch_.mode() == fw::Timer::ModeOff) putAway();
}

void DebugWindow::SaveButton_Action() {
    std::string text;
    for (size_t i = 0; i < GraphicsModule::theErrorLog.size(); ++i) {
        if (i > 0) text += Module1::theCR.empty() ? std::string("\r") : Module1::theCR;
        text += GraphicsModule::theErrorLog[i];
    }
    const auto file = fw::GetSaveFolderItem("text/plain", "TVL Trace");
    if (!file) return;
    auto out = EPSModule::myTestWriteText(*file);
    if (!out) {
        fw::MsgBox("Could not save to that location.");
        return;
    }
    out->Write(text);
    if (!out->Close()) fw::MsgBox("Could not save to that location.");
}
