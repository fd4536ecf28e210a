#pragma once
// A second local user for the tests of what another account can do to the
// user's files (plant links, listen on a socket): a child process that drops to
// the unprivileged "nobody" ids and runs the given steps there. Only root can
// change its ids, so callers skip when canBecomeOtherUser() is false and say why.

#include <grp.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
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

// Runs `steps` as the other user in a child process; true when they returned
// true there. The child leaves with _exit, so nothing of this process (its
// temporary folders, its test state) is cleaned up or written twice. The child
// of this threaded process may make only the calls a signal handler may make
// (symlink, open, write...): every path and text is made before the call.
inline bool asOtherUser(const std::function<bool()>& steps) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kOtherGroup, kOtherGroup, kOtherGroup) != 0 ||
            ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0)
            ::_exit(3);
        ::_exit(steps() ? 0 : 1);
    }
    int status = 0;
    if (!waitForChild(pid, &status)) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vrxtest
