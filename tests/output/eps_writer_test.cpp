// The EPS writer: definitions block, colour section, font lists, names, date
// stamps, streams and the assembled document.

#include <gtest/gtest.h>

#include <string>

#include "batch/BatchState.h"
#include "app/APP.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/datetime.h"
#include "framework/files.h"
#include "framework/hooks.h"
#include "framework/text.h"
#include "output/DosEps.h"
#include "output/EPSModule.h"
#include "output/ExportModule.h"
#include "render/HRCModule.h"
#include "render/Pass.h"
#include "render/Dispatcher.h"
#include "render/SymbolPostScript.h"
#include "resources/ResourceText.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "support/symbol_setup.h"
#include "symbols/linear/BarPatternModule.h"
#include "verify/Verify.h"

namespace {

int64_t addColour(const std::string& kind, const std::string& c, const std::string& m, const std::string& y,
                  const std::string& k, const std::string& name) {
    auto& a = Module1::CMYKArray;
    const int64_t row = a.Ubound1() + 1;
    a.RedimPreserve(row, 8);
    a.at(row, 0) = kind;
    a.at(row, 1) = c;
    a.at(row, 2) = m;
    a.at(row, 3) = y;
    a.at(row, 4) = k;
    a.at(row, 5) = name;
    return row;
}

// The writers read the design the pass drew: these passes take it as it stands.
std::string nameLookUp(int64_t family, int64_t subType, int64_t mode) {
    Drawing::thePass.design = Drawing::designOfThePass(verify::passStartNow());
    return EPSModule::myNameLookUp(vrxtest::handed(), family, subType, mode,
                                   {Module1::ShortNames, Module1::RemoveAddon});
}

std::string definitions(const Drawing::SymbolPostScript& ps) {
    Drawing::thePass.design = Drawing::designOfThePass(verify::passStartNow());
    return EPSModule::myEPSdefinitions(vrxtest::handed(), ps);
}

class EPSWriter : public ::testing::Test {
protected:
    void SetUp() override {
        vrxtest::engineConstants();
        vrxtest::factoryColours();
    }
    static bool has(const std::string& text, const std::string& line) {
        return text.find("\r" + line + "\r") != std::string::npos ||
               (text.size() >= line.size() + 1 &&
                text.compare(text.size() - line.size() - 1, std::string::npos, "\r" + line) == 0);
    }
};

TEST_F(EPSWriter, DefinitionsNameTheSymbolsDimensions) {
    struct Case {
        double mag;
        int64_t family;
        std::string align;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {100, 1, "", {"/Mag 1.0000 def", "/MW .3300 mm def", "/CH 2.7500 mm def"}},
        {80, 1, "", {"/Mag .8000 def", "/MW .2640 mm def", "/CH 2.2000 mm def"}},
        {200, 1, "", {"/Mag 2.0000 def"}},
        {100, 1, "2", {"/CH -.6600 mm def"}},
    };
    for (const auto& c : cases) {
        Module1::mag = c.mag;
        Module1::CodeTypeNumber = c.family;
        Drawing::thePass.text.theHRCAlign = c.align;
        Drawing::thePass.layout.xDimension = 0.33 * SettingsModule::thePointFac;
        Drawing::thePass.layout.codeBoxWidth = 40.0 * SettingsModule::thePointFac;
        const std::string d = definitions(Drawing::SymbolPostScript{});
        for (const auto& l : c.lines) EXPECT_TRUE(has(d, l)) << l << " in\n" << d;
        EXPECT_TRUE(has(d, "/W 40.0000 mm def"));
    }
    Drawing::thePass.text.theHRCAlign.clear();
    Module1::CodeTypeNumber = 5;
    Module1::mag = 100;
    Module1::ratio = 3;
    Drawing::thePass.layout.xDimension = 0.25 * SettingsModule::thePointFac;
    const std::string d = definitions(Drawing::SymbolPostScript{});
    EXPECT_TRUE(has(d, "/NB .2500 mm def"));
    EXPECT_TRUE(has(d, "/WB .7500 mm def"));
    EXPECT_EQ(d.find("/MW "), std::string::npos);
}

// The document says what its pass drew: a design changed since the pass (and
// not drawn again) does not reach the writer.
TEST_F(EPSWriter, DefinitionsAreThoseOfTheDesignThePassDrew) {
    Module1::mag = 100;
    Module1::CodeTypeNumber = 1;
    Module1::BarWidAdj = 0;
    Module1::DevComp = 0;
    Drawing::thePass.layout.xDimension = 0.33 * SettingsModule::thePointFac;
    Drawing::thePass.design = Drawing::designOfThePass(verify::passStartNow());
    Module1::mag = 200;
    Module1::BarWidAdj = 25;
    Module1::CodeTypeNumber = 5;
    const std::string d = EPSModule::myEPSdefinitions(vrxtest::handed(), Drawing::SymbolPostScript{});
    EXPECT_TRUE(has(d, "/Mag 1.0000 def")) << d;
    EXPECT_TRUE(has(d, "/MW .3300 mm def")) << d;
    EXPECT_TRUE(has(d, "/BWR .0000 mm def")) << d;
    Module1::mag = 100;
    Module1::BarWidAdj = 0;
    Module1::CodeTypeNumber = 1;
}

TEST_F(EPSWriter, BarWidthReductionAndBackground) {
    const struct {
        int64_t bwa, dc;
        const char* line;
    } cases[] = {{-20, 5, "/BWR .0150 mm def"}, {25, 0, "/BWR -.0250 mm def"}, {0, 0, "/BWR .0000 mm def"}};
    for (const auto& c : cases) {
        Module1::BarWidAdj = c.bwa;
        Module1::DevComp = c.dc;
        EXPECT_TRUE(has(definitions(Drawing::SymbolPostScript{}), c.line)) << c.line;
    }
    Drawing::thePass.layout.codeBoxWidth = 100;
    Drawing::thePass.layout.codeBoxHeight = 40;
    std::string d = definitions(Drawing::SymbolPostScript{});
    EXPECT_NE(d.find("\r0.000 0.000 moveto\r100.000 40.000 R"), std::string::npos);
    Module1::CurrentBGColorRow = 2;  // None: no rectangle
    d = definitions(Drawing::SymbolPostScript{});
    EXPECT_EQ(d.find(" R\r"), std::string::npos);
    EXPECT_NE(d.find("Initialise_EAN\r\r0 0 0 1 Mpc Mssc"), std::string::npos);
}

TEST_F(EPSWriter, ColourOperatorsAndComments) {
    const std::string p35 = res::PSChunk(35), p36 = res::PSChunk(36), p37 = res::PSChunk(37), p27 = res::PSChunk(27);
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, 0, 1, 1),
              p35 + "Black" + p36 + "(White)" + p37 + "0 0 0 0 (White)");
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, 0, 1, 2), "0 0 0 1 Mpc Mssc");
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, 0, 1, 3), "0 0 0 0 (White) 1 Msc dup Mssc Msgc");
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, 3, 4, 1), p35 + "Cyan Magenta");
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, 3, 4, 3), "0 1 0 0 Mpc dup Mssc Msgc");
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, 3, 3, 1), p35 + "Cyan");
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, 0, 2, 1), p35 + "Black");
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, 0, 2, 3), "");
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, 2, 2, 1), "");
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, 2, 2, 2), "0 0 0 1 Mpc");
    const int64_t spot = addColour("2", "0.35", "1", "0", "0", "Spot");
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, spot, spot, 1),
              p36 + "(Spot)" + p27 + "(Spot)" + p37 + "0.35 1 0 0 (Spot)" + p27 + "0.35 1 0 0 (Spot)");
}

TEST_F(EPSWriter, ColourNamesCannotBreakTheDocument) {
    const std::string p36 = res::PSChunk(36), p37 = res::PSChunk(37);
    // A custom colour whose name only contains "None" keeps its name and definition.
    const int64_t nonesuch = addColour("2", "0", "0.5", "1", "0", "Nonesuch");
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, nonesuch, 2, 1),
              p36 + "(Nonesuch)" + p37 + "0 0.5 1 0 (Nonesuch)");
    // Parentheses, backslashes and line ends in a name stay inside the string;
    // a damaged value is written as a number.
    const int64_t evil = addColour("1", "0) showpage (", "0", "0", "1", "A) stop (\\\r%%EOF");
    EXPECT_EQ(EPSModule::myEPScolors(Module1::CMYKArray, evil, 1, 2),
              "0 0 0 1 (A\\) stop \\(\\\\\\015%%EOF) 1 Msc Mssc");
    const std::string comments = EPSModule::myEPScolors(Module1::CMYKArray, evil, 2, 1);
    EXPECT_EQ(comments.find("\r%%EOF"), std::string::npos);
}

TEST_F(EPSWriter, Overprint) {
    Module1::OverprintChecked = 1;
    Module1::GripAmountMM = 300;
    EXPECT_EQ(EPSModule::myEPSoverprint(Drawing::designOfThePass(verify::passStartNow())), "true Mso");
    Module1::OverprintChecked = 0;
    const struct {
        int64_t um;
        const char* text;
    } cases[] = {{0, "0.000 Msg"}, {100, "0.283 Msg"}, {300, "0.850 Msg"}, {-100, "-0.283 Msg"}, {-500, "-1.417 Msg"}};
    for (const auto& c : cases) {
        Module1::GripAmountMM = c.um;
        EXPECT_EQ(EPSModule::myEPSoverprint(Drawing::designOfThePass(verify::passStartNow())), c.text);
    }
}

TEST_F(EPSWriter, FontListsKeepWholeNames) {
    EXPECT_EQ(EPSModule::myRemoveDuplicates("\rHelvetica\rHelvetica\rCourier", 0), "\rHelvetica\rCourier");
    EXPECT_EQ(EPSModule::myRemoveDuplicates("\rHelvetica-Bold\rHelvetica", 0), "\rHelvetica-Bold\rHelvetica");
    EXPECT_EQ(EPSModule::myRemoveDuplicates("\rHelvetica\rhelvetica", 0), "\rHelvetica");
    EXPECT_EQ(EPSModule::myRemoveDuplicates("Helvetica\rCourier", 0), "\rCourier");
    EXPECT_EQ(EPSModule::myRemoveDuplicates("", 1), "");
    EXPECT_EQ(EPSModule::myRemoveDuplicates("\rNoSuchFace", 1), "NoSuchFace");
    EXPECT_EQ(EPSModule::myRemoveDuplicates("\rNoSuchFace\rOther", 1), "NoSuchFace" + res::PSChunk(27) + "Other");
    EXPECT_EQ(EPSModule::myIncludeFonts("\rNoSuchFace\rOther"), "\r%%IncludeFont: NoSuchFace\r%%IncludeFont: Other");
    EXPECT_EQ(EPSModule::myIncludeFonts(""), "");
}

TEST_F(EPSWriter, NameFixAndFilter) {
    const struct {
        const char* in;
        const char* out;
    } fixes[] = {{"label", "label.eps"},
                 {"label.EPS", "label.EPS"},
                 {"label.txt", "label.eps"},
                 {"a.b.c", "a.b.eps"},
                 {"label.", "label.eps"},
                 {"3.14", "3.eps"},
                 {"", ".eps"}};
    for (const auto& f : fixes) EXPECT_EQ(EPSModule::myNameFix(f.in, ".eps"), f.out) << f.in;

    for (const char* refused : {"CON", "con", "Lpt9", "nul"}) {
        std::string n = refused;
        EXPECT_FALSE(EPSModule::myNameFilter(n, 2)) << refused;
        EXPECT_EQ(n, refused);
        EXPECT_TRUE(EPSModule::myNameFilter(n, 1));
    }
    for (const char* accepted : {"CON1", "COM10", "CONSOLE", "CON.eps"}) {
        std::string n = accepted;
        EXPECT_TRUE(EPSModule::myNameFilter(n, 2)) << accepted;
        EXPECT_EQ(n, accepted);
    }
    std::string n = "a/b:c?\x01";
    EXPECT_TRUE(EPSModule::myNameFilter(n, 2));
    EXPECT_EQ(n, "a-b-c--");
}

TEST_F(EPSWriter, DefaultNames) {
    Module1::ShortNames = false;
    Module1::RemoveAddon = false;
    Module1::AddonMinChars = 0;
    Module1::CodeTypeNumber = 1;
    Drawing::thePass.data = "4006381333931";
    EXPECT_EQ(nameLookUp(1, 1, 1), "EAN13,4006381333931.eps");
    EXPECT_EQ(nameLookUp(1, 1, 0), "");
    Module1::ShortNames = true;
    EXPECT_EQ(nameLookUp(1, 1, 1), "4006381333931.eps");
    Module1::ShortNames = false;
    Module1::RemoveAddon = true;
    Module1::CodeTypeName = "EAN-13 Alternative";
    Drawing::thePass.data = "123";
    EXPECT_EQ(nameLookUp(1, 1, 1), "EAN-13 Alternative,123.eps");
    // A name keeps all of its data (it was once cut to 31 characters).
    Drawing::thePass.data = "4006381333931";
    EXPECT_EQ(nameLookUp(1, 1, 1), "EAN-13 Alternative,4006381333931.eps");
    Module1::RemoveAddon = false;
    Module1::AddonMinChars = 5;
    Drawing::thePass.addonData = "12345";
    EXPECT_EQ(nameLookUp(1, 4, 1), "EAN13+5,4006381333931+12345.eps");
    Module1::AddonMinChars = 0;
    Module1::CodeTypeNumber = 7;
    Drawing::thePass.data = "SHIP/2024-000123:LOT-ABCDEFG";
    EPSModule::thePDF = true;
    EXPECT_EQ(nameLookUp(7, 1, 1), "Code128,SHIP-2024-000123-LOT-ABCDEFG.pdf");
    // A URL keeps its characters but the ones a file name must not hold.
    Module1::CodeTypeNumber = family::QRCode;
    Drawing::thePass.data = "https://example.com/p?id=42&lang=de";
    EXPECT_EQ(nameLookUp(family::QRCode, 1, 1), "QRCode,https---example.com-p-id=42&lang=de.pdf");
    // Data longer than a file name holds: its start and its last 14 characters,
    // within the bound, never half a character.
    std::string longData;
    for (int i = 0; i < 150; ++i) longData += "\xC3\xA9";  // 300 bytes of "e acute"
    Drawing::thePass.data = longData + "tail-of-record";
    const std::string cut = nameLookUp(family::QRCode, 1, 1);
    EXPECT_LE(cut.size(), 204u);
    EXPECT_EQ(fw::Right(cut, 19), "_tail-of-record.pdf");
    EXPECT_TRUE(fw::IsValidUTF8(cut));
    EXPECT_EQ(cut.rfind("QRCode,\xC3\xA9", 0), 0u);
    EPSModule::thePDF = false;
    Module1::CodeTypeNumber = 7;
    Drawing::thePass.data =
        "(01)\xC2\xB9"
        "12";
    EXPECT_EQ(nameLookUp(12, 7, 1), "Databar,(01)12.eps");
    EXPECT_EQ(nameLookUp(5, 2, 1), ",(01)12.eps");
    // A batch record is named by the data of its own pass's design, whatever
    // the windows' design holds, and cleaned like any other data.
    Drawing::Pass record;
    Drawing::PassStart start = verify::passStartNow();
    start.design.shown.DataField_prf = "12/34";
    record.start = std::make_shared<const Drawing::PassStart>(start);
    record.design = Drawing::designOfThePass(start);
    record.batchRecord = true;
    APP::DataField_prf = "WINDOWS";
    EXPECT_EQ(EPSModule::myNameLookUp(record, 7, 1, 1, {Module1::ShortNames, Module1::RemoveAddon}),
              "Code128,12-34.eps");
}

TEST_F(EPSWriter, DateStamps) {
    EXPECT_EQ(EPSModule::myDateStampOf(fw::Date(2026, 3, 5, 9, 7, 0), 4), "260305");
    EXPECT_EQ(EPSModule::myDateStampOf(fw::Date(2009, 12, 31), 4), "091231");
    const fw::Date d(2026, 12, 15, 23, 30, 15);
    EXPECT_EQ(EPSModule::myDateStampOf(d, 1), "(" + d.ShortDate() + ") (" + d.ShortTime() + ")");
    EXPECT_EQ(EPSModule::myDateStampOf(d, 2), "2026-12-15 " + fw::ReplaceAllB(d.LongTime(), ":", "-"));
    EXPECT_EQ(EPSModule::myDateStampOf(d, 2).find(':'), std::string::npos);
    EXPECT_EQ(EPSModule::myDateStampOf(d, 3), d.LongTime() + " 2026-12-15");
    EXPECT_EQ(EPSModule::myDateStampOf(d, 0), "");
    EXPECT_EQ(EPSModule::myDateStampOf(d, 5), "");
}

TEST_F(EPSWriter, StreamsGiveNullInsteadOfFailing) {
    const std::string dir = vrxtest::scratchDir("eps_streams");
    EXPECT_EQ(EPSModule::myTestWriteBinary(fw::FolderItem(dir + "/missing/x.eps")), nullptr);
    EXPECT_EQ(EPSModule::myTestWriteText(fw::FolderItem(dir + "/missing/x.txt")), nullptr);
    EXPECT_EQ(EPSModule::myTestWriteBinary(fw::FolderItem()), nullptr);
    const fw::FolderItem f(dir + "/x.bin");
    ASSERT_TRUE(fw::WriteFileAtomic(f, "old contents"));
    auto s = EPSModule::myTestWriteBinary(f);
    ASSERT_NE(s, nullptr);
    s->Write("new");
    ASSERT_TRUE(s->Close());
    EXPECT_EQ(*fw::ReadWholeFile(f), "new");
}

TEST_F(EPSWriter, DocumentTextAndItsHeader) {
    Module1::CodeTypeNumber = 1;
    Module1::AddonMinChars = 0;
    Drawing::thePass.layout.codeBoxWidth = 123.2;
    Drawing::thePass.layout.codeBoxHeight = 56;
    Drawing::thePass.textFonts.clear();
    // The writer writes the symbol it is handed, whatever was drawn last.
    Drawing::SymbolPostScript ps;
    ps.bars = "BARS";
    ps.addonBars = "ADDONBARS";
    Drawing::thePass.postScript.bars = "DRAWNBARS";
    Drawing::thePass.design = Drawing::designOfThePass(verify::passStartNow());
    const EPSModule::EPSDocument doc =
        EPSModule::myEPSHeader(vrxtest::handed(), "label\r.eps", 1, ps, EPSModule::mySettingsSection());
    const std::string& t = doc.text;
    ASSERT_FALSE(t.empty());
    EXPECT_NE(t.find("%%BoundingBox: 0 0 124 56\r%%HiResBoundingBox: 0 0 123.2 56\r"), std::string::npos);
    EXPECT_NE(t.find("%%Title: label?.eps\r"), std::string::npos);
    EXPECT_NE(t.find("\rBARS\r"), std::string::npos);
    EXPECT_EQ(t.find("ADDONBARS"), std::string::npos);
    EXPECT_EQ(t.find("DRAWNBARS"), std::string::npos);
    EXPECT_EQ(t.find("%%DocumentFonts"), std::string::npos);
    EXPECT_EQ(t.substr(t.size() - 7), "\r%%EOF\r");
    // The settings block sits between the prolog mark and the resources, closed by its checksum.
    const auto block = document::cutSettingsBlock(t);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(*block, "\r" + Module1::SaveList);
    EXPECT_NE(t.find("\r" + Module1::SaveList + "\r%%vrx " + document::blockChecksum(Module1::SaveList) +
                     "\r%%BeginResource"),
              std::string::npos);
    // The DOS header announces exactly this document's preview and text, where
    // the file has them.
    ASSERT_EQ(doc.dosHeader.size(), 30u);
    ASSERT_EQ(doc.preview.header.size(), 196u);
    auto field = [&doc](size_t at) {
        int64_t v = 0;
        for (size_t k = 4; k-- > 0;) v = v << 8 | uint8_t(doc.dosHeader.at(at + k));
        return v;
    };
    const int64_t tiffLength = int64_t(doc.preview.header.size() + doc.preview.strip.size());
    EXPECT_EQ(field(4), 30 + tiffLength);
    EXPECT_EQ(field(8), int64_t(t.size()));
    EXPECT_EQ(field(20), 30);
    EXPECT_EQ(field(24), tiffLength);
    const std::string file = doc.bytes();
    EXPECT_EQ(file.substr(size_t(field(4))), t);
    EXPECT_EQ(file.substr(30, 196), doc.preview.header);
    // A saved document is the symbol the last drawing pass drew.
    const std::string bytes = EPSModule::myDocumentBytes(vrxtest::handed(), "x");
    EXPECT_EQ(bytes.substr(0, 4), "\xC5\xD0\xD3\xC6");
    EXPECT_NE(bytes.find("\rDRAWNBARS\r"), std::string::npos);
}

// A Ghostscript that makes no PDF and says nothing (killed, crashed, stopped at
// the time limit, or ended with a bare status) is told by how it ended, and
// the old file stays.
TEST(PdfConversion, AGhostscriptThatSaysNothingIsToldHowItEnded) {
    const fw::FolderItem target(vrxtest::scratchDir("gs-silent") + "/label.pdf");
    ASSERT_TRUE(fw::WriteFileAtomic(target, "%PDF old"));
    struct Case {
        const char* what;
        fw::ShellResult result;
        const char* said;
    };
    auto ended = [](int code, bool timedOut) {
        fw::ShellResult r;
        r.started = true;
        r.exitCode = code;
        r.timedOut = timedOut;
        return r;
    };
    const Case cases[] = {
        {"killed", ended(-1, false), "Ghostscript failed: it stopped before it finished (it crashed or was killed)"},
        {"timed out", ended(-1, true), "Ghostscript failed: it did not finish in time and was stopped"},
        {"a bare status", ended(3, false), "Ghostscript failed: it ended with exit status 3 without a word"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::hooks::shell = [&](const std::string&, const std::vector<std::string>&, int, const std::string&) {
            return c.result;
        };
        std::string why;
        EXPECT_FALSE(EPSModule::myConvertToPDF("%!PS-Adobe-3.0 EPSF-3.0\n", target, &why));
        EXPECT_EQ(why, c.said);
        EXPECT_EQ(*fw::ReadWholeFile(target), "%PDF old");
    }
    fw::hooks::shell = nullptr;
}

}  // namespace
