// libFuzzer target: a document's settings block. Any text is cut, checked and
// read without a fault; a block the reader accepts is restored into the
// program, and what the program then writes must read back and, once settled,
// write again to the very same block (the writer's output is the format's one
// spelling); with VRX_FUZZ_REOPEN=1 also when another document was restored
// in between: nothing of the document open before may stay in the one restored.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/DocumentModule.h"
#define VRX_FUZZ_STARTS_PROGRAM
#include "fuzz_support.h"
#include "state/Module1.h"

namespace {

// The document open before: unlike most, so that what it leaves behind shows
// (Code 128 in inches at an overall height, other fonts, an extra text taking
// part of the data, a wider quiet zone, wider bearers in widths that do not
// quite agree).
const std::string& otherDocument() {
    static const std::string block = [] {
        static const char* const values[] = {
            "7",
            "Code 128",
            "0",
            "VRX 4.8",
            "100",
            "30",
            "1.18110236220472",
            "false",
            "0",
            "false",
            "0",
            "425",
            "100",
            "425",
            "300",
            "15",
            "100",
            "400",
            "370",
            "",
            "1",
            "1",
            "0.0393700787401575",
            "2.5",
            "5",
            "0",
            "0",
            "0",
            "0",
            "1",
            "Black",
            "",
            "",
            "",
            "0",
            "0",
            "0",
            "0",
            "0",
            "White",
            "",
            "",
            "",
            "0",
            "0",
            "0",
            "0",
            "0",
            "None",
            "",
            "",
            "",
            "0",
            "1",
            "0",
            "0",
            "0",
            "Cyan",
            "",
            "",
            "",
            "0",
            "0",
            "1",
            "0",
            "0",
            "Magenta",
            "",
            "",
            "",
            "0",
            "0",
            "0",
            "1",
            "0",
            "Yellow",
            "",
            "",
            "",
            "0",
            "1",
            "0",
            "-1",
            "-1",
            "-1",
            "-1",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "Courier",
            "Times",
            "1",
            "13",
            "0",
            "2",
            "1",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "",
            "0\t0\tLot \t2\t0\t0\t0\tArial\t8\tArial\t0",
            "0\t0\t\t3\t0\t0\t0\tArial\t6.299213\tArial\t0",
            "1",
            "1",
            "",
            "",
            "",
            "",
            "0",
            "",
            "1",
            "4",
            "True",
            "True",
            "1",
            "1",
            "True",
            "False",
            "3",
            "6.5",
            "0.256",
            "False",
        };
        std::string b;
        for (const char* v : values) b += (b.empty() ? "" : "\r") + std::string("%%vrx ") + v;
        return b;
    }();
    return block;
}

// Names the first line that changed, for whoever reads the finding.
void sayFirstChange(const std::string& before, const std::string& after) {
    const auto a = document::settingsValues(before), b = document::settingsValues(after);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) {
            std::fprintf(stderr, "line %zu: \"%s\" became \"%s\"\n", i + 1, i < a.size() ? a[i].c_str() : "",
                         i < b.size() ? b[i].c_str() : "");
            return;
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::startProgram();
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string problem;
    (void)document::checkedSettingsBlock(text, problem);
    if (const auto cut = document::cutSettingsBlock(text)) (void)document::settingsValues(*cut);

    // The input as the block itself, as the openers hand it over.
    const auto values = document::settingsValues(text);
    const bool sound = document::settingsBlockProblem(values).empty();
    Module1::SaveList = text;
    const bool loaded = Module1::LoadFileData();
    fuzzsupport::require(!loaded || sound, "a block with a problem was restored");
    if (!loaded) return 0;

    Module1::SaveFileData();
    const std::string first = Module1::SaveList;
    const std::string ownProblem = document::settingsBlockProblem(document::settingsValues(first));
    if (!ownProblem.empty()) std::fprintf(stderr, "%s\n", ownProblem.c_str());
    fuzzsupport::require(ownProblem.empty(), "the program wrote a block it calls damaged");
    // One pass may settle a value the reader made up for a missing one (a text
    // size of 0 becomes 6.299 points, shown and saved again as 6.3); after that
    // the block must stay as it is.
    auto cycle = [](const std::string& block) {
        Module1::SaveList = block;
        fuzzsupport::require(Module1::LoadFileData(), "the program's own block was refused");
        Module1::SaveFileData();
        return Module1::SaveList;
    };
    const std::string second = cycle(first);
    const std::string settled = second == first ? first : second;
    const std::string again = second == first ? second : cycle(second);
    if (again != settled) {
        sayFirstChange(settled, again);
        fuzzsupport::require(false, "a restored block does not write back the same");
    }
    // With VRX_FUZZ_REOPEN=1 (as CI's runs and the seed replay set it): also
    // after another document. A value a palette's handler carried over from
    // the document open before would show here; the suite's reader tests
    // cover the cases found so far.
    static const bool reopen = [] {
        const char* v = std::getenv("VRX_FUZZ_REOPEN");
        return v && std::string(v) == "1";
    }();
    if (!reopen) return 0;
    Module1::SaveList = otherDocument();
    fuzzsupport::require(Module1::LoadFileData(), "the other document was refused");
    const std::string afterOther = cycle(settled);
    if (afterOther != settled) {
        sayFirstChange(settled, afterOther);
        fuzzsupport::require(false, "a block writes back differently after another document");
    }
    return 0;
}
