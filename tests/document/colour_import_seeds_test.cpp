// The colour-import fuzz target's seeds run in the normal suite: each is read to
// its end, and every colour taken has four fractions and a name a document can
// hold. The two-colour seed also pins what a good comment gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/ColourImport.h"
#include "document/DocumentModule.h"
#include "framework/text.h"

namespace {

TEST(ColourImportSeeds, EverySeedReadsToColoursThatHoldTheRules) {
    const std::filesystem::path dir = std::filesystem::path(VRX_SOURCE_DIR) / "fuzz" / "seeds" / "colour_import";
    int seeds = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(e.path().filename().string());
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const auto r = ColourImport::parseCustomColours(ss.str());
        ++seeds;
        for (const auto& c : r.colours) {
            for (const std::string* v : {&c.c, &c.m, &c.y, &c.k}) {
                EXPECT_GE(fw::Val(*v), 0);
                EXPECT_LE(fw::Val(*v), 1);
            }
            EXPECT_FALSE(c.name.empty());
            EXPECT_EQ(Module1::myColourNameProblem(c.name), "");
        }
        if (e.path().filename() == "two_colours") {
            ASSERT_EQ(r.colours.size(), 2u);
            EXPECT_EQ(r.colours[0].name, "Spot Orange");
            EXPECT_EQ(r.colours[1].k, "0.2");
        }
        if (e.path().filename() == "bad_entries") {
            // A decimal comma is read as a point; the value past 1, the tab in
            // a name and the short entry are refused, each named.
            ASSERT_EQ(r.colours.size(), 1u);
            EXPECT_EQ(r.colours[0].c, "0.5");
            EXPECT_EQ(r.refused.size(), 3u);
        }
    }
    EXPECT_GE(seeds, 4);
}

}  // namespace
