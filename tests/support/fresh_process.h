#pragma once
// For a test of what the program does the first time it reads something it
// keeps for the rest of the run (a table read once, a face map, a range list):
// another test of the same process may have read it already. The test begins
//
//   if (vrxtest::ranInAFreshProcess()) return;
//
// and, in a program running more tests than this one, runs again alone in a new
// process of the same program, whose result is this test's (a skip there skips
// here, for the same reason; a run that has not ended after five minutes is
// ended and fails); in that new process, or where the test runs alone and once,
// the call is false and the test goes on.
//
// With variables of the environment (a test of the program on a screen of
// another scale: {{"QT_SCALE_FACTOR", "2"}}, read once as Qt starts), the new
// process is started with them whenever this one does not hold them already,
// also where the test runs alone.

#include <string>
#include <utility>
#include <vector>

namespace vrxtest {

bool ranInAFreshProcess(const std::vector<std::pair<std::string, std::string>>& environment = {});

}  // namespace vrxtest
