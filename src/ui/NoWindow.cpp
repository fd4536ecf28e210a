// The About and splash window.
#include "ui/NoWindow.h"

#include <utility>

#include "state/AppState.h"
#include "framework/core.h"
#include "framework/text.h"
#include "resources/Pictures.h"
#include "state/Module1.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/keyboard/C128Keyboard.h"
#include "state/CodeVariants.h"

NoWindow::NoWindow() : fw::Window("NoWindow", fw::WindowKind::MovableModal) {
    setTitle("About VRX4");
    setWidth(338);
    setHeight(283);
    minWidth = maxWidth = 338;
    minHeight = maxHeight = 283;
    resizable = false;
    hasCloseBox = false;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    AboutPicture.setBounds(0, 0, 338, 283);
    AboutPicture.setBackdrop(res::_x_AboutVRX4::AboutVRX4());
    AboutPicture.MouseDown = [this](int x, int y) { return Event_MouseDown(x, y); };
    StaticText3.setBounds(20, 32, 298, 20);
    StaticText3.setAlignment(2);
    StaticText3.setTextSize(10);
    // Dark on the picture's white top, as every other text of the program.
    StaticText3.setTextColor(fw::RGB(0, 0, 0));
    StaticText3.MouseDown = [this](int x, int y) { return Event_MouseDown(x, y); };
    Label1.setBounds(20, 38, 298, 20);
    Label1.setAlignment(2);
    Label1.MouseDown = [this](int x, int y) { return Event_MouseDown(x, y); };
    Timer1.setPeriod(5000);
    Timer1.setMode(fw::Timer::ModeOff);
}

void NoWindow::Event_Open() {
    fw::guard("NoWindow", "Open", [this] {
        Module1::VersNo = APP::LongVersion;
        StaticText3.setText(fw::StrInteger(APP::MajorVersion) + "." + fw::StrInteger(APP::MinorVersion) + "." +
                            fw::StrInteger(APP::BugVersion));
    });
}

void NoWindow::Event_Close() {
    // Once the start-up has shown the windows, closing the About box brings them
    // back to the front; while the start-up runs they are not up yet.
    if (Module1::DetectChange) {
        Module1::Window2().Show();
        Module1::Window3().Show();
        if (CodeWindow::exists()) CodeWindow::instance().Show();
    }
    if (state::codeVariant() == state::Variant::Code128SubsetA) C128Keyboard::instance().Show();
    if (BatchWindow::exists()) BatchWindow::instance().Show();
    fw::giveKeysBack(std::exchange(openedFrom, {}));
}

bool NoWindow::Event_CancelClose(bool appQuitting) {
    (void)appQuitting;
    return false;
}

bool NoWindow::Event_KeyDown(int key) {
    // Escape puts the About box away, as it does every dialog of the program.
    if (key != 27) return false;
    fw::guard("NoWindow", "KeyDown", [this] { Close(); });
    return true;
}

bool NoWindow::Event_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("NoWindow", "MouseDown", [this] { Close(); });
    return false;
}
