#pragma once
// For a test of what the program does the first time it reads something it
// keeps for the rest of the run (a table read once, a face map, a range list):
// another test of the same process may have read it already. The test begins
//
//   if (vrxtest::ranInAFreshProcess()) return;
//
// and, in a program running more tests than this one, runs again alone in a new
// process of the same program, whose result is this test's; in that new process,
// or where the test runs alone anyway, the call is false and the test goes on.

namespace vrxtest {

bool ranInAFreshProcess();

}  // namespace vrxtest
