// Enabling the extra-text controls of the text palette, as a code-type load
// does (HRCModule.myEnableET).

#include <gtest/gtest.h>

#include "state/WindowHooks.h"
#include "ui/DataimpDrawer.h"
#include "ui/WindowThree.h"

namespace {
void myEnableET(bool enable) { WindowHooks::table.enableExtraTexts(enable); }
}  // namespace

TEST(HrcExtraTextControls, GreyedOrEnabledAsTheBoxesAllow) {
    WindowThree& w = WindowThree::instance();
    DataimpDrawer& d1 = DataimpDrawer::instance();
    DataimpDrawer2& d2 = DataimpDrawer2::instance();
    w.ETCheck.setValue(false);
    w.ET2Check.setValue(true);
    myEnableET(false);
    for (fw::Control* c : std::initializer_list<fw::Control*>{&w.ETCheck, &w.StaticText20, &w.Text1Field, &w.Canvas1,
                                                              &w.DisclosureTriangle1, &d1.CountingMenu, &w.ET2Check,
                                                              &w.Text2Field, &d2.DataImp2Checkbox, &d2.CountingMenu})
        EXPECT_FALSE(c->enabled()) << c->name();
    EXPECT_TRUE(w.ET2Check.value()) << "ticks stay";
    myEnableET(true);
    for (fw::Control* c :
         std::initializer_list<fw::Control*>{&w.ETCheck, &w.StaticText20, &w.ET2Check, &w.StaticText1, &w.Text2Field,
                                             &w.RadioButton10, &d2.FromMenu, &d2.CountingMenu})
        EXPECT_TRUE(c->enabled()) << c->name();
    for (fw::Control* c : std::initializer_list<fw::Control*>{&w.Text1Field, &w.DisclosureTriangle1, &d1.FromMenu})
        EXPECT_FALSE(c->enabled()) << c->name() << ": an unticked line keeps its state";
    // The rotation buttons are not part of a line's controls: switching the
    // lines leaves them as they are, shown and usable.
    myEnableET(false);
    EXPECT_TRUE(w.rotateCanvas1.enabled()) << "never touched";
}
