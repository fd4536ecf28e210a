// The windows a code-type load lays out.

#include "state/CodeParamsSteps.h"
#include "state/WindowHooks.h"

namespace codeparams {

using WindowHooks::Win;

fw::Window& W2() { return WindowHooks::window(Win::WindowTwo); }
fw::Window& W3() { return WindowHooks::window(Win::WindowThree); }
fw::Window& CW() { return WindowHooks::window(Win::CodeWindow); }

}  // namespace codeparams
