#pragma once
// The bookmark payload editor: a title and a web address as a MEBKM record.

#include <string>

#include "framework/control.h"
#include "framework/window.h"

class BookmarkWindow : public fw::Window, public fw::SingleInstance<BookmarkWindow> {
public:
    BookmarkWindow();

    fw::TextField TitleField{this, "TitleField"};
    fw::TextField URLField{this, "URLField"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::StaticText StaticText3{this, "StaticText3"};
    fw::PushButton PushButton1{this, "PushButton1"};
    fw::PushButton PushButton2{this, "PushButton2"};

    bool TitleField_KeyDown(int key);
    bool URLField_KeyDown(int key);
    void PushButton1_Action();
    void PushButton2_Action();
    bool Repopulate(const std::string& data);
};
