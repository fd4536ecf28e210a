#pragma once
// A test that runs the program as a user starts it: the start-up with its
// windows (APP::OpenZero), every message box answered with its default button,
// and after the test no answerer and no window left for the next one.
//
//   class Foo : public vrxtest::StartedProgram<> {};                        // TEST_F
//   class Bar : public vrxtest::StartedProgram<::testing::TestWithParam<int>> {};   // TEST_P
//
// A fixture with more to set up overrides SetUp and calls StartedProgram's first.

#include <gtest/gtest.h>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/window.h"

namespace vrxtest {

template <class Base = ::testing::Test>
class StartedProgram : public Base {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }
};

}  // namespace vrxtest
