#pragma once
// Failure guard, clocks, beep and the shell-out helper.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace fw {

// The program's exception reporter. The application installs it at start; until
// then failures are written to standard error.
using ExceptionReporter = std::function<void(const std::exception* e, const std::string& location,
                                             const std::string& routine)>;
void setExceptionReporter(ExceptionReporter reporter);
void reportException(const std::exception* e, const std::string& location, const std::string& routine);

// Runs `body`; an exception inside goes to the exception reporter with the
// location and routine names and `fallback` is returned instead.
template <typename T, typename Body>
T guard(const std::string& location, const std::string& routine, Body&& body, T fallback) {
    try {
        return body();
    } catch (const std::exception& e) {
        reportException(&e, location, routine);
    } catch (...) {
        reportException(nullptr, location, routine);
    }
    return fallback;
}

template <typename Body>
void guard(const std::string& location, const std::string& routine, Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        reportException(&e, location, routine);
    } catch (...) {
        reportException(nullptr, location, routine);
    }
}

// Ticks: sixtieths of a second since the program started. Microseconds: the same clock.
int64_t Ticks();
double Microseconds();

// The system beep. Tests can count beeps.
void Beep();
int64_t BeepCount();

// Runs a program with an argument list (never through a shell).
struct ShellResult {
    bool started = false;     // false: the program could not be run at all
    int exitCode = -1;        // the program's exit status; -1 when it crashed or timed out
    bool timedOut = false;
    std::string output;       // standard output
    std::string errors;       // standard error
    bool ok() const { return started && !timedOut && exitCode == 0; }
};
ShellResult Shell(const std::string& program, const std::vector<std::string>& args,
                  int timeoutMs = 120000, const std::string& input = {});

}  // namespace fw
