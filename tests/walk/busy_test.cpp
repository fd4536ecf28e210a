// A busy machine holds the program and the window manager up, and Qt then
// handles the window system's news of several windows in one go. The keys
// stay with the window the X server gives them to: it is the active window,
// its control has the keys and a key typed lands there. Under openbox, at
// 100 % and at twice the scale.

#include <gtest/gtest.h>

#include <string>

#include "support/decode_check.h"
#include "walk/desktop.h"
#include "walk/walk_steps.h"

namespace {

class Busy : public ::testing::TestWithParam<double> {};

// The About box in front, the program and the window manager held: the keys
// go to the code window behind it, the program (let go) hands them back to its
// modal About box through the window manager, and the About box is closed
// before the window manager, still held, has done so. The X server keeps the
// keys in the code window, where they were all along.
TEST_P(Busy, AWindowClosedBeforeTheWindowManagerCaughtUpLeavesTheKeysWhereTheXServerHasThem) {
    walk::Desktop d;
    if (!d.start(GetParam())) GTEST_SKIP() << d.why();
    ASSERT_TRUE(walk::readyForData(d)) << d.last().where() << "\n" << d.log();
    d.keys("alt+h a");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.active == "NoWindow"; })) << d.last().where();
    d.settle();
    const walk::Probe::Shown* code = d.last().window("CodeWindow");
    const walk::Probe::Shown* about = d.last().window("NoWindow");
    ASSERT_TRUE(code && about) << d.last().raw;
    const uint64_t codeId = code->id;
    const walk::Probe::Shown aboutBox = *about;

    d.holdProgram(true);
    d.holdWindowManager(true);
    d.focusDirectly(codeId);
    d.holdProgram(false);
    // A key behind the focus change: once the program has it, it has had the
    // change too.
    d.keys("shift");
    d.clickInto(aboutBox);
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return !p.isShown("NoWindow"); })) << d.last().where();
    d.holdWindowManager(false);

    // Active for good, not for the moment Qt's own wait for a focus event lasts.
    EXPECT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has("CodeWindow", "DataField"); }, 60))
        << d.last().where();
    d.settle();
    ASSERT_TRUE(d.last().has("CodeWindow", "DataField")) << d.last().where() << "\n" << d.log();
    EXPECT_EQ(walk::keyLandsThere(d), "");
}

// A start with Code 128 Subset A current while the window manager is held:
// the program has shown its windows, and the window manager, let go while the
// program is held in turn, maps them and focuses the code window, as it
// focuses any new window, before the code window has painted and the keyboard
// has come up in front of it. The keys end in the keyboard's data area all
// the same.
TEST_P(Busy, AStartWithSubsetACurrentWhileTheWindowManagerIsHeldPutsTheKeysInTheKeyboard) {
    walk::Desktop d;
    if (!d.start(GetParam())) GTEST_SKIP() << d.why();
    ASSERT_TRUE(walk::readyForData(d)) << d.last().where() << "\n" << d.log();
    ASSERT_EQ(d.send({"set", "pTNm", "Code 128 Subset A"}), "True");
    ASSERT_EQ(d.send({"set", "pCdt", "AB1"}), "True");
    ASSERT_EQ(d.send({"quit"}), "True");
    d.holdWindowManager(true);
    ASSERT_TRUE(d.startAgain()) << d.log();
    // Up as far as it goes unmapped: the splash gone, the code window shown.
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.isShown("CodeWindow") && !p.isShown("NoWindow"); }))
        << d.last().where() << "\n"
        << d.log();
    const walk::Probe::Shown* code = d.last().window("CodeWindow");
    ASSERT_TRUE(code) << d.last().raw;
    const uint64_t codeId = code->id;
    d.holdProgram(true);
    d.holdWindowManager(false);
    ASSERT_TRUE(d.waitForTheKeysIn(codeId)) << "the window manager did not focus the code window";
    d.holdProgram(false);
    EXPECT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has("C128Keyboard", "customdatafield"); }, 60))
        << d.last().where();
    d.settle();
    ASSERT_TRUE(d.last().has("C128Keyboard", "customdatafield")) << d.last().where();
    EXPECT_EQ(walk::keyLandsThere(d), "");
}

// The quit's question, asked from a palette, up when the window manager
// focuses the palette, as it does when the program raises one behind the
// question (the question cancelled on a busy machine, the program slower than
// the window manager): the question keeps the keys, where Qt handed them to
// the code window the question hangs on. Escape then gives them back to the
// palette's control where Ctrl+Q was pressed, not to the code window the
// window manager hands them to once a window with the keys has gone.
TEST_P(Busy, TheQuitsQuestionKeepsTheKeysFromAPaletteFocusedBehindItAndGivesThemBackToThePalette) {
    walk::Desktop d;
    if (!d.start(GetParam())) GTEST_SKIP() << d.why();
    ASSERT_TRUE(walk::readyForData(d)) << d.last().where() << "\n" << d.log();
    ASSERT_EQ(d.send({"set", "pCdt", "4006381333931"}), "True");
    ASSERT_TRUE(walk::into(d, "WindowThree", "TabPanel1")) << d.last().where();
    d.keys("ctrl+q");
    const auto questionHasTheKeys = [](const walk::Probe& p) {
        return p.active == "UnsavedCaution" && (p.focusWindow == "UnsavedCaution" || p.focusWindow == "-");
    };
    ASSERT_TRUE(d.waitFor(questionHasTheKeys)) << d.last().where();
    d.settle();
    const walk::Probe::Shown* palette = d.last().window("WindowThree");
    ASSERT_TRUE(palette) << d.last().raw;
    d.activate(palette->id);
    d.settle();
    ASSERT_TRUE(d.waitFor(questionHasTheKeys)) << d.last().where();
    EXPECT_EQ(walk::keyLandsThere(d), "");

    d.keys("Escape");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return !p.isShown("UnsavedCaution"); })) << d.last().where();
    d.settle();
    EXPECT_TRUE(d.waitFor([](const walk::Probe& p) { return p.has("WindowThree", "TabPanel1"); }, 60))
        << d.last().where();
    d.settle();
    ASSERT_TRUE(d.last().has("WindowThree", "TabPanel1")) << d.last().where() << "\n" << d.log();
    EXPECT_EQ(walk::keyLandsThere(d), "");
}

// A digit typed right after the Open dialog's Return, both in before the
// program (held) has read either: the dialog goes with the Return, and the
// digit, which the X server gave to the dialog, goes to the data field the
// keys come back to.
TEST_P(Busy, AKeyTypedAsTheOpenDialogGoesReachesTheWindowThatComes) {
    walk::Desktop d;
    if (!d.start(GetParam())) GTEST_SKIP() << d.why();
    ASSERT_TRUE(walk::readyForData(d)) << d.last().where() << "\n" << d.log();
    const std::string file = vrxtest::scratchDir("walk-busy") + "/code39.eps";
    ASSERT_EQ(d.send({"set", "pTNm", "Code 39"}), "True");
    ASSERT_EQ(d.send({"set", "pCdt", "AB"}), "True");
    ASSERT_EQ(d.send({"save", file}), "True");
    ASSERT_EQ(d.send({"set", "pCdt", "CD"}), "True");
    ASSERT_EQ(d.send({"save", file + ".other.eps"}), "True");
    ASSERT_TRUE(walk::into(d, "CodeWindow", "DataField")) << d.last().where();
    d.keys("ctrl+o");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.modal != "-" && p.active == p.modal; }))
        << "no file asked for: " << d.last().where();
    d.settle();
    d.type(file);
    d.settle();
    d.holdProgram(true);
    // (The probe stands still while the program is held: the keys are in
    // the X server's hands once the wait is over.)
    d.keys("Return 5", 1);
    d.holdProgram(false);
    EXPECT_TRUE(d.waitFor(
        [&](const walk::Probe& p) {
        return p.modal == "-" && p.title == "code39.eps" && d.send({"get", "pCdt"}).find('5') != std::string::npos;
        },
        60))
        << "the digit was lost: " << d.send({"get", "pCdt"}) << " " << d.last().where();
    EXPECT_TRUE(d.last().has("CodeWindow", "DataField")) << d.last().where();
}

INSTANTIATE_TEST_SUITE_P(Scales, Busy, ::testing::Values(1.0, 2.0), [](const ::testing::TestParamInfo<double>& i) {
    return i.param == 1.0 ? std::string("AtOneHundredPerCent") : std::string("AtTwiceTheScale");
});

}  // namespace
