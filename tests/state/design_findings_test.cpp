// What a drawing that kept a design of its own (its check and its passes)
// found goes into the session's design wherever the events it let through
// left a value as it was: a value the events changed is theirs.

#include <gtest/gtest.h>

#include <functional>

#include "state/Design.h"

namespace {

TEST(DesignFindings, TheEventsKeepWhatTheyChangedAndTheRestTakesWhatTheDrawingFound) {
    state::Design begun;
    begun.code.CodeTypeName = "EAN-13";
    begun.size.mag = 100;
    begun.size.myheight = 20;
    begun.shown.DataField_prf = "400638133393";
    begun.shown.HeightField_prf = "20.000";
    begun.texts.ET1String = "one";
    // The drawing corrected the check digit and raised the height.
    state::Design found = begun;
    found.shown.DataField_prf = "4006381333931";
    found.size.myheight = 25;
    found.shown.HeightField_prf = "25.000";

    const struct Case {
        const char* what;
        std::function<void(state::Design&)> event;
        const char* data;
        double mag, height;
        const char* heightText;
        const char* text;
    } cases[] =
        {
            {"no event", [](state::Design&) {}, "4006381333931", 100, 25, "25.000", "one"},
            // A key typed in the data field: the correction of the data before it is dropped.
            {"a key typed", [](state::Design& d) { d.shown.DataField_prf = "40"; }, "40", 100, 25, "25.000", "one"},
            {"the magnification", [](state::Design& d) { d.size.mag = 150; }, "4006381333931", 150, 25, "25.000",
             "one"},
            {"a height typed",
             [](state::Design& d) {
        d.size.myheight = 30;
        d.shown.HeightField_prf = "30.000";
             },
             "4006381333931", 100, 30, "30.000", "one"},
            {"an extra text", [](state::Design& d) { d.texts.ET1String = "two"; }, "4006381333931", 100, 25, "25.000",
             "two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state::Design session = begun;
        c.event(session);
        state::takeFindings(session, begun, found);
        EXPECT_EQ(session.shown.DataField_prf, c.data);
        EXPECT_EQ(session.size.mag, c.mag);
        EXPECT_EQ(session.size.myheight, c.height);
        EXPECT_EQ(session.shown.HeightField_prf, c.heightText);
        EXPECT_EQ(session.texts.ET1String, c.text);
        EXPECT_EQ(session.code.CodeTypeName, "EAN-13");
    }
}

}  // namespace
