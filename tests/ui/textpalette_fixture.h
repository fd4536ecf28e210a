#pragma once
// The text palette's tests start from the program's own start-up with an EAN-13
// drawn, and reach the palette's controls by their names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "output/EPSModule.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "program_fixture.h"

namespace vrxtest {

class TextPaletteFixture : public StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        if (HasFatalFailure()) return;
        choose("EAN-13", "4006381333931");
    }

public:
    static WindowThree& w3() { return Module1::Window3(); }
    static void units(int row) {
        Module1::Window2().MeasUnits.setListIndex(row);
        Module1::Microns = row == 0;
    }
    static void type(fw::TextField& f, const std::string& text) {
        w3().setFocusTo(&f);
        f.setText(text);
        w3().ClearFocus();
    }
    static std::vector<std::string> fields(const std::string& record) { return fw::SplitB(record, "\t"); }
    // The family of the font list whose name is `name`; -1 when it is not there.
    static int64_t fontRow(const std::string& name) {
        for (int64_t r = 0; r <= EPSModule::theFontlist.Ubound1(); ++r)
            if (fw::eq(EPSModule::theFontlist.at(r, 1), name)) return r;
        return -1;
    }
};

}  // namespace vrxtest
