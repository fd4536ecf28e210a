#pragma once
// SetCMYKWindow: the colour table editor.
//
// TODO(colour table editor): the editor's controls; a code-type load only hides it.

#include "framework/window.h"

class SetCMYKWindow : public fw::Window, public fw::SingleInstance<SetCMYKWindow> {
public:
    SetCMYKWindow();
};
