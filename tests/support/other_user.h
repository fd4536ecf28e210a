#pragma once
// A second local user for the tests of what another account can do to the
// user's files (plant links, listen on a socket): the unprivileged "nobody"
// ids. The other user's links and files are made by root and handed to them
// (lchown); what has to run as them (a listener, a connection) runs in a step
// of its own process that drops to their ids (support/apart.h). Only root can
// do either, so callers skip when canBecomeOtherUser() is false and say why.

#include <grp.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace vrxtest {

inline constexpr uid_t kOtherUser = 65534;
inline constexpr gid_t kOtherGroup = 65534;
inline const char* const kNeedsRoot = "a second user's files need root to make (the test runs as another user)";

inline bool canBecomeOtherUser() { return ::geteuid() == 0; }

// A fresh folder the other user can reach and enter (mode 0755), under the
// system's temporary folder: the test's own scratch folders lie inside the
// checkout, whose parents may be closed to others (a private home, a folder
// made by mktemp -d). Empty where no temporary folder is open to others; *why
// then says so, for the test's skip. The folder and everything in it, the
// other user's files too, are removed when the test ends.
std::string sharedScratchFolder(const std::string& name, std::string* why = nullptr);

// Called by the test main after each test.
void removeSharedScratchFolders();

// Waits for a child process, but no longer than `seconds`: a child that has
// not ended by then is killed, and the wait is false.
inline bool waitForChild(pid_t pid, int* status, double seconds = 120) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const pid_t got = ::waitpid(pid, status, WNOHANG);
        if (got == pid) return true;
        if (got < 0) return false;
        if (std::chrono::steady_clock::now() >= until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, status, 0);
            return false;
        }
        ::usleep(2000);
    }
}

}  // namespace vrxtest
