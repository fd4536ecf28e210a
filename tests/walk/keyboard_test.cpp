// Code 128 Subset A from the keyboard alone: its data typed into the Code 128
// keyboard's data area goes in as the keys would put it, the keys are one stop
// whose arrows go across them and whose Space presses the key (the control
// characters), and a Subset A document opened, or current at a start, puts the
// keys in the keyboard's data area, in front. Under openbox, at 100 % and at
// twice the scale.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/decode_check.h"
#include "walk/desktop.h"
#include "walk/walk_steps.h"

namespace {

const char* const kKeyboard = "C128Keyboard";
const char* const kArea = "customdatafield";

class Keyboard : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        if (!d.start(GetParam())) GTEST_SKIP() << d.why();
        ASSERT_TRUE(walk::readyForData(d)) << d.last().where() << "\n" << d.log();
    }

    // A Subset A design made by the program itself: its data and page codes.
    void subsetA(const std::string& data) {
        ASSERT_EQ(d.send({"set", "pTNm", "Code 128 Subset A"}), "True");
        ASSERT_EQ(d.send({"set", "pCdt", data}), "True");
    }

    // The keys where Subset A data is typed, in front, shown there; a key
    // typed next goes in. `was` is the data before.
    void typesThere(const std::string& was) {
        EXPECT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has(kKeyboard, kArea); }, 60))
            << "the keys are not in the keyboard's data area: " << d.last().where();
        if (!d.last().has(kKeyboard, kArea)) return;
        EXPECT_EQ(walk::keyLandsThere(d), "");
        EXPECT_EQ(walk::focusIsDrawn(d), "");
        d.type("Z");
        EXPECT_TRUE(d.waitFor([&](const walk::Probe& p) { return p.value == was + "Z"; })) << d.last().where();
        EXPECT_EQ(d.send({"get", "pCdt"}), was + "Z");
    }

    walk::Desktop d;
};

// Typed data goes in as its keys would, with their page codes (upper case,
// others, lower case), whatever page the keys show; on the keys the arrows
// and Space enter a control character, and the keys stay there.
TEST_P(Keyboard, SubsetADataTyped) {
    subsetA("A");
    ASSERT_TRUE(walk::bringToFront(d, kKeyboard)) << d.last().where();
    for (int i = 0; i < 20 && !d.last().has(kKeyboard, kArea); ++i) {
        d.keys("Tab");
        d.settle();
    }
    ASSERT_TRUE(d.last().has(kKeyboard, kArea)) << d.last().where();
    d.keys("End");
    d.type("B1-c");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.value == "AB1-c"; })) << d.last().where();
    EXPECT_EQ(d.send({"get", "pCdt"}), "AB1-c");
    EXPECT_EQ(d.send({"get", "pMDt"}), "22230");
    // Backspace takes the last one back, its page code with it.
    d.keys("BackSpace");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.value == "AB1-"; })) << d.last().where();
    EXPECT_EQ(d.send({"get", "pMDt"}), "2223");

    // On to the keys, which show the control codes: NUL first, then CR.
    d.keys("Tab");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has(kKeyboard, "Canvas1"); })) << d.last().where();
    EXPECT_EQ(walk::focusIsDrawn(d), "");
    for (int i = 0; i < 13; ++i) d.keys("Right");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has(kKeyboard, "Canvas14"); })) << d.last().where();
    d.keys("space");
    // CR is the glyph "=" of the control-code face, page code 1.
    EXPECT_TRUE(d.waitFor([&](const walk::Probe&) { return d.send({"get", "pMDt"}) == "22231"; })) << d.last().where();
    EXPECT_EQ(d.send({"get", "pCdt"}), "AB1-=");
    d.settle();
    EXPECT_TRUE(d.last().has(kKeyboard, "Canvas14")) << "the keys left the key: " << d.last().where();
    // A character typed on the keys goes in too; the keys stay.
    d.type("Q");
    EXPECT_TRUE(d.waitFor([&](const walk::Probe&) { return d.send({"get", "pCdt"}) == "AB1-=Q"; })) << d.last().where();
    EXPECT_EQ(d.send({"get", "pMDt"}), "222312");
    d.settle();
    EXPECT_TRUE(d.last().has(kKeyboard, "Canvas14")) << d.last().where();
    EXPECT_EQ(walk::keyLandsThere(d), "");
}

// A Subset A document opened, from File > Open's keys or by a script's open,
// puts the keys in the keyboard's data area.
TEST_P(Keyboard, ASubsetADocumentOpened) {
    const std::string dir = vrxtest::scratchDir("walk-keyboard");
    subsetA("AB1");
    ASSERT_EQ(d.send({"save", dir + "/subset-a.eps"}), "True");
    for (const bool scripted : {false, true}) {
        SCOPED_TRACE(scripted ? "by a script's open" : "by Ctrl+O");
        // Another document open, the keys in the code window's data: the open
        // brings Subset A back.
        ASSERT_EQ(d.send({"set", "pTNm", "EAN-13"}), "True");
        ASSERT_EQ(d.send({"set", "pCdt", "4006381333931"}), "True");
        ASSERT_EQ(d.send({"save", dir + "/ean.eps"}), "True");
        ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return !p.isShown(kKeyboard); })) << d.last().where();
        ASSERT_TRUE(walk::into(d, "CodeWindow", "DataField")) << d.last().where();
        if (scripted) {
            ASSERT_EQ(d.send({"open", dir + "/subset-a.eps"}), "True");
        } else {
            d.keys("ctrl+o");
            ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.modal != "-" && p.active == p.modal; }))
                << "no file asked for: " << d.last().where();
            d.settle();
            d.type(dir + "/subset-a.eps");
            d.keys("Return");
        }
        ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.modal == "-" && p.isShown(kKeyboard); }))
            << d.last().where();
        d.settle();
        typesThere("AB1");
    }
}

// A start with Subset A current (the design the last run left) puts the keys
// in the keyboard's data area.
TEST_P(Keyboard, AStartWithSubsetACurrent) {
    subsetA("AB1");
    ASSERT_EQ(d.send({"quit"}), "True");
    ASSERT_TRUE(d.startAgain()) << d.log();
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.isShown(kKeyboard) && p.isShown("WindowThree"); }))
        << d.last().where() << "\n"
        << d.log();
    d.settle();
    typesThere("AB1");
}

INSTANTIATE_TEST_SUITE_P(Scales, Keyboard, ::testing::Values(1.0, 2.0), [](const ::testing::TestParamInfo<double>& i) {
    return i.param == 1.0 ? std::string("AtOneHundredPerCent") : std::string("AtTwiceTheScale");
});

}  // namespace
