// Return (or Enter) in a field of either palette ends the typing as Tab does:
// the value goes through the field's own check when it is left (a size, ratio,
// height, adjustment, zone, width or text size out of its limits comes back
// within them), the symbol is drawn from it, and the field keeps the focus
// with the value selected.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "app/APP.h"
#include "framework/control.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "program_fixture.h"

namespace {

class FieldReturn : public vrxtest::StartedProgram {};

struct Case {
    const char* what;
    const char* codeType;
    const char* data;
    std::function<void()> setUp;  // what makes the field usable
    std::function<fw::TextField&()> field;
    const char* typed;
    const char* shown;                    // the field's text once the typing ends
    std::function<std::string()> stored;  // what the design keeps of it
};

struct Ended {
    std::string text, stored;
    bool focused = false;
    bool selected = false;  // the whole text, so the next digits replace it
};

TEST_F(FieldReturn, ReturnTakesTheTypedValueByTheRuleOfLeavingTheField) {
    WindowTwo& s = Module1::Window2();
    WindowThree& t = Module1::Window3();
    auto num = [](double v) { return fw::Str(v); };
    auto nothing = [] {};
    auto ownHeight = [&s] { s.RecHeightCheck.setValue(false); };
    auto narrowBarMM = [&s] {
        s.MeasUnits.setListIndex(0);
        Module1::Microns = true;
        s.MagMenu.setListIndex(1);
    };
    // The first extra text on, its line as the user left it before: no text,
    // no offset, 12 points (the design keeps it across the code-type loads).
    auto text1 = [&t] {
        t.ETCheck.setValue(true);
        const std::pair<fw::TextField*, const char*> before[] = {
            {&t.Text1Field, ""}, {&t.Offset1x, "0"}, {&t.Size1EditField, "12"}};
        for (const auto& [f, v] : before) {
            t.setFocusTo(f);
            f->setText(v);
            t.ClearFocus();
        }
    };
    const Case cases[] = {
        {"magnification under the least", "GS1-128", "(01)09501101530003", nothing,
         [&s]() -> fw::TextField& { return s.MagField; }, "1.5", "49.5", [&] { return num(Module1::mag); }},
        {"magnification over the most", "GS1-128", "(01)09501101530003", nothing,
         [&s]() -> fw::TextField& { return s.MagField; }, "150", "100", [&] { return num(Module1::mag); }},
        {"narrow bar over the widest", "Code 128", "VRX12345", narrowBarMM,
         [&s]() -> fw::TextField& { return s.MagField; }, "5", "1", [&] { return num(Module1::NarrowBarMM); }},
        {"ratio", "Code 39", "VRX12345", nothing, [&s]() -> fw::TextField& { return s.WNField; }, "5", "3",
         [&] { return num(Module1::ratio); }},
        {"height", "Code 39", "VRX12345", ownHeight, [&s]() -> fw::TextField& { return s.HeightField; }, "0.1", "3.000",
         [&] { return num(Module1::myheight); }},
        {"bar width reduction", "EAN-13", "4006381333931", nothing, [&s]() -> fw::TextField& { return s.BWAField; },
         "99999", "300", [&] { return num(Module1::BarWidAdj); }},
        {"device compensation", "EAN-13", "4006381333931", nothing, [&s]() -> fw::TextField& { return s.DevCompField; },
         "-99999", "-300", [&] { return num(Module1::DevComp); }},
        {"extra quiet zone", "EAN-13", "4006381333931", nothing, [&s]() -> fw::TextField& { return s.XtraQZField; },
         "25", "10", [] { return fw::StrInteger(APP::XtraQZ); }},
        {"bearer width", "ITF-14", "1540014128876", nothing, [&s]() -> fw::TextField& { return s.BearerField; }, "99",
         "8.00", [] { return fw::Str(APP::BearAdj); }},
        {"grip", "EAN-13", "4006381333931", nothing, [&t]() -> fw::TextField& { return t.GripField; }, "99999", "500",
         [] { return fw::StrInteger(Module1::GripAmountMM); }},
        {"text size", "EAN-13", "4006381333931", text1, [&t]() -> fw::TextField& { return t.Size1EditField; }, "99",
         "64", [] { return Module1::ET1String; }},
        {"text offset", "EAN-13", "4006381333931", text1, [&t]() -> fw::TextField& { return t.Offset1x; }, "7.5", "7.5",
         [] { return Module1::ET1String; }},
        {"extra text", "EAN-13", "4006381333931", text1, [&t]() -> fw::TextField& { return t.Text1Field; }, "Lot 7",
         "Lot 7", [] { return Module1::ET1String; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto end = [&](int key) {
            // Each run starts with no field of either palette being typed in.
            s.ClearFocus();
            t.ClearFocus();
            choose(c.codeType, c.data);
            c.setUp();
            fw::TextField& f = c.field();
            fw::Window& w = *f.window();
            w.setFocusTo(&f);
            EXPECT_TRUE(f.hasFocus()) << "the field takes the focus";
            f.setText(c.typed);
            w.keyPressed(key);
            return Ended{f.text(), c.stored(), f.hasFocus(), f.selStart() == 0 && f.selLength() == fw::Len(f.text())};
        };
        const Ended tab = end(fw::keys::Tab);
        EXPECT_EQ(tab.text, c.shown);
        for (int key : {fw::keys::Return, fw::keys::Enter}) {
            const Ended r = end(key);
            EXPECT_EQ(r.text, tab.text) << "key " << key;
            EXPECT_EQ(r.stored, tab.stored) << "key " << key;
            EXPECT_TRUE(r.focused) << "the field keeps the focus, key " << key;
            EXPECT_TRUE(r.selected) << "key " << key;
        }
    }
}

}  // namespace
