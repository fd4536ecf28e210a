// The windows a code-type load lays out.

#include "state/CodeParams.h"
#include "ui/BCSelWindow.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "ui/SetCMYKWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace codeparams {

WindowSet& windows() {
    static WindowSet w{
        [] () -> fw::Window& { return Module1::Window2(); },
        [] () -> fw::Window& { return Module1::Window3(); },
        [] () -> fw::Window& { return CodeWindow::instance(); },
        [] () -> fw::Window& { return BCSelWindow::instance(); },
        [] () -> fw::Window& { return DataimpDrawer::instance(); },
        [] () -> fw::Window& { return DataimpDrawer2::instance(); },
        [] () -> fw::Window& { return SetCMYKWindow::instance(); },
    };
    return w;
}

}  // namespace codeparams
