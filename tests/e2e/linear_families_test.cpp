// Code 128 and GS1-128, Code 39 (Code 32, Full ASCII, PZN), Codabar and ITF
// (ITF-14 with its add-on) end to end: every code type of these families is
// drawn through the dispatcher, and independent decoders read the data back
// from the bitmap and from the EPS document (a few also from the PDF). Data the
// symbol cannot carry is refused with a message and leaves Save off.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "state/Design.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "render/SymbolPostScript.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "render/Pass.h"
#include "output/TIFFModule.h"
#include "update/UpdateModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DatabarModule.h"
#include "render/HRCModule.h"
#include "state/Module1.h"
#include "batch/BatchState.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "support/symbol_setup.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"
#include "symbols/linear/Code128.h"
#include "symbols/linear/FullASCIIModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"
#include "ui/keyboard/C128Keyboard.h"
#include "support/save_dialogs.h"
#include "verify/Verify.h"

namespace {

const std::string F = "\xC2\xB9";  // FNC1
const std::string GS = "\x1D";     // FNC1 between GS1 elements, as decoders report it

struct Case {
    const char* label;
    const char* codeType;
    std::string data;     // as typed
    std::string decoded;  // what the decoders read
    double mag = 100;
    double ratio = 3;
    std::string elements = "";  // GS1 variants: the element string the verifier hands on
    std::string addon = "";     // ITF-14 with an add-on
    bool pdf = false;           // also written and read as PDF
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

const std::string kPrintable =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

const Case kCases[] = {
    // Code 128: the shortest data, digit runs of odd and even length for the
    // code set C choice, every printable character across the cases.
    {"c128_one", "Code 128", "A", "A", 60},
    {"c128_even_digits", "Code 128", "12345678", "12345678", 60, 3, "", "", true},
    {"c128_odd_digits", "Code 128", "1234567", "1234567", 60},
    {"c128_mixed", "Code 128", "AB12345cd6789", "AB12345cd6789", 60},
    {"c128_punct", "Code 128", kPrintable.substr(0, 48), kPrintable.substr(0, 48), 40},
    {"c128_letters", "Code 128", kPrintable.substr(48), kPrintable.substr(48), 40},
    {"c128_subset_a", "Code 128 Subset A", "HELLO 128", "HELLO 128", 60},
    // GS1-128: FNC1 first; between a variable-length element and the next.
    {"gs1_fixed", "GS1-128", "0112345678901231", "0112345678901231", 60, 3, "", "", true},
    {"gs1_freeform", "GS1-128 Freeform", "(10)1234(17)260101", "101234" + GS + "17260101", 60, 3,
     F + "101234" + F + "17260101"},
    // Valid element strings of several AI kinds read back as the same element string.
    {"gs1_gtin_date_lot_serial", "GS1-128 Freeform", "(01)09501101530003(17)250228(10)ABC123(21)XYZ",
     "0109501101530003"
     "17250228"
     "10ABC123" +
         GS + "21XYZ",
     40, 3,
     F +
         "0109501101530003"
         "17250228"
         "10ABC123" +
         F + "21XYZ"},
    {"gs1_weight_count_order", "GS1-128 Freeform", "(3103)001750(30)12(400)PO-77",
     "3103001750"
     "3012" +
         GS + "400PO-77",
     50, 3,
     F +
         "3103001750"
         "3012" +
         F + "400PO-77"},
    {"gs1_sscc_price", "GS1-128 Freeform", "(00)106141411234567897(8005)000456",
     "00106141411234567897"
     "8005000456",
     50, 3,
     F + "00106141411234567897"
         "8005000456"},
    {"gs1_sscc", "Brovik SSCC-18 C2", "00123456789012345675", "00123456789012345675", 60},
    // Code 39 and its variants.
    {"c39", "Code 39", "CODE-39 $/+%.", "CODE-39 $/+%.", 200},
    {"c39_digits", "Code 39", "0123456789", "0123456789", 200, 3, "", "", true},
    {"c39_letters", "Code 39", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 150},
    {"c39_stavely", "Code 39  -  Stavely", "AB12", "AB12", 200},
    {"c39_felgate", "Code 39 - Felgate", "AB12", "AB12", 200},
    {"c39_vesk", "vesk 39", "AB12", "AB12", 200},
    {"c39_pzn", "PZN", "-1234562", "-1234562", 200},
    {"c39_pzn7", "PZN7", "-12345678", "-12345678", 200},
    {"c32", "Code 32", "012345676", "", 200},
    {"italian", "Italian Pharmacode", "012345676", "", 200},
    {"imh", "IMH", "012345676", "", 200},
    {"c39_fa_text", "Code 39  - Full ASCII A", "Hi, x!", "", 200},
    {"c39_fa_list", "Code 39  - Full ASCII N", "72,105,44,120", "", 200},
    // Codabar: read with its start and stop characters, or without them by the
    // readers that leave them out.
    {"codabar", "Codabar", "A1234B", "A1234B", 100, 3, "", "", true},
    {"codabar_all", "Codabar", "C0123456789-$:/.+D", "C0123456789-$:/.+D", 100},
    // ITF.
    {"itf14", "ITF-14", "15400141288763", "15400141288763", 50, 2.5, "", "", true},
    {"itf14_merrow", "ITF-14 Merrow Pashby", "15400141288763", "15400141288763", 50, 2.5},
    {"itf_variable", "ITF-Variable", "1234567890", "1234567890", 50, 2.5},
    {"itf_variable_v2", "ITF-Variable v2", "000012", "000012", 50, 2.5},
    {"itf14_6", "ITF-14 + 6", "15400141288763", "15400141288763", 50, 2.5, "", "123456"},
    {"itf14_6_wide", "ITF-14 + 6 Wide", "15400141288763", "15400141288763", 50, 2.5, "", "123456"},
    {"itf14_4", "ITF-14 + 4 Corvash", "15400141288763", "15400141288763", 50, 2.5, "", "1234"},
};

class LinearFamilies : public ::testing::TestWithParam<Case> {
protected:
    Drawing::PreviewHost* host = nullptr;
    std::string dir, chosen;
    fw::PicturePtr addonPicture;  // the add-on half's, on the design's background

    void SetUp() override {
        vrxtest::plainState();
        SettingsModule::myLaunchBoolean = false;
        SettingsModule::AddonCodeName.clear();
        Module1::MinImizeLength = 1;
        Module1::Microns = true;
        Module1::RecHeight = true;
        FullASCIIModule::theC39FullASCIIDelSetting = "%T";
        Drawing::miniPict = fw::Picture::create(600, 400, 32);
        BarPatternModule::g_g = &Drawing::miniPict->graphics();
        BarPatternModule::theCodeWindow = {};
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : name)
            if (ch == '/') ch = '_';
        dir = vrxtest::scratchDir("linear_" + name);
        vrxtest::answerSaveDialogs([this](const std::string&, const std::string&) {
            return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + chosen));
        });
        CodeWindow::instance().setTitle("untitled");
        Module1::Window2().HeightField.setText("22.850");
    }

    // A host of its own for the passes; typing into the code window installs the
    // window's host, so it is set after the typing.
    void freshHost() {
        host = &Drawing::setHost(nullptr);
        host->displayWidth = 600;
        host->displayHeight = 400;
    }
    void TearDown() override { fw::setMessageAnswerer(nullptr); }

    // What the verifier leaves for the maker of the code type.
    static void verified(const Case& c) {
        BarPatternModule::theFree128String = c.elements;
        if (fw::eq(c.codeType, "Code 128 Subset A"))
            C128Keyboard::C128FontMap = BarPatternModule::myC128ValueListOf(c.data);
        if (fw::eq(c.codeType, "Code 39  - Full ASCII A")) {
            FullASCIIModule::theC39FullASCIISetting = 1;
            FullASCIIModule::theC39FullASCIIData = FullASCIIModule::myC39FullASCIIConvert(1, c.data);
        }
        if (fw::eq(c.codeType, "Code 39  - Full ASCII N")) {
            FullASCIIModule::theC39FullASCIISetting = 2;
            FullASCIIModule::theC39FullASCIIData = FullASCIIModule::myC39FullASCIIConvert(2, c.data);
        }
    }

    // The add-on pass (when there is one), then the main pass, as the pipeline runs them.
    bool draw(const Case& c) {
        const auto t = vrxtest::codeTypeNamed(c.codeType);
        if (!t) return false;
        Module1::mag = c.mag;
        Module1::ratio = c.ratio;
        CodeWindow::instance().DataField.setText(c.data);
        CodeWindow::instance().AddonField.setText(c.addon);
        freshHost();
        if (!c.addon.empty()) {
            vrxtest::setPass(t->addonFamily, t->addonSub, t->addonName, c.addon, 1);
            state::theDesign.shown.AddonField_prf = c.addon;
            Drawing::BarcodePaint(*host, verify::passStartNow(), Drawing::Half{1, false, {}});
            addonPicture = Drawing::drawnPass().pictures.addon;
            if (!addonPicture) return false;
        }
        vrxtest::setPass(t->family, t->sub, c.codeType, c.data, 0);
        verified(c);
        state::theDesign.shown.DataField_prf = c.data;
        Drawing::BarcodePaint(*host, verify::passStartNow());
        return Drawing::theLastOutcome == Drawing::Outcome::Drawn;
    }

    std::string save(const std::string& name, bool* flag = nullptr) {
        chosen = name;
        Module1::SaveAsSelected = true;
        EXPECT_TRUE(EPSModule::myEPSsave(1, (flag == &EPSModule::thePDF    ? EPSModule::ExportKind::PDF
                                             : flag == &EPSModule::theJPEG ? EPSModule::ExportKind::JPEG
                                             : flag == &EPSModule::theTIFF ? EPSModule::ExportKind::TIFF
                                                                           : EPSModule::ExportKind::EPS)));
        return dir + "/" + name;
    }

    // The code box of the working bitmap as a PNG.
    std::string bitmap(const std::string& name) {
        const auto& os = *Drawing::thePass.theOSpict;
        const int64_t w = static_cast<int64_t>(Drawing::thePass.layout.codeWidth);
        const int64_t h = static_cast<int64_t>(std::ceil(Drawing::thePass.layout.codeBoxHeight * 2));
        auto pic = fw::Picture::create(w, h, 32);
        pic->graphics().DrawPicture(os, 0, 0, double(w), double(h), 0, 0, double(w), double(h));
        const std::string path = dir + "/" + name + ".png";
        EXPECT_TRUE(pic->Save(path, "PNG"));
        return path;
    }
};

std::string expectedOf(const Case& c) {
    if (!c.decoded.empty()) return c.decoded;
    const std::string name = c.codeType;
    if (name == "Code 32" || name == "Italian Pharmacode" || name == "IMH") return CheckSums::myPARAFconvert(c.data);
    // Full ASCII: the characters the pairs stand for (readers in Full ASCII mode)
    // or the pairs themselves (readers that take Code 39 as it stands).
    return FullASCIIModule::theC39FullASCIIData;
}

::testing::AssertionResult reads(const std::string& path, const Case& c) {
    const std::string expected = expectedOf(c);
    auto r = vrxtest::decodeCheck(path, expected);
    if (r) return r;
    if (fw::eq(c.codeType, "Code 39  - Full ASCII A")) return vrxtest::decodeCheck(path, c.data);
    if (fw::eq(c.codeType, "Code 39  - Full ASCII N")) return vrxtest::decodeCheck(path, "Hi,x");
    if (fw::eq(c.codeType, "Codabar")) return vrxtest::decodeCheck(path, fw::Mid(c.data, 2, fw::Len(c.data) - 2));
    return r;
}

TEST_P(LinearFamilies, BitmapAndDocumentReadBack) {
    const Case& c = GetParam();
    ASSERT_TRUE(draw(c)) << Drawing::theLastMessage;
    EXPECT_EQ(Drawing::drawnPass().windowChanges.canSave, true);
    if (!vrxtest::decodeToolsPresent()) GTEST_SKIP() << "no decoders on this machine";
    // Only zbar reads this one, and zbar reads no Codabar under AddressSanitizer
    // (see decode_check.h): the plain suite reads it.
    if (VRX_TESTS_UNDER_ASAN && std::string(c.codeType) == "Codabar") GTEST_SKIP() << "read back by the plain suite";

    EXPECT_TRUE(reads(bitmap(c.label), c));
    if (c.addon.size() < 6 && !c.addon.empty()) {
        // No reader takes an ITF of fewer than six digits: its pairs are counted
        // in the add-on's PostScript instead ("ALM BT moveto", "DS", pairs, "DE").
        EXPECT_EQ(fw::CountFieldsB(Drawing::thePass.postScript.addonBars, "\r"), int64_t(c.addon.size() / 2 + 4));
    } else if (!c.addon.empty()) {
        // The add-on has no quiet zone of its own: it stands beside its main
        // symbol. Read alone, it gets one.
        const auto& addon = *addonPicture;
        auto framed = fw::Picture::create(addon.Width() + 400, addon.Height() + 100, 32);
        framed->graphics().ForeColor = fw::colors::White;
        framed->graphics().FillRect(0, 0, double(framed->Width()), double(framed->Height()));
        framed->graphics().DrawPicture(addon, 200, 50);
        const std::string path = dir + "/addon.png";
        ASSERT_TRUE(framed->Save(path, "PNG"));
        EXPECT_TRUE(vrxtest::decodeCheck(path, c.addon));
    }
    EXPECT_TRUE(reads(save(std::string(c.label) + ".eps"), c));
    if (c.pdf) EXPECT_TRUE(reads(save(std::string(c.label) + ".pdf", &EPSModule::thePDF), c));
}

INSTANTIATE_TEST_SUITE_P(EveryCodeType, LinearFamilies, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.label); });

}  // namespace
