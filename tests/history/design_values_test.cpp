// A value worked out from the design (the recommended height and the raise the
// rows of a stacked symbol need, the ratio a document stores, the label of a
// setting) is worked out again from the design each time, never kept from the
// design or the pass before; a number the settings block stores reads back as
// the value that was drawn; and what a script may set is what draws and comes
// back after a restart.
//
// The program is started in this process and driven as a script drives it:
// each test compares the document a design writes with the one the same design
// writes after some other design, a reopen or a restart (creation date aside).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "scripting/AEModule.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/row_data.h"
#include "support/started_program.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

#include "history_support.h"

namespace {

namespace fs = std::filesystem;

struct Reply {
    bool ok = false;
    std::string text;
};

class DesignValues : public vrxtest::StartedProgram<> {
protected:
    std::string dir;
    int files = 0;

    void SetUp() override {
        dir = vrxtest::scratchDir("design_values");
        StartedProgram::SetUp();
        ASSERT_TRUE(CodeWindow::exists());
    }

    // One scripting event, served as the script server serves it.
    Reply script(const std::string& line) {
        std::string why;
        const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
        if (!event) return {false, why};
        const fw::LocalReply r = AEModule::myServeMessage(AEModule::myWriteMessage(*event));
        return {r.ok, r.text};
    }
    void run(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) {
            const Reply r = script(l);
            ASSERT_TRUE(r.ok) << l << ": " << r.text;
        }
    }
    static std::string quoted(const std::string& s) { return "\"" + s + "\""; }

    // Saves the design into a folder of its own (the file name, which the
    // document holds, is the same every time); its path.
    std::string save() {
        const std::string folder = dir + "/" + std::to_string(files++);
        fs::create_directories(folder);
        const std::string path = folder + "/doc.eps";
        const Reply r = script("save " + quoted(path));
        EXPECT_TRUE(r.ok) << r.text;
        return path;
    }
    std::string reopened(const std::string& path) {
        const Reply r = script("open " + quoted(path));
        EXPECT_TRUE(r.ok) << r.text;
        return save();
    }
    // Quit and start again in this process: the prefs are written as at quit
    // and read back by the start-up.
    static void restart() {
        APP::SavePrefs("Prefs", "", "App", "Quit");
        fw::destroyAllWindows();
        APP::OpenZero();
    }

    static std::string text(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string all(std::istreambuf_iterator<char>(in), {}), out;
        // Without the line that follows the clock.
        for (const std::string& line : fw::SplitB(all, "\r"))
            if (line.find("CreationDate") == std::string::npos) out += line + "\r";
        return out;
    }
    static std::vector<std::string> settings(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string all(std::istreambuf_iterator<char>(in), {});
        const auto block = document::cutSettingsBlock(all);
        return block ? document::settingsValues(*block) : std::vector<std::string>{};
    }
    // The PostScript value after "/NAME " (the bar height, the box height ...).
    static std::string psValue(const std::string& path, const std::string& name) {
        const std::string t = text(path);
        const size_t at = t.find("\r/" + name + " ");
        if (at == std::string::npos) return "<none>";
        const size_t from = at + name.size() + 3;
        return t.substr(from, t.find_first_of(" \r", from) - from);
    }
    // The height of the document's exact bounding box, points.
    static double boxHeight(const std::string& path) { return boxSide(path, 1); }
    // Its width (side 0) or height (side 1).
    static double boxSide(const std::string& path, size_t side) {
        for (const std::string& line : fw::SplitB(text(path), "\r")) {
            if (line.rfind("%%HiResBoundingBox:", 0) != 0) continue;
            const auto f = fw::SplitB(fw::Trim(line.substr(19)), " ");
            if (f.size() == 4) return fw::Val(f[2 + side]) - fw::Val(f[side]);
        }
        return -1;
    }
    // Where two documents first differ: the settings position, else the line.
    static std::string difference(const std::string& a, const std::string& b) {
        const auto va = settings(a), vb = settings(b);
        for (size_t i = 0; i < std::max(va.size(), vb.size()); ++i) {
            const std::string x = i < va.size() ? va[i] : "<none>", y = i < vb.size() ? vb[i] : "<none>";
            if (x != y) return "settings position " + std::to_string(i + 1) + ": \"" + x + "\" and \"" + y + "\"";
        }
        const auto la = fw::SplitB(text(a), "\r"), lb = fw::SplitB(text(b), "\r");
        for (size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
            const std::string x = i < la.size() ? la[i] : "<none>", y = i < lb.size() ? lb[i] : "<none>";
            if (x != y)
                return "line " + std::to_string(i + 1) + ": \"" + x.substr(0, 120) + "\" and \"" + y.substr(0, 120) +
                       "\"";
        }
        return "the same text; the preview differs";
    }
    static void expectSame(const std::string& a, const std::string& b) {
        EXPECT_TRUE(text(a) == text(b)) << difference(a, b);
    }
};

constexpr const char* kShortStacked = "(01)98712345678909(3103)001750(15)270101";
constexpr const char* kTallStacked = "(01)09501101530003(10)ABC123(17)261231(21)XYZ";

// The rows a stacked DataBar needs raise its recommended height for that data
// only: a shorter element string drawn after a taller one, made anew or
// opened, draws at its own height.
TEST_F(DesignValues, AStackedDataBarDrawsAtItsOwnHeightAfterATallerOne) {
    auto design = [&](const std::string& data) {
        run({"new", "set pTNm \"GS1-Databar Expanded Stacked\"", "set pCdt " + quoted(data)});
        return save();
    };
    const std::string shortDoc = design(kShortStacked);
    const std::string tallDoc = design(kTallStacked);
    ASSERT_NE(psValue(shortDoc, "BH"), psValue(tallDoc, "BH")) << "the taller data needs more rows";
    expectSame(shortDoc, design(kShortStacked));
    (void)reopened(tallDoc);
    expectSame(shortDoc, reopened(shortDoc));
    // Through another code type as well.
    (void)reopened(tallDoc);
    run({"new", "set pTNm \"Code 128\"", "set pCdt ABC"});
    expectSame(shortDoc, design(kShortStacked));
}

// A document's wide-to-narrow ratio is its own, whatever code type a script
// chose before opening it.
TEST_F(DesignValues, AnOpenedDocumentKeepsItsRatioAfterACodeTypeChange) {
    struct Case {
        const char* type;
        int64_t family;
    };
    for (const Case& c : {Case{"Code 39", 5}, Case{"Italian Pharmacode", 5}, Case{"ITF-14 + 4 Corvash", 2}}) {
        SCOPED_TRACE(c.type);
        run({"new", "set pTNm " + quoted(c.type)});
        (void)script("set pAdt 1234");  // the row with an add-on
        // The first of the family's data that the row takes.
        for (const std::string& d : vrxtest::rowCandidates(c.family))
            if (script("set pCdt " + quoted(d)).ok && script("set pWNR 2.2").ok &&
                script("save " + quoted(dir + "/probe.eps")).ok)
                break;
        const std::string doc = save();
        const std::string fresh = reopened(doc);
        for (const char* before : {"QR Code", "EAN-13", "Code 39"}) {
            SCOPED_TRACE(before);
            run({"set pTNm " + quoted(before)});
            ASSERT_TRUE(script("open " + quoted(doc)).ok);
            EXPECT_EQ(script("get pWNR").text, "2.2");
            expectSame(fresh, save());
        }
    }
    // A template keeps its own ratio the same way.
    const std::string carton = (fs::path(VRX_SOURCE_DIR) / "Templates" / "ITF-14 Carton.eps").string();
    const std::string fresh = reopened(carton);
    run({"set pTNm \"QR Code\""});
    expectSame(fresh, reopened(carton));
}

// A new design stands where every new design stands, whatever document moved
// the palettes before.
TEST_F(DesignValues, ANewDesignTakesNoPalettePlaceOfTheDocumentBefore) {
    const std::vector<std::string> design = {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"};
    run(design);
    const std::string fresh = save();
    // A document saved with its palettes elsewhere.
    Module1::Window2().setLeft(100);
    Module1::Window2().setTop(120);
    Module1::Window3().setLeft(100);
    Module1::Window3().setTop(100);
    const std::string moved = save();
    ASSERT_NE(settings(moved).at(11), settings(fresh).at(11));
    (void)reopened(moved);
    run(design);
    expectSame(fresh, save());
}

// The quarter turns of an extra text belong to its design: a new design with
// an extra text writes it upright, as a fresh program does, whatever the design
// before turned; a reopened document turns its text as it was saved.
TEST_F(DesignValues, AnExtraTextTurnsWithItsOwnDesign) {
    auto design = [&] {
        run({"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"});
        Module1::Window3().ETCheck.setValue(true);
        run({"set pETo \"LOT 42\""});
    };
    design();
    const std::string fresh = save();
    WindowThree& w3 = Module1::Window3();
    ASSERT_TRUE(w3.rotateCanvas1.visible());
    w3.rotateCanvas1.mouseDown(1, 1);
    w3.rotateCanvas1.mouseUp(1, 1);
    const std::string turned = save();
    ASSERT_NE(settings(turned), settings(fresh)) << "the turn is stored";
    design();
    expectSame(fresh, save());
    expectSame(turned, reopened(turned));
    expectSame(fresh, reopened(fresh));
}

// A new Subset A design's page-code map describes the new design's data, not
// the data the keyboard held for the design before: set before the data, it
// waits for the data, as in a fresh program.
TEST_F(DesignValues, ANewSubsetADesignTakesItsOwnPageCodeMap) {
    const std::vector<std::string> design = {"new", "set pTNm \"Code 128 Subset A\"", "set pMDt \"012301\"",
                                             "set pCdt \"00095011010000000016\""};
    run(design);
    const std::string fresh = save();
    run({"new", "set pTNm \"Code 128 Subset A\"", "set pCdt \"000950110100000004\""});
    (void)save();
    run(design);
    expectSame(fresh, save());
}

// The height a document stores is the height it draws, with the digits that
// make it so, and a reopen draws it again: with the recommended height turned
// off at a first start, in inches, at a magnification whose height has more
// than three decimals, for the coupon, and for a height given as the whole
// symbol's at a magnification other than 100 %.
TEST_F(DesignValues, TheStoredHeightIsTheDrawnHeight) {
    struct Case {
        const char* label;
        std::vector<std::string> lines;
        bool wholeSymbol = false;  // the height is the symbol's box, not its bars
    };
    const std::vector<Case> cases = {
        {"recommended height off at a first start",
         {"new", "set pTNm \"EAN-13 v2\"", "set pRHt false", "set pCdt 4006381333931"}},
        {"a height in inches",
         {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pBHt 12", "set pUnt inches"}},
        {"a height in millimetres shown in inches",
         {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pBHt 300", "set pUnt inches"}},
        {"EAN-8 at 174 %", {"new", "set pTNm \"EAN-8\"", "set pCdt 96385074", "set pMag 174", "set pRHt false"}},
        {"the coupon at 83 %",
         {"new", "set pTNm \"GS1-Databar US Coupon\"", "set pCdt \"(8110)1061414165432132501101203140131\"",
          "set pMag 83"}},
        {"a stacked DataBar raised at 83 %, the recommended height off",
         {"new", "set pTNm \"GS1-Databar Expanded Stacked\"", std::string("set pCdt \"") + kTallStacked + "\"",
          "set pMag 83", "set pRHt false", "set pCdt \"(01)98712345678909(3103)001750(15)270101\"",
          std::string("set pCdt \"") + kTallStacked + "\""}},
        {"the coupon at 83 % twice",
         {"new", "set pTNm \"GS1-Databar US Coupon\"", "set pCdt \"(8110)1061414165432132501101203140131\"",
          "set pMag 83", "set pMag 83"}},
        {"an overall height at 80 %",
         {"new", "set pTNm \"ISBN 10\"", "set pCdt \"0-306-40615-2\"", "set pMag 80", "set pHgt 40"},
         true},
        {"an overall height of an inch",
         {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pHgt 25.4"},
         true},
        {"an overall height at 200 %",
         {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pMag 200", "set pHgt 100"},
         true},
        {"an ITF-14 with an add-on and a narrow bar set",
         {"new", "set pTNm \"ITF-14 + 6 US\"", "set pCdt 00012345678905", "set pAdt 123457", "set pNBr 0.5"}},
        {"a narrow bar in inches",
         {"new", "set pTNm \"ITF-14\"", "set pCdt 15400141288763", "set pUnt inches", "set pNBr 0.021"}},
        {"an overall height of the coupon",
         {"new", "set pTNm \"GS1-Databar US Coupon\"", "set pCdt \"(01)98712345678909(3103)001750(15)270101\"",
          "set pHgt 8"},
         true},
        {"a stacked DataBar's overall height, the recommended height turned on after the data",
         {"new", "set pTNm \"GS1-Databar Expanded Stacked\"", "set pHgt 40",
          "set pCdt \"(01)99501101530006(3103)001250(10)AB12\"", "set pRHt true"},
         true},
        {"an overall height of the coupon at 83 %",
         {"new", "set pTNm \"GS1-Databar US Coupon\"", "set pCdt \"(8110)1061414165432132501101203140131\"",
          "set pMag 83", "set pHgt 15"},
         true},
        {"an ITF-14 with an add-on, its height in inches",
         {"new", "set pTNm \"ITF-14 + 6\"", "set pCdt 15400141288763", "set pUnt inches", "set pAdt 654321",
          "set pBHt 3"}},
        {"a narrow bar in millimetres shown in inches",
         {"new", "set pTNm \"GS1-128 Kaldor T1\"", "set pNBr 0.5", "set pCdt \"(02)09501101530003(37)10\"",
          "set pUnt inches"}},
        // Its magnification from the inches reads 200 % to fifteen digits, but
        // is not the 200 % the bar in millimetres draws.
        {"a Code 39 narrow bar in millimetres shown in inches",
         {"new", "set pTNm \"vesk 39\"", "set pNBr 0.5", "set pUnt inches", "set pCdt 123456780"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        run(c.lines);
        const std::string made = save();
        const auto v = settings(made);
        ASSERT_GT(v.size(), 10u);
        const bool inches = v.at(10) == "0";
        const std::string bh = psValue(made, "BH");
        if (c.wholeSymbol)
            EXPECT_NEAR(fw::Val(v.at(5)) * 72 / 25.4, boxHeight(made), 1e-6) << "stored " << v.at(5) << " mm";
        else if (v.at(7) == "false")
            EXPECT_NEAR(fw::Val(inches ? v.at(6) : v.at(5)) * (inches ? 25.4 : 1), fw::Val(bh), 5e-5)
                << "stored " << v.at(5) << " mm, " << v.at(6) << " in; drawn " << bh;
        const std::string once = reopened(made);
        expectSame(made, once);
        expectSame(made, reopened(once));
    }
}

// The magnification of a design sized by its narrow bar is the one drawn, to
// its last digit, once its document is reopened: what is worked out from it
// after the reopen (the height, once the recommended height is turned off) is
// what the design itself works out. Of the two widths stored, either may be the
// one set; the magnification from the other can read the same to fifteen digits.
TEST_F(DesignValues, AReopenedNarrowBarDrawsItsOwnMagnification) {
    struct Case {
        const char* label;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"a bar in millimetres shown in inches",
         {"new", "set pTNm \"vesk 39\"", "set pNBr 0.5", "set pUnt inches", "set pCdt 123456780"}},
        {"a bar in inches",
         {"new", "set pTNm \"Code 39\"", "set pCdt \"ABC\"", "set pUnt inches", "set pNBr 0.0295275590551181"}},
        {"a bar in millimetres of a magnification of many digits",
         {"new", "set pTNm \"ITF-14\"", "set pCdt 15400141288763", "set pNBr 0.77"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        run(c.lines);
        const std::string doc = save();
        run({"set pRHt false"});
        const std::string fresh = save();
        ASSERT_TRUE(script("open " + quoted(doc)).ok);
        run({"set pRHt false"});
        expectSame(fresh, save());
    }
}

// What a script sets survives a quit: the next start draws the same design.
// A value the next start would refuse is refused when it is set, with its range.
TEST_F(DesignValues, WhatTheSetterTakesSurvivesARestart) {
    struct Case {
        const char* label;
        std::vector<std::string> lines;
        const char* refused;  // the event refused, or none
        const char* why;      // what its reason says
    };
    const std::vector<Case> cases = {
        {"a tall bar", {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pBHt 300"}, nullptr, nullptr},
        {"a DataBar Expanded at 83 %",
         {"new", "set pTNm \"GS1-Databar Expanded\"", "set pMag 83", "set pCdt \"(01)09501101530003(17)261231\""},
         nullptr,
         nullptr},
        {"a bar too tall", {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"}, "set pBHt 635", "500"},
        {"a bar too tall in inches",
         {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pUnt inches"},
         "set pBHt 25",
         "19.685"},
        {"an overall height too tall", {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"}, "set pHgt 600", "500"},
        {"a bar too short", {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"}, "set pBHt 1", "2.413"},
        {"the bearer width of an inch design",
         {"new", "set pTNm \"ITF-14\"", "set pCdt 15400141288763", "set pUnt inches"},
         nullptr,
         nullptr},
        {"the bearer width after inches and back",
         {"new", "set pTNm \"UPC-E\"", "set pCdt 1234565", "set pUnt inches", "set pUnt millimetres"},
         nullptr,
         nullptr},
        {"the bearer width of an inch design without bearer bars",
         {"new", "set pTNm \"ITF-Addon 2\"", "set pCdt 12", "set pUnt inches"},
         nullptr,
         nullptr},
        {"a device compensation in inches",
         {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pUnt inches", "set pDvC -11.8", "set pBWA 11.8"},
         nullptr,
         nullptr},
        {"a narrow bar",
         {"new", "set pTNm \"ITF-14 + 6 US\"", "set pCdt 00012345678905", "set pAdt 123457", "set pNBr 0.5"},
         nullptr,
         nullptr},
        // Code 39's own limits reach 400 %, beyond the 300 % the next start takes.
        {"the widest Code 39 narrow bar",
         {"new", "set pTNm \"vesk 39\"", "set pCdt \"-1234563\"", "set pNBr 0.75"},
         nullptr,
         nullptr},
        {"the widest Code 39 narrow bar in inches",
         {"new", "set pTNm \"Code 39\"", "set pCdt \"ABC\"", "set pUnt inches", "set pNBr 0.0295275590551181"},
         nullptr,
         nullptr},
        {"a Code 39 narrow bar too wide",
         {"new", "set pTNm \"vesk 39\"", "set pCdt \"-1234563\""},
         "set pNBr 1",
         "0.75"},
        {"a Code 39 magnification too large",
         {"new", "set pTNm \"Code 39\"", "set pCdt \"ABC\""},
         "set pMag 350",
         "300"},
        {"a device compensation in inches too large",
         {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pUnt inches"},
         "set pDvC -12",
         "11.81"},
        {"a bar width adjustment in inches too large",
         {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pUnt inches"},
         "set pBWA 11.85",
         "11.81"},
        // A single row at the segments per row set: the start-up's height is
        // that of the rows of this data, not of a count left from before.
        {"a DataBar Expanded Stacked of one row",
         {"new", "set pTNm \"GS1-Databar Expanded Stacked\"", "set pSeg \"6\"", "set pCdt \"(01)00012345678905\""},
         nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        run(c.lines);
        if (c.refused) {
            const Reply r = script(c.refused);
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.text.find(c.why), std::string::npos) << r.text;
        }
        const std::string before = save();
        restart();
        expectSame(before, save());
    }
}

// The recommended bearer width of a design shown in inches is the pair 4.8 mm
// and 0.189 in. A 2-D code type turns the recommended width off and keeps the
// pair: read back from its three-place inches it became 4.8006 mm, so the
// reopen, the next start and the way back to millimetres each wrote another
// document.
TEST_F(DesignValues, ABearerWidthShownInInchesKeepsItsMillimetres) {
    const std::vector<std::vector<std::string>> cases = {
        {"new", "set pTNm \"Code 39 - Felgate\"", "set pCdt 12345670", "set pUnt inches", "set pTNm \"Data Matrix\""},
        {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pUnt inches", "set pTNm \"QR Code\"",
         "set pCdt ABC"},
    };
    for (const auto& lines : cases) {
        SCOPED_TRACE(lines.at(4));
        run(lines);
        const std::string made = save();
        ASSERT_EQ(settings(made).at(127), "4.8");
        expectSame(made, reopened(made));
        restart();
        expectSame(made, save());
        run({"set pUnt millimetres"});
        EXPECT_EQ(settings(save()).at(127), "4.8");
    }
}

// An overall height takes in the room the text needs beyond the bars, a turned
// extra text's too: the setter refuses one that leaves the bars less than the
// least the palette takes (EAN-13's own 5 mm), naming that least in the
// design's units, and takes the least it names, which draws bars of that least.
TEST_F(DesignValues, AnOverallHeightLeavesTheBarsTheirLeast) {
    struct Case {
        const char* label;
        std::vector<std::string> lines;
        int turns;           // quarter turns of the first extra text
        const char* height;  // the overall height asked for
        bool taken;
        const char* unit;  // of the refusal
    };
    const std::vector<std::string> ean = {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = ean;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const std::string longText = "set pETo \"" + std::string(30, 'W') + "\"";
    const std::vector<Case> cases = {
        {"3 mm", ean, 0, "3", false, "millimetres"},
        {"a sound height", ean, 0, "12", true, nullptr},
        {"3 mm at 200 %", with({"set pMag 200"}), 0, "3", false, "millimetres"},
        {"an inch design", with({"set pUnt inches"}), 0, "0.2", false, "inches"},
        {"a long extra text upright", with({longText}), 0, "60", true, nullptr},
        {"a long extra text turned once", with({longText}), 1, "60", false, "millimetres"},
        {"a long extra text turned three times", with({longText}), 3, "60", false, "millimetres"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        run(c.lines);
        WindowThree& w3 = Module1::Window3();
        if (c.lines.back() == longText) {
            w3.ETCheck.setValue(true);
            run({longText});
        }
        for (int i = 0; i < c.turns; ++i) {
            w3.rotateCanvas1.mouseDown(1, 1);
            w3.rotateCanvas1.mouseUp(1, 1);
        }
        const std::string before = script("get pHgt").text;
        const Reply r = script(std::string("set pHgt ") + c.height);
        std::string least = c.height;
        if (c.taken) {
            EXPECT_TRUE(r.ok) << r.text;
        } else {
            EXPECT_FALSE(r.ok);
            const std::string lead = "The overall height of EAN-13 must be at least ";
            ASSERT_NE(r.text.find(lead), std::string::npos) << r.text;
            EXPECT_NE(r.text.find(c.unit), std::string::npos) << r.text;
            EXPECT_EQ(script("get pHgt").text, before);
            least = r.text.substr(r.text.find(lead) + lead.size());
            least = least.substr(0, least.find(' '));
            EXPECT_GT(fw::Val(least), fw::Val(c.height));
            // The least it names is taken, and leaves the bars their 3 mm.
            const Reply atLeast = script("set pHgt " + least);
            ASSERT_TRUE(atLeast.ok) << atLeast.text;
        }
        const std::string made = save();
        const double bars = fw::Val(psValue(made, "BH"));
        const double inUnits = c.unit && std::string(c.unit) == "inches" ? 25.4 : 1.0;
        // A turned text hangs from the bars: the box takes it in beyond the height.
        if (c.turns == 0) EXPECT_NEAR(boxHeight(made), fw::Val(least) * inUnits * 72 / 25.4, 1e-6);
        if (c.taken)
            EXPECT_GT(bars, 5.0);
        else
            EXPECT_NEAR(bars, 5.0, 0.03);
    }
}

// The room beyond the bars grows after an overall height is set (a larger
// magnification, a long extra text turned on the palette) or a document stores
// an overall height too short for its text: the drawing raises the height to
// the least, as the palette's height field does, and never draws short bars.
TEST_F(DesignValues, AGrownRoomRaisesTheOverallHeight) {
    struct Case {
        const char* label;
        std::vector<std::string> after;  // events after the height of 12 mm
        int turns;                       // quarter turns of a long first extra text
        bool stored;                     // the height is cut to 3 mm in the document
    };
    const std::vector<Case> cases = {
        {"a larger magnification", {"set pMag 200"}, 0, false},
        {"a long extra text turned once", {}, 1, false},
        {"a long extra text turned three times", {}, 3, false},
        {"a document storing 3 mm", {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        run({"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pHgt 12"});
        run(c.after);
        if (c.turns > 0) {
            WindowThree& w3 = Module1::Window3();
            w3.ETCheck.setValue(true);
            run({"set pETo \"" + std::string(30, 'W') + "\""});
            for (int i = 0; i < c.turns; ++i) {
                w3.rotateCanvas1.mouseDown(1, 1);
                w3.rotateCanvas1.mouseUp(1, 1);
            }
        }
        std::string made = save();
        if (c.stored) {
            // The settings block's sixth and seventh values: the height in mm and in inches.
            std::ifstream in(made, std::ios::binary);
            std::string all(std::istreambuf_iterator<char>(in), {});
            in.close();
            size_t at = 0;
            for (int i = 0; i <= 5; ++i) at = all.find("%%vrx ", at) + 6;
            const size_t end = all.find('\r', at);
            ASSERT_EQ(all.substr(at, end - at), "12");
            all.replace(at, end - at, "3");
            const std::string forged = dir + "/short.eps";
            std::ofstream(forged, std::ios::binary) << all;
            made = reopened(forged);
        }
        EXPECT_NEAR(fw::Val(psValue(made, "BH")), 5.0, 0.03) << "the bars stand at their least";
        const double height = fw::Val(settings(made).at(5));
        EXPECT_GT(height, c.stored ? 3.0 : 12.0);
        if (c.turns == 0) EXPECT_NEAR(boxHeight(made), height * 72 / 25.4, 1e-6);
        // The raised height is the design's now: it reopens as it was drawn.
        expectSame(made, reopened(made));
    }
}

// A postal code's bar height is fixed and a 2-D symbol's height is its
// matrix's: the setter takes neither a height nor the recommended height off
// for them, as the palette does not.
TEST_F(DesignValues, AFixedHeightIsNotSet) {
    struct Case {
        const char* type;
        const char* data;
    };
    for (const Case& c : {Case{"POSTNET", "22254402142"}, Case{"Royal Mail 4-State", "SN34RD1A"},
                          Case{"Intelligent Mail", "01234567094987654321"}, Case{"Data Matrix", "ABC123"},
                          Case{"GS1-Datamatrix", "(01)09501101530003(10)AB12"}, Case{"QR Code", "ABC123"}}) {
        SCOPED_TRACE(c.type);
        run({"new", "set pTNm " + quoted(c.type), "set pCdt " + quoted(c.data)});
        const std::string before = save();
        for (const char* line : {"set pBHt 8", "set pHgt 8", "set pRHt false"}) {
            SCOPED_TRACE(line);
            const Reply r = script(line);
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.text.find(c.type), std::string::npos) << r.text;
        }
        EXPECT_EQ(script("get pRHt").text, "true");
        const std::string after = save();
        expectSame(before, after);
        expectSame(before, reopened(after));
    }
}

// A Data Matrix design's shape is its own, and with "Either" the size picked
// between the square and the rectangle of one capacity: it reopens and
// restarts with them, whatever design came before. A document that stores no
// shape, as every document did before the shape was stored, opens square.
TEST_F(DesignValues, ADataMatrixKeepsItsShape) {
    struct Case {
        const char* label;
        std::vector<std::string> lines;
        const char* shape;  // what `get pSHm` answers
        const char* size;   // what `get pSIm` answers, or any
        bool wide;          // drawn as a rectangle
    };
    const std::vector<Case> cases = {
        {"a rectangle",
         {"new", "set pTNm \"Data Matrix\"", "set pCdt ABC123", "set pSHm Rectangle"},
         "Rectangle",
         nullptr,
         true},
        {"a GS1 rectangle",
         {"new", "set pTNm \"GS1-Datamatrix\"", "set pCdt \"(01)09501101530003(10)AB12\"", "set pSHm Rectangle"},
         "Rectangle",
         nullptr,
         true},
        {"the rectangle of a shared capacity",
         {"new", "set pTNm \"Data Matrix\"", "set pCdt 12345678", "set pSHm Either", "set pSIm \"8 x 18\""},
         "Either",
         "8 x 18",
         true},
        {"the square of a shared capacity",
         {"new", "set pTNm \"Data Matrix\"", "set pCdt 12345678", "set pSHm Either", "set pSIm \"8 x 18\"",
          "set pSIm \"12 x 12\""},
         "Either",
         "12 x 12",
         false},
    };
    run({"new", "set pTNm \"Data Matrix\"", "set pCdt 12345678", "set pSHm Square"});
    const std::string square = save();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        run(c.lines);
        const std::string made = save();
        EXPECT_EQ(boxSide(made, 0) > boxSide(made, 1), c.wide);
        expectSame(made, reopened(made));
        ASSERT_TRUE(script("open " + quoted(square)).ok);
        expectSame(made, reopened(made));
        EXPECT_EQ(script("get pSHm").text, c.shape);
        if (c.size) EXPECT_EQ(script("get pSIm").text, c.size);
        restart();
        expectSame(made, save());
        EXPECT_EQ(script("get pSHm").text, c.shape);
        if (c.size) EXPECT_EQ(script("get pSIm").text, c.size);
    }
    // The rectangle's document without its shape opens square, after the
    // rectangle as after anything else.
    run({"new", "set pTNm \"Data Matrix\"", "set pCdt ABC123"});
    const std::string fresh = save();
    run(cases[0].lines);
    const std::string rectangle = save();
    vrxtest::history::Values v = vrxtest::history::storedValues(vrxtest::history::fileText(rectangle));
    ASSERT_EQ(v.back(), "1");
    v.pop_back();
    const std::string older = dir + "/older.eps";
    std::ofstream(older, std::ios::binary) << vrxtest::history::withValues(vrxtest::history::fileText(rectangle), v);
    expectSame(fresh, reopened(older));
    EXPECT_EQ(script("get pSHm").text, "Square");
}

// A GS1 Data Matrix design encodes its own data: a new design drew, before its
// data came, the element string of the document open before, at that one's
// 20 x 20, a size the 12 x 36 shares; and "Either" took the pass's change of
// the size menu for a size picked (open a square of 20 x 20, then new, GS1,
// "Either" and data of 12 x 26; or open the two documents in turn).
TEST_F(DesignValues, AGS1DataMatrixEncodesItsOwnData) {
    const std::vector<std::string> either = {"new", "set pTNm \"GS1-Datamatrix\"", "set pSHm Either",
                                             "set pCdt \"(01)09501101530003(10)AB12\""};
    run(either);
    const std::string fresh = save();
    run({"new", "set pTNm \"GS1-Datamatrix\"", "set pCdt \"(01)09501101530003(10)ABC123(21)XYZ\""});
    const std::string shared = save();
    ASSERT_TRUE(script("open " + quoted(shared)).ok);
    run(either);
    expectSame(fresh, save());
    (void)reopened(shared);
    expectSame(fresh, reopened(fresh));
}

// "Either" keeps the size the user picked and no other: data that went through
// the pair of sizes of one capacity (12 x 12 and 8 x 18) and on to another size
// took the drawing's change of the size menu for the rectangle picked, and drew
// a rectangle, unasked, when it came back to the pair.
TEST_F(DesignValues, EitherTakesNoSizeItWasNotGiven) {
    const std::vector<std::string> either = {"new", "set pTNm \"Data Matrix\"", "set pSHm Either"};
    const std::string pair = "set pCdt 12345678", larger = "set pCdt 123456789012345678901234567890";
    run(either);
    run({pair});
    const std::string paired = save();
    EXPECT_NEAR(boxSide(paired, 0), boxSide(paired, 1), 0.01) << "square at the tie";
    run(either);
    run({larger});
    const std::string sized = save();
    run(either);
    run({pair, larger});
    expectSame(sized, save());
    run({pair});
    expectSame(paired, save());
}

// The preview a document carries is the one its design draws, whatever was
// asked of the program between the data and the save.
TEST_F(DesignValues, AGetChangesNothingASaveWrites) {
    const std::vector<std::string> design = {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pUnt inches",
                                             "set pBHt 19"};
    run(design);
    const std::string plain = save();
    run(design);
    ASSERT_TRUE(script("get pBHt").ok);
    const std::string asked = save();
    EXPECT_TRUE(fs::file_size(plain) == fs::file_size(asked) && text(plain) == text(asked)) << difference(plain, asked);
    std::ifstream a(plain, std::ios::binary), b(asked, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(a), {}).substr(0, 32) ==
                std::string(std::istreambuf_iterator<char>(b), {}).substr(0, 32))
        << "the preview's place and length";
}

// The preview a document carries is drawn from its design alone: the same
// after the passes that led to it (other data, another ratio or height drawn
// first), after a restart, when the document is opened in a fresh program and
// after a taller symbol (whose scroll range sized the picture the next symbol
// was drawn in: a fresh program cut a tall symbol's preview off at the
// display's height).
TEST_F(DesignValues, ThePreviewIsTheDesignsOwn) {
    const std::vector<std::vector<std::string>> designs = {
        {"new", "set pTNm \"ITF-Variable + 6\"", "set pCdt 12", "set pAdt 654321", "set pWNR 2.8"},
        {"new", "set pTNm \"ITF-Variable + 6\"", "set pCdt 00012345678905", "set pAdt 654321", "set pBHt 300"},
        {"new", "set pTNm \"Code 39  -  Stavely\"", "set pCdt 123456785", "set pBHt 100", "set pNBr 0.19"},
        {"new", "set pTNm \"ISBN 13 + 2 Dual + Flag\"", "set pHgt 100", "set pCdt 978-0-306-40615-7", "set pAdt 99",
         "set pMag 200"},
        {"new", "set pTNm \"ISBN 13 v2\"", "set pCdt 978-0-306-40615-7", "set pBHt 300"},
    };
    const std::vector<std::string> taller = {"new", "set pTNm \"GS1-Databar US Coupon\"", "set pSeg 2",
                                             "set pCdt \"(01)98712345678909(3103)001750(15)270101\""};
    for (const auto& design : designs) {
        SCOPED_TRACE(design.at(1));
        fw::destroyAllWindows();
        APP::OpenZero();
        run(design);
        const std::string made = save();
        restart();
        expectSame(made, save());
        fw::destroyAllWindows();
        APP::OpenZero();
        expectSame(made, reopened(made));
        run(taller);
        expectSame(made, reopened(made));
    }
}

// The code window's line on the check digit says what the Data tab holds,
// whatever document was open before.
TEST_F(DesignValues, TheCheckDigitLineFollowsTheDocument) {
    const std::string T = (fs::path(VRX_SOURCE_DIR) / "Templates").string();
    run({"new", "set pTNm \"Code 128 Subset A\"", "set pCdt ABC"});
    const std::string subsetA = save();
    static const char* const words[] = {"verify", "auto-correct", "ignore"};
    for (const auto& e : fs::directory_iterator(T)) {
        SCOPED_TRACE(e.path().filename().string());
        ASSERT_TRUE(script("open " + quoted(subsetA)).ok);
        ASSERT_TRUE(script("open " + quoted(e.path().string())).ok);
        const int64_t i = Module1::Window2().VerifyMenu.listIndex();
        ASSERT_TRUE(i >= 0 && i <= 2);
        // A code type with no check digit to choose shows no line at all.
        EXPECT_EQ(
            CodeWindow::instance().CheckText.text(),
            Module1::VerifyCheckDigit == -1 ? std::string() : std::string("Check digit is set to '") + words[i] + "'");
        EXPECT_EQ(script("get pChk").text, words[i]);
    }
}

// Scripted data is checked as typed data is: what a save would refuse is
// refused at once, with the code window's message, and the design before
// stays. So is a Data Matrix shape that the data does not fit, set after the
// data or before it.
TEST_F(DesignValues, TheDataSetterRefusesWhatASaveRefuses) {
    struct Case {
        const char* type;
        std::vector<std::string> design;  // after the code type
        std::string bad;                  // the event refused
        const char* why;
    };
    const std::string digits = quoted(std::string(120, '7'));  // more than a rectangle holds
    const char* cantFit = "Can't fit the data into that shape of grid. Please make another choice from the Shape menu.";
    const Case cases[] = {
        {"GS1-Datamatrix",
         {"set pCdt \"(01)09501101530003(10)AB12\""},
         "set pCdt \"(01)09501101530003(01)09501101530003\"",
         "(01)"},
        {"GS1-128", {"set pCdt 0109501101530003"}, "set pCdt \"(01)09501101530003\"", "Brackets cannot be encoded"},
        {"EAN-13",
         {"set pChk verify", "set pCdt 4006381333931"},
         "set pCdt 4006381333932",
         "The check digit  '2'  is not correct"},
        {"Data Matrix", {"set pCdt " + digits, "set pUnt inches"}, "set pSHm Rectangle", cantFit},
        {"Data Matrix", {"set pCdt " + digits, "set pSHm Either"}, "set pSHm Rectangle", cantFit},
        {"Data Matrix", {"set pSHm Rectangle", "set pCdt 1234567890"}, "set pCdt " + digits, cantFit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + (": " + c.bad));
        run({"new", "set pTNm " + quoted(c.type)});
        run(c.design);
        const std::string data = script("get pCdt").text, shape = script("get pSHm").text;
        const std::string before = save();
        const Reply r = script(c.bad);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.text.find(c.why), std::string::npos) << r.text;
        EXPECT_EQ(script("get pCdt").text, data);
        EXPECT_EQ(script("get pSHm").text, shape);
        expectSame(before, save());
    }
    // The Shape menu takes the choice: the preview says why it cannot draw,
    // and Save is off until another shape is chosen.
    run({"new", "set pTNm \"Data Matrix\"", "set pCdt " + digits});
    Module1::Window2().DMShapeMenu.setListIndex(1);
    EXPECT_EQ(Drawing::theLastMessage, cantFit);
    EXPECT_FALSE(CodeWindow::instance().SaveButton.enabled());
    Module1::Window2().DMShapeMenu.setListIndex(0);
    EXPECT_TRUE(CodeWindow::instance().SaveButton.enabled());
}

// A numeric property takes a number and nothing else, and keeps what it takes.
TEST_F(DesignValues, ANumericPropertyTakesANumber) {
    run({"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"});
    for (const char* line : {"set pDvC true", "set pBWA abc", "set pMag \"\"", "set pBHt 20mm", "set pWNR x2"}) {
        SCOPED_TRACE(line);
        const Reply r = script(line);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.text.find("number"), std::string::npos) << r.text;
    }
    EXPECT_EQ(script("get pDvC").text, "0");
    struct Case {
        const char* units;
        const char* line;
        const char* get;
        const char* answer;  // nullptr: refused
    };
    const Case cases[] = {
        {"inches", "set pBWA -0.02", "get pBWA", "-0.02"},
        {"millimetres", "set pBWA -12", "get pBWA", "-12"},
        {"millimetres", "set pBWA -0.02", "get pBWA", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + std::string(" in ") + c.units);
        run({std::string("set pUnt ") + c.units});
        const Reply r = script(c.line);
        EXPECT_EQ(r.ok, c.answer != nullptr) << r.text;
        if (c.answer)
            EXPECT_EQ(script(c.get).text, c.answer);
        else
            EXPECT_NE(r.text.find("whole"), std::string::npos) << r.text;
    }
}

// A code type's magnification and its narrow bar are one size with one set of
// limits, in either units: the least and the most magnification a script may
// set give a narrow bar the narrow bar's setter takes, the least and the most
// narrow bar a magnification the magnification's setter takes, and a code type
// chosen after a design at the least or the most size of another takes a size
// within its own. ITF-14 took 48.7 %, the code table's least, which draws a
// narrow bar of 0.49479 mm, where its narrow bar stopped at 0.495 mm.
TEST_F(DesignValues, EveryCodeTypesSizeHasOneSetOfLimits) {
    // The limits a refused 0 names: "between A and B".
    auto named = [&](const std::string& property, double* lo, double* hi) {
        const Reply r = script("set " + property + " 0");
        const size_t at = r.text.find("between ");
        if (r.ok || at == std::string::npos) return false;
        const std::string rest = r.text.substr(at + 8);
        *lo = fw::Val(rest);
        *hi = fw::Val(rest.substr(rest.find(" and ") + 5));
        return true;
    };
    // To the fifteen digits a refusal names.
    auto within = [](double v, double lo, double hi) {
        const auto at = [](double a, double b) { return fw::StrPrecise(a) == fw::StrPrecise(b); };
        return (v >= lo || at(v, lo)) && (v <= hi || at(v, hi));
    };
    for (const vrxtest::TableRow& row : vrxtest::codeTableRows()) {
        SCOPED_TRACE(row.name);
        run({"new", "set pTNm " + quoted(row.name)});
        double leastMag = 0, mostMag = 0;
        if (!named("pMag", &leastMag, &mostMag)) continue;  // a size of its own (the postal codes)
        const bool byBar = family::of(row.family).sizedByNarrowBar;
        for (const char* units : {"millimetres", "inches"}) {
            SCOPED_TRACE(units);
            run({std::string("set pUnt ") + units});
            const bool inches = std::string(units) == "inches";
            auto bar = [&] { return inches ? Module1::NarrowBarInches : Module1::NarrowBarMM; };
            double leastBar = 0, mostBar = 0;
            if (byBar) ASSERT_TRUE(named("pNBr", &leastBar, &mostBar));
            for (const double m : {leastMag, mostMag}) {
                ASSERT_TRUE(script("set pMag " + fw::StrPrecise(m)).ok) << m;
                if (!byBar) continue;
                EXPECT_TRUE(within(bar(), leastBar, mostBar)) << m << " % draws a narrow bar of " << bar();
                const Reply r = script("set pNBr " + fw::StrPrecise(bar()));
                EXPECT_TRUE(r.ok) << m << " %: " << r.text;
            }
            for (const double b : byBar ? std::vector<double>{leastBar, mostBar} : std::vector<double>{}) {
                ASSERT_TRUE(script("set pNBr " + fw::StrPrecise(b)).ok) << b;
                EXPECT_TRUE(within(Module1::mag, leastMag, mostMag)) << b << " is " << Module1::mag << " %";
                const Reply r = script("set pMag " + fw::StrPrecise(Module1::mag));
                EXPECT_TRUE(r.ok) << b << ": " << r.text;
            }
        }
        // Chosen after Code 128 at its least (19 %) and Code 39 at its most (300 %).
        for (const auto& [before, m] : {std::pair<const char*, const char*>{"Code 128", "19"}, {"Code 39", "300"}}) {
            SCOPED_TRACE(std::string("after ") + before + " at " + m + " %");
            run({"new", std::string("set pTNm ") + quoted(before), std::string("set pMag ") + m,
                 "set pTNm " + quoted(row.name)});
            EXPECT_TRUE(within(Module1::mag, leastMag, mostMag)) << Module1::mag << " %";
            if (byBar)
                EXPECT_TRUE(script("set pNBr " + fw::StrPrecise(Module1::NarrowBarMM)).ok) << Module1::NarrowBarMM;
        }
    }
}

// A family's document is the same whatever family was drawn before it: each
// family's first code-table row with data it takes, drawn after every family's
// (itself too) in a started program, writes the document, box and preview
// included, that it writes drawn first.
TEST_F(DesignValues, EachFamilyDrawsTheSameAfterEveryOther) {
    struct Design {
        int64_t family;
        std::string name;
        std::vector<std::string> lines;
    };
    std::vector<Design> designs;
    for (const vrxtest::TableRow& row : vrxtest::codeTableRows()) {
        if (std::any_of(designs.begin(), designs.end(), [&](const Design& d) { return d.family == row.family; }))
            continue;
        for (const std::string& datum : vrxtest::rowCandidates(row.family)) {
            const std::vector<std::string> lines{"new", "set pTNm " + quoted(row.name), "set pCdt " + quoted(datum)};
            run({lines.at(0), lines.at(1)});
            if (!script(lines.at(2)).ok) continue;
            designs.push_back({row.family, row.name, lines});
            break;
        }
    }
    ASSERT_EQ(designs.size(), family::rows().size());
    const auto draw = [&](const Design& d) { run(d.lines); };
    for (const Design& b : designs) {
        SCOPED_TRACE(b.name);
        fw::destroyAllWindows();
        APP::OpenZero();
        draw(b);
        const std::string first = save();
        for (const Design& a : designs) {
            SCOPED_TRACE("after " + a.name);
            fw::destroyAllWindows();
            APP::OpenZero();
            draw(a);
            draw(b);
            const std::string after = save();
            EXPECT_EQ(boxSide(after, 0), boxSide(first, 0));
            EXPECT_EQ(boxSide(after, 1), boxSide(first, 1));
            expectSame(first, after);
        }
    }
}

// What a script reads of every property of a new design (right after `new`,
// after a code type, after a height set over data that was refused) is what a
// fresh program reads, whatever the designs before it: the bar height of a QR
// Code at 200 % was answered until the next drawing, where a fresh program
// answered that of its start.
const std::vector<std::string> kEveryGet = {"pTNm", "pCdt", "pAdt", "pChk", "pMag", "pNBr", "pWNR", "pHgt",
                                            "pBHt", "pRHt", "pUnt", "pDvC", "pBWA", "pLMi", "pETo", "pETt",
                                            "pQQy", "pSeg", "pSHm", "pSIm", "pMDt", "pSwt"};

// The replies to the events and then to every `get`, a line each.
std::string answers(const std::vector<std::string>& events, const std::string& dir) {
    std::string out;
    for (const std::string& e : events) {
        const vrxtest::history::Reply r = vrxtest::history::script(e, dir);
        out += e + ": " + (r.ok ? "" : "refused ") + (e == "new" ? std::string() : r.text) + "\n";
    }
    for (const std::string& p : kEveryGet) {
        const vrxtest::history::Reply r = vrxtest::history::script("get " + p, dir);
        out += "get " + p + ": " + (r.ok ? "" : "refused ") + r.text + "\n";
    }
    return out;
}

TEST(DesignValuesChild, Answers) {
    const char* events = std::getenv("VRX_DESIGN_VALUES_EVENTS");
    const char* out = std::getenv("VRX_DESIGN_VALUES_OUT");
    if (!events || !out) GTEST_SKIP() << "run by DesignValues.ANewDesignAnswersAsAFreshProgramDoes only";
    vrxtest::history::start();
    ASSERT_TRUE(CodeWindow::exists());
    std::ofstream(out, std::ios::binary) << answers(fw::SplitB(events, "\n"), fs::path(out).parent_path().string());
    fw::destroyAllWindows();
}

TEST_F(DesignValues, ANewDesignAnswersAsAFreshProgramDoes) {
    const std::vector<std::vector<std::string>> before = {
        {"new", "set pTNm \"QR Code\"", "set pCdt \"HELLO WORLD 12345\"", "set pMag 200", "set pQQy high",
         "set pUnt inches", "set pDvC 5", "set pBWA -3", "set pETo \"LOT 7\""},
        {"new", "set pTNm \"GS1-Databar Expanded Stacked\"", "set pSeg 4",
         "set pCdt \"(01)09501101530003(10)ABC123(17)261231(21)XYZ\"", "set pHgt 40"},
        {"new", "set pTNm \"Data Matrix\"", "set pCdt ABC123", "set pSHm Rectangle"},
        {"new", "set pTNm \"Code 39\"", "set pCdt ABC", "set pNBr 0.5", "set pWNR 2.2", "set pRHt false"},
    };
    const std::vector<std::vector<std::string>> designs = {
        {"new"},
        {"new", "set pTNm \"QR Code\""},
        {"new", "set pTNm \"EAN-13\"", "set pCdt ABC", "set pBHt 40"},
        {"new", "set pTNm \"Data Matrix\""},
    };
    for (const std::vector<std::string>& design : designs) {
        SCOPED_TRACE(design.back());
        const std::string folder = dir + "/fresh" + std::to_string(files++);
        fs::create_directories(folder);
        std::string events;
        for (const std::string& e : design) events += (events.empty() ? "" : "\n") + e;
        ASSERT_TRUE(vrxtest::history::inChildProgram(
            "DesignValuesChild.Answers",
            {{"VRX_DESIGN_VALUES_EVENTS", events}, {"VRX_DESIGN_VALUES_OUT", folder + "/answers"}},
            folder + "/answers"));
        const std::vector<std::string> fresh = fw::SplitB(vrxtest::history::fileText(folder + "/answers"), "\n");
        for (const std::vector<std::string>& other : before) run(other);
        const std::vector<std::string> after = fw::SplitB(answers(design, dir), "\n");
        ASSERT_EQ(after.size(), fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i)
            EXPECT_EQ(after[i], fresh[i]) << "after other designs; fresh: " << fresh[i];
    }
}

}  // namespace
