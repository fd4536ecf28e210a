#pragma once
// The order-file window: lists the order files of the orders folder, keeps per
// file the output kind and the font family of its constants documents, and turns
// every order line into a saved symbol file (EPS, PDF, JPEG or TIFF).

#include <cstdint>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/window.h"

namespace LindqvelCommands {

// The script commands an order line is made with, as a script makes a symbol:
// the constants document opened, the values set, the symbol drawn and written.
// The commands are the scripting layer's, above the windows: it hands them over
// while the program is loaded (scripting/AELindqvel.cpp). A program without it
// finds the table empty, and the window processes no order.
struct Table {
    bool (*LindqvelOpen)(const std::string& path) = nullptr;
    bool (*ChangeCodeData)(const std::string& datum) = nullptr;
    bool (*ChangeUnits)(const std::string& value) = nullptr;
    bool (*ChangeCodeHeight)(double h) = nullptr;
    bool (*ChangeBWA)(double v) = nullptr;
    bool (*ChangeBearer)(int64_t type) = nullptr;
    bool (*ChangeETone)(const std::string& text) = nullptr;
    bool (*ChangeSizeETOne)(double size) = nullptr;
    bool (*ChangeLMI)(const std::string& value) = nullptr;
    bool (*ChangeRatio)(double r) = nullptr;
    bool (*ChangeNarrowBar)(double w) = nullptr;
    bool (*ChangeAddonData)(const std::string& addon) = nullptr;
    bool (*ChangeMag)(double m) = nullptr;
    bool (*ChangeDraw)() = nullptr;
    bool (*ChangeSave)(const std::string& path) = nullptr;
    bool (*ChangePDFExport)(const std::string& path) = nullptr;
    bool (*ChangeJPEGresolution)(int64_t resolution) = nullptr;
    bool (*ChangeJPEGexport)(const std::string& path) = nullptr;
    bool (*ChangeTIFFresolution)(int64_t resolution) = nullptr;
    bool (*ChangeTIFFexport)(const std::string& path) = nullptr;
    // Why the last command that failed refused (a wrong check digit, a height
    // out of range ...); the window empties it after each command it reads.
    std::string* failureText = nullptr;
};

inline Table table;

}  // namespace LindqvelCommands

class LindqvelWindow : public fw::Window, public fw::SingleInstance<LindqvelWindow> {
public:
    LindqvelWindow();

    fw::PushButton ListButton{this, "ListButton"};
    fw::PushButton ProcessButton{this, "ProcessButton"};
    fw::PopupMenu FilePopup{this, "FilePopup"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::ListBox DataList{this, "DataList"};
    fw::RadioButton HelButton{this, "HelButton"};
    fw::RadioButton DellimarButton{this, "DellimarButton"};
    fw::StaticText StaticText2{this, "StaticText2"};
    // Says why a listing shows no file (no orders folder, or no order file in it).
    fw::StaticText ListMessage{this, "ListMessage"};

    // Entry i of each belongs to row i of DataList.
    std::vector<std::string> LindqvelName;
    std::vector<std::string> LindqvelFont;      // "H" Helvetica, "O" Dellimar
    std::vector<std::string> LindqvelFileType;  // "E", "P", "J", "T"
    int64_t LindqvelRow = 0;

    void ListButton_Action();
    void ProcessButton_Action();
    bool DataList_CellClick(int64_t row, int column, int x, int y);
    void FilePopup_Change();
    bool HelButton_MouseDown(int x, int y);
    bool DellimarButton_MouseDown(int x, int y);
    // Escape puts the window away as its minimise box does: it has no close box.
    bool Event_KeyDown(int key) override;

    // The problems of the last run, one line each, as shown in its one report.
    std::vector<std::string> theRunReport;

private:
    bool rowHasEntry() const;
    void processFiles();
};
