#include "support/apart.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

#include "support/other_user.h"

extern char** environ;

namespace vrxtest {

namespace {

constexpr const char* kStepFlag = "--vrx-apart-step";

std::map<std::string, ApartStep>& steps() {
    static std::map<std::string, ApartStep> all;
    return all;
}

std::string thisProgram() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

}  // namespace

ApartStepRegistration::ApartStepRegistration(const char* name, ApartStep step) { steps()[name] = step; }

Apart startApart(const std::string& step, const std::vector<std::string>& args) {
    Apart apart;
    // Everything the new process is handed is made before it starts.
    std::vector<std::string> words = {thisProgram(), kStepFlag, step};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int output[2];
    if (words[0].empty() || ::pipe2(output, O_CLOEXEC) != 0) return apart;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    pid_t pid = -1;
    const int started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (started != 0) {
        ::close(output[0]);
        return apart;
    }
    apart.pid = pid;
    apart.output = output[0];
    return apart;
}

std::string readFromStep(Apart& apart, size_t bytes, double seconds) {
    std::string got;
    if (apart.output < 0) return got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char buffer[65536];
    while (got.size() < bytes) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        pollfd wait{apart.output, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        const ssize_t n = ::read(apart.output, buffer, std::min(sizeof buffer, bytes - got.size()));
        if (n > 0)
            got.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return got;
}

void endStep(Apart& apart) {
    if (apart.output >= 0) ::close(apart.output);
    apart.output = -1;
    if (apart.pid > 0) {
        int status = 0;
        ::kill(apart.pid, SIGKILL);
        waitForChild(apart.pid, &status, 10);
    }
    apart.pid = -1;
}

ApartEnd runApart(const std::string& step, const std::vector<std::string>& args, double seconds) {
    ApartEnd end;
    Apart apart = startApart(step, args);
    if (apart.pid < 0) {
        end.output = "the step " + step + " could not be started";
        return end;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    end.output = readFromStep(apart, std::string::npos, seconds);
    ::close(apart.output);
    apart.output = -1;
    const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
    end.ended = waitForChild(apart.pid, &end.status, left > 1 ? left : 1);
    apart.pid = -1;
    return end;
}

void runStepOfCommandLine(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], kStepFlag) != 0) return;
    const auto found = steps().find(argv[2]);
    if (found == steps().end()) {
        std::fprintf(stderr, "no step %s in this program\n", argv[2]);
        ::_exit(2);
    }
    const std::vector<std::string> args(argv + 3, argv + argc);
    const int status = found->second(args);
    std::fflush(nullptr);
    ::_exit(status);
}

}  // namespace vrxtest
