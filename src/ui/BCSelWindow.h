#pragma once
// BCSelWindow: the code-type selection window.
//
// TODO(code-type selection): the window's list of the code table's families and
// variants; a code-type load only sets its information text and hides it.

#include "framework/control.h"
#include "framework/window.h"

class BCSelWindow : public fw::Window, public fw::SingleInstance<BCSelWindow> {
public:
    BCSelWindow();
    fw::TextArea InfoList{this, "InfoList"};
};
