// An open menu takes every key: a letter that matches no item, a digit and
// Return pressed while a menu of any window is open change nothing behind it,
// and the document is written byte for byte as before. Each menu of the code
// window and of both palettes, opened from the keyboard (Alt and its letter)
// and with the pointer, under openbox at both scales.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/decode_check.h"
#include "support/wait.h"
#include "walk/desktop.h"
#include "walk/walk_steps.h"

namespace fs = std::filesystem;

namespace {

// A document's bytes, but for the minute it was written in.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string all = s.str();
    const size_t at = all.find("%%CreationDate:");
    if (at != std::string::npos) all.erase(at, all.find('\n', at) - at);
    return all;
}

class Menus : public ::testing::TestWithParam<double> {};

TEST_P(Menus, AnOpenMenuTakesEveryKeyAndTheDocumentStaysAsItWas) {
    walk::Desktop d;
    if (!d.start(GetParam())) GTEST_SKIP() << d.why();
    ASSERT_TRUE(walk::readyForData(d)) << d.last().where() << "\n" << d.log();
    // A document with data of its own, as the user has it open.
    d.keys("alt+t");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.menuOpen(); })) << d.last().where();
    d.keys("Return");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) {
        return p.has("CodeWindow", "DataField") && !p.menuOpen() && p.title != "untitled";
    })) << d.last().where();
    d.settle();
    const std::string dir = vrxtest::scratchDir("menus");
    // Saved twice under one name: a document names its file inside.
    const std::string file = dir + "/walk.eps";
    ASSERT_EQ(d.send({"save", file}), "True");
    const std::string before = bytesOf(file);
    const std::string data = d.send({"get", "pCdt"});
    ASSERT_FALSE(data.empty());

    struct Menu {
        const char* title;   // as the bar shows it
        const char* alt;     // its Alt key
        const char* letter;  // a letter none of its items answers
    };
    const Menu menus[] = {
        {"&File", "alt+f", "z"},      {"&Edit", "alt+e", "q"}, {"&Settings", "alt+s", "q"},
        {"&Templates", "alt+t", "k"}, {"&Help", "alt+h", "y"},
    };
    for (const char* window : {"CodeWindow", "WindowTwo", "WindowThree"}) {
        for (const Menu& m : menus) {
            for (bool pointer : {false, true}) {
                SCOPED_TRACE(std::string(window) + " " + m.title + (pointer ? " opened with the pointer" : " by keys"));
                ASSERT_TRUE(walk::bringToFront(d, window)) << d.last().where();
                const walk::Probe at = d.last();
                if (pointer) {
                    const walk::MenuTitle* t = nullptr;
                    for (const walk::MenuTitle& mt : at.menus)
                        if (mt.text == m.title) t = &mt;
                    ASSERT_NE(t, nullptr) << "no menu " << m.title << " in " << at.raw;
                    d.click(t->x, t->y);
                } else {
                    d.keys(m.alt);
                }
                ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.menuOpen(); })) << d.last().where();
                const int64_t keysBefore = d.last().keys;
                d.type(m.letter);
                d.type("7");
                // Return chooses the item the keys marked; a menu the pointer
                // opened has none.
                if (pointer) d.keys("Return");
                const int64_t sent = pointer ? 3 : 2;
                ASSERT_TRUE(d.waitFor([&](const walk::Probe& p) { return p.keys >= keysBefore + sent; }))
                    << d.last().where();
                d.settle();
                EXPECT_TRUE(d.last().menuOpen()) << "the menu closed: " << d.last().where();
                EXPECT_EQ(d.last().keyWindow, "menu") << "a key went past the menu: " << d.last().where();
                // Out of the menu, and out of the bar's keyboard mode.
                for (int i = 0; i < 3 && (d.last().menuOpen() || d.last().widgetClass == "QMenuBar"); ++i) {
                    d.keys("Escape");
                    d.settle();
                }
                EXPECT_FALSE(d.last().menuOpen()) << d.last().where();
                EXPECT_EQ(d.send({"get", "pCdt"}), data);
            }
        }
    }
    ASSERT_EQ(d.send({"save", file}), "True");
    EXPECT_TRUE(before == bytesOf(file)) << "the document changed behind an open menu: " << file;
}

INSTANTIATE_TEST_SUITE_P(Scales, Menus, ::testing::Values(1.0, 2.0), [](const ::testing::TestParamInfo<double>& i) {
    return i.param == 1.0 ? std::string("AtOneHundredPerCent") : std::string("AtTwiceTheScale");
});

}  // namespace
