#include "ui/payload/inputWindow.h"

#include <memory>

#include "framework/core.h"
#include "framework/text.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/CodeWindow.h"
#include "ui/payload/PayloadFrame.h"

inputWindow::inputWindow() : fw::Window("inputWindow", fw::WindowKind::MovableModal) {
    setTitle("Check Data");
    setWidth(344);
    setHeight(86);
    resizable = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    dataField.setBounds(82, 13, 150, 22);
    dataField.setMask("############");
    dataField.setText("000000000000");
    headerText.setBounds(20, 14, 50, 20);
    headerText.setAlignment(3);
    headerText.setText("Data:");
    dataText.setBounds(82, 46, 150, 20);
    dataText.setVisible(false);
    checkButton.setBounds(244, 14, 80, 20);
    checkButton.setCaption("Check");
    checkButton.setDefault(true);
    checkButton.Action = [this] { checkButton_Action(); };
    cancelButton.setBounds(244, 46, 80, 20);
    cancelButton.setCaption("Cancel");
    cancelButton.setCancel(true);
    cancelButton.Action = [this] { cancelButton_Action(); };
}

inputWindow& inputWindow::Ask(const std::string& data) {
    fw::Window& w = fw::adoptWindow(std::make_unique<inputWindow>());
    auto& dialog = static_cast<inputWindow&>(w);
    dialog.dataText.setText(data);
    dialog.Show();
    return dialog;
}

void inputWindow::Event_Open() {
    fw::guard("inputWindow", "Open", [this] {
        if (!CodeWindow::exists()) return;
        setLeft(CodeWindow::instance().left() + 20);
        setTop(CodeWindow::instance().top() + 20);
    });
}

void inputWindow::checkButton_Action() {
    fw::guard("inputWindow.checkButton", "Action", [this] {
        if (!fw::eq(dataField.text(), dataText.text())) {
            fw::Beep();
            return;
        }
        ISBNModule::theDunmereCheck = 2;
        payload::frame::verifyAndDraw();
        Close();
    });
}

void inputWindow::cancelButton_Action() {
    fw::guard("inputWindow.cancelButton", "Action", [this] {
        ISBNModule::theDunmereCheck = 3;
        Close();
    });
}

void inputWindow::Event_Close() {
    if (ISBNModule::theDunmereCheck != 2) ISBNModule::theDunmereCheck = 3;
}
