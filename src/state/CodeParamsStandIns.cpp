// The windows a code-type load lays out, and the stand-ins of the two of them
// that the program does not have yet.

#include "state/CodeParamsStandIns.h"

#include "state/CodeParams.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace codeparams {

WindowSet& windows() {
    static WindowSet w{
        [] () -> fw::Window& { return Module1::Window2(); },
        [] () -> fw::Window& { return Module1::Window3(); },
        [] () -> fw::Window& { return CodeWindow::instance(); },
        [] () -> fw::Window& { return StandInBCSelWindow::instance(); },
        [] () -> fw::Window& { return DataimpDrawer::instance(); },
        [] () -> fw::Window& { return DataimpDrawer2::instance(); },
        [] () -> fw::Window& { return StandInSetCMYKWindow::instance(); },
    };
    return w;
}

StandInBCSelWindow::StandInBCSelWindow() : fw::Window("BCSelWindow", fw::WindowKind::Document) {
    visibleAtOpen = false;
}

StandInSetCMYKWindow::StandInSetCMYKWindow() : fw::Window("SetCMYKWindow", fw::WindowKind::Document) {
    visibleAtOpen = false;
}

}  // namespace codeparams
