#pragma once
// The MECARD payload editor: a first and a last name and up to nine items, each
// of a kind chosen row by row.

#include <array>
#include <string>

#include "framework/control.h"
#include "framework/window.h"

class MeCardWindow : public fw::Window, public fw::SingleInstance<MeCardWindow> {
public:
    MeCardWindow();

    fw::TextField Data1{this, "Data1"};
    fw::TextField Data2{this, "Data2"};
    fw::TextField Data3{this, "Data3"};
    fw::TextField Data4{this, "Data4"};
    fw::TextField Data5{this, "Data5"};
    fw::TextField Data6{this, "Data6"};
    fw::TextField Data7{this, "Data7"};
    fw::TextField Data8{this, "Data8"};
    fw::TextField Data9{this, "Data9"};
    fw::TextField Data10{this, "Data10"};
    fw::TextField Data11{this, "Data11"};
    fw::PushButton PushButton1{this, "PushButton1"};
    fw::PushButton PushButton2{this, "PushButton2"};
    fw::PopupMenu PopupMenu3{this, "PopupMenu3"};
    fw::PopupMenu PopupMenu4{this, "PopupMenu4"};
    fw::PopupMenu PopupMenu5{this, "PopupMenu5"};
    fw::PopupMenu PopupMenu6{this, "PopupMenu6"};
    fw::PopupMenu PopupMenu7{this, "PopupMenu7"};
    fw::PopupMenu PopupMenu8{this, "PopupMenu8"};
    fw::PopupMenu PopupMenu9{this, "PopupMenu9"};
    fw::PopupMenu PopupMenu10{this, "PopupMenu10"};
    fw::PopupMenu PopupMenu11{this, "PopupMenu11"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::StaticText StaticText1{this, "StaticText1"};

    // Fills the rows from a MECARD payload and shows the window.
    bool Repopulate(const std::string& data);
    // Field n's key filter (n 1 to 11): ";" never, ":" everywhere but row 8.
    bool Data_KeyDown(int n, int key);
    void PushButton1_Action();
    void PushButton2_Action();
    void ClearMeCard();

private:
    std::array<fw::TextField*, 11> fields();
    std::array<fw::PopupMenu*, 9> kinds();
};
