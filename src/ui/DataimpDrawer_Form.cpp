// The data-import drawers' form: a borderless box of 239 by 124 points with the
// import switch, the first and last digit positions, the counting direction and
// the resulting text. The framework holds the events back while the window is
// being built, so the starting values run no handler.
#include "ui/DataimpDrawer.h"

DataimpDrawerBase::DataimpDrawerBase(const std::string& name, int text)
    : fw::Window(name, fw::WindowKind::Drawer), text_(text) {
    setTitle("");
    setWidth(239);
    setHeight(124);
    resizable = false;
    hasCloseBox = false;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    centreOnFirstShow = false;
    visibleAtOpen = true;
}

void DataimpDrawerBase::CreateControls() {
    FromMenu.setBounds(84, 36, 52, 20);
    FromMenu.setTextSize(10);
    for (const char* row : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"})
        FromMenu.addRow(row);
    FromMenu.setListIndex(0);
    FromMenu.Change = [this]() { FromMenu_Change(); };

    ToMenu.setBounds(159, 36, 52, 20);
    ToMenu.setTextSize(10);
    for (const char* row : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"})
        ToMenu.addRow(row);
    ToMenu.setListIndex(0);
    ToMenu.Change = [this]() { ToMenu_Change(); };

    CountingMenu.setBounds(84, 62, 127, 20);
    CountingMenu.setTextSize(10);
    for (const char* row : {"left to right", "right to left"}) CountingMenu.addRow(row);
    CountingMenu.setListIndex(0);
    CountingMenu.Change = [this]() { CountingMenu_Change(); };

    ResultsField.setBounds(10, 91, 200, 20);
    ResultsField.setTextSize(12);
    ResultsField.setEnabled(false);
    ResultsField.setAccessibleName("Result");  // the text the digits chosen give
    ResultsField.TextChange = [this]() { ResultsField_TextChange(); };
    StaticText4.setBounds(44, 6, 188, 20);
    StaticText4.setTextSize(10);
    StaticText4.setText("Import text from barcode data");

    StaticText1.setBounds(13, 34, 62, 20);
    StaticText1.setTextSize(10);
    StaticText1.setText("using digits");
    StaticText1.setAlignment(3);

    StaticText2.setBounds(142, 35, 27, 20);
    StaticText2.setTextSize(10);
    StaticText2.setText("to");

    StaticText3.setBounds(5, 61, 70, 20);
    StaticText3.setTextSize(10);
    StaticText3.setText("counting from");
    StaticText3.setAlignment(3);
}

DataimpDrawer::DataimpDrawer() : DataimpDrawerBase("DataimpDrawer", 1) {
    CreateControls();
    DataImpCheckbox.setBounds(17, 5, 17, 22);
    DataImpCheckbox.setTextSize(12);
    DataImpCheckbox.Action = [this]() { DataImpCheckbox_Action(); };
}

DataimpDrawer2::DataimpDrawer2() : DataimpDrawerBase("DataimpDrawer2", 2) {
    CreateControls();
    DataImp2Checkbox.setBounds(17, 5, 17, 22);
    DataImp2Checkbox.setTextSize(12);
    DataImp2Checkbox.Action = [this]() { DataImp2Checkbox_Action(); };
}
