#pragma once
// The program started as at launch, "Code 128 Subset A" loaded as the
// selection window loads it, and the Code 128 keyboard open; keys are pressed
// through their controls, by name, as the mouse presses them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "framework/dialogs.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/keyboard/C128Keyboard.h"

namespace kbtest {

enum Page { Control, Upper, Lower, Others };

// One key press: the page chosen with its radio button, then key n.
struct Press {
    Page page;
    int n;
};

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        if (fw::app().menuBar.count() == 0) {
            APP::buildMenuBar();
            APP::installMenuHandlers();
        }
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        Module1::DetectChange = false;
        Module1::myInfoSource = "Code 128 Subset A";
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), "Code 128 Subset A"))
                Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
        ASSERT_TRUE(Module1::SetCodeParams());
        ASSERT_EQ(Module1::CodeTypeName, "Code 128 Subset A");
        Module1::mag = 100;
        Module1::DetectChange = true;
        C128Keyboard::ShowFor(Module1::CodeTypeName);
        ASSERT_TRUE(C128Keyboard::exists());
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }

    C128Keyboard& kb() { return C128Keyboard::instance(); }
    CodeWindow& cw() { return CodeWindow::instance(); }

    void choose(Page p) {
        fw::RadioButton* b[] = {&kb().ContButton, &kb().UpperButton, &kb().LowerButton, &kb().OthersButton};
        b[p]->Push();
    }
    // A press and release of the mouse on the key named "Canvas<n>".
    void click(int n) {
        auto& key = kb().controlAs<fw::Canvas>("Canvas" + std::to_string(n));
        key.mouseDown(3, 3);
        key.mouseUp(3, 3);
    }
    void press(const Press& p) {
        choose(p.page);
        click(p.n);
    }
    void type(const std::vector<Press>& keys) {
        for (const Press& p : keys) press(p);
    }
    // Text and caret of the data area as a test sets them up.
    void setCaret(int64_t start, int64_t length = 0) {
        kb().customdatafield.setSelStart(start);
        kb().customdatafield.setSelLength(length);
    }
};

}  // namespace kbtest
