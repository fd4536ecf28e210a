// The height group and the measurement units of the settings palette, driven
// through their real controls: typing and leaving the height field with its
// minimum, the arrows' steps in both units and their limits, bar or overall
// height, the recommended height, and the unit switch of both palettes.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/APP.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/window.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "output/ExportModule.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "render/layouts/LayoutDispatcher.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "render/Dispatcher.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "program_fixture.h"
#include "verify/Verify.h"

namespace {

class DimensionsTab : public vrxtest::StartedProgram {
protected:
    void load(const std::string& name, const std::string& data) {
        loadCodeType(name);
        cw().DataField.setText(data);
    }
    void units(int row) {
        w().MeasUnits.setListIndex(row);
        ASSERT_EQ(Module1::Microns, row == 0);
    }
    void typeHeight(const std::string& text) {
        w().setFocusTo(&w().HeightField);
        w().HeightField.setText(text);
        w().ClearFocus();
    }
    void freeHeight() {
        w().RecHeightCheck.setValue(false);
        ASSERT_TRUE(w().HeightField.enabled());
    }
};

TEST_F(DimensionsTab, ACommaTypedIsThePoint) {
    load("Code 128", "VRX12345");
    freeHeight();
    Module1::MyHeightInches = 7;
    w().setFocusTo(&w().HeightField);
    w().HeightField.setText("12,5");
    EXPECT_DOUBLE_EQ(Module1::myheight, 12.5);
    EXPECT_DOUBLE_EQ(Module1::MyHeightInches, 7) << "millimetres alone in metric mode";
    w().HeightField.setText("12");
    w().HeightField.setSelStart(2);
    EXPECT_TRUE(w().HeightField_KeyDown(','));
    EXPECT_EQ(w().HeightField.text(), "12.");
    EXPECT_TRUE(w().HeightField_KeyDown('-'));
    w().ClearFocus();
    units(1);
    typeHeight("0,5");
    EXPECT_DOUBLE_EQ(Module1::MyHeightInches, 0.5);
    EXPECT_NEAR(Module1::myheight, 12.7, 1e-9);
}

// Leaving the height field brings it within its limits: up to the least the
// symbol needs, and down to the most the next start reads back from the prefs
// (a taller bar was drawn and saved, and the next start lost the whole design).
TEST_F(DimensionsTab, LeavingTheHeightFieldBringsItWithinItsLimits) {
    load("Code 128", "VRX12345");
    freeHeight();
    SettingsModule::offsetY = 1;
    const double text = BarPatternModule::myDesignHeightRoom(BarPatternModule::myDesignPass(verify::passStartNow())) *
                        Module1::mag / 100;
    ASSERT_GT(text, 0);
    const struct {
        int units;
        int menu;
        const char* typed;
        double height;      // millimetres
        const char* shown;  // or what was typed
    } cases[] = {
        {0, 0, "1", 3, "3.000"},       {0, 0, "", 3, "3.000"},
        {0, 0, "3", 3, nullptr},       {0, 0, "500", 500, nullptr},
        {0, 0, "635", 500, "500.000"}, {0, 1, "1", 3 + text, nullptr},
        {0, 1, "60", 60, nullptr},     {1, 0, "25", 19.685 * 25.4, "19.685"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " row " + std::to_string(c.menu) + " units " + std::to_string(c.units));
        units(c.units);
        Module1::DetectChange = false;  // the row alone, no conversion
        w().HeightMenu.setListIndex(c.menu);
        Module1::DetectChange = true;
        fw::ResetBeepCount();
        typeHeight(c.typed);
        EXPECT_NEAR(Module1::myheight, c.height, 1e-9);
        EXPECT_EQ(w().HeightField.text(), c.shown                       ? std::string(c.shown)
                                          : c.typed == std::string("1") ? fw::Format(c.height, "#.000")
                                                                        : std::string(c.typed));
        EXPECT_EQ(fw::BeepCount(), 0);
    }
}

TEST_F(DimensionsTab, HeightArrowsStepOnTheirGrid) {
    load("Code 128", "VRX12345");
    freeHeight();
    SettingsModule::offsetY = 0;
    const struct {
        int units;
        const char* start;
        bool up;
        const char* shown;
    } cases[] = {
        {0, "10.2", true, "10.500"}, {0, "10.5", true, "11.000"}, {0, "101.3", true, "101.600"},
        {0, "101.6", true, "101.6"}, {0, "500", true, "500"},     {0, "10.2", false, "10.000"},
        {0, "10", false, "9.500"},   {0, "3.3", false, "3.000"},  {0, "3", false, "3"},
        {1, ".51", true, ".520"},    {1, ".52", true, ".540"},    {1, ".13", false, ".118"},
        {1, ".5", false, ".480"},    {1, ".49", false, ".480"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.up ? " up" : " down"));
        units(c.units);
        typeHeight(c.start);
        Module1::HasSavedFile = true;
        if (c.up)
            w().HeightArrows.pressUp();
        else
            w().HeightArrows.pressDown();
        EXPECT_EQ(w().HeightField.text(), c.shown);
        EXPECT_FALSE(Module1::HasSavedFile) << "every click is an edit";
        if (c.units == 1) EXPECT_NEAR(Module1::myheight, 25.4 * Module1::MyHeightInches, 1e-9);
    }
    EXPECT_NEAR(Module1::MyHeightInches, 0.48, 1e-9);
}

TEST_F(DimensionsTab, TheStackedExpandedKindsReachTwoInchesARow) {
    load("GS1-Databar Expanded Stacked", "(01)98898765432106");
    freeHeight();
    for (int u : {0, 1}) {
        units(u);
        typeHeight(u == 0 ? "203" : "7.99");
        // Four rows, whatever the drawing of the short data left.
        DatabarModule::GlobalNoOfRows = 4;
        w().HeightArrows.pressUp();
        w().HeightArrows.pressUp();
        EXPECT_EQ(w().HeightField.text(), u == 0 ? "203.200" : "8.000");
    }
}

TEST_F(DimensionsTab, BarOrOverallHeightConvertsTheValue) {
    load("Code 128", "VRX12345");
    freeHeight();
    typeHeight("20");
    const double mag = Module1::mag;
    const BarPatternModule::NominalHeight nominal =
        BarPatternModule::myHeightFactor(BarPatternModule::myDesignPass(verify::passStartNow()), 20);
    const double overall = nominal.codeBoxHeight / SettingsModule::thePointFac;
    ASSERT_GT(overall, 20);
    Module1::HasSavedFile = true;
    w().HeightMenu.setListIndex(1);
    EXPECT_FALSE(Module1::BarHeightSelected);
    EXPECT_NEAR(Module1::myheight, overall, 1e-9);
    EXPECT_EQ(w().HeightField.text(), fw::Format(overall, "#.000"));
    EXPECT_FALSE(Module1::HasSavedFile);
    w().HeightMenu.setListIndex(0);
    EXPECT_TRUE(Module1::BarHeightSelected);
    EXPECT_NEAR(Module1::myheight, overall - nominal.minHeightFactor * mag / 100, 1e-9);

    // An empty field: only the kind changes, and the field shows the height again.
    const double h = Module1::myheight;
    Module1::NotUnderLocalControl = true;
    w().HeightField.setText("");
    Module1::NotUnderLocalControl = false;
    w().HeightMenu.setListIndex(1);
    EXPECT_FALSE(Module1::BarHeightSelected);
    EXPECT_DOUBLE_EQ(Module1::myheight, h);
    EXPECT_EQ(w().HeightField.text(), fw::Format(h, "#.000"));

    // A document being applied selects its row: no edit, no conversion.
    Module1::HasSavedFile = true;
    Module1::DetectChange = false;
    w().HeightMenu.setListIndex(0);
    Module1::DetectChange = true;
    EXPECT_TRUE(Module1::HasSavedFile);
    EXPECT_FALSE(Module1::BarHeightSelected);
}

TEST_F(DimensionsTab, TheRecommendedHeightLocksTheHeight) {
    load("Code 128", "VRX12345");
    freeHeight();
    typeHeight("40");
    w().RecHeightCheck.setValue(true);
    EXPECT_FALSE(w().HeightField.enabled());
    EXPECT_FALSE(w().HeightArrows.enabled());
    EXPECT_NEAR(Module1::myheight, Module1::ImportBarHeight * Module1::mag / 100, 1e-9);
    const double recommended = Module1::myheight;
    w().RecHeightCheck.setValue(false);
    EXPECT_TRUE(w().HeightField.enabled());
    EXPECT_DOUBLE_EQ(Module1::myheight, recommended) << "the height is kept";

    load("Data Matrix", "VRX");
    w().DMShapeMenu.setEnabled(false);
    w().DMSizeMenu.setEnabled(true);
    w().RecHeightCheck.setValue(false);
    w().RecHeightCheck.setValue(true);
    EXPECT_TRUE(w().DMShapeMenu.enabled());
    EXPECT_FALSE(w().DMSizeMenu.enabled());
}

TEST_F(DimensionsTab, UnitsSwitchBothPalettesAndComeBack) {
    load("Code 128", "VRX12345");
    freeHeight();
    WindowThree& w3 = Module1::Window3();
    Module1::BarWidAdj = 30;
    Module1::DevComp = -12;
    Module1::GripAmountMM = 100;
    APP::BearAdj = 4.8;
    typeHeight("22.85");
    Module1::XatNominal = 0.33;
    Module1::mag = 100;
    w().MagMenu.setListIndex(1);
    ASSERT_EQ(w().MagField.text(), ".33");
    const double narrow = Module1::NarrowBarMM;

    Module1::HasSavedFile = true;
    units(1);
    EXPECT_FALSE(Module1::HasSavedFile);
    EXPECT_EQ(Module1::MicronText, "0");
    const struct {
        const fw::TextControl& field;
        const fw::StaticText& label;
        const char* imperial;
        const char* imperialUnit;
        const char* metric;
        const char* metricUnit;
    } rows[] = {
        {w().BWAField, w().BWAUnitTab, "1.18", "thou", "30", "µm"},
        {w().DevCompField, w().DCTab, "-0.47", "thou", "-12", "µm"},
        {w3.GripField, w3.GripUnitsText, "3.94", "thou", "100", "µm"},
        {w().BearerField, w().BBTab, "0.189", "in", "4.80", "mm"},
        {w().HeightField, w().HeightStatic, ".900", "in", "22.850", "mm"},
        {w().MagField, w().MagOrNBStaticText, ".0130", "in", ".33", "mm"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.field.text(), r.imperial) << r.field.name();
        EXPECT_EQ(r.label.text(), r.imperialUnit) << r.label.name();
    }
    EXPECT_EQ(w3.MeasText.text(), "(in)");
    EXPECT_EQ(w3.StaticText15.text(), "(in)");

    units(0);
    EXPECT_EQ(Module1::MicronText, "1");
    for (const auto& r : rows) {
        EXPECT_EQ(r.field.text(), r.metric) << r.field.name();
        EXPECT_EQ(r.label.text(), r.metricUnit) << r.label.name();
    }
    EXPECT_EQ(w3.MeasText.text(), "(mm)");
    EXPECT_EQ(Module1::BarWidAdj, 30);
    EXPECT_EQ(Module1::DevComp, -12);
    EXPECT_EQ(Module1::GripAmountMM, 100);
    EXPECT_NEAR(Module1::myheight, 22.85, 1e-9);
    EXPECT_NEAR(Module1::NarrowBarMM, narrow, 0.001) << "within a micrometre";

    // In magnification mode the size stays in percent.
    w().MagMenu.setListIndex(0);
    const std::string percent = w().MagField.text();
    units(1);
    EXPECT_EQ(w().MagField.text(), percent);
    EXPECT_EQ(w().MagOrNBStaticText.text(), "%");
}

// A ratio or height typed and left is drawn and put on the display at once, as
// the arrows do: the display must show the symbol a save would write.
TEST_F(DimensionsTab, LeavingATypedFieldShowsTheSymbolItDraws) {
    load("ITF-14", "00012345678905");
    freeHeight();
    Drawing::PreviewHost& host = codeWindowPreviewHost();
    const struct {
        fw::TextField& field;
        const char* text;
    } cases[] = {{w().WNField, "2.5"}, {w().HeightField, "20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.name());
        const int64_t before = host.refreshes;
        w().setFocusTo(&c.field);
        c.field.setText(c.text);
        w().ClearFocus();
        EXPECT_GT(host.refreshes, before) << "the display was not refreshed";
        EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
    }
    EXPECT_DOUBLE_EQ(Module1::ratio, 2.5);
}

// What a field shows is what the design keeps: the settings block is the same
// after the code type is loaded again and after the units go to inches and
// back, whatever was typed into the size and dimension fields; and a cleared
// palette's extra-text size (6.3, 16.002 points, shown as 16) stays 6.3 when a
// code type is chosen, where it came back 6.299213.
TEST_F(DimensionsTab, AReloadAndTheUnitsKeepEveryTypedValue) {
    WindowThree& w3 = Module1::Window3();
    const auto type = [](fw::Window& w, fw::TextField& field, const std::string& text) {
        w.setFocusTo(&field);
        field.setText(text);
        w.ClearFocus();
    };
    const auto block = [] {
        Module1::SaveFileData();
        return document::settingsValues(Module1::SaveList);
    };
    const auto expectKept = [&](const std::vector<std::string>& before, const char* after) {
        const std::vector<std::string> now = block();
        ASSERT_EQ(now.size(), before.size()) << after;
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i], before[i]) << after << ": settings position " << i + 1;
    };
    const struct Case {
        const char* codeType;
        const char* data;
        int units;  // the units the values are typed in
        bool narrowBar;
        std::vector<std::pair<fw::TextField*, const char*>> typed;
    } cases[] = {
        {"Code 128",
         "VRX12345",
         0,
         true,
         {{&w().HeightField, "22.85"},
          {&w().MagField, ".33"},
          {&w().BearerField, "4.8"},
          {&w3.Text1Field, "Lot 4711"},
          {&w3.Size1EditField, "6.3"},
          {&w3.Offset1x, "1.25"},
          {&w3.Offset1y, "-2.5"},
          {&w3.Text2Field, "B"},
          {&w3.Size2EditField, "12.7"}}},
        {"ITF-14",
         "00012345678905",
         1,
         false,
         {{&w().HeightField, ".9"},
          {&w3.Text1Field, "Lot"},
          {&w3.Size1EditField, "7.1"},
          {&w3.Offset1x, ".05"},
          {&w3.Offset1y, "-.1"}}},
    };
    // A cleared palette's sizes, through the selection window (which clears
    // the extra texts itself), again and after another code type.
    selectCodeType("EAN-13");
    w3.ETClear();
    const std::vector<std::string> cleared = block();
    selectCodeType("EAN-13");
    expectKept(cleared, "chosen again");
    selectCodeType("Code 39");
    selectCodeType("EAN-13");
    expectKept(cleared, "chosen after another");
    // Values typed, through the load the selection window runs (its size from
    // the magnification the design has), which keeps the extra texts.
    const auto reload = [](const std::string& name) {
        Module1::SavedMag = Module1::mag;
        loadCodeType(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeType);
        load(c.codeType, c.data);
        w3.ETClear();
        freeHeight();
        units(c.units);
        w().MagMenu.setListIndex(c.narrowBar ? 1 : 0);
        for (const auto& [field, text] : c.typed) type(*field->window(), *field, text);
        const std::vector<std::string> typed = block();
        reload(c.codeType);
        expectKept(typed, "loaded again");
        units(1 - c.units);
        units(c.units);
        expectKept(typed, "units and back");
        units(1 - c.units);
        reload(c.codeType);
        units(c.units);
        expectKept(typed, "loaded again in the other units");
    }
}

TEST_F(DimensionsTab, UnitsAppliedByALoadConvertNothing) {
    load("Code 128", "VRX12345");
    Module1::HasSavedFile = true;
    Module1::DetectChange = false;
    w().MeasUnits.setListIndex(1);
    Module1::DetectChange = true;
    EXPECT_EQ(APP::Window2MeasUnits_prf, 1);
    EXPECT_TRUE(Module1::HasSavedFile) << "loading a document is no edit";
    EXPECT_EQ(w().HeightStatic.text(), "mm");
}

TEST_F(DimensionsTab, TheSymbolScansAfterHeightAndUnitChanges) {
    load("Code 128", "VRX12345");
    freeHeight();
    typeHeight("12");
    w().HeightArrows.pressUp();
    units(1);
    w().HeightArrows.pressUp();
    EXPECT_NEAR(Module1::myheight, 25.4 * 0.5, 1e-9);  // 12.5 mm up to the next 0.02 in
    const std::string path = vrxtest::scratchDir("height") + "/height.eps";
    ASSERT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(path), "height.eps"));
    EXPECT_TRUE(vrxtest::decodeCheck(path, "VRX12345", "Code128"));
}

}  // namespace
