// What a drawing that kept a design of its own (its check and its passes)
// found goes into the session's design wherever the events it let through
// wrote nothing: a value the events wrote is theirs, and so are the values
// taken with it.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "state/Design.h"

namespace {

using Event = std::function<void(state::Design&)>;

TEST(DesignFindings, TheEventsKeepWhatTheyWroteAndTheRestTakesWhatTheDrawingFound) {
    state::Design begun;
    begun.code.CodeTypeName = "EAN-13";
    begun.size.mag = 100;
    begun.size.myheight = 20;
    begun.size.MyHeightInches = 20 / 25.4;
    begun.size.RecHeight = true;
    begun.size.Microns = true;
    begun.shown.DataField_prf = "400638133393";
    begun.shown.HeightField_prf = "20.000";
    begun.texts.ET1String = "one";
    // The drawing corrected the check digit and raised the height.
    state::Design found = begun;
    found.shown.DataField_prf = "4006381333931";
    found.size.myheight = 25;
    found.size.MyHeightInches = 25 / 25.4;
    found.shown.HeightField_prf = "25.000";

    auto height = [](double mm, const char* text) {
        return [mm, text](state::Design& d) {
            d.size.myheight = mm;
            d.shown.HeightField_prf = text;
        };
    };
    const struct Case {
        const char* what;
        std::vector<Event> events;  // each one event, noted as it ran
        const char* data;
        double mag, height;
        const char* heightText;
        const char* text;
    } cases[] = {
        {"no event", {}, "4006381333931", 100, 25, "25.000", "one"},
        // A key typed in the data field: the correction of the data before it is dropped.
        {"a key typed", {[](state::Design& d) { d.shown.DataField_prf = "40"; }}, "40", 100, 25, "25.000", "one"},
        {"the magnification", {[](state::Design& d) { d.size.mag = 150; }}, "4006381333931", 150, 25, "25.000", "one"},
        {"a height typed", {height(30, "30.000")}, "4006381333931", 100, 30, "30.000", "one"},
        {"an extra text",
         {[](state::Design& d) { d.texts.ET1String = "two"; }},
         "4006381333931",
         100,
         25,
         "25.000",
         "two"},
        // The height typed key by key back to what the drawing began from.
        {"a height written back", {height(2, "2"), height(20, "20.000")}, "4006381333931", 100, 20, "20.000", "one"},
        // The value the drawing began from, with the recommended height that
        // raised it switched off: the height is the event's with the switch.
        {"the recommended height off",
         {[](state::Design& d) {
             d.size.RecHeight = false;
             d.size.RecommendedHeightCheck = "false";
         }},
         "4006381333931",
         100,
         20,
         "20.000",
         "one"},
        // The units switched: the inches and the field worked out from the 20 mm
        // the session held, which stay with them.
        {"the units switched",
         {[](state::Design& d) {
             d.size.Microns = false;
             d.size.MicronText = "0";
             d.shown.Window2MeasUnits_prf = 1;
             d.shown.HeightField_prf = "0.787";
         }},
         "4006381333931",
         100,
         20,
         "0.787",
         "one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state::Design session = begun;
        state::DesignWrites written;
        for (const Event& e : c.events) {
            const state::Design before = session;
            e(session);
            written.note(before, session);
        }
        state::takeFindings(session, begun, found, written);
        EXPECT_EQ(session.shown.DataField_prf, c.data);
        EXPECT_EQ(session.size.mag, c.mag);
        EXPECT_EQ(session.size.myheight, c.height);
        EXPECT_EQ(session.shown.HeightField_prf, c.heightText);
        EXPECT_EQ(session.texts.ET1String, c.text);
        EXPECT_EQ(session.code.CodeTypeName, "EAN-13");
        // The height and its inches are one: both the event's or both the drawing's.
        EXPECT_EQ(session.size.MyHeightInches, c.height == 25 ? 25 / 25.4 : 20 / 25.4);
    }
}

// A drawing's findings in every value, and no event: the session takes them all.
TEST(DesignFindings, EveryValueTakesWhatTheDrawingFound) {
    const state::Design begun;
    state::Design found;
    found.code.CodeTypeNumber = 1;
    found.row.MaxChars = 13;
    found.options.LMI = 1;
    found.dataOptions.BCLen = 13;
    found.adjust.DevComp = 5;
    found.colours.CurrentBarColorRow = 3;
    found.texts.ET2String = "x";
    found.stored.SavedMag = 90;
    found.size = {110, 2.2, 21, 0.8, 0.36, 0.014, "1", true, "true", true, "true", true, "1"};
    found.shown = {"d", "a", "e1", "e2", "21.000", 1, 1, 1, "OCR-B", "Arial", 3};
    state::Design session = begun;
    state::takeFindings(session, begun, found);
    EXPECT_TRUE(session == found);
}

}  // namespace
