// A damaged EAN bar pattern table is reported once, when it is first read, and
// then draws nothing: no symbol of wrong widths, no old picture passed off as new.
// Each case runs in its own process with a bundle whose bpEAN.txt is the fixture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "state/Design.h"
#include "framework/dialogs.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "render/Pass.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/EANMaker.h"
#include "render/layouts/LayoutDispatcher.h"
#include "render/VectorModule.h"
#include "support/fresh_process.h"
#include "verify/Verify.h"
#include "support/symbol_setup.h"

namespace {

namespace fs = std::filesystem;

struct Damage {
    const char* name;
    const char* fixture;
    const char* named;  // text the message must carry
};

class DamagedEANTable : public ::testing::TestWithParam<Damage> {
protected:
    void SetUp() override {
        // A bundle of the real Resources with the damaged table in place of bpEAN.txt.
        const char* real = std::getenv("VRX_BUNDLE");
        ASSERT_NE(real, nullptr);
        const fs::path bundle = vrxtest::scratchDir(std::string("ean_table_") + GetParam().name);
        const fs::path res = bundle / "Resources";
        fs::remove_all(res);
        fs::create_directories(res);
        for (const auto& e : fs::directory_iterator(fs::path(real) / "Resources"))
            if (e.path().filename() != "bpEAN.txt") fs::create_symlink(e.path(), res / e.path().filename());
        fs::copy_file(fs::path(VRX_FIXTURES) / "linear" / GetParam().fixture, res / "bpEAN.txt");
        setenv("VRX_BUNDLE", bundle.c_str(), 1);

        SettingsModule::thePointFac = 72.0 / 25.4;
        SettingsModule::theScale = 2;
        HRCModule::thePictScale = 2;
        Module1::theCR = "\r";
        Module1::theSep = "\t";
        Module1::mag = 200;
        Module1::myheight = 22.85;
        Module1::BarHeightSelected = true;
        Module1::myBarColor = fw::colors::Black;
        Module1::MyBGColor = fw::colors::White;
        Module1::CodeTypeNumber = 1;
        Module1::SubTypeNumber = 1;
        Module1::CodeTypeName = "EAN-13";
        Drawing::miniPict = fw::Picture::create(600, 400, 32);
        BarPatternModule::g_g = &Drawing::miniPict->graphics();
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        BarPatternModule::g_g = nullptr;
        Drawing::miniPict.reset();
    }
};

TEST_P(DamagedEANTable, IsReportedOnceAndDrawsNothing) {
    if (vrxtest::ranInAFreshProcess()) return;
    ASSERT_NE(res::_x_barpatternsEAN::barpatternsEAN(), "") << "the fixture bundle was not read";
    // An old symbol in the working picture must not come back as this one.
    Drawing::thePass.theOSpict = fw::Picture::create(300, 200, 32);
    Drawing::PreviewHost& h = Drawing::setHost(nullptr);
    state::theDesign.shown.DataField_prf = "4006381333931";

    for (int pass = 0; pass < 3; ++pass) {
        Drawing::BarcodePaint(h, verify::passStartNow());
        EXPECT_NE(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << "pass " << pass;
        EXPECT_EQ(Drawing::drawnPass().windowChanges.canSave, false);
    }
    EXPECT_EQ(BarPatternModule::myWidthCalc(vrxtest::handed(), 1, 1), 0);
    EXPECT_FALSE(BarPatternModule::makeEAN(*BarPatternModule::g_g, vrxtest::handed(), 1, 1));

    const auto& shown = fw::shownMessages();
    ASSERT_EQ(shown.size(), 1u) << "a damaged table is reported once";
    EXPECT_NE(fw::InStrB(shown.at(0).message, "\"bpEAN.txt\" is damaged"), 0) << shown.at(0).message;
    EXPECT_NE(fw::InStrB(shown.at(0).message, GetParam().named), 0) << shown.at(0).message;
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedEANTable,
                         ::testing::Values(Damage{"UnknownWidth", "bpEAN_damaged_width.txt", "\"0.777000000\""},
                                           Damage{"NoNarrowBarLine", "bpEAN_damaged_noX.txt", "narrow-bar width"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped table passes the same check: the program draws from it.
TEST(EANTable, TheShippedTableDrawsWithoutAMessage) {
    SettingsModule::thePointFac = 72.0 / 25.4;
    SettingsModule::theScale = 2;
    Module1::mag = 100;
    Module1::CodeTypeNumber = 1;
    Module1::SubTypeNumber = 1;
    Module1::CodeTypeName = "EAN-13";
    Drawing::thePass.data = "4006381333931";
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    fw::clearShownMessages();
    EXPECT_GT(BarPatternModule::myWidthCalc(vrxtest::handed(), 1, 1), 0);
    EXPECT_TRUE(fw::shownMessages().empty());
    fw::setMessageAnswerer(nullptr);
}

}  // namespace
