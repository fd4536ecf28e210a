// libFuzzer target: a document's settings block. Any text is cut, checked and
// read without a fault; a block the reader accepts is restored into the
// program, and what the program then writes must read back and, once settled,
// write again to the very same block (the writer's output is the format's one
// spelling).
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "document/DocumentModule.h"
#define VRX_FUZZ_STARTS_PROGRAM
#include "fuzz_support.h"
#include "state/Module1.h"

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
    fuzzsupport::require(document::settingsBlockProblem(document::settingsValues(first)).empty(),
                         "the program wrote a block it calls damaged");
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
        // Name the first line that changed, for whoever reads the finding.
        const auto a = document::settingsValues(settled), b = document::settingsValues(again);
        for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
            if (i >= a.size() || i >= b.size() || a[i] != b[i]) {
                std::fprintf(stderr, "line %zu: \"%s\" became \"%s\"\n", i + 1, i < a.size() ? a[i].c_str() : "",
                             i < b.size() ? b[i].c_str() : "");
                break;
            }
        fuzzsupport::require(false, "a restored block does not write back the same");
    }
    return 0;
}
