#pragma once
// The code window's data field: a text area whose Edit > Paste puts the clipboard
// text in as one line, since bar-code data has no line breaks. QR Code data may
// hold them, so its paste is left to the ordinary handling.

#include "framework/control.h"

class DSUClass : public fw::TextArea {
public:
    explicit DSUClass(fw::Window* window, std::string name = "DataField", int index = -1);
    // True when the paste was done here, false to leave it to the menu handling.
    bool _EditPaste_Action();
};
