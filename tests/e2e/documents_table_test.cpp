// The EAN family end to end: every variant with and without its 2- and 5-digit
// add-on is drawn by the program's own route (code type loaded, data typed,
// Draw pressed) and written as an EPS document (with and
// without preview pixels), a PDF, a JPEG and a TIFF; independent decoders read
// the right digits from each, and the document's settings block reads back as
// it was written. Magnification, bearer bars and bar width reduction are run
// through the EPS document on a few variants. Each variant's outputs are kept
// in the build's samples folder.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/SymbolPostScript.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "render/Pass.h"
#include "update/UpdateModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "support/symbol_setup.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/VectorModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"
#include "ui/CodeWindow_Verify.h"
#include "state/CodeParams.h"
#include "render/Dispatcher.h"
#include "verify/Verify.h"
#include "framework/window.h"
#include "support/save_dialogs.h"
#include <QImage>

namespace {

struct Variant {
    const char* label;  // file stem and test name
    const char* name;   // code-table variant
    int64_t family, sub;
    const char* data;     // as typed
    const char* decoded;  // what the decoders read
    const char* addon;    // "" without
    // The same digits as some decoders give them: UPC-A and UPC-E as the EAN-13
    // they stand for.
    const char* ean13Form = "";
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.label; }

const Variant kVariants[] = {
    {"ean13", "EAN-13", 1, 1, "4006381333931", "4006381333931", ""},
    {"ean13_2", "EAN-13 + 2", 1, 3, "4006381333931", "4006381333931", "12"},
    {"ean13_5", "EAN-13 + 5", 1, 4, "4006381333931", "4006381333931", "52495"},
    {"ean8", "EAN-8", 1, 2, "96385074", "96385074", ""},
    {"upca", "UPC-A", 4, 1, "036000291452", "036000291452", "", "0036000291452"},
    {"upca_2", "UPC-A + 2", 4, 2, "036000291452", "036000291452", "53", "0036000291452"},
    {"upca_5", "UPC-A + 5", 4, 3, "036000291452", "036000291452", "52495", "0036000291452"},
    {"upce", "UPC-E", 4, 4, "1234565", "01234565", "", "0012345000065"},
    {"upce_2", "UPC-E + 2", 4, 5, "1234565", "01234565", "12", "0012345000065"},
    {"upce_5", "UPC-E + 5", 4, 6, "1234565", "01234565", "52495", "0012345000065"},
    {"isbn13", "ISBN 13", 3, 1, "978-0-306-40615-7", "9780306406157", ""},
    {"isbn13_2", "ISBN 13 + 2", 3, 2, "978-0-306-40615-7", "9780306406157", "12"},
    {"isbn13_5", "ISBN 13 + 5", 3, 3, "978-0-306-40615-7", "9780306406157", "52495"},
    {"issn", "ISSN", 8, 1, "0317-847100", "9770317847001", ""},
    {"issn_2", "ISSN + 2", 8, 2, "0317-847100", "9770317847001", "12"},
    {"issn_5", "ISSN + 5", 8, 3, "0317-847100", "9770317847001", "52495"},
};

// The program's own route: the code type loaded as the program loads it (its
// text record included), the data and add-on typed into the code window, Draw
// pressed. Verification runs the add-on pass and the main pass.
bool drawVariant(const Variant& v, const vrxtest::SymbolOptions& options = {}) {
    Module1::myInfoSource = v.name;
    if (!Module1::SetCodeParams()) return false;
    vrxtest::plainState(options);
    Module1::VerifyMenuSelection = 0;
    Module1::DetectChange = true;
    CodeWindow& w = CodeWindow::instance();
    w.DataField.setText(v.data);
    w.AddonField.setText(v.addon);
    w.DrawButton.setEnabled(true);
    w.DrawButton.Push();
    if (verify::LastPassFailed() || Drawing::theLastOutcome != Drawing::Outcome::Drawn) return false;
    Drawing::thePass.previewBox = {Drawing::thePass.theOSpict->Width(), Drawing::thePass.theOSpict->Height()};
    return true;
}

// The columns of the text band (below the foot of the ordinary bars, down to the
// foot of the code box) that carry ink, in runs [first, last] of drawing units.
// The runs are the digits and the guard bars that reach down between them.
std::vector<std::pair<int64_t, int64_t>> textRuns(const fw::Picture& bitmap) {
    using namespace BarPatternModule;
    const int64_t top = int64_t(std::ceil((Drawing::thePass.layout.qzTop + Drawing::thePass.layout.bbTop) +
                                          Drawing::thePass.layout.barBoxHeight * 2)) +
                        2;
    const int64_t bottom = std::min<int64_t>(bitmap.Height(), int64_t(Drawing::thePass.layout.codeBoxHeight * 2));
    const int64_t width = std::min<int64_t>(bitmap.Width(), int64_t(Drawing::thePass.layout.codeBoxWidth * 2));
    std::vector<std::pair<int64_t, int64_t>> runs;
    bool in = false;
    for (int64_t x = 0; x < width; ++x) {
        bool ink = false;
        for (int64_t y = top; y < bottom && !ink; ++y) ink = bitmap.Pixel(x, y).r < 128;
        if (ink && !in) runs.push_back({x, x});
        if (ink) runs.back().second = x;
        in = ink;
    }
    return runs;
}

// Every run of ink the preview bitmap has in its text band has ink at the same
// place in the output (the output's scale taken from its width against the code
// box), so the digits the preview shows are in the document too.
::testing::AssertionResult carriesTheText(const std::string& path, const fw::Picture& bitmap, int dpi) {
    using namespace BarPatternModule;
    std::string error;
    const QImage raw = vrxtest::rasterise(path, dpi, &error);
    if (raw.isNull()) return ::testing::AssertionFailure() << path << ": " << error;
    const QImage out = raw.convertToFormat(QImage::Format_Grayscale8);
    const double k = out.width() / (Drawing::thePass.layout.codeBoxWidth * 2);
    const int64_t top = int64_t(((Drawing::thePass.layout.qzTop + Drawing::thePass.layout.bbTop) +
                                 Drawing::thePass.layout.barBoxHeight * 2 + 2) *
                                k);
    const int64_t bottom = std::min<int64_t>(out.height(), int64_t(Drawing::thePass.layout.codeBoxHeight * 2 * k));
    const auto runs = textRuns(bitmap);
    if (runs.size() < 3) return ::testing::AssertionFailure() << "the preview shows no text to compare with";
    for (const auto& [first, last] : runs) {
        bool ink = false;
        for (int64_t x = int64_t(first * k); x <= int64_t((last + 1) * k) && x < out.width() && !ink; ++x)
            for (int64_t y = top; y < bottom && !ink; ++y) ink = qGray(out.pixel(int(x), int(y))) < 128;
        if (!ink)
            return ::testing::AssertionFailure()
                   << path << ": nothing drawn where the preview has text at x " << first << ".." << last;
    }
    return ::testing::AssertionSuccess();
}

class Documents : public ::testing::Test {
protected:
    std::string dir;
    std::string chosen;

    void SetUp() override {
        vrxtest::plainState();  // factory colours, no marks
        Module1::DataPark = res::_x_CodeDat::CodeDat();
        Module1::myParseCodeTable();
        Module1::HRCDataVar = res::_x_theHRCData::theHRCData();
        ui::installHosts();
        Drawing::miniPict = fw::Picture::create(600, 400, 32);
        BarPatternModule::g_g = &Drawing::miniPict->graphics();
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();
        dir = vrxtest::scratchDir("documents_" + testName());
        useFolder(dir);
        CodeWindow::instance().setTitle("untitled");
        Module1::Window2().HeightField.setText("22.850");
        TIFFModule::theJPEGres = 600;
        TIFFModule::theJPEGquality = 100;
        TIFFModule::theTIFFres = 600;
        TIFFModule::theTIFFComp = true;
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        BarPatternModule::g_g = nullptr;
        Drawing::miniPict.reset();
        fw::destroyAllWindows();
    }

    static std::string testName() {
        std::string n = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : n)
            if (c == '/') c = '_';
        return n;
    }

    void useFolder(const std::string& folder) {
        vrxtest::answerSaveDialogs([this, folder](const std::string&, const std::string&) {
            return std::optional<fw::FolderItem>(fw::FolderItem(folder + "/" + chosen));
        });
    }

    // Writes one output; the request flag names its kind (none: the EPS document).
    std::string save(const std::string& name, bool* flag = nullptr) {
        chosen = name;
        Module1::SaveAsSelected = true;
        EXPECT_TRUE(EPSModule::myEPSsave(1, (flag == &EPSModule::thePDF    ? EPSModule::ExportKind::PDF
                                             : flag == &EPSModule::theJPEG ? EPSModule::ExportKind::JPEG
                                             : flag == &EPSModule::theTIFF ? EPSModule::ExportKind::TIFF
                                                                           : EPSModule::ExportKind::EPS)));
        EXPECT_TRUE(EPSModule::theEPSwasSaved) << name;
        return fw::FolderItem(dir + "/" + name).Exists() ? dir + "/" + name : std::string();
    }

    // The document's settings block reads back as written, with the design in it.
    static void expectBlock(const std::string& path, const Variant& v) {
        const auto bytes = fw::ReadWholeFile(fw::FolderItem(path));
        ASSERT_TRUE(bytes.has_value()) << path;
        EXPECT_EQ(bytes->substr(0, 4), "\xC5\xD0\xD3\xC6");
        const auto block = document::cutSettingsBlock(*bytes);
        ASSERT_TRUE(block.has_value());
        const auto values = document::settingsValues(*block);
        EXPECT_EQ(values, document::settingsValues(Module1::SaveList));
        ASSERT_GE(values.size(), 130u);
        EXPECT_EQ(values.at(0), fw::Str(v.family));
        EXPECT_EQ(values.at(1), v.name);
        EXPECT_EQ(values.at(3), v.data);
        EXPECT_DOUBLE_EQ(fw::Val(values.at(4)), Module1::mag);
        EXPECT_EQ(values.at(19), v.addon);
        // The add-on's bars travel with the document.
        if (*v.addon) EXPECT_NE(bytes->find(Drawing::thePass.postScript.addonBars), std::string::npos);
    }

    static void expectDecoded(const std::string& path, const Variant& v) {
        const auto first = vrxtest::decodeCheck(path, v.decoded);
        if (first) return;
        // A decoder that reads a UPC symbol as its EAN-13 has read the right digits.
        if (*v.ean13Form && vrxtest::decodeCheck(path, v.ean13Form)) return;
        ADD_FAILURE() << first.message() << path;
    }
};

// The build's samples folder keeps one of each output of every variant, named
// by the variant ("sample-ean13_5.pdf"). The bundle is $VRX_BUNDLE (the build
// folder for tests), else the folder above the test program's: the build too.
void keepSamples(const std::string& dir, const std::string& stem) {
    namespace fs = std::filesystem;
    const fs::path samples = fs::path(fw::SpecialFolder::Bundle().NativePath()) / "samples";
    std::error_code ec;
    fs::create_directories(samples, ec);
    for (const char* tail : {".eps", "-nopreview.eps", ".pdf", ".jpg", ".tif"}) {
        const fs::path from = fs::path(dir) / (stem + tail);
        EXPECT_TRUE(fs::exists(from)) << from;
        // Beside the target first, then renamed over it: a reader never sees half a file.
        const fs::path to = samples / ("sample-" + stem + tail);
        const fs::path part = samples / ("sample-" + stem + tail + ".part");
        fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << ec.message();
        fs::rename(part, to, ec);
        EXPECT_FALSE(ec) << ec.message();
    }
}

// ---- every variant and add-on at 100 %, all four outputs ----

class EveryVariant : public Documents, public ::testing::WithParamInterface<Variant> {};

TEST_P(EveryVariant, AllOutputsReadBack) {
    const Variant& v = GetParam();
    ASSERT_TRUE(drawVariant(v)) << v.label;
    const std::string stem = v.label;

    const std::string eps = save(stem + ".eps");
    ASSERT_FALSE(eps.empty());
    expectBlock(eps, v);
    expectDecoded(eps, v);
    const auto preview = Drawing::thePass.theOSpict;
    EXPECT_TRUE(carriesTheText(eps, *preview, 144));

    Drawing::thePass.previewBox.w = 0;  // no preview pixels
    const std::string bare = save(stem + "-nopreview.eps");
    ASSERT_FALSE(bare.empty());
    expectBlock(bare, v);
    expectDecoded(bare, v);
    EXPECT_TRUE(carriesTheText(bare, *preview, 144));
    Drawing::thePass.previewBox.w = Drawing::thePass.theOSpict->Width();

    const std::string pdf = save(stem + ".pdf", &EPSModule::thePDF);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(fw::ReadWholeFile(fw::FolderItem(pdf))->substr(0, 4), "%PDF");
    expectDecoded(pdf, v);
    EXPECT_TRUE(carriesTheText(pdf, *preview, 144));

    for (const auto& [name, flag] :
         {std::pair{stem + ".jpg", &EPSModule::theJPEG}, std::pair{stem + ".tif", &EPSModule::theTIFF}}) {
        SCOPED_TRACE(name);
        const std::string pic = save(name, flag);
        ASSERT_FALSE(pic.empty());
        expectDecoded(pic, v);
        EXPECT_TRUE(carriesTheText(pic, *preview, 0));
    }
    keepSamples(dir, stem);
}

INSTANTIATE_TEST_SUITE_P(EAN, EveryVariant, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& i) { return std::string(i.param.label); });

// ---- magnification, bearer bars and bar width reduction, through the EPS document ----

struct Print {
    double mag;
    int64_t bearer;     // 0 none, 2 enclosing box
    int64_t reduction;  // bar width adjustment, micrometres
};

class PrintAxes : public Documents, public ::testing::WithParamInterface<const Variant*> {};

TEST_P(PrintAxes, EpsDocumentReadsBackAtEverySize) {
    const Variant& v = *GetParam();
    const Print prints[] = {{80, 0, 0},  {200, 0, 0},  {80, 2, 0},   {100, 2, 0}, {200, 2, 0},
                            {80, 0, 20}, {100, 0, 20}, {200, 0, 20}, {80, 2, 20}, {200, 2, 20}};
    for (const Print& p : prints) {
        const std::string label = std::string(v.label) + "_" + fw::Str(int64_t(p.mag)) + (p.bearer ? "_bearer" : "") +
                                  (p.reduction ? "_bwr" : "");
        SCOPED_TRACE(label);
        ASSERT_TRUE(drawVariant(v, {.mag = p.mag, .bearer = p.bearer, .reduction = p.reduction}));
        const std::string eps = save(label + ".eps");
        ASSERT_FALSE(eps.empty());
        expectBlock(eps, v);
        const auto values =
            document::settingsValues(*document::cutSettingsBlock(*fw::ReadWholeFile(fw::FolderItem(eps))));
        const size_t k = 26 + 9 * 6;  // the factory colour table
        EXPECT_EQ(values.at(k + 7 - 1), fw::Str(p.bearer));
        EXPECT_EQ(values.at(k + 11 - 1), fw::Str(p.reduction));
        expectDecoded(eps, v);
    }
}

INSTANTIATE_TEST_SUITE_P(EAN, PrintAxes, ::testing::Values(&kVariants[0], &kVariants[6], &kVariants[8]),
                         [](const ::testing::TestParamInfo<const Variant*>& i) { return std::string(i.param->label); });

}  // namespace
