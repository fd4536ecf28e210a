// The Intelligent Mail encoder on the program's own tables: the character
// tables start-up fills from the Resources folder and the bar-to-character
// table resource. The encoder itself (IntelligentMail.cpp) takes its tables as
// arguments and links alone.

#include "symbols/linear/IntelligentMailTables.h"

#include <vector>

#include "symbols/linear/IntelligentMailCharacters.h"
#include "framework/text.h"
#include "resources/ResourceText.h"

namespace BarPatternModule {

int64_t CodeWord2CharTKD(int64_t codeword) {
    if (codeword < 0 || codeword > 1364) return -1;
    // Start-up fills the tables; a run without it (a tool, a test) fills them
    // on first use, from the same files.
    if (APP::FiveofThirteenArray.at(0).empty()) APP::myThirteenArrayPopulate();
    const std::string& text = codeword < 1287 ? APP::FiveofThirteenArray.at(size_t(codeword))
                                              : APP::TwoofThirteenArray.at(size_t(codeword - 1287));
    return int64_t(fw::Val(text));
}

IMEncoding encodeIntelligentMail(const std::string& data) {
    static const std::vector<IMBarSource> table = readIMBarTable(res::_x_IMBarChar::IMBarChar());
    // The data check encodes the data and the maker draws the same data's
    // bars: the encoding of the data last encoded is kept for the next ask.
    static std::string lastData;
    static IMEncoding last;
    static bool known = false;
    if (!known || data != lastData) {
        last = encodeIntelligentMail(data, table, CodeWord2CharTKD);
        lastData = data;
        known = true;
    }
    return last;
}

}  // namespace BarPatternModule
