// Every way out of a window gives the keys back where the user was: after
// each way in (a menu, a shortcut, a button, from the code window and from each
// palette) and each way out (OK, Return, Escape, Cancel, the close box) the
// window the user came from is the active one, the control they were in has
// the keys, its focus is drawn, and a key typed next lands there. Under
// openbox, at 100 % and at twice the scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/decode_check.h"
#include "walk/desktop.h"
#include "walk/walk_steps.h"

namespace {

struct Way {
    const char* keys = nullptr;    // keys pressed, as xdotool names them
    const char* button = nullptr;  // or a button of the active window clicked
    bool closeBox = false;         // or the window's close box
};

struct Row {
    const char* what;
    const char* from;     // the window the user is in
    const char* control;  // and the control that has the keys
    Way in;
    const char* opens;  // the window that comes up
    Way out;
    // Where the keys go then, when not back where the user was (a code type
    // chosen: the data field, for the new type's data).
    const char* backTo = nullptr;
    const char* backControl = nullptr;
};

std::string describe(const Way& w) {
    if (w.closeBox) return "the close box";
    if (w.button) return std::string("a click on ") + w.button;
    return w.keys;
}

void take(walk::Desktop& d, const Way& w) {
    if (w.closeBox) {
        d.closeBox();
    } else if (w.button) {
        const walk::MenuTitle* b = d.last().button(w.button);
        if (b)
            d.click(b->x, b->y);
        else
            ADD_FAILURE() << "no button " << w.button << " in " << d.last().active;
    } else {
        d.keys(w.keys);
    }
}

void walkRows(walk::Desktop& d, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.what) + " from " + r.from + " by " + describe(r.in) + ", out by " + describe(r.out));
        ASSERT_TRUE(walk::into(d, r.from, r.control)) << d.last().where();
        take(d, r.in);
        // (The About box has no control to take the keys.)
        ASSERT_TRUE(d.waitFor([&](const walk::Probe& p) {
            return p.active == r.opens && (p.focusWindow == r.opens || p.focusWindow == "-");
        })) << r.opens
            << " did not come up with the keys: " << d.last().where();
        d.settle();
        take(d, r.out);
        const char* backWindow = r.backTo ? r.backTo : r.from;
        const char* backControl = r.backTo ? r.backControl : r.control;
        // Gone first, however long a busy machine takes; then the keys where
        // the program put them once all is still.
        ASSERT_TRUE(d.waitFor([&](const walk::Probe& p) { return !p.isShown(r.opens); }))
            << r.opens << " stayed: " << d.last().where();
        d.settle();
        EXPECT_TRUE(d.waitFor([&](const walk::Probe& p) { return p.has(backWindow, backControl); }, 60))
            << "the keys are not back at " << backWindow << " " << backControl << ": " << d.last().where();
        if (!d.last().has(backWindow, backControl)) continue;
        const std::string landed = walk::keyLandsThere(d);
        EXPECT_EQ(landed, "");
        const std::string drawn = walk::focusIsDrawn(d);
        EXPECT_EQ(drawn, "");
    }
}

class Windows : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        if (!d.start(GetParam())) GTEST_SKIP() << d.why();
        ASSERT_TRUE(walk::readyForData(d)) << d.last().where() << "\n" << d.log();
    }
    walk::Desktop d;
};

const char* const kCode = "CodeWindow";
const char* const kField = "DataField";

TEST_P(Windows, FromTheCodeWindow) {
    const Way codeType{"alt+s t"}, prefs{"alt+s p"}, about{"alt+h a"}, batch{"alt+s b"};
    walkRows(d, {
                    {"Code Type", kCode, kField, codeType, "BCSelWindow", {"Escape"}},
                    {"Code Type", kCode, kField, codeType, "BCSelWindow", {nullptr, "ChooseCancelButton"}},
                    {"Code Type", kCode, kField, codeType, "BCSelWindow", {nullptr, nullptr, true}},
                    {"Code Type", kCode, kField, codeType, "BCSelWindow", {"Return"}},
                    {"Code Type", kCode, kField, codeType, "BCSelWindow", {nullptr, "ChooseOKButton"}},
                    {"Preferences", kCode, kField, prefs, "PrefsWindow", {"Escape"}},
                    {"Preferences", kCode, kField, prefs, "PrefsWindow", {"Return"}},
                    {"Preferences", kCode, kField, prefs, "PrefsWindow", {nullptr, nullptr, true}},
                    {"About", kCode, kField, about, "NoWindow", {"Escape"}},
                    {"Batch Processing", kCode, kField, batch, "BatchWindow", {"Escape"}},
                    {"Batch Processing", kCode, kField, batch, "BatchWindow", {"ctrl+w"}},
                    {"Batch Processing", kCode, kField, batch, "BatchWindow", {nullptr, nullptr, true}},
                    {"Export JPG", kCode, kField, {"ctrl+j"}, "jpegWindow", {"Escape"}},
                });
}

TEST_P(Windows, FromThePalettes) {
    const Way codeType{"alt+s t"}, prefs{"alt+s p"};
    walkRows(d, {
                    {"Code Type", "WindowTwo", "MagField", codeType, "BCSelWindow", {"Escape"}},
                    {"Code Type", "WindowTwo", "MagField", codeType, "BCSelWindow", {nullptr, "ChooseCancelButton"}},
                    {"Code Type", "WindowTwo", "MagField", codeType, "BCSelWindow", {nullptr, nullptr, true}},
                    {"Code Type", "WindowTwo", "MagField", codeType, "BCSelWindow", {"Return"}, kCode, kField},
                    {"Preferences", "WindowTwo", "MagField", prefs, "PrefsWindow", {"Escape"}},
                    {"Code Type", "WindowThree", "TabPanel1", codeType, "BCSelWindow", {"Escape"}},
                    {"Code Type", "WindowThree", "TabPanel1", codeType, "BCSelWindow", {nullptr, "ChooseCancelButton"}},
                    {"Preferences", "WindowThree", "TabPanel1", prefs, "PrefsWindow", {"Escape"}},
                });
}

// A palette brought up from the Settings menu at one of its tabs has the keys,
// shows them as Tab shows them, and Tab moves them on from there: from the code
// window, and from the palette the last one brought up, to another of its tabs
// (where the control that had the keys is no longer shown) or to the other.
TEST_P(Windows, FromTheSettingsMenu) {
    const struct {
        const char* keys;
        const char* palette;
    } items[] = {
        {"alt+s i", "WindowTwo"},   {"alt+s c", "WindowThree"}, {"alt+s 1", "WindowThree"},
        {"alt+s d", "WindowTwo"},   {"alt+s a", "WindowTwo"},   {"alt+s f", "WindowThree"},
        {"alt+s s", "WindowThree"}, {"alt+s 2", "WindowThree"}, {"alt+s i", "WindowTwo"},
    };
    ASSERT_TRUE(walk::into(d, kCode, kField)) << d.last().where();
    for (const auto& item : items) {
        SCOPED_TRACE(std::string(item.keys) + " from " + d.last().active);
        d.keys(item.keys);
        ASSERT_TRUE(d.waitFor([&](const walk::Probe& p) {
            return p.active == item.palette && p.focusWindow == item.palette && !p.menuOpen();
        })) << item.palette
            << " did not come up with the keys: " << d.last().where();
        d.settle();
        EXPECT_EQ(walk::keyLandsThere(d), "");
        EXPECT_EQ(walk::focusIsDrawn(d), "");
    }
}

// The colour editor, opened from the text palette's Edit button, gives the keys
// back to the button by each way out, its focus shown.
TEST_P(Windows, FromTheColourEditor) {
    ASSERT_TRUE(walk::into(d, kCode, kField)) << d.last().where();
    d.keys("alt+s c");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.active == "WindowThree" && !p.menuOpen(); }))
        << d.last().where();
    const char* const palette = "WindowThree";
    const char* const edit = "EditCMYKBarColorButton";
    // The colour list shows the keys by a frame, not only by its row's shade.
    ASSERT_TRUE(walk::into(d, palette, "ColorTabListBox")) << d.last().where();
    EXPECT_EQ(walk::focusIsDrawn(d), "");
    const Way press{"space"};
    walkRows(d, {
                    {"Colour editor", palette, edit, press, "SetCMYKWindow", {"Return"}},
                    {"Colour editor", palette, edit, press, "SetCMYKWindow", {nullptr, "CMYKOKButton"}},
                    {"Colour editor", palette, edit, press, "SetCMYKWindow", {"Escape"}},
                    {"Colour editor", palette, edit, press, "SetCMYKWindow", {nullptr, "CMYKCancelButton"}},
                    {"Colour editor", palette, edit, press, "SetCMYKWindow", {nullptr, nullptr, true}},
                });
}

// Code 128 Subset A chosen from the keys: its keyboard comes up in front of the
// code window and has the keys, where the data is entered.
TEST_P(Windows, FromTheCodeTypeToTheCode128Keyboard) {
    ASSERT_TRUE(walk::into(d, kCode, kField)) << d.last().where();
    d.keys("alt+s t");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has("BCSelWindow", "CodeTypeList"); }))
        << d.last().where();
    // The variant list shows the keys by a frame, not only by its row's shade.
    EXPECT_EQ(walk::focusIsDrawn(d), "");
    d.settle();
    // Left goes back family by family to the first; from there Down goes from
    // row to row, on into the next family past a family's last.
    for (int i = 0; i < 40; ++i) {
        const walk::Probe at = d.last();
        d.keys("Left");
        d.settle();
        if (d.last().row == at.row) break;
    }
    const std::string target = "Code 128 Subset A";
    std::string seen;
    for (int i = 0; i < 400 && d.last().row != target; ++i) {
        const walk::Probe at = d.last();
        seen += at.row + "; ";
        d.keys("Down");
        if (!d.waitFor([&](const walk::Probe& p) { return p.row != at.row; }, 30)) break;
    }
    d.settle();
    ASSERT_EQ(d.last().row, target) << "not reached in the list (" << seen << "): " << d.last().where();
    d.keys("Return");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return !p.isShown("BCSelWindow"); })) << d.last().where();
    d.settle();
    EXPECT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has("C128Keyboard", "customdatafield"); }, 60))
        << d.last().where();
    if (!d.last().has("C128Keyboard", "customdatafield")) return;
    EXPECT_EQ(walk::keyLandsThere(d), "");
    EXPECT_EQ(walk::focusIsDrawn(d), "");
}

// A batch run started from the keys (Run, the folder offered, Return) gives
// the keys back to Run once its report is closed, its focus shown.
TEST_P(Windows, FromABatchRun) {
    ASSERT_TRUE(walk::into(d, kCode, kField)) << d.last().where();
    d.keys("alt+s b");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.active == "BatchWindow" && !p.menuOpen(); }))
        << d.last().where();
    ASSERT_TRUE(walk::into(d, "BatchWindow", "RunButton")) << d.last().where();
    d.keys("space");
    // The folder to write into: the one offered (a new document's, the documents folder).
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.modal != "-" && p.active == p.modal; }))
        << "no folder asked for: " << d.last().where();
    const std::string folderDialog = d.last().modal;
    d.settle();
    d.keys("Return");
    // The run's report.
    ASSERT_TRUE(d.waitFor([&](const walk::Probe& p) {
        return p.modal != "-" && p.modal != folderDialog && p.active == p.modal;
    })) << "no report of the run: "
        << d.last().where();
    d.settle();
    d.keys("Return");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.modal == "-"; })) << d.last().where();
    d.settle();
    EXPECT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has("BatchWindow", "RunButton"); }, 60))
        << "the keys are not back at Run: " << d.last().where();
    if (!d.last().has("BatchWindow", "RunButton")) return;
    EXPECT_EQ(walk::keyLandsThere(d), "");
    EXPECT_EQ(walk::focusIsDrawn(d), "");
}

// Preferences opens with the keys on its first box, shown there; the debug
// window its shortcut brings up opens with its focus shown too, and Escape,
// Ctrl+W and its close box put it away, the keys back where Preferences came
// from.
TEST_P(Windows, FromTheDebugWindow) {
    const Way outs[] = {{"Escape"}, {"ctrl+w"}, {nullptr, nullptr, true}};
    for (const Way& out : outs) {
        SCOPED_TRACE("out by " + describe(out));
        ASSERT_TRUE(walk::into(d, kCode, kField)) << d.last().where();
        d.keys("alt+s p");
        ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has("PrefsWindow", "ShortNamesCheck"); }))
            << d.last().where();
        EXPECT_EQ(walk::focusIsDrawn(d), "") << "Preferences' first box";
        // Held until the window is up: the shortcut reads Ctrl and Shift
        // from the keyboard as it handles the D.
        d.keyDown("ctrl shift");
        d.keyDown("d");
        const bool up = d.waitFor([](const walk::Probe& p) {
            return p.active == "DebugWindow" && p.focusWindow == "DebugWindow" && !p.isShown("PrefsWindow");
        });
        d.keyUp("d shift ctrl");
        ASSERT_TRUE(up) << d.last().where();
        EXPECT_EQ(walk::focusIsDrawn(d), "") << "the debug window's first stop";
        take(d, out);
        ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return !p.isShown("DebugWindow"); }))
            << "the debug window stayed: " << d.last().where();
        d.settle();
        EXPECT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has(kCode, kField); }, 60))
            << "the keys are not back in the data field: " << d.last().where();
        if (!d.last().has(kCode, kField)) continue;
        EXPECT_EQ(walk::keyLandsThere(d), "");
        EXPECT_EQ(walk::focusIsDrawn(d), "");
    }
}

// Escape in the unsaved-changes question of a quit gives the keys back to
// the palette's control where Ctrl+Q was pressed.
TEST_P(Windows, FromTheQuitCaution) {
    ASSERT_TRUE(walk::into(d, kCode, kField)) << d.last().where();
    // A change of the document's, for the quit to ask about.
    ASSERT_EQ(d.send({"set", "pCdt", "4006381333931"}), "True");
    const Way quit{"ctrl+q"};
    walkRows(d, {
                    {"Quit", "WindowTwo", "MagField", quit, "UnsavedCaution", {"Escape"}},
                    {"Quit", "WindowThree", "TabPanel1", quit, "UnsavedCaution", {"Escape"}},
                    {"Quit", "WindowTwo", "MagField", quit, "UnsavedCaution", {nullptr, "CancelButton"}},
                });
}

// A document opened from the keys while they are on Save leaves them on Save:
// a GS1-128 document's redraw turned Save off for a moment, and the keys went
// on to Insert FNC1, where the next digit was lost.
TEST_P(Windows, ADocumentOpenedFromSave) {
    const std::string file = vrxtest::scratchDir("walk-open") + "/gs1.eps";
    ASSERT_EQ(d.send({"set", "pTNm", "GS1-128"}), "True");
    ASSERT_EQ(d.send({"set", "pCdt", "0104006381333931"}), "True");
    ASSERT_EQ(d.send({"save", file}), "True");
    ASSERT_TRUE(walk::into(d, kCode, "SaveButton")) << d.last().where();
    d.keys("ctrl+o");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.modal != "-" && p.active == p.modal; }))
        << "no file asked for: " << d.last().where();
    d.settle();
    d.type(file);
    d.keys("Return");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.modal == "-" && p.title == "gs1.eps"; }))
        << d.last().where();
    d.settle();
    EXPECT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has(kCode, "SaveButton"); }, 60))
        << "the keys are not back on Save: " << d.last().where();
    if (!d.last().has(kCode, "SaveButton")) return;
    EXPECT_EQ(walk::keyLandsThere(d), "");
    EXPECT_EQ(walk::focusIsDrawn(d), "");
}

// Tab goes as the window reads: the text palette's extra-text tab (from its
// switch on to its text) and the colour editor, which opens with the keys on
// its list, shown there.
TEST_P(Windows, TabGoesInReadingOrder) {
    ASSERT_TRUE(walk::into(d, kCode, kField)) << d.last().where();
    d.keys("alt+s 1");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has("WindowThree", "TabPanel1") && !p.menuOpen(); }))
        << d.last().where();
    ASSERT_TRUE(walk::into(d, "WindowThree", "ETCheck")) << d.last().where();
    d.keys("space");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has("WindowThree", "ETCheck") && p.value == "on"; }))
        << d.last().where();
    const std::vector<std::string> text = {
        "ETCheck",      "Text1Field",   "TextFontMenu1",       "ETStylesMenu1", "Size1EditField",
        "Offset1x",     "Offset1y",     "rotateCanvas1",       "RadioButton1",  "RadioButton3",
        "RadioButton2", "RadioButton4", "DisclosureTriangle1", "TabPanel1"};
    EXPECT_EQ(walk::tabStops(d), text);

    d.keys("alt+s c");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.active == "WindowThree" && !p.menuOpen(); }))
        << d.last().where();
    ASSERT_TRUE(walk::into(d, "WindowThree", "EditCMYKBarColorButton")) << d.last().where();
    d.keys("space");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.active == "SetCMYKWindow"; })) << d.last().where();
    EXPECT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has("SetCMYKWindow", "ColorListBox"); }, 60))
        << d.last().where();
    EXPECT_EQ(walk::focusIsDrawn(d), "");
    // A new colour, whose name and values can be changed (those of the
    // colours listed first cannot): Tab goes round from where New left the keys.
    d.keys("Tab");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has("SetCMYKWindow", "NewColorPushButton"); }))
        << d.last().where();
    d.keys("space");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.focusControl != "NewColorPushButton"; }))
        << d.last().where();
    const std::vector<std::string> stops = walk::tabStops(d);
    std::vector<std::string> colours = {"ColorListBox",   "NewColorPushButton", "RemovePushButton", "ImportPushButton",
                                        "ColorNameField", "SpotColorPopupMenu", "CyanSlider",       "CyanEditField",
                                        "MagentaSlider",  "MagentaEditField",   "YellowSlider",     "YellowEditField",
                                        "BlackSlider",    "BlackEditField",     "CMYKCancelButton", "CMYKOKButton"};
    const auto first = std::find(colours.begin(), colours.end(), stops.front());
    ASSERT_NE(first, colours.end()) << stops.front();
    std::rotate(colours.begin(), first, colours.end());
    EXPECT_EQ(stops, colours);
    d.keys("Escape");
    EXPECT_TRUE(d.waitFor([](const walk::Probe& p) { return !p.isShown("SetCMYKWindow"); })) << d.last().where();
}

INSTANTIATE_TEST_SUITE_P(Scales, Windows, ::testing::Values(1.0, 2.0), [](const ::testing::TestParamInfo<double>& i) {
    return i.param == 1.0 ? std::string("AtOneHundredPerCent") : std::string("AtTwiceTheScale");
});

}  // namespace
