// The windows a code-type load lays out.

#include "state/CodeParamsSteps.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace codeparams {

fw::Window& W2() { return Module1::Window2(); }
fw::Window& W3() { return Module1::Window3(); }
fw::Window& CW() { return CodeWindow::instance(); }

}  // namespace codeparams
