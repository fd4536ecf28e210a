#pragma once
// The palette and code-window tests start from the program's own start-up, with
// every message answered by its action button, and load code types as the
// selection window does. The windows go at the end of each test.

#include <gtest/gtest.h>

#include <string>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "ui/BCSelWindow.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"

namespace vrxtest {

class StartedProgram : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }

public:
    static CodeWindow& cw() { return CodeWindow::instance(); }
    static WindowTwo& w() { return Module1::Window2(); }

    // The code type `name` as the selection window loads it: its family from the
    // code table, its parameters, and (heightToo) the height they give; change
    // detection is off meanwhile and on afterwards.
    static void loadCodeType(const std::string& name, bool heightToo = false) {
        Module1::DetectChange = false;
        Module1::myInfoSource = name;
        Module1::CodeTypeName = name;
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), name))
                Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
        ASSERT_TRUE(Module1::SetCodeParams()) << name;
        if (heightToo) Module1::UpdateCodeHeight();
        Module1::DetectChange = true;
    }
    // The code type `name` as the user chooses it: the code type menu, then
    // the selection window.
    static void selectCodeType(const std::string& name) {
        ASSERT_TRUE(APP::_CodeTypeMenuItem_Action());
        chooseInSelectionWindow(name);
    }
    // In the selection window that is up: its family's button, its row and OK.
    static void chooseInSelectionWindow(const std::string& name) {
        int64_t family = 0;
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), name)) family = fw::ValInt(Module1::BCArray.at(1, r));
        BCSelWindow& w = BCSelWindow::instance();
        ASSERT_NE(w.FamilyButton(family), nullptr) << name;
        w.FamilyButton(family)->Push();
        int64_t row = -1;
        for (int64_t r = 0; r < w.CodeTypeList.rowCount(); ++r)
            if (w.CodeTypeList.cell(r, 0) == name) row = r;
        ASSERT_GE(row, 0) << name;
        w.CodeTypeList.clickCell(row, 0);
        w.ChooseOKButton.Push();
        ASSERT_EQ(Module1::CodeTypeName, name);
    }
    // The code type with its height, then the data as typed.
    static void choose(const std::string& name, const std::string& data) {
        loadCodeType(name, true);
        cw().DataField.setText(data);
        cw().IsItOKToEnableDrawButton();
    }
};

}  // namespace vrxtest
