#include "verify/Pending.h"

#include <array>
#include <cmath>

#include "framework/text.h"
#include "symbols/gs1/AI_Module.h"

namespace verify::pending {

std::string myLimitAsc(const std::string& text, const std::string& context) {
    return fw::eq(context, "AE") ? text : std::string();
}

std::string myAIProfile(int64_t kind, const std::string& data) {
    if (AIProfile) return AIProfile(kind, data);
    return AI_Module::myAIProfile(kind, data);
}

int64_t HowManySegs(const std::string& modules) {
    static constexpr std::array<int64_t, 22> lengths{36,  53,  85,  102, 134, 151, 183, 200, 232, 249, 281,
                                                     298, 330, 347, 379, 396, 428, 445, 477, 494, 526, 543};
    const int64_t len = fw::LenB(modules);
    for (size_t i = 0; i < lengths.size(); ++i)
        if (lengths.at(i) == len) return int64_t(i) + 1;
    return 0;
}

void resetHooks() {
    AIProfile = nullptr;
    RSSExpandedInitial = nullptr;
    NoOfSegsPerRow = nullptr;
    CanWeFitThis = nullptr;
    mySplitter = nullptr;
    myGlobalSource.clear();
}

}  // namespace verify::pending
