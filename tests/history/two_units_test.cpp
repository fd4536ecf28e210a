// A value typed in one unit and then shown in the other comes back as it was
// typed. Each setting the settings block holds in two units, or that the
// palettes show in the palettes' units, is typed at its least, at its most and
// with six decimals in millimetres (micrometres) and then shown in inches
// (thousandths), and the reverse; the design is saved, opened again, and saved
// once more after a restart. The three documents are the same bytes, and each
// draws what the design drew in the unit the value was typed in.
//
// The program is started in this process; a setting a script sets is set by
// its event, the others are typed into their palette fields as a user types
// (the field focused, its text changed, the focus moved on).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/started_program.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

#include "history_support.h"

namespace {

namespace fs = std::filesystem;
namespace h = vrxtest::history;

WindowTwo& w2() { return Module1::Window2(); }
WindowThree& w3() { return Module1::Window3(); }

// A value typed as a user types it, into the field the setting shows in.
void type(fw::TextField& field, const std::string& text) {
    field.window()->setFocusTo(&field);
    field.setText(text);
    field.window()->ClearFocus();
}

// The drawing a document holds: its PostScript after the prolog (the settings
// block and the header's dates stand before it).
std::string drawingOf(const std::string& path) {
    const std::string text = h::fileText(path);
    const size_t at = text.find("%%EndProlog");
    return at == std::string::npos ? std::string() : text.substr(at);
}

// Where two drawings differ: their first line that does; empty when none does.
std::string drawingDifference(const std::string& a, const std::string& b) {
    const std::vector<std::string> x = fw::SplitB(drawingOf(a), "\r"), y = fw::SplitB(drawingOf(b), "\r");
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const std::string p = i < x.size() ? x[i] : "<none>", q = i < y.size() ? y[i] : "<none>";
        if (p != q) return "\"" + q + "\" where the value as typed drew \"" + p + "\"";
    }
    return "";
}

struct Setting {
    const char* label;
    const char* codeType;
    const char* data;
    // What the design needs before the value: the extra text on, the bearer
    // bars' recommended width off ...
    std::function<void()> prepare;
    // The value, typed in the units shown; false when it was refused.
    std::function<bool(const std::string&)> enter;
    std::vector<std::string> metric, imperial;  // least, most and six decimals in each unit
    std::function<fw::TextField&()> shownIn;    // the field that shows it
    // Whether the palette takes the least a script takes. A script takes a
    // bar height of 2.413 mm, and the palette, left, raises one below the
    // least its code type's symbol draws (5 mm for EAN-13) whatever the units.
    bool paletteTakesTheLeast = true;
};

template <class Base>
class InProgram : public vrxtest::StartedProgram<Base> {
protected:
    std::string dir;
    int files = 0;

    void start(const std::string& name) {
        dir = vrxtest::scratchDir(name);
        vrxtest::StartedProgram<Base>::SetUp();
        ASSERT_TRUE(CodeWindow::exists());
    }
    h::Reply script(const std::string& line) { return h::script(line, dir); }
    void run(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) {
            const h::Reply r = script(l);
            ASSERT_TRUE(r.ok) << l << ": " << r.text;
        }
    }
    std::string save() {
        const std::string folder = dir + "/" + std::to_string(files++);
        fs::create_directories(folder);
        const std::string path = folder + "/doc.eps";
        const h::Reply r = script("save " + h::quoted(path));
        EXPECT_TRUE(r.ok) << r.text;
        return path;
    }
    static void expectSame(const std::string& a, const std::string& b, const char* what) {
        const std::string x = h::withoutDate(h::fileText(a)), y = h::withoutDate(h::fileText(b));
        EXPECT_TRUE(x == y) << what << ": " << h::firstDifference(x, y);
    }
    // Shown in the other units, the document is the one it writes opened
    // again and after a restart, and it draws what it drew before; so it is
    // after the field that shows the value was only looked into.
    void expectKeptInTheOtherUnits(const std::string& before, const char* other,
                                   const std::function<fw::TextField&()>& shownIn = {}) {
        run({std::string("set pUnt ") + other});
        const std::string shown = save();
        EXPECT_EQ(drawingDifference(before, shown), "") << "shown in the other units";
        if (shownIn) {
            fw::TextField& f = shownIn();
            f.window()->setFocusTo(&f);
            f.window()->ClearFocus();
            expectSame(shown, save(), "its field looked into");
        }
        run({"new", "open " + h::quoted(shown)});
        expectSame(shown, save(), "reopened");
        h::restart();
        expectSame(shown, save(), "after a restart");
    }
};

class TwoUnits : public InProgram<::testing::TestWithParam<const char*>> {
protected:
    void SetUp() override { start(std::string("two_units_") + GetParam()); }

    // A scripted property: its event, and where a least depends on the
    // design (an overall height takes in the text's room), the least the
    // setter names in its refusal.
    std::function<bool(const std::string&)> property(const char* code) {
        return [this, code](const std::string& value) {
            std::string v = value;
            // The least the refusals name: the unit's, then the design's own.
            for (const char* named : {"between ", "at least "}) {
                if (value != "least") break;
                const h::Reply r = script(std::string("set ") + code + " " + (v == "least" ? "0" : v));
                const size_t at = r.text.find(named);
                if (r.ok || at == std::string::npos) continue;
                v = r.text.substr(at + std::strlen(named));
                v = v.substr(0, v.find(' '));
            }
            const h::Reply r = script(std::string("set ") + code + " " + v);
            EXPECT_TRUE(r.ok) << code << " " << v << ": " << r.text;
            return r.ok;
        };
    }
    // A value typed and left, which the field takes: within the palette's
    // limits, it is not brought within them (the field may show it to its
    // own places).
    static std::function<bool(const std::string&)> field(std::function<fw::TextField&()> f) {
        return [f](const std::string& value) {
            type(f(), value);
            const bool taken = std::abs(fw::Val(f().text()) - fw::Val(value)) < 0.006;
            EXPECT_TRUE(taken) << f().name() << " shows " << f().text();
            return taken;
        };
    }

    std::vector<Setting> settings() {
        const auto textOn = [](int n) {
            return [n] {
                fw::CheckBox& on = n == 1 ? w3().ETCheck : w3().ET2Check;
                on.setValue(true);
                type(n == 1 ? w3().Text1Field : w3().Text2Field, n == 1 ? "LOT 4711" : "Best before 12/2027");
            };
        };
        using Field = std::function<fw::TextField&()>;
        const Field height = []() -> fw::TextField& { return w2().HeightField; };
        const Field size = []() -> fw::TextField& { return w2().MagField; };
        const Field bwa = []() -> fw::TextField& { return w2().BWAField; };
        const Field dc = []() -> fw::TextField& { return w2().DevCompField; };
        const Field grip = []() -> fw::TextField& { return w3().GripField; };
        const Field bearer = []() -> fw::TextField& { return w2().BearerField; };
        const Field zone = []() -> fw::TextField& { return w2().XtraQZField; };
        const Field x1 = []() -> fw::TextField& { return w3().Offset1x; };
        const Field y1 = []() -> fw::TextField& { return w3().Offset1y; };
        const Field x2 = []() -> fw::TextField& { return w3().Offset2x; };
        const Field y2 = []() -> fw::TextField& { return w3().Offset2y; };
        const Field size1 = []() -> fw::TextField& { return w3().Size1EditField; };
        const Field size2 = []() -> fw::TextField& { return w3().Size2EditField; };
        const std::vector<std::string> offsetsMM = {"-100", "100", "6.123457"}, offsetsIn = {"-4", "4", "0.241235"};
        const std::vector<std::string> points = {"3", "64", "7.123457"};
        const char *ean = "EAN-13", *digits = "4006381333931";
        return {
            {"BarHeight",
             ean,
             digits,
             {},
             property("pBHt"),
             {"2.413", "500", "31.720213"},
             {"0.095", "19.685", "1.248827"},
             height,
             false},
            {"OverallHeight",
             ean,
             digits,
             {},
             property("pHgt"),
             {"least", "500", "31.720213"},
             {"least", "19.685", "1.248827"},
             height},
            {"NarrowBar",
             "Code 39",
             "ABC",
             {},
             property("pNBr"),
             {"0.19", "0.75", "0.333333"},
             {"0.00748031496062992", "0.0295275590551181", "0.012346"},
             size},
            // Micrometres are whole: no six decimals.
            {"BarWidthAdjustment",
             ean,
             digits,
             {},
             property("pBWA"),
             {"-300", "300", "-7"},
             {"-11.81", "11.81", "1.234567"},
             bwa},
            {"DeviceCompensation",
             ean,
             digits,
             {},
             property("pDvC"),
             {"-300", "300", "29"},
             {"-11.81", "11.81", "-3.141593"},
             dc},
            {"Grip", ean, digits, {}, field(grip), {"-500", "500", "77"}, {"-19.68", "19.68", "3.141593"}, grip},
            {"BearerWidth",
             "ITF-14",
             "15400141288763",
             [] { w2().RecBearerCheck.setValue(false); },
             field(bearer),
             {"1", "8", "2.345678"},
             {"0.04", "0.315", "0.123457"},
             bearer},
            // In narrow bars whatever the units.
            {"QuietZone", "Code 128", "VRX12345", {}, field(zone), {"0", "10", "3"}, {"0", "10", "7"}, zone},
            {"Text1OffsetX", ean, digits, textOn(1), field(x1), offsetsMM, offsetsIn, x1},
            {"Text1OffsetY", ean, digits, textOn(1), field(y1), offsetsMM, offsetsIn, y1},
            {"Text2OffsetX", ean, digits, textOn(2), field(x2), offsetsMM, offsetsIn, x2},
            {"Text2OffsetY", ean, digits, textOn(2), field(y2), offsetsMM, offsetsIn, y2},
            {"Text1Size", ean, digits, textOn(1), field(size1), points, points, size1},
            {"Text2Size", ean, digits, textOn(2), field(size2), points, points, size2},
        };
    }
};

TEST_P(TwoUnits, AValueShownInTheOtherUnitReopensAsTyped) {
    const std::vector<Setting> all = settings();
    const Setting* s = nullptr;
    for (const Setting& x : all)
        if (std::string(x.label) == GetParam()) s = &x;
    ASSERT_NE(s, nullptr);
    for (const bool typedInInches : {false, true}) {
        const char* typedUnits = typedInInches ? "inches" : "millimetres";
        const char* shownUnits = typedInInches ? "millimetres" : "inches";
        for (const std::string& value : typedInInches ? s->imperial : s->metric) {
            SCOPED_TRACE(std::string(s->label) + " " + value + " typed in " + typedUnits + ", shown in " + shownUnits);
            run({"new", std::string("set pTNm ") + h::quoted(s->codeType),
                 std::string("set pCdt ") + h::quoted(s->data), std::string("set pUnt ") + typedUnits});
            if (s->prepare) s->prepare();
            ASSERT_TRUE(s->enter(value));
            const std::string typed = save();
            const bool least = &value == &(typedInInches ? s->imperial : s->metric).front();
            expectKeptInTheOtherUnits(
                typed, shownUnits, least && !s->paletteTakesTheLeast ? std::function<fw::TextField&()>() : s->shownIn);
            // And shown again in the units it was typed in: the document as
            // typed (a value typed in micrometres wrote its thousandths with
            // it, which a change of units worked out where none was written),
            // kept through a restart.
            run({std::string("set pUnt ") + typedUnits});
            const std::string back = save();
            EXPECT_EQ(drawingDifference(typed, back), "") << "shown again in the units typed";
            expectSame(typed, back, "shown again in the units typed");
            h::restart();
            expectSame(back, save(), "shown again in the units typed, after a restart");
        }
    }
}

// A document's own value at the limits a document takes, beyond the
// palette's (a grip of 509 micrometres, where the palette stops at 500; a
// bearer bar 0.99 or 8.1 mm wide, where it stops at 1 and 8), and the same in
// an inch document: opened, shown in the other units, saved, opened again and
// restarted. 509 micrometres are 20.04 thousandths as the palette shows them,
// which the open brought back to 20.03.
class TwoUnitDocuments : public InProgram<::testing::Test> {
protected:
    void SetUp() override { start("two_unit_documents"); }
};

TEST_F(TwoUnitDocuments, AValueAtTheDocumentsLimitsReopensAsOpened) {
    constexpr size_t k = 26 + 9 * 6;  // the block's line after the six built-in colours
    // An inch document's recommended bearer width is the pair 4.8 mm, 0.189 in.
    const std::vector<std::pair<size_t, std::string>> mm = {{11, "1"}, {21, "0"}},
                                                      in = {{11, "0"}, {21, "1"}, {k + 49, "0.189"}};
    const struct Case {
        const char* label;
        bool inches;  // the document's units
        std::vector<std::pair<size_t, std::string>> values;
        const char* property = nullptr;  // what a script reads of it in the other units
        const char* answer = nullptr;
        const char* ownAnswer = nullptr;  // and in its own units
    } cases[] = {
        {"a grip of 509 micrometres", false, {{k + 22, "509"}, {k + 23, "20.0393700787402"}}},
        {"a grip of -509 micrometres", false, {{k + 22, "-509"}, {k + 23, "-20.0393700787402"}}},
        {"a grip of 20.03 thousandths", true, {{k + 22, "509"}, {k + 23, "20.03"}}},
        {"a grip of 20.04 thousandths, as a change of units shows 509 micrometres",
         true,
         {{k + 22, "509"}, {k + 23, "20.04"}}},
        {"a bearer bar 0.99 mm wide", false, {{k + 48, "0.99"}, {k + 49, "0.0389763779527559"}, {k + 50, "False"}}},
        {"a bearer bar 8.1 mm wide", false, {{k + 48, "8.1"}, {k + 49, "0.318897637795276"}, {k + 50, "False"}}},
        {"a bearer bar 0.039 in wide", true, {{k + 48, "0.9906"}, {k + 49, "0.039"}, {k + 50, "False"}}},
        {"a bearer bar 0.3188 in wide", true, {{k + 48, "8.09752"}, {k + 49, "0.3188"}, {k + 50, "False"}}},
        // 12 thousandths (304.8 µm) beside the 300 µm they are drawn at; worked
        // out again by a change of units, 305 µm were drawn and answered. In
        // inches both adjustments answer the thousandths held (the device
        // compensation answered -11.811024, its micrometres' own).
        {"a bar width adjustment of -12 thousandths", true, {{k + 11, "-300"}, {k + 13, "-12"}}, "pBWA", "-300", "-12"},
        {"a device compensation of -12 thousandths", true, {{k + 12, "-300"}, {k + 14, "-12"}}, "pDvC", "-300", "-12"},
        {"a device compensation of 12 thousandths", true, {{k + 12, "300"}, {k + 14, "12"}}, "pDvC", "300", "12"},
    };
    run({"new", "set pTNm \"ITF-14\"", "set pCdt 15400141288763"});
    const std::string made = save();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        h::Values v = h::storedValues(h::fileText(made));
        for (const auto& [p, value] : c.inches ? in : mm) v.at(p - 1) = value;
        for (const auto& [p, value] : c.values) v.at(p - 1) = value;
        const std::string doc = dir + "/document" + std::to_string(files++) + ".eps";
        std::ofstream(doc, std::ios::binary) << h::withValues(h::fileText(made), v);
        fw::clearShownMessages();
        run({"new", "open " + h::quoted(doc)});
        EXPECT_TRUE(fw::shownMessages().empty()) << "brought within: " << fw::shownMessages().at(0).message;
        if (c.ownAnswer) EXPECT_EQ(script(std::string("get ") + c.property).text, c.ownAnswer);
        const std::string opened = save();
        for (const auto& [p, value] : c.values)
            EXPECT_EQ(h::storedValues(h::fileText(opened)).at(p - 1), value) << "settings position " << p;
        expectKeptInTheOtherUnits(opened, c.inches ? "millimetres" : "inches");
        if (c.property) EXPECT_EQ(script(std::string("get ") + c.property).text, c.answer);
        // And shown again in its own units, the document it was opened as.
        run({c.inches ? "set pUnt inches" : "set pUnt millimetres"});
        expectSame(opened, save(), "shown in the other units and back");
    }
}

// A document whose value in the other units does not give the value shown:
// one brought within its limits (a grip of -533 micrometres beside the -21
// thousandths that give them, brought to -509), or a twin of 0 beside a value
// (an earlier build wrote 0 thousandths beside micrometres typed). The open
// works the twin out from the value, and the document is then the one it
// writes opened again, shown in the other units and back, and after a
// restart: the -21 stood beside -509 and a change of units there and back
// wrote -20.039, and the twins of 0 stood until a change of units worked them
// out.
TEST_F(TwoUnitDocuments, ATwinThatDoesNotGiveItsValueIsWorkedOutAtTheOpen) {
    constexpr size_t k = 26 + 9 * 6;
    using Values = std::vector<std::pair<size_t, std::string>>;
    const Values mm = {{11, "1"}, {21, "0"}}, in = {{11, "0"}, {21, "1"}};
    const struct Case {
        const char* label;
        bool inches;
        Values stored, opened;
    } cases[] = {
        {"a grip of -533 micrometres beside -21 thousandths",
         false,
         {{k + 22, "-533"}, {k + 23, "-21"}},
         {{k + 22, "-509"}, {k + 23, "-20.0393700787402"}}},
        {"a grip of 21 thousandths beside 100 micrometres",
         true,
         {{k + 22, "100"}, {k + 23, "21"}},
         {{k + 22, "509"}, {k + 23, "20.03"}}},
        {"a bar width adjustment of -25 micrometres beside 0 thousandths",
         false,
         {{k + 11, "-25"}, {k + 13, "0"}},
         {{k + 11, "-25"}, {k + 13, "-0.984251968503937"}}},
        {"a device compensation of 40 micrometres beside 0 thousandths, shown in inches",
         true,
         {{k + 12, "40"}, {k + 14, "0"}},
         {{k + 12, "40"}, {k + 14, "1.5748031496063"}}},
        {"a grip of 100 micrometres beside 0 thousandths",
         false,
         {{k + 22, "100"}, {k + 23, "0"}},
         {{k + 22, "100"}, {k + 23, "3.93700787401575"}}},
        {"a grip of 3.15 thousandths beside 0 micrometres, shown in inches",
         true,
         {{k + 22, "0"}, {k + 23, "3.15"}},
         {{k + 22, "80"}, {k + 23, "3.15"}}},
        {"a bearer bar 0.098 in wide beside 0 mm",
         true,
         {{k + 48, "0"}, {k + 49, "0.098"}, {k + 50, "False"}},
         {{k + 48, "2.4892"}, {k + 49, "0.098"}}},
        {"a bearer bar 2.5 mm wide beside 0.1 in",
         false,
         {{k + 48, "2.5"}, {k + 49, "0.1"}, {k + 50, "False"}},
         {{k + 48, "2.5"}, {k + 49, "0.0984251968503937"}}},
    };
    run({"new", "set pTNm \"ITF-14\"", "set pCdt 15400141288763"});
    const std::string made = save();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        h::Values v = h::storedValues(h::fileText(made));
        for (const auto& [p, value] : c.inches ? in : mm) v.at(p - 1) = value;
        for (const auto& [p, value] : c.stored) v.at(p - 1) = value;
        const std::string doc = dir + "/document" + std::to_string(files++) + ".eps";
        std::ofstream(doc, std::ios::binary) << h::withValues(h::fileText(made), v);
        run({"new", "open " + h::quoted(doc)});
        const std::string opened = save();
        for (const auto& [p, value] : c.opened)
            EXPECT_EQ(h::storedValues(h::fileText(opened)).at(p - 1), value) << "settings position " << p;
        expectKeptInTheOtherUnits(opened, c.inches ? "millimetres" : "inches");
        run({c.inches ? "set pUnt inches" : "set pUnt millimetres"});
        expectSame(opened, save(), "shown in the other units and back");
    }
}

// Each document the build before wrote (tests/fixtures/history: designs of
// every family with their sizes, adjustments, grips and bearer widths typed
// in one unit and saved in the other) opens and saves as it was written, but
// for what this build settles at the open: a grip's thousandths that do not
// give its micrometres.
TEST_F(TwoUnitDocuments, DocumentsOfTheBuildBeforeReopenAsWritten) {
    constexpr size_t k = 26 + 9 * 6;
    const struct {
        const char* made;  // the start of its description
        size_t position;
        const char* value;
    } settled[] = {{"a millimetre Code 39 with a grip of -533", k + 23, "-20.0393700787402"}};
    const std::vector<h::EarlierDocument> earlier = h::earlierDocuments();
    ASSERT_FALSE(earlier.empty());
    for (const h::EarlierDocument& d : earlier) {
        SCOPED_TRACE(d.made);
        const std::string doc = dir + "/earlier" + std::to_string(files++) + ".eps";
        std::ofstream(doc, std::ios::binary) << h::earlierDocumentText(d);
        run({"new", "open " + h::quoted(doc)});
        h::Values want = d.values;
        for (const auto& s : settled)
            if (d.made.rfind(s.made, 0) == 0) want.at(s.position - 1) = s.value;
        const h::Values got = h::storedValues(h::fileText(save()));
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "settings position " << i + 1;
    }
}

// Shown in the other units and back, a design is the one it was, and so it is
// after a restart: each change of units worked the value shown out again from
// the other unit's, and 1 mm came back as 0.9999999999999999 mm (a restart
// then made the design 99.99999999999999 %).
TEST_F(TwoUnitDocuments, UnitsSwitchedThereAndBackChangeNoValue) {
    const struct Case {
        const char* label;
        std::vector<std::string> lines;
        const char* other;
    } cases[] = {
        {"a narrow bar of 1 mm",
         {"set pTNm \"GS1-128 Kaldor 2\"", "set pNBr 1", "set pCdt 0109501101530003"},
         "inches"},
        {"a narrow bar of 0.8 mm",
         {"set pTNm \"GS1-128 Kaldor 2\"", "set pNBr 0.8", "set pCdt 0109501101530003"},
         "inches"},
        {"a narrow bar of 0.031234 in",
         {"set pTNm \"GS1-128 Kaldor 2\"", "set pUnt inches", "set pNBr 0.031234", "set pCdt 0109501101530003"},
         "millimetres"},
        {"a bar height of 12.4 mm", {"set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pBHt 12.4"}, "inches"},
        {"a bar height of 1.248827 in",
         {"set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pUnt inches", "set pBHt 1.248827"},
         "millimetres"},
        // Set in micrometres, with its thousandths (a block held 0 for them,
        // and the change of units worked them out).
        {"a device compensation of 100 µm",
         {"set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pDvC 100"},
         "inches"},
        {"a bar width adjustment of -7 µm", {"set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pBWA -7"}, "inches"},
        // Data Matrix stores the height its field shows, the code type's before
        // it: shown in inches and back it became the matrix's height.
        {"a Data Matrix after a bar height of 10 mm",
         {"set pTNm \"EAN-13\"", "set pBHt 10", "set pTNm \"Data Matrix\"", "set pCdt ABC123"},
         "inches"},
        {"a Data Matrix after a bar height of 22.345678 mm",
         {"set pTNm \"EAN-13\"", "set pBHt 22.345678", "set pTNm \"Data Matrix\"", "set pCdt ABC123"},
         "inches"},
        {"a Data Matrix after a bar height of 0.5 in",
         {"set pUnt inches", "set pTNm \"EAN-13\"", "set pBHt 0.5", "set pTNm \"Data Matrix\"", "set pCdt ABC123"},
         "millimetres"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        run({"new"});
        run(c.lines);
        const std::string made = save();
        const bool inches = std::string(c.other) == "millimetres";
        run({std::string("set pUnt ") + c.other, std::string("set pUnt ") + (inches ? "inches" : "millimetres")});
        const std::string again = save();
        expectSame(made, again, "shown in the other units and back");
        h::restart();
        expectSame(made, save(), "after a restart");
    }
}

// Every unit label of both palettes names the units the settings palette's
// menu shows, however the design came: a script's new left the extra texts'
// offsets labelled "(in)" in a millimetre design.
TEST_F(TwoUnitDocuments, EveryUnitLabelNamesTheUnitsShown) {
    run({"new", "set pTNm \"ITF-14\"", "set pCdt 15400141288763", "set pUnt inches"});
    const std::string inches = save();
    run({"set pUnt millimetres"});
    const std::string millimetres = save();
    const struct Step {
        const char* label;
        std::vector<std::string> events;
        bool restart = false;
    } steps[] = {
        {"a new design", {"new"}},
        {"an inch document opened", {"open " + h::quoted(inches)}},
        {"a new design after it", {"new"}},
        {"a millimetre document opened", {"open " + h::quoted(millimetres)}},
        {"the units switched", {"set pUnt inches"}},
        {"a restart", {}, true},
        {"the units switched back", {"set pUnt millimetres"}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.label);
        if (st.restart) h::restart();
        run(st.events);
        const bool metric = w2().MeasUnits.listIndex() == 0;
        const struct {
            const fw::StaticText& label;
            const char *mm, *in;
        } labels[] = {{w2().HeightStatic, "mm", "in"},    {w2().BWAUnitTab, "µm", "thou"},
                      {w2().DCTab, "µm", "thou"},         {w2().BBTab, "mm", "in"},
                      {w3().GripUnitsText, "µm", "thou"}, {w3().MeasText, "(mm)", "(in)"},
                      {w3().StaticText15, "(mm)", "(in)"}};
        for (const auto& l : labels) EXPECT_EQ(l.label.text(), metric ? l.mm : l.in) << l.label.name();
    }
}

INSTANTIATE_TEST_SUITE_P(EverySetting, TwoUnits,
                         ::testing::Values("BarHeight", "OverallHeight", "NarrowBar", "BarWidthAdjustment",
                                           "DeviceCompensation", "Grip", "BearerWidth", "QuietZone", "Text1OffsetX",
                                           "Text1OffsetY", "Text2OffsetX", "Text2OffsetY", "Text1Size", "Text2Size"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
