// The glyph-name table, read from the PostScript character-set resource.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/core.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "state/PostScriptGlyphTable.h"

namespace EPSModule {

namespace {

const std::string kCR = "\r";

// The index of the table as it stands.
void indexGlyphNames() {
    GlyphNameIndex index;
    for (int64_t i = 0; i <= PSglyphNameArray.Ubound2(); ++i) {
        const std::string& cell = PSglyphNameArray.at(5, i);
        const std::string& name = PSglyphNameArray.at(2, i);
        const int64_t v = (cell.empty() || cell == "-") ? 0 : int64_t(fw::Val(cell));
        if (v != 0) index.names.emplace(v, name);
        const std::vector<char32_t> cps = fw::ToCodePoints(PSglyphNameArray.at(1, i));
        index.characters.emplace(name, cps.size() == 1 ? cps.front() : 0);
    }
    PSglyphNameIndex = std::move(index);
}

}  // namespace

std::string myOcttoDec(const std::string& octal) {
    // Each character counts with its decimal digit value (a foreign character
    // as 0), the last one being the units digit.
    int64_t value = 0;
    for (char ch : octal) {
        const int64_t digit = (ch >= '0' && ch <= '9') ? ch - '0' : 0;
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 8)
            throw std::overflow_error("octal code \"" + octal + "\" is too large");
        value = value * 8 + digit;
    }
    return std::to_string(value);
}

bool myPSglyphNameArrayPopulate() { return myPSglyphNameArrayPopulateFrom(res::_x_plrmCharSet::plrmCharSet()); }

bool myPSglyphNameArrayPopulateFrom(const std::string& resourceText) {
    return fw::guard<bool>(
        "EPSModule", "myPSglyphNameArrayPopulate",
        [&] {
        // The index follows the table, whole or as far as a damaged text filled it.
        struct Indexed {
            ~Indexed() { indexGlyphNames(); }
        } indexed;
        const std::string text = fw::ReplaceAllB(resourceText, "\n", "\r");
        const int64_t count = fw::CountFieldsB(text, kCR);
        PSglyphNameArray.Redim(5, count + 1);
        const auto lines = fw::SplitB(text, kCR);
        for (int64_t i = 1; i <= count; ++i) {
            const std::string& line = lines.at(size_t(i - 1));
            PSglyphNameArray.at(1, i) = fw::NthFieldB(line, "\t", 1);
            PSglyphNameArray.at(2, i) = fw::NthFieldB(line, "\t", 2);
            for (int64_t k = 3; k <= 5; ++k) {
                const std::string f = fw::NthFieldB(line, "\t", k);
                PSglyphNameArray.at(k, i) = (f == "-") ? f : myOcttoDec(f);
            }
        }
        return true;
        },
        false);
}

}  // namespace EPSModule
