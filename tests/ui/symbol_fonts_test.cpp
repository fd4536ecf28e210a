// The fonts a document names are its own symbol's: a symbol that sets no text,
// chosen in the window after one that does, names none.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/files.h"
#include "document/SaveDocument.h"
#include "output/ExportModule.h"
#include "program_fixture.h"
#include "render/Dispatcher.h"
#include "support/decode_check.h"

namespace {

class SymbolFonts : public vrxtest::StartedProgram {
protected:
    // Draws the data as the Draw button does and writes the document.
    std::string drawnDocument(const std::string& code, const std::string& data) {
        choose(code, data);
        cw().DrawButton.Push();
        while (Drawing::RunPendingRedraw()) {}
        EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << code;
        const std::string path = vrxtest::scratchDir("symbol_fonts") + "/d.eps";
        std::string error;
        EXPECT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(path), "d.eps", &error)) << error;
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SymbolFonts, ASymbolWithoutTextNamesNoFontOfTheSymbolBefore) {
    const std::string before = drawnDocument("Code 128", "ABC123");
    ASSERT_NE(before.find("%%IncludeFont:"), std::string::npos) << "Code 128 sets its text in a font";
    for (const char* code : {"Data Matrix", "QR Code"}) {
        SCOPED_TRACE(code);
        const std::string doc = drawnDocument(code, "ABC123");
        EXPECT_EQ(doc.find("%%DocumentNeededFonts:"), std::string::npos);
        EXPECT_EQ(doc.find("%%IncludeFont:"), std::string::npos);
        EXPECT_EQ(doc.find("findfont"), std::string::npos);
        drawnDocument("Code 128", "ABC123");
    }
}

}  // namespace
