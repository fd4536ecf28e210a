#pragma once
// A part of a test that has to run in a process of its own (a write killed
// half way, a listener or a connection as another user): a step of the test
// program, run in a new process of the same program started with an argument
// list. The test process runs threads (Qt's among them), and the child of a
// fork() of it may find a lock held by a thread that is not there; a new
// program starts clean. A step is declared beside its test,
//
//   VRX_APART_STEP(killedWrite) {       // args: the step's arguments
//       ...
//       return 0;                       // the process's exit status
//   }
//
// and run by it with vrxtest::runApart("killedWrite", {path}). The step runs
// first thing in main(), before Qt starts and before the test main gives the
// process folders of its own: it has the environment the test had when it
// started the step, and leaves with _exit, so that nothing of the program's
// ending runs there.

#include <sys/types.h>

#include <string>
#include <vector>

namespace vrxtest {

using ApartStep = int (*)(const std::vector<std::string>& args);

struct ApartStepRegistration {
    ApartStepRegistration(const char* name, ApartStep step);
};

#define VRX_APART_STEP(name)                                                                             \
    static int apartStep_##name(const std::vector<std::string>& args);                                   \
    static const ::vrxtest::ApartStepRegistration apartStepRegistration_##name(#name, apartStep_##name); \
    static int apartStep_##name([[maybe_unused]] const std::vector<std::string>& args)

// A step under way: its process and the read end of its standard output.
struct Apart {
    pid_t pid = -1;
    int output = -1;
};

// Starts a step; pid is -1 when it could not be started.
Apart startApart(const std::string& step, const std::vector<std::string>& args = {});

// Reads what the step writes until it has written `bytes` bytes or closed its
// output, or `seconds` have gone by.
std::string readFromStep(Apart& apart, size_t bytes, double seconds = 120);

// Ends a step: kills it and waits for it.
void endStep(Apart& apart);

struct ApartEnd {
    bool ended = false;  // false when it had not ended by the deadline (it was killed then)
    int status = 0;      // waitpid's
    std::string output;
};

// Runs a step to its end, no longer than `seconds`.
ApartEnd runApart(const std::string& step, const std::vector<std::string>& args = {}, double seconds = 120);

// The test main's first call: runs the step the command line names (the process
// then ends with its status) and returns when it names none.
void runStepOfCommandLine(int argc, char** argv);

}  // namespace vrxtest
