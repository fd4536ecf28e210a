#pragma once
// The order-file window: lists the order files of the orders folder, keeps per
// file the output kind and the font family of its constants documents, and turns
// every order line into a saved symbol file (EPS, PDF, JPEG or TIFF).

#include <cstdint>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/window.h"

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

    // Entry i of each belongs to row i of DataList.
    std::vector<std::string> LindqvelName;
    std::vector<std::string> LindqvelFont;       // "H" Helvetica, "O" Dellimar
    std::vector<std::string> LindqvelFileType;   // "E", "P", "J", "T"
    int64_t LindqvelRow = 0;

    void ListButton_Action();
    void ProcessButton_Action();
    bool DataList_CellClick(int64_t row, int column, int x, int y);
    void FilePopup_Change();
    bool HelButton_MouseDown(int x, int y);
    bool DellimarButton_MouseDown(int x, int y);

    // The problems of the last run, one line each, as shown in its one report.
    std::vector<std::string> theRunReport;

private:
    bool rowHasEntry() const;
    void processFiles();
};
