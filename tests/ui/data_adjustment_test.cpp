// The settings palette's Data and Adjustment tabs, driven through their real
// controls by name: what typing and leaving a field keeps (in both units), where
// the arrows stop, what the data kind does to the check-digit handling, what
// undo puts back, and what reaches the symbol (the bars' width in the EPS, the
// quiet zone and the bearer bars).

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/window.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "scripting/AEModule.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/Redraw.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "support/save_dialogs.h"
#include "program_fixture.h"

namespace {

class Palette : public vrxtest::StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        if (HasFatalFailure()) return;
        choose("EAN-13", "4006381333931");
    }

public:
    fw::TextField& field(const std::string& name) { return w().controlAs<fw::TextField>(name); }
    fw::UpDownArrows& arrows(const std::string& name) { return w().controlAs<fw::UpDownArrows>(name); }
    void units(int row) {
        w().MeasUnits.setListIndex(row);
        Module1::Microns = row == 0;
    }
    // Typed as the user does: into the field, then the focus goes elsewhere.
    void type(const std::string& name, const std::string& text) {
        w().setFocusTo(&field(name));
        field(name).setText(text);
        w().ClearFocus();
    }
    // The value a field of the tab edits, in the unit the test reads it in.
    static double valueOf(const std::string& name) {
        if (name == "BWAField") return double(Module1::BarWidAdj);
        if (name == "DevCompField") return double(Module1::DevComp);
        if (name == "XtraQZField") return double(APP::XtraQZ);
        if (name == "BearerField") return APP::BearAdj;
        if (name == "FixedLengthField") return double(Module1::BCLen);
        return NAN;
    }
};

TEST_F(Palette, LeavingAFieldBringsItsValueIntoTheLimitsOfItsUnit) {
    // Micrometres govern the two print adjustments: in thou the limit is the
    // largest two-place value within 300 µm (11.81 thou), so both units agree.
    const struct {
        const char* control;
        int units;
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {
        {"BWAField", 0, "350", "300", 300},
        {"BWAField", 0, "-301", "-300", -300},
        {"BWAField", 0, "12,5", "12,5", 12},
        {"DevCompField", 1, "13", "11.81", 300},
        {"DevCompField", 1, "-12", "-11.81", -300},
        {"DevCompField", 1, "11.8", "11.8", 300},
        {"BWAField", 1, "-0.5", "-0.5", -13},
        {"XtraQZField", 0, "12", "10", 10},
        {"XtraQZField", 0, "-4", "0", 0},
        {"XtraQZField", 0, "2.7", "2.7", 2},
        {"BearerField", 0, "9", "8.00", 8},
        {"BearerField", 0, ".5", "1.00", 1},
        {"BearerField", 0, "4.8", "4.80", 4.8},
        {"BearerField", 1, "0.5", ".315", 0.315 * 25.4},
        {"BearerField", 1, "0.01", ".040", 0.04 * 25.4},
        {"BearerField", 1, "0.2", ".200", 0.2 * 25.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.typed + (c.units ? " (inches)" : " (metric)"));
        units(c.units);
        const bool clamped = std::string(c.typed) != c.shown && fw::Val(c.typed) != fw::Val(c.shown);
        fw::ResetBeepCount();
        type(c.control, c.typed);
        EXPECT_EQ(field(c.control).text(), c.shown);
        EXPECT_NEAR(valueOf(c.control), c.value, 1e-9);
        EXPECT_EQ(fw::BeepCount(), clamped ? 1 : 0);
        // Only a clamp keeps the focus in the field: a right value lets the user go on.
        EXPECT_EQ(w().focus() == &field(c.control), clamped);
        w().ClearFocus();
    }
    // In thou the micrometre value follows the thou value.
    units(1);
    type("BWAField", "11.8");
    EXPECT_EQ(Module1::BarWidAdj, 300);
    EXPECT_DOUBLE_EQ(Module1::BWAInches, 11.8);
}

TEST_F(Palette, ArrowsStepInsideTheLimitsAndStopAtThem) {
    const struct {
        const char* arrows;
        const char* control;
        int units;
        const char* start;
        bool up;
        const char* shown;
    } cases[] = {
        {"BarWidAdjArrows", "BWAField", 0, "299", true, "300"},
        {"BarWidAdjArrows", "BWAField", 0, "300", true, "300"},
        {"BarWidAdjArrows", "BWAField", 0, "-300", false, "-300"},
        {"DevCompArrows", "DevCompField", 1, "1.1", true, "1.25"},
        {"DevCompArrows", "DevCompField", 1, "1.25", false, "1.00"},
        {"DevCompArrows", "DevCompField", 1, "0", false, "-0.25"},
        {"DevCompArrows", "DevCompField", 1, "11.75", true, "11.81"},
        {"DevCompArrows", "DevCompField", 1, "11.81", true, "11.81"},
        {"DevCompArrows", "DevCompField", 1, "-11.75", false, "-11.81"},
        {"XtraQZArrows", "XtraQZField", 0, "4", true, "5"},
        {"XtraQZArrows", "XtraQZField", 0, "10", true, "10"},
        {"XtraQZArrows", "XtraQZField", 0, "0", false, "0"},
        {"BearerArrows", "BearerField", 0, "4.85", true, "4.90"},
        {"BearerArrows", "BearerField", 0, "4.80", false, "4.70"},
        {"BearerArrows", "BearerField", 0, "7.95", true, "8.00"},
        {"BearerArrows", "BearerField", 0, "8", true, "8.00"},
        {"BearerArrows", "BearerField", 0, "1", false, "1.00"},
        {"BearerArrows", "BearerField", 1, ".189", true, ".190"},
        {"BearerArrows", "BearerField", 1, ".190", true, ".195"},
        {"BearerArrows", "BearerField", 1, ".192", false, ".190"},
        {"BearerArrows", "BearerField", 1, ".070", true, ".080"},
        {"BearerArrows", "BearerField", 1, ".290", false, ".280"},
        {"BearerArrows", "BearerField", 1, ".310", true, ".315"},
        {"BearerArrows", "BearerField", 1, ".312", true, ".315"},
        {"BearerArrows", "BearerField", 1, ".315", true, ".315"},
        {"BearerArrows", "BearerField", 1, ".040", false, ".040"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.arrows) + " from " + c.start + (c.up ? " up" : " down"));
        units(c.units);
        type(c.control, c.start);
        Module1::HasSavedFile = true;
        fw::ResetBeepCount();
        if (c.up)
            arrows(c.arrows).pressUp();
        else
            arrows(c.arrows).pressDown();
        EXPECT_EQ(field(c.control).text(), c.shown);
        EXPECT_EQ(fw::BeepCount(), 0);
        EXPECT_FALSE(Module1::HasSavedFile) << "a click is an edit, also at a limit";
        // Never past a limit of the unit in force.
        EXPECT_LE(std::abs(Module1::BarWidAdj), 300);
        EXPECT_LE(std::abs(Module1::DevComp), 300);
        if (c.units == 0) {
            EXPECT_TRUE(APP::BearAdj >= 1 - 1e-9 && APP::BearAdj <= 8 + 1e-9) << APP::BearAdj;
        } else {
            EXPECT_TRUE(APP::BearAdjIn >= 0.04 - 1e-12 && APP::BearAdjIn <= 0.315 + 1e-12) << APP::BearAdjIn;
        }
        EXPECT_TRUE(APP::XtraQZ >= 0 && APP::XtraQZ <= 10);
    }
}

TEST_F(Palette, LeavingTheBearerFieldLetsTheFocusGo) {
    type("BearerField", "5");
    EXPECT_EQ(w().focus(), nullptr);
    // Tabbing on from it reaches the next field.
    w().setFocusTo(&field("BearerField"));
    w().focusNext();
    EXPECT_NE(w().focus(), &field("BearerField"));
}

TEST_F(Palette, FixedLengthKeepsTheCodeTypesLimits) {
    choose("Code 39", "ABC");  // 1 to 43 characters
    CodeWindow& cw = CodeWindow::instance();
    cw.DrawButton.Push();
    ASSERT_TRUE(cw.SaveButton.enabled());
    w().FixedLengthCheckBox.setValue(true);
    EXPECT_EQ(Module1::BCLen, 3) << "the length of the data as typed";
    EXPECT_EQ(field("FixedLengthField").text(), "3");
    // The box changes which data may be drawn, not the symbol drawn: the Draw
    // button rules ran once without withdrawing Save, and took the one-shot.
    EXPECT_TRUE(cw.SaveButton.enabled());
    EXPECT_FALSE(APP::FixedLenSpecial);
    cw.IsItOKToEnableDrawButton();
    EXPECT_FALSE(cw.SaveButton.enabled()) << "the next run withdraws it again";
    const struct {
        const char* typed;
        const char* shown;
        int64_t length;
    } typed[] = {{"50", "43", 43}, {"", "1", 1}, {"7,9", "7,9", 7}, {"0", "1", 1}};
    for (const auto& c : typed) {
        SCOPED_TRACE(c.typed);
        type("FixedLengthField", c.typed);
        EXPECT_EQ(field("FixedLengthField").text(), c.shown);
        EXPECT_EQ(Module1::BCLen, c.length);
    }
    type("FixedLengthField", "43");
    arrows("FixedLengthArrows").pressUp();
    EXPECT_EQ(Module1::BCLen, 43);
    arrows("FixedLengthArrows").pressDown();
    EXPECT_EQ(field("FixedLengthField").text(), "42");
    type("FixedLengthField", "1");
    arrows("FixedLengthArrows").pressDown();
    EXPECT_EQ(Module1::BCLen, 1);
    // Off again: the range of the code type is back, the length is kept.
    w().FixedLengthCheckBox.setValue(false);
    EXPECT_EQ(Module1::MaxChars, 43);
    EXPECT_EQ(Module1::MinChars, 1);
    EXPECT_EQ(Module1::BCLen, 1);
    EXPECT_FALSE(field("FixedLengthField").visible());
}

// The data kind decides what the check digit can be checked with: the routines
// of modulo 10 (and Mod103) cannot check letters.
TEST_F(Palette, TheDataKindForcesTheCheckDigitHandlingAndGivesItBack) {
    const struct {
        const char* type;
        const char* data;
        int64_t forced;  // -1: the handling stays as the user set it
        bool menuEnabled;
    } cases[] = {
        {"Code 39 - Felgate", "12345", 1, true}, {"EAN-13", "4006381333931", 2, false},
        {"ITF-14", "00012345678905", 2, false},  {"Code 128", "VRX1", -1, true},
        {"Code 39", "VRX1", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        choose(c.type, c.data);
        w().DataKindPopup.setListIndex(0);
        w().VerifyMenu.setListIndex(0);  // the user's choice: verify
        w().DataKindPopup.setListIndex(1);
        EXPECT_EQ(Module1::DataKind, 1);
        const int64_t expected = c.forced < 0 ? 0 : c.forced;
        EXPECT_EQ(w().VerifyMenu.listIndex(), expected);
        EXPECT_EQ(Module1::VerifyMenuSelection, expected);
        EXPECT_EQ(w().VerifyMenu.enabled(), c.menuEnabled);
        EXPECT_EQ(w().VerifyText.enabled(), c.menuEnabled);
        if (c.forced == 2) {
            EXPECT_EQ(CodeWindow::instance().CheckText.text(), "Check digit is set to 'ignore'");
            EXPECT_EQ(CodeWindow::instance().CheckText.textColor(), fw::Color(255, 0, 0));
        }
        // Back to numeric data: the user's own handling comes back.
        w().DataKindPopup.setListIndex(0);
        EXPECT_EQ(Module1::DataKind, 0);
        EXPECT_EQ(w().VerifyMenu.listIndex(), 0);
        EXPECT_EQ(Module1::VerifyMenuSelection, 0);
        EXPECT_EQ(Module1::CheckDigitType, 0);
        // Code types with no check digit to choose (their row greys the menu's
        // label) say nothing about it.
        EXPECT_EQ(CodeWindow::instance().CheckText.text(),
                  c.forced < 0 ? std::string() : std::string("Check digit is set to 'verify'"));
        EXPECT_TRUE(w().VerifyMenu.enabled());
    }
    // A handling the user chose while the data were alphanumeric is kept.
    choose("Code 39 - Felgate", "12345");
    w().DataKindPopup.setListIndex(1);
    w().VerifyMenu.setListIndex(2);
    w().DataKindPopup.setListIndex(0);
    EXPECT_EQ(w().VerifyMenu.listIndex(), 2);
}

TEST_F(Palette, TheDataKindDecidesWhichDataDraw) {
    const struct {
        const char* type;
        const char* data;
        int kind;
        bool draws;
    } cases[] = {
        {"Code 128", "VRX1", 0, false}, {"Code 128", "VRX1", 1, true}, {"Code 128", "2024", 0, true},
        {"QR Code", "VRX", 0, false},   {"QR Code", "VRX", 1, true},   {"QR Code", "42", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.data + (c.kind ? " alphanumeric" : " numeric"));
        choose(c.type, c.data);
        w().DataKindPopup.setListIndex(1 - c.kind);
        w().DataKindPopup.setListIndex(c.kind);
        ui::VerifyAndDrawByRule();
        EXPECT_EQ(!verify::LastPassFailed(), c.draws);
    }
}

TEST_F(Palette, EachCheckDigitHandlingAndAlgorithmDecidesTheDrawing) {
    // A 16-digit Kaldor 2 number whose check digit is right by the standard
    // algorithm (over every digit) and wrong by the alternate one (from the third).
    choose("GS1-128 Kaldor 2", "123456789012345");
    ASSERT_EQ(w().AlogorithmPopup.rowCount(), 2) << "the alternate algorithm is offered";
    w().AlogorithmPopup.setListIndex(0);
    w().VerifyMenu.setListIndex(0);  // verify
    std::string right;
    for (char d = '0'; d <= '9' && right.empty(); ++d) {
        CodeWindow::instance().DataField.setText(std::string("123456789012345") + d);
        CodeWindow::instance().IsItOKToEnableDrawButton();
        ui::VerifyAndDrawByRule();
        if (!verify::LastPassFailed()) right = CodeWindow::instance().DataField.text();
    }
    ASSERT_FALSE(right.empty());
    // The alternate algorithm is judged at once, without a press on Draw.
    w().AlogorithmPopup.setListIndex(1);
    EXPECT_EQ(Module1::SpecialCheck, 1);
    EXPECT_EQ(APP::Algorithm_prf, 1);
    EXPECT_TRUE(verify::LastPassFailed()) << "the digit is wrong by the alternate algorithm";
    // Ignored, the digit draws; auto-corrected, the data take the right digit.
    w().VerifyMenu.setListIndex(2);
    EXPECT_FALSE(verify::LastPassFailed());
    w().VerifyMenu.setListIndex(1);
    EXPECT_FALSE(verify::LastPassFailed());
    EXPECT_NE(CodeWindow::instance().DataField.text(), right);
    w().VerifyMenu.setListIndex(0);
    EXPECT_FALSE(verify::LastPassFailed());
    w().AlogorithmPopup.setListIndex(0);
    EXPECT_TRUE(verify::LastPassFailed()) << "corrected for the alternate, wrong for the standard";
}

TEST_F(Palette, UndoPutsBackEachEdit) {
    struct Case {
        const char* name;
        std::function<void(Palette&)> edit;
        const char* undoText;
        std::function<void(Palette&)> check;
    };
    const Case cases[] =
        {
            {"bar width typed", [](Palette& p) { p.type("BWAField", "40"); }, "Undo Bar Width Adjustment",
             [](Palette& p) {
        EXPECT_EQ(Module1::BarWidAdj, 10);
        EXPECT_EQ(p.field("BWAField").text(), "10");
             }},
            {"device compensation stepped",
             [](Palette& p) {
        p.w().DevCompArrows_MouseExit();
        p.arrows("DevCompArrows").pressUp();
        p.arrows("DevCompArrows").pressUp();
             },
             "Undo Device Compensation", [](Palette&) { EXPECT_EQ(Module1::DevComp, 0); }},
               {"quiet zone typed", [](Palette& p) { p.type("XtraQZField", "7"); }, "Undo App.XtraQZField",
                [](Palette& p) {
        EXPECT_EQ(APP::XtraQZ, 2);
        EXPECT_EQ(p.field("XtraQZField").text(), "2");
                }},
        {"quiet zone stepped",
         [](Palette& p) {
        p.w().XtraQZArrows_MouseExit();
        p.arrows("XtraQZArrows").pressUp();
         },
         "Undo App.XtraQZField", [](Palette&) { EXPECT_EQ(APP::XtraQZ, 2); }},
        {"bearer width typed", [](Palette& p) { p.type("BearerField", "6"); }, "Undo App.BearerField",
         [](Palette& p) {
        EXPECT_DOUBLE_EQ(APP::BearAdj, 3.5);
        EXPECT_EQ(p.field("BearerField").text(), "3.50");
         }},
        {"bearer width stepped",
         [](Palette& p) {
        p.w().BearerArrows_MouseExit();
        p.arrows("BearerArrows").pressUp();
         },
         "Undo App.BearerField", [](Palette&) { EXPECT_DOUBLE_EQ(APP::BearAdj, 3.5); }},
        {"recommended width",
         [](Palette& p) {
        p.w().RecBearerCheck_MouseDown(0, 0);
        p.w().RecBearerCheck.setValue(true);
         },
         "Undo Recommended Bearer",
         [](Palette& p) {
        EXPECT_FALSE(APP::RecBearer);
        EXPECT_FALSE(p.w().RecBearerCheck.value());
        EXPECT_DOUBLE_EQ(APP::BearAdj, 3.5);
        }},
        {"data kind",
         [](Palette& p) {
        p.w().DataKindPopup_MouseDown(0, 0);
        p.w().DataKindPopup.setListIndex(1);
         },
         "Undo Data Kind",
         [](Palette& p) {
        EXPECT_EQ(Module1::DataKind, 0);
        EXPECT_EQ(p.w().VerifyMenu.listIndex(), 0) << "the handling comes back with the kind";
        }},
        {"check digit handling",
         [](Palette& p) {
        p.w().VerifyMenu_MouseDown(0, 0);
        p.w().VerifyMenu.setListIndex(2);
         },
         "Undo Check Digit Verification", [](Palette&) { EXPECT_EQ(Module1::VerifyMenuSelection, 0); }},
        // Last: on a code type whose length may change.
        {"fixed length typed",
         [](Palette& p) {
        p.choose("Code 39", "ABC");
        p.w().FixedLengthCheckBox.setValue(true);
        p.type("FixedLengthField", "7");
         },
         "Undo Fixed Code Length",
         [](Palette& p) {
        EXPECT_EQ(Module1::BCLen, 3);
        EXPECT_EQ(p.field("FixedLengthField").text(), "3");
        }},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        units(0);
        Module1::DetectChange = false;
        Module1::BarWidAdj = 10;
        field("BWAField").setText("10");
        Module1::DevComp = 0;
        field("DevCompField").setText("0");
        field("XtraQZField").setText("2");
        APP::RecBearer = false;
        w().RecBearerCheck.setValue(false);
        field("BearerField").setText("3.50");
        w().DataKindPopup.setListIndex(0);
        w().VerifyMenu.setListIndex(0);
        Module1::VerifyMenuSelection = 0;
        Module1::DetectChange = true;
        APP::EditUndoText = "Can't Undo";
        c.edit(*this);
        EXPECT_EQ(APP::EditUndoText, c.undoText);
        Module1::DoUndo();
        c.check(*this);
        EXPECT_EQ(APP::EditUndoText, "Can't Undo");
    }
}

TEST_F(Palette, ALookThatChangesNothingKeepsTheLastUndo) {
    units(0);
    type("BWAField", "25");  // the real edit
    ASSERT_EQ(APP::EditUndoText, "Undo Bar Width Adjustment");
    // Tabbing through the fields, a press on a menu or a box that changes nothing.
    for (const char* f : {"XtraQZField", "BearerField", "DevCompField", "FixedLengthField", "BWAField"}) {
        w().setFocusTo(&field(f));
        w().ClearFocus();
    }
    Module1::BearerBars = -1;  // no bearer bars: the box changes nothing
    w().RecBearerCheck_MouseDown(0, 0);
    w().RecBearerCheck.setValue(!w().RecBearerCheck.value());
    w().AlogorithmPopup_MouseDown(0, 0);
    Module1::OKToRecordForUndo = true;
    arrows("XtraQZArrows").pressDown();  // already 0
    EXPECT_EQ(APP::EditUndoText, "Undo Bar Width Adjustment");
    Module1::DoUndo();
    EXPECT_EQ(Module1::BarWidAdj, 0);
}

TEST_F(Palette, ATypedValueIsCommittedBeforeSaveAndScripts) {
    const std::string dir = vrxtest::scratchDir("palette_commit");
    vrxtest::answerSaveDialogs([dir](const std::string&, const std::string&) {
        return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/commit.eps"));
    });
    units(0);
    // Typed, never left: the Save As command takes it, clamped.
    w().setFocusTo(&field("BWAField"));
    field("BWAField").setText("350");
    ASSERT_TRUE(APP::_FileSaveas_Action());
    EXPECT_EQ(Module1::BarWidAdj, 300);
    EXPECT_EQ(field("BWAField").text(), "300");
    const auto bytes = fw::ReadWholeFile(fw::FolderItem(dir + "/commit.eps"));
    ASSERT_TRUE(bytes.has_value());
    const auto block = document::cutSettingsBlock(*bytes);
    ASSERT_TRUE(block.has_value());
    bool found = false;
    for (const std::string& v : document::settingsValues(*block)) found = found || v == "300";
    EXPECT_TRUE(found) << "the document carries the clamped adjustment";

    // A script reads the quiet zone while 15 stands typed in its field.
    w().ClearFocus();
    w().setFocusTo(&field("XtraQZField"));
    field("XtraQZField").setText("15");
    const auto event = AEModule::myEventFromWords({"save", dir + "/script.eps"}, dir);
    ASSERT_TRUE(event.has_value());
    AEModule::myServeMessage(AEModule::myWriteMessage(*event));
    EXPECT_EQ(APP::XtraQZ, 10);
}

// ---------------------------------------------------------------- the drawing

class PaletteDrawing : public Palette {
protected:
    std::string dir;
    void SetUp() override {
        Palette::SetUp();
        dir = vrxtest::scratchDir("palette_drawing");
    }
    // The symbol as the document writes it, rasterised.
    QImage saved(const std::string& name, int dpi) {
        vrxtest::answerSaveDialogs([this, name](const std::string&, const std::string&) {
            return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + name));
        });
        w().ClearFocus();
        EXPECT_TRUE(APP::_FileSaveas_Action());
        std::string error;
        const QImage img = vrxtest::rasterise(dir + "/" + name, dpi, &error);
        EXPECT_FALSE(img.isNull()) << error;
        return img;
    }
    static bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }
    // The dark runs of one row, in pixels.
    static std::vector<int> darkRuns(const QImage& img, int y) {
        std::vector<int> runs;
        int run = 0;
        for (int x = 0; x < img.width(); ++x) {
            if (dark(img, x, y))
                ++run;
            else if (run)
                runs.push_back(run), run = 0;
        }
        if (run) runs.push_back(run);
        return runs;
    }
    // The first and last rows and columns holding anything dark.
    static QRect inkBox(const QImage& img) {
        int l = img.width(), t = img.height(), r = -1, b = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (dark(img, x, y)) l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
        return QRect(QPoint(l, t), QPoint(r, b));
    }
};

TEST_F(PaletteDrawing, TheBarWidthAdjustmentNarrowsEveryBarByItsAmount) {
    constexpr int dpi = 1200;
    units(0);
    type("BWAField", "0");
    type("DevCompField", "0");
    const QImage plain = saved("plain.eps", dpi);
    // Negative settings take width off the bars (thickening in print puts it back).
    type("BWAField", "-40");
    type("DevCompField", "-20");
    const QImage thin = saved("thin.eps", dpi);
    ASSERT_EQ(plain.size(), thin.size());
    const QRect ink = inkBox(plain);
    const int y = ink.top() + ink.height() / 5;  // through the bars, above the digits
    const auto a = darkRuns(plain, y), b = darkRuns(thin, y);
    ASSERT_EQ(a.size(), 30u) << "the 30 bars of an EAN-13";
    ASSERT_EQ(b.size(), a.size());
    double shrink = 0;
    for (size_t i = 0; i < a.size(); ++i) shrink += a[i] - b[i];
    const double perBarMicrons = shrink / double(a.size()) * 25400.0 / dpi;
    EXPECT_NEAR(perBarMicrons, 60, 8) << "bar width adjustment and device compensation together";
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/thin.eps", "4006381333931"));
}

TEST_F(PaletteDrawing, TheQuietZoneAndTheBearerBarsReachTheSymbol) {
    constexpr int dpi = 300;
    choose("ITF-14", "00012345678905");
    units(0);
    // Enclosing bearer bars of the recommended width, then a width of our own.
    Module1::Window3().BBPopup.setListIndex(2);
    w().RecBearerCheck.setValue(false);
    type("BearerField", "2");
    const QImage narrowBearer = saved("b2.eps", dpi);
    type("BearerField", "6");
    const QImage wideBearer = saved("b6.eps", dpi);
    const QRect n = inkBox(narrowBearer), wd = inkBox(wideBearer);
    // The frame's top bar: dark rows from the top of the ink down to the first light row
    // in the middle column.
    auto topBar = [](const QImage& img, const QRect& ink) {
        int rows = 0;
        for (int y = ink.top(); y <= ink.bottom() && dark(img, ink.center().x(), y); ++y) ++rows;
        return rows;
    };
    const double mmPerPx = 25.4 / dpi;
    EXPECT_NEAR(topBar(narrowBearer, n) * mmPerPx, 2.0, 0.2);
    EXPECT_NEAR(topBar(wideBearer, wd) * mmPerPx, 6.0, 0.2);

    // The extra quiet zone: the symbol's file grows by the zone on both sides.
    Module1::Window3().BBPopup.setListIndex(0);
    type("XtraQZField", "0");
    const QImage noZone = saved("q0.eps", dpi);
    w().XtraQZArrows_MouseExit();
    for (int i = 0; i < 10; ++i) arrows("XtraQZArrows").pressUp();
    EXPECT_EQ(APP::XtraQZ, 10);
    const QImage zone = saved("q10.eps", dpi);
    const double grownMM = (zone.width() - noZone.width()) * mmPerPx;
    EXPECT_NEAR(grownMM, 2 * 10 * Module1::NarrowBarMM, 0.3);
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/q10.eps", "00012345678905", "ITF"));
}

}  // namespace
