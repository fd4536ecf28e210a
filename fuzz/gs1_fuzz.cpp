// libFuzzer target: the GS1 element-string profiler and the AI checks. Any
// typed text is profiled without a fault; the findings are lines of the
// documented form; the value checks, the date and time tests, the combination
// check and the HIBC checks take any text too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/text.h"
#include "fuzz_support.h"
#include "symbols/gs1/AI_Module.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::start();
    static const bool built = [] {
        AI_Module::myBuildAIarray();
        return true;
    }();
    (void)built;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string profile = AI_Module::myAIProfile(1, text);
    const auto lines = fw::SplitB(profile, "\r");
    fuzzsupport::require(!lines.empty(), "a profile without its first line");
    // Line 1 repeats the typed text, which may hold line ends of its own.
    if (text.find_first_of("\r\n") == std::string::npos)
        for (size_t i = 1; i < lines.size(); ++i)
            if (!lines[i].empty() && lines[i].rfind("error\t", 0) != 0) {
                std::fprintf(stderr, "finding %zu: \"%s\"\n", i, lines[i].c_str());
                fuzzsupport::require(false, "a finding not of the form error TAB message");
            }
    (void)AI_Module::myAIStripper(1, text);
    (void)AI_Module::myAIStripper(2, text);
    (void)AI_Module::myAIpairs();

    (void)AI_Module::myAIfixed(text);
    (void)AI_Module::myAImodCheck(data[0] % 17, text, int64_t(data[0]) - 100, data[0] % 91);
    (void)AI_Module::myAIalphaCheck(data[0] % 4, text);
    (void)AI_Module::myDateCheck(text);
    (void)AI_Module::myTimeCheck(text);
    (void)AI_Module::checkforleapyear(text);
    (void)AI_Module::findAIExc(text);
    (void)AI_Module::myInValidAICombos(text);
    (void)AI_Module::myHIBCCSecondaryChecker(1, text, fw::Left(text, 1));
    (void)AI_Module::myHIBCCdateChecker(std::string(1, char('0' + data[0] % 8)), text);
    (void)AI_Module::myDateFormatConvertor(text);
    return 0;
}
