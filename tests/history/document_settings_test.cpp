// What a document opens with is the design the next start brings back: every
// setting its block holds, at the edges of what the prefs take back, survives
// a quit and a restart (the prefs used to refuse a value the open had taken,
// and the next start came up with the factory design).
//
// The program is started in this process and driven as a script drives it; a
// document is made, one setting of its block changed (checksum made good),
// opened, saved, and saved again after a restart.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/dialogs.h"
#include "framework/text.h"
#include "support/decode_check.h"
#include "support/fresh_process.h"
#include "support/started_program.h"
#include "state/Module1.h"
#include "state/Prefs.h"
#include "ui/CodeWindow.h"
#include "ui/PrefsWarning.h"
#include "ui/WindowThree.h"

#include "history_support.h"

namespace {

namespace fs = std::filesystem;
namespace h = vrxtest::history;

class DocumentSettings : public vrxtest::StartedProgram<> {
protected:
    std::string dir;
    int files = 0;

    void SetUp() override {
        dir = vrxtest::scratchDir("document_settings");
        StartedProgram::SetUp();
        ASSERT_TRUE(CodeWindow::exists());
    }

    void run(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) {
            const h::Reply r = h::script(l, dir);
            ASSERT_TRUE(r.ok) << l << ": " << r.text;
        }
    }
    // Saves the design into a folder of its own (the file name, which the
    // document holds, is the same every time); its path.
    std::string save() {
        const std::string folder = dir + "/" + std::to_string(files++);
        fs::create_directories(folder);
        const std::string path = folder + "/doc.eps";
        const h::Reply r = h::script("save " + h::quoted(path), dir);
        EXPECT_TRUE(r.ok) << r.text;
        return path;
    }
    // The document at `path` with position p (from 1) of its block set to
    // `value`, written beside it; its path.
    std::string withSetting(const std::string& path, size_t p, const std::string& value) {
        h::Values v = h::storedValues(h::fileText(path));
        EXPECT_GE(v.size(), p);
        if (v.size() < p) return path;
        v.at(p - 1) = value;
        const std::string changed =
            fs::path(path).parent_path().string() + "/changed" + std::to_string(files++) + ".eps";
        std::ofstream(changed, std::ios::binary) << h::withValues(h::fileText(path), v);
        return changed;
    }
    static std::string setting(const std::string& path, size_t p) {
        const h::Values v = h::storedValues(h::fileText(path));
        return p <= v.size() ? v.at(p - 1) : "<none>";
    }
    static void expectSame(const std::string& a, const std::string& b) {
        const std::string x = h::withoutDate(h::fileText(a)), y = h::withoutDate(h::fileText(b));
        EXPECT_TRUE(x == y) << h::firstDifference(x, y);
    }
};

// The design a first start comes up with, before any prefs, reopens as it was
// saved and comes back the same after a restart. Its label is off and names
// no face (the code type's load leaves the label font to the prefs): the next
// start kept it so, but an open gave it the code type's face.
TEST_F(DocumentSettings, TheFirstStartsDesignReopensAsSaved) {
    if (vrxtest::ranInAFreshProcess()) return;
    const std::string first = save();
    run({"open " + h::quoted(first)});
    expectSame(first, save());
    h::restart();
    expectSame(first, save());
    run({"new", "open " + h::quoted(first)});
    expectSame(first, save());
}

// Position 117 of a block with the six built-in colours.
constexpr size_t kHideText = 26 + 9 * 6 + 37;

// The text hidden in a document stays hidden after a restart, where the code
// type leaves the choice to the user.
TEST_F(DocumentSettings, HiddenTextStaysHiddenAfterARestart) {
    run({"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"});
    const std::string made = save();
    ASSERT_EQ(setting(made, kHideText), "0");
    const h::Reply opened = h::script("open " + h::quoted(withSetting(made, kHideText, "1")), dir);
    ASSERT_TRUE(opened.ok) << opened.text;
    const std::string before = save();
    EXPECT_EQ(setting(before, kHideText), "1");
    h::restart();
    const std::string after = save();
    EXPECT_EQ(setting(after, kHideText), "1");
    expectSame(before, after);
}

// A recommended overall height is worked out from the design being loaded, not
// from the symbol drawn before it: one document opened where it was made, after
// another design, in a program that drew nothing of it yet and after a restart
// saves one height. It came back up to 17 mm taller at the next start (the
// data and characters of the symbol drawn before, the Full ASCII conversion
// of the data verified before), and a stacked DataBar's now and then 7 mm
// taller (a redraw queued by the open ran inside the measuring run).
TEST_F(DocumentSettings, ARecommendedOverallHeightIsTheDesignsOwn) {
    constexpr size_t k = 26 + 9 * 6;
    // Another design drawn before each open, as a user's session has one.
    const std::vector<std::string> ean13 = {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"};
    struct Case {
        const char* label;
        std::vector<std::string> made;
        std::vector<std::pair<size_t, std::string>> changed;  // positions of its block changed before the open
        std::vector<std::string> before;                      // the design drawn before the open
    };
    const std::vector<Case> cases = {
        {"Code 39 with a long extra text turned upright beyond the bars",
         {"new", "set pTNm \"Code 39  - Full ASCII N\"", "set pCdt \"65,66,67\"", "set pMag 200", "set pHgt 30",
          "set pRHt true"},
         {{k + 30,
           "0\t0\tA text of exactly thirty chars\t2\t-0.984251968503937\t-0.984251968503937\t0\tTimes\t"
           "7.08661417322835\tTimes\t3"},
          {k + 29,
           "0\t0\tBest before 12/2027\t0\t3.93700787401575\t3.1496062992126\t0\tTimes\t2.33464566929134\tTimes\t0"},
          {k + 31, "1"},
          {k + 32, "1"},
          {k + 33, "1"},
          {k + 37, "1"}},
         // Its code list converted to three times as many characters as this one's.
         {"new", "set pTNm \"Code 39  - Full ASCII A\"", "set pCdt \"123456783\""}},
        {"a stacked DataBar Expanded with an extra text",
         {"new", "set pTNm \"GS1-Databar Expanded Stacked\"", "set pCdt \"(01)99501101530006(3103)001250(10)AB12\"",
          "set pHgt 40", "set pRHt true", "set pETo \"Batch 7\""},
         {},
         ean13},
        {"a stacked DataBar Expanded with both extra texts turned three quarters",
         {"new", "set pTNm \"GS1-Databar Expanded Stacked\"",
          "set pCdt \"(01)09501101530003(10)ABC123(17)261231(21)XYZ\"", "set pHgt 40", "set pRHt true"},
         {{k + 29,
           "0\t0\tGr\u00f6\u00dfe 5 \u20ac\t0\t3.93700787401575\t-2.36220472440945\t0\tHelvetica\t"
           "3.1496062992126\tHelvetica\t3"},
          {k + 30,
           "0\t0\tA text of exactly thirty chars\t2\t-4.7244094488189\t0.393700787401575\t0\tCourier\t"
           "4.7244094488189\tCourier\t3"},
          {k + 31, "1"},
          {k + 32, "1"},
          {k + 33, "1"}},
         ean13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        run(c.made);
        const std::string made = save();
        ASSERT_EQ(setting(made, 10), "false");
        std::string doc = made;
        for (const auto& [p, value] : c.changed) doc = withSetting(doc, p, value);
        // Opened where it was made, after another design, in a program that
        // has drawn nothing but the start's design, and kept across a restart.
        run({"open " + h::quoted(doc)});
        const std::string reopened = save();
        run(c.before);
        save();
        run({"open " + h::quoted(doc)});
        const std::string afterAnother = save();
        h::restart();
        run({"open " + h::quoted(doc)});
        const std::string fresh = save();
        h::restart();
        const std::string restarted = save();
        // A design the script makes is the one its document opens as.
        const std::string& first = c.changed.empty() ? made : reopened;
        for (const auto& [how, path] : {std::pair{"reopened", reopened},
                                        {"after another design", afterAnother},
                                        {"fresh", fresh},
                                        {"after a restart", restarted}}) {
            SCOPED_TRACE(how);
            expectSame(first, path);
        }
    }
}

// Every setting of a document's block, at the edges of what the next start
// takes back and beyond them: the open either refuses the document or brings
// the setting within those edges (saying so), and the design it opens is the
// one the next start brings back, not the factory design.
TEST_F(DocumentSettings, EverySettingAtItsLimitsSurvivesARestart) {
    // Positions of a block with the six built-in colours (k = 80).
    constexpr size_t k = 26 + 9 * 6;
    struct Field {
        const char* label;
        size_t position;
        std::vector<std::string> values;  // below, at and above its limits
        // Other positions set with it, to make the design one the palettes make.
        std::vector<std::pair<size_t, std::string>> with = {};
    };
    // What a design shown in inches holds besides (the inch pair of the
    // recommended bearer width): there the palette shows the inch value and
    // works the other out from it.
    const std::vector<std::pair<size_t, std::string>> inches = {{11, "0"}, {21, "1"}, {k + 49, "0.189"}};
    auto inInches = [&inches](std::vector<std::pair<size_t, std::string>> more) {
        more.insert(more.begin(), inches.begin(), inches.end());
        return more;
    };
    const std::vector<Field> fields = {
        {"the default name", 3, {"-1", "0", "1", "2"}},
        {"the magnification", 5, {"17", "18", "300", "301"}},
        {"the height", 6, {"1.9", "2", "500", "501"}},
        {"the height in inches", 7, {"0.09", "0.095", "20", "20.1"}},
        {"the size mode", 9, {"-1", "0", "1", "2"}},
        {"the micrometre text", 11, {"1"}},
        {"the micrometre text in inches", 11, {"0"}, {{21, "1"}, {k + 49, "0.189"}}},
        {"the narrow bar", 22, {"0", "0.17", "0.18", "3.1", "3.2"}},
        {"the narrow bar in inches", 23, {"0", "0.006", "0.007", "0.13", "0.14"}},
        {"the ratio", 24, {"1.9", "2", "3", "3.1"}},
        {"a colour's kind", 26 + 9 * 2, {"0", "3", "4"}},
        {"a colour's red", 26 + 9 * 2 + 6, {"-1", "0", "255", "256"}},
        {"the light margin indicators", k + 2, {"-1", "0", "1"}},
        {"the start and stop characters", k + 3, {"-1", "1"}},
        {"the bearer bars", k + 7, {"-1", "3", "4"}},
        {"the height gauges", k + 8, {"-1", "1"}},
        {"the left gauge", k + 9, {"-1", "0", "7", "8"}},
        {"the right gauge", k + 10, {"-1", "0", "7", "8"}},
        {"the bar width adjustment", k + 11, {"-301", "-300", "300", "301"}},
        {"the device compensation", k + 12, {"-301", "-300", "300", "301"}},
        {"the bar width adjustment in inches", k + 13, {"-12.1", "-12", "12", "12.1"}},
        {"the device compensation in inches", k + 14, {"-12.1", "-12", "12", "12.1"}},
        {"the data kind", k + 17, {"-1", "0", "1", "2"}},
        {"the data length", k + 18, {"-1", "0", "7500", "7501"}},
        {"the fixed length", k + 19, {"-1", "0", "1"}},
        {"the check digit", k + 20, {"0", "2"}},
        {"the label", k + 21, {"-1", "1"}},
        {"the grip", k + 22, {"-510", "-509", "509", "510"}},
        {"the grip in inches", k + 23, {"-21.1", "-21", "21", "21.1"}},
        {"the overprint", k + 24, {"-1", "0", "1"}},
        {"the minimised length", k + 25, {"-1", "0", "1"}},
        {"the information", k + 26, {"-1", "0", "1"}},
        {"the special check", k + 27, {"-1", "0", "1", "2"}},
        {"extra text 1's origin",
         k + 29,
         {"0\t0\t\t-1\t0\t0\t0\tArial\t6.3\tArial\t0", "0\t0\t\t4\t0\t0\t0\tArial\t6.3\tArial\t0"}},
        {"extra text 2's padding",
         k + 30,
         {"2\t0\t\t3\t0\t0\t0\tArial\t6.3\tArial\t0", "0\t-2\t\t3\t0\t0\t0\tArial\t6.3\tArial\t0"}},
        {"the extra texts' switch", k + 31, {"-1", "0", "1", "2"}},
        {"extra text 1's switch", k + 32, {"-1", "2"}},
        {"extra text 2's switch", k + 33, {"-1", "2"}},
        {"extra text 1's style", k + 34, {"-1", "0", "3", "4"}},
        {"extra text 2's style", k + 35, {"-1", "4"}},
        {"the text's style", k + 36, {"-1", "0", "3", "4"}},
        {"the label's style", k + 38, {"-1", "0", "3", "4"}},
        {"the first import's start", k + 39, {"-1", "0", "7500", "7501"}},
        {"the first import's end", k + 40, {"-1", "7501"}},
        {"the second import's start", k + 43, {"-1", "7501"}},
        {"the second import's end", k + 44, {"-1", "7501"}},
        {"the extra quiet zone", k + 47, {"0", "10", "11"}},
        {"the bearer bar width", k + 48, {"0.98", "0.99", "8.1", "9"}, {{k + 50, "False"}}},
        {"the bearer bar width in inches", k + 49, {"0.034", "0.035", "0.35", "0.36"}, {{k + 50, "False"}, {21, "1"}}},
        // Shown in inches, each at its limits in both units and a hair within.
        {"the height shown in inches", 7, {"0.09", "0.095", "0.0951", "19.685", "19.69", "20", "20.1"}, inInches({})},
        {"the narrow bar shown in inches",
         23,
         {"0.006", "0.007", "0.0071", "0.12", "0.1220472440944882", "0.13", "0.14"},
         inInches({{9, "1"}})},
        {"the bar width adjustment shown in inches",
         k + 13,
         {"-12.1", "-12", "-11.81", "11.81", "12", "12.1"},
         inInches({})},
        {"the device compensation shown in inches", k + 14, {"-12.1", "-11.82", "11.82", "12.1"}, inInches({})},
        {"the grip shown in inches", k + 23, {"-21.1", "-21", "-20.04", "20.04", "21", "21.1"}, inInches({})},
        {"a bearer bar 0.99 mm wide shown in inches",
         k + 49,
         {"0.0389763779527559"},
         inInches({{k + 48, "0.99"}, {k + 50, "False"}})},
        {"a bearer bar 8.1 mm wide shown in inches",
         k + 49,
         {"0.318897637795276"},
         inInches({{k + 48, "8.1"}, {k + 50, "False"}})},
        {"the bearer bar width shown in inches",
         k + 49,
         {"0.038", "0.039", "0.3188", "0.319"},
         inInches({{k + 50, "False"}})},
    };
    run({"new", "set pTNm \"ITF-14\"", "set pCdt 15400141288763"});
    const std::string made = save();
    ASSERT_EQ(setting(made, 2), "ITF-14");
    {
        // A bearer bar 9 mm wide opens 8.1 mm wide, and the message says so.
        fw::clearShownMessages();
        const std::string wide = withSetting(withSetting(made, k + 48, "9"), k + 50, "False");
        const h::Reply opened = h::script("open " + h::quoted(wide), dir);
        ASSERT_TRUE(opened.ok) << opened.text;
        ASSERT_EQ(fw::shownMessages().size(), 1u);
        EXPECT_NE(fw::shownMessages().at(0).message.find("the bearer bar width 9 (0.99 to 8.1)"), std::string::npos)
            << fw::shownMessages().at(0).message;
        EXPECT_EQ(setting(save(), k + 48), "8.1");
    }
    for (const Field& f : fields) {
        for (const std::string& value : f.values) {
            SCOPED_TRACE(std::string(f.label) + " at " + value);
            fw::clearShownMessages();
            std::string changed = made;
            for (const auto& [p, other] : f.with) changed = withSetting(changed, p, other);
            changed = withSetting(changed, f.position, value);
            const h::Reply opened = h::script("open " + h::quoted(changed), dir);
            if (!opened.ok) continue;  // refused: the design before stays
            const std::string before = save();
            h::restart();
            const std::string after = save();
            EXPECT_EQ(setting(after, 2), "ITF-14");
            expectSame(before, after);
        }
    }
}

// A setting a block stores in both units, the two values disagreeing: each at,
// below and above its own limits while the other stands within, in a design
// shown in millimetres and in one shown in inches. The open and the next start
// read the pair by one rule: the design the open makes of it (bringing the
// value beyond its limits within them and saying so) is the one the start
// brings back, never the factory design. An inch document whose bearer bar
// reads 0.039 in but 0.98 mm came up as EAN-13 Alternative at the next start.
TEST_F(DocumentSettings, ASettingStoredInBothUnitsIsReadAlikeByTheOpenAndTheStart) {
    constexpr size_t k = 26 + 9 * 6;
    struct Pair {
        const char* label;
        size_t mm, in;                                // positions: the millimetre (or micrometre) value, the inch one
        std::vector<std::string> mmValues, inValues;  // below, at and above the limits
        std::string mmWithin, inWithin;               // a value within both, each unit's own
        std::vector<std::pair<size_t, std::string>> with = {};
    };
    const std::vector<Pair> pairs = {
        {"the height", 6, 7, {"1.9", "2.413", "500", "501"}, {"0.09", "0.095", "19.685", "20.1"}, "20", "0.787"},
        {"the narrow bar",
         22,
         23,
         {"0.17", "0.18", "3.1", "3.2"},
         {"0.006", "0.007", "0.122", "0.14"},
         "0.5",
         "0.0197",
         {{9, "1"}}},
        {"the bar width adjustment",
         k + 11,
         k + 13,
         {"-301", "-300", "300", "301"},
         {"-12.1", "-11.81", "11.81", "12.1"},
         "25",
         "1"},
        {"the device compensation",
         k + 12,
         k + 14,
         {"-301", "-300", "300", "301"},
         {"-12.1", "-11.81", "11.81", "12.1"},
         "-25",
         "-1"},
        {"the grip", k + 22, k + 23, {"-510", "-509", "509", "510"}, {"-21.1", "-20.04", "20.04", "21.1"}, "30", "1.2"},
        // Overprint on, the palette shows no grip in either unit.
        {"the grip with overprint on",
         k + 22,
         k + 23,
         {"-510", "-509", "509", "510"},
         {"-21.1", "-20.04", "20.04", "21.1"},
         "30",
         "1.2",
         {{k + 24, "1"}}},
        {"the bearer bar width",
         k + 48,
         k + 49,
         {"0.98", "0.99", "8.1", "8.2"},
         {"0.034", "0.039", "0.3188", "0.36"},
         "2",
         "0.08",
         {{k + 50, "False"}}},
    };
    struct Units {
        const char* label;
        std::vector<std::pair<size_t, std::string>> settings;
        bool inches;
    };
    // Shown in inches with the recommended bearer width, the pair its switch sets.
    const Units units[] = {{"shown in millimetres", {{11, "1"}, {21, "0"}}, false},
                           {"shown in inches", {{11, "0"}, {21, "1"}, {k + 49, "0.189"}}, true}};
    run({"new", "set pTNm \"ITF-14\"", "set pCdt 15400141288763"});
    const std::string made = save();
    for (const Pair& pair : pairs)
        for (const Units& u : units)
            for (const bool shownVaries : {true, false}) {
                // The value of the unit shown at its limits and beyond with the
                // other within, then the other's with the shown one within.
                const std::vector<std::string>& values = (shownVaries == u.inches) ? pair.inValues : pair.mmValues;
                for (const std::string& value : values) {
                    const bool inchValue = shownVaries == u.inches;
                    const std::string mm = inchValue ? pair.mmWithin : value, in = inchValue ? value : pair.inWithin;
                    SCOPED_TRACE(std::string(pair.label) + " " + u.label + ": " + mm + " and " + in + " in");
                    std::string doc = made;
                    for (const auto& [p, v] : u.settings) doc = withSetting(doc, p, v);
                    for (const auto& [p, v] : pair.with) doc = withSetting(doc, p, v);
                    doc = withSetting(withSetting(doc, pair.mm, mm), pair.in, in);
                    const h::Reply opened = h::script("open " + h::quoted(doc), dir);
                    ASSERT_TRUE(opened.ok) << opened.text;
                    const std::string before = save();
                    EXPECT_EQ(setting(before, 2), "ITF-14");
                    h::restart();
                    const std::string after = save();
                    EXPECT_EQ(setting(after, 2), "ITF-14");
                    expectSame(before, after);
                }
            }
    // The reproduction, with the message the open gives.
    {
        fw::clearShownMessages();
        std::string doc = made;
        for (const auto& [p, v] : std::vector<std::pair<size_t, std::string>>{
                 {11, "0"}, {21, "1"}, {k + 48, "0.98"}, {k + 49, "0.039"}, {k + 50, "False"}})
            doc = withSetting(doc, p, v);
        const h::Reply opened = h::script("open " + h::quoted(doc), dir);
        ASSERT_TRUE(opened.ok) << opened.text;
        ASSERT_EQ(fw::shownMessages().size(), 1u);
        EXPECT_NE(fw::shownMessages().at(0).message.find("the bearer bar width 0.98 (0.99 to 8.1)"), std::string::npos)
            << fw::shownMessages().at(0).message;
        const std::string before = save();
        EXPECT_EQ(setting(before, k + 49), "0.039");
        h::restart();
        const std::string after = save();
        EXPECT_EQ(setting(after, 2), "ITF-14");
        expectSame(before, after);
    }
}

// The start reads the pair as the open does: prefs holding a value beyond its
// limits (written by an older version, or by hand) bring that value within
// them and say so, and the design stands; the prefs used to be dropped whole.
TEST_F(DocumentSettings, AStartBringsASettingStoredInBothUnitsWithinItsLimits) {
    constexpr size_t k = 26 + 9 * 6;
    // Prefs lines of a file with the six built-in colours (a = 45).
    constexpr size_t a = 9 * 5;
    const struct {
        const char* label;
        std::vector<std::pair<size_t, std::string>> design;  // block positions of the design opened
        size_t line;                                         // the prefs line then changed
        const char* value;
        const char* told;
    } cases[] = {
        {"an inch design's bearer bar 0.98 mm wide",
         {{11, "0"}, {21, "1"}, {k + 48, "0.9906"}, {k + 49, "0.039"}, {k + 50, "False"}},
         a + 100,
         "0.98",
         "the bearer bar width 0.98 (0.99 to 8.1)"},
        {"a height of 501 mm", {{6, "40"}, {7, "1.5748031496063"}}, 5, "501", "the height 501 (2.413 to 500)"},
        {"a grip of 21.5 thousandths in a millimetre design",
         {{k + 22, "20"}, {k + 23, "0.787"}},
         a + 59,
         "21.5",
         "the grip in inches 21.5 (-21 to 21)"},
    };
    run({"new", "set pTNm \"ITF-14\"", "set pCdt 15400141288763"});
    const std::string made = save();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string doc = made;
        for (const auto& [p, v] : c.design) doc = withSetting(doc, p, v);
        run({"open " + h::quoted(doc)});
        const std::string opened = save();
        // Quit, change the prefs line, start again.
        APP::SavePrefs("Prefs", "", "App", "Quit");
        std::vector<std::string> lines = fw::SplitB(h::fileText(Module1::myPrefsFilePath()), "\r");
        ASSERT_GT(lines.size(), c.line);
        lines.at(c.line - 1) = c.value;
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r" : "") + lines[i];
        std::ofstream(Module1::myPrefsFilePath(), std::ios::binary | std::ios::trunc) << text;
        fw::destroyAllWindows();
        APP::OpenZero();
        ASSERT_TRUE(PrefsWarning::exists());
        EXPECT_NE(PrefsWarning::instance().WarningText.text().find(c.told), std::string::npos)
            << PrefsWarning::instance().WarningText.text();
        PrefsWarning::instance().Close();
        const std::string started = save();
        EXPECT_EQ(setting(started, 2), "ITF-14");
        // What the start brought is a design of its own, which the next start keeps.
        h::restart();
        expectSame(started, save());
        // The bearer bar's millimetres are worked out from the inches shown, as the open worked them.
        if (c.line == a + 100) expectSame(opened, started);
    }
}

// A bearer bar width at its limits opened in inches and turned back into
// millimetres is the width stored, not one worked out again from the inches a
// hair beyond the limits, which the next start refused with the whole design.
TEST_F(DocumentSettings, ABearerWidthAtItsLimitsSurvivesAChangeOfUnits) {
    constexpr size_t k = 26 + 9 * 6;
    run({"new", "set pTNm \"ITF-14\"", "set pCdt 15400141288763"});
    const std::string made = save();
    const std::pair<const char*, const char*> widths[] = {{"0.99", "0.0389763779527559"}, {"8.1", "0.318897637795276"}};
    for (const auto& [mm, in] : widths) {
        SCOPED_TRACE(std::string("a bearer bar ") + mm + " mm wide");
        std::string doc = made;
        for (const auto& [p, value] : std::vector<std::pair<size_t, std::string>>{
                 {11, "0"}, {21, "1"}, {k + 48, mm}, {k + 49, in}, {k + 50, "False"}})
            doc = withSetting(doc, p, value);
        run({"open " + h::quoted(doc), "set pUnt millimetres"});
        const std::string before = save();
        EXPECT_EQ(setting(before, k + 48), mm);
        h::restart();
        const std::string after = save();
        EXPECT_EQ(setting(after, 2), "ITF-14");
        expectSame(before, after);
    }
}

// What a script's new and a code-type change keep, as the README says.
TEST_F(DocumentSettings, WhatNewAndACodeTypeChangeKeep) {
    constexpr size_t k = 26 + 9 * 6;
    run({"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"});
    const std::string made = save();
    // The bar colour of the document before stays with new.
    const h::Reply opened = h::script("open " + h::quoted(withSetting(made, k, "2")), dir);
    ASSERT_TRUE(opened.ok) << opened.text;
    run({"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"});
    EXPECT_EQ(setting(save(), k), "2");
    // A code-type change keeps the adjustments, the extra text and the units.
    run({"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pDvC 20", "set pBWA -10", "set pETo \"Lot 1\"",
         "set pTNm \"UPC-A\""});
    EXPECT_EQ(h::script("get pDvC", dir).text, "20");
    EXPECT_EQ(h::script("get pBWA", dir).text, "-10");
    EXPECT_EQ(h::script("get pETo", dir).text, "Lot 1");
    // A setter may fit what it is given: the segments of a short element string.
    run({"new", "set pTNm \"GS1-Databar Expanded Stacked\"", "set pCdt \"(01)00012345678905\""});
    const h::Reply seg = h::script("set pSeg 14", dir);
    EXPECT_TRUE(seg.ok) << seg.text;
    EXPECT_EQ(h::script("get pSeg", dir).text, "4");
}

// Bearer bars and height gauges a document stores for a code type that
// offers none (an add-on drawn alone, without a quiet zone of its own; a 2-D
// symbol) are not drawn: the box stood against the bars and no reader read
// the symbol, or gauges stood where no check box could turn them off. Where
// they are offered, the document's own stand.
TEST_F(DocumentSettings, BearerBarsAndGaugesOnlyWhereTheCodeTypeOffersThem) {
    constexpr size_t kBearers = 26 + 9 * 6 + 7, kGauges = kBearers + 1;
    const struct {
        const char* codeType;
        const char* data;
        size_t position;
        std::vector<const char*> stored;
        const char* expected;  // what the document is saved with, whatever it stored
    } cases[] = {{"ITF-Addon 6", "123457", kBearers, {"1", "2"}, "-1"},
                 {"ITF-14", "15400141288763", kBearers, {"1", "2"}, ""},
                 {"QR Code", "VRX", kGauges, {"1"}, "-1"},
                 {"ITF-Addon 6", "123457", kGauges, {"1"}, "-1"},
                 {"ITF-14", "15400141288763", kGauges, {"1"}, ""}};
    for (const auto& c : cases) {
        run({"new", std::string("set pTNm \"") + c.codeType + "\"", std::string("set pCdt ") + c.data});
        const std::string made = save();
        for (const char* stored : c.stored) {
            SCOPED_TRACE(std::string(c.codeType) + " storing " + stored + " at " + std::to_string(c.position));
            run({"open " + h::quoted(withSetting(made, c.position, stored))});
            const std::string opened = save();
            EXPECT_EQ(setting(opened, c.position), *c.expected ? c.expected : stored);
            EXPECT_TRUE(vrxtest::decodeCheck(opened, c.data));
        }
    }
}

// The width of a document's %%HiResBoundingBox, points.
double boxWidth(const std::string& path) {
    const std::string t = h::fileText(path);
    const size_t at = t.find("%%HiResBoundingBox:");
    if (at == std::string::npos) return -1;
    const auto f = fw::SplitB(fw::Trim(t.substr(at + 19, t.find_first_of("\r\n", at) - at - 19)), " ");
    return f.size() == 4 ? fw::Val(f[2]) - fw::Val(f[0]) : -1;
}

// GS1-128 packs its digits two to a codeword (code set C) unless a document
// stored the option off; plain Code 128 offers the option off, Subset A has none.
TEST_F(DocumentSettings, GS1128PacksItsDigitsAndADocumentKeepsItsChoice) {
    constexpr size_t kMinimize = 26 + 9 * 6 + 25;
    const std::string data = "010260175312134915410512";
    run({"new", "set pTNm \"GS1-128\"", "set pCdt " + data});
    const std::string packed = save();
    EXPECT_EQ(setting(packed, kMinimize), "1");
    EXPECT_TRUE(Module1::Window3().MinCheck.enabled());
    EXPECT_TRUE(Module1::Window3().MinCheck.value());
    EXPECT_TRUE(vrxtest::decodeCheck(packed, data) || vrxtest::decodeCheck(packed, "(01)02601753121349(15)410512"));
    // A document that stored it off opens with it off, and draws code set B.
    const h::Reply opened = h::script("open " + h::quoted(withSetting(packed, kMinimize, "0")), dir);
    ASSERT_TRUE(opened.ok) << opened.text;
    const std::string spelled = save();
    EXPECT_EQ(setting(spelled, kMinimize), "0");
    EXPECT_FALSE(Module1::Window3().MinCheck.value());
    EXPECT_TRUE(vrxtest::decodeCheck(spelled, data) || vrxtest::decodeCheck(spelled, "(01)02601753121349(15)410512"));
    // Start, FNC1, twelve pairs, check and stop against start, FNC1, 24 digits,
    // check and stop: 178 modules against 310, quiet zones aside.
    EXPECT_LT(boxWidth(packed), 0.65 * boxWidth(spelled)) << boxWidth(packed) << " and " << boxWidth(spelled);
    h::restart();
    EXPECT_EQ(setting(save(), kMinimize), "0");

    run({"new", "set pTNm \"Code 128\"", "set pCdt 12345678"});
    EXPECT_EQ(setting(save(), kMinimize), "0");
    EXPECT_TRUE(Module1::Window3().MinCheck.enabled());
    run({"set pTNm \"Code 128 Subset A\""});
    EXPECT_FALSE(Module1::Window3().MinCheck.enabled());
}

}  // namespace
