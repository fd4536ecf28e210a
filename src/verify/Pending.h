#pragma once
// Routines of other subsystems that the verification pass calls, until those
// subsystems have them. Each is narrow: it does what the pass relies on and no
// more. The ones that need a whole encoder are hooks; their defaults keep the
// pass sound (nothing is claimed valid that was not checked).

#include <cstdint>
#include <functional>
#include <string>

namespace verify::pending {

// TODO(human-readable text sizing and fonts): HRCModule.myLimitAsc. The text
// unchanged for the context "AE", otherwise "".
std::string myLimitAsc(const std::string& text, const std::string& context);

// AI_Module.myAIProfile, which tests may replace through the hook.
inline std::function<std::string(int64_t, const std::string&)> AIProfile;
std::string myAIProfile(int64_t kind, const std::string& data);

// TODO(DataBar encoder): RSSModule.myRSSExpandedInitial; line 2 is the module string.
inline std::function<std::string()> RSSExpandedInitial;
// TODO(two-dimensional and DataBar symbol layout): DatabarModule routines.
inline std::function<int64_t(const std::string&, int64_t)> NoOfSegsPerRow;
inline std::function<std::string(int64_t, int64_t)> CanWeFitThis;
inline std::function<bool(const std::string&, int64_t)> mySplitter;
inline std::string myGlobalSource;   // DatabarModule.myGlobalSource
// The segment count for a module string's length, 1 to 22, else 0.
int64_t HowManySegs(const std::string& modules);

// Puts every hook back to its default.
void resetHooks();

}  // namespace verify::pending
