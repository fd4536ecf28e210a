#pragma once
// Stand-ins for the two windows a code-type load reaches that the program does
// not have yet: the code-type selection window (whose information text the load
// sets) and the colour-table window (which the load hides). The code window, the
// palettes and the data-import drawers are the program's own (src/ui).
//
// TODO(code-type selection, colour table editor): once those windows exist,
// codeparams::windows() hands out the program's own and these go.

#include "framework/control.h"
#include "framework/window.h"

namespace codeparams {

class StandInBCSelWindow : public fw::Window, public fw::SingleInstance<StandInBCSelWindow> {
public:
    StandInBCSelWindow();
    fw::TextArea InfoList{this, "InfoList"};
};

class StandInSetCMYKWindow : public fw::Window, public fw::SingleInstance<StandInSetCMYKWindow> {
public:
    StandInSetCMYKWindow();
};

}  // namespace codeparams
