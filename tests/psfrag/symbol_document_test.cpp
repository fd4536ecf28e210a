// A symbol drawn from the fragments: bar commands made from the shipped EAN
// pattern table and a bearer block, inside a document laid out as the EPS
// writer lays it out, read back by the independent decoders.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/text.h"
#include "output/EPSModule.h"
#include "resources/ResourceText.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"

namespace {

const std::string CR = "\r";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string resource(const std::string& name) { return res::ResourceText(name); }
std::string piece(int n) { return res::PSChunk(n); }

// The document pieces in the writer's order around a drawing body.
std::string document(const std::string& body) {
    std::string d = piece(1) + piece(5) + "106 83" + CR + "%%HiResBoundingBox: 0 0 105.704 82.205" + piece(10) +
                    piece(15) + "test.eps" + piece(20) + "(16/12/2026) (19:30)";
    d += piece(25) + "Helvetica" + piece(26) + "Helvetica";
    d += piece(35) + "Black" + piece(36) + "(White)" + piece(37) + "0 0 0 0 (White)" + piece(41) + piece(45);
    d += CR + "%%vrx 4.8" + CR + "%%vrx 0A1B2C3D" + CR;
    d += resource("PSSeps.txt") + CR + resource("PSProcs.txt");
    d += piece(46) + piece(50) + CR + resource("PSSetup.txt") + CR + "%%IncludeFont: Helvetica";
    d += piece(51) + CR + body + piece(70) + CR + resource("PSTrail.txt") + piece(75) + CR;
    return d;
}

// One digit's bar run as the EAN maker cuts it: number set 0 (A), 1 (B) or
// 2 (C) of the digit's pattern line, behind a TAB.
std::string digitRun(char digit, int set) {
    const std::string table = fw::ReplaceLineEndings(res::_x_barpatternsEAN::barpatternsEAN(), CR);
    const std::string line = fw::NthFieldB(table, CR, digit - '0' + 1);
    std::string run;
    for (int k = 0; k < 4; ++k) run += "\t" + fw::NthFieldB(line, "\t", 2 + set * 4 + k);
    return run;
}

TEST(SymbolDocument, EanBarsAndBearerBoxReadBack) {
    const std::string frame = readFile(std::string(VRX_FIXTURES) + "/psfrag/ean13_frame.ps.txt");
    ASSERT_NE(frame.find("@SYMBOL@"), std::string::npos);

    // 4006381333931: the leading 4 sets the left half's number sets A B A A B B.
    const std::string data = "4006381333931";
    const int leftSets[6] = {0, 1, 0, 0, 1, 1};
    SettingsModule::theScale = 2;
    SettingsModule::thePointFac = 72.0 / 25.4;
    const double unitsPerMm = SettingsModule::theScale * SettingsModule::thePointFac;
    Drawing::thePass.layout.bbLeft = 0;
    Drawing::thePass.layout.bbTop = 0.5 * unitsPerMm;
    Drawing::thePass.layout.qzBottom = 0;
    Drawing::thePass.layout.barBoxHeight = 22.85 * SettingsModule::thePointFac;
    Drawing::thePass.layout.codeBoxWidth = 37.29 * SettingsModule::thePointFac;

    std::string symbol = fw::ReplaceAllB(EPSModule::myEPSbearerbars(Drawing::thePass.layout, 2), CR, "\n");
    symbol += "DG\n";
    for (int i = 0; i < 6; ++i) {
        const std::string line = EPSModule::myEPSCon(digitRun(data.at(size_t(i + 1)), leftSets[i]), false);
        ASSERT_FALSE(line.empty());
        symbol += line + "\n";
    }
    symbol += "DC\n";
    for (int i = 7; i < 13; ++i) symbol += EPSModule::myEPSCon(digitRun(data.at(size_t(i)), 2), true) + "\n";
    symbol += "DG";
    const std::string body = fw::ReplaceAllB(fw::ReplaceAllB(frame, "@SYMBOL@", symbol), "\n", CR);

    const std::string path = vrxtest::scratchDir("psfrag_symbol") + "/ean13.eps";
    std::ofstream(path, std::ios::binary) << document(body);
    EXPECT_TRUE(vrxtest::decodeCheck(path, data));
}

}  // namespace
