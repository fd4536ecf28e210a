#pragma once
// Failure guard, clocks, beep and the shell-out helper.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fw {

// The program's exception reporter. The application installs it at start; until
// then failures are written to standard error.
using ExceptionReporter =
    std::function<void(const std::exception* e, const std::string& location, const std::string& routine)>;
void setExceptionReporter(ExceptionReporter reporter);
void reportException(const std::exception* e, const std::string& location, const std::string& routine);

// Runs `body`; an exception inside goes to the exception reporter with the
// location and routine names and `fallback` is returned instead.
template <typename T, typename Body>
T guard(const std::string& location, const std::string& routine, Body&& body, T fallback) {
    try {
        return body();
    } catch (const std::exception& e) { reportException(&e, location, routine); } catch (...) {
        reportException(nullptr, location, routine);
    }
    return fallback;
}

template <typename Body>
void guard(const std::string& location, const std::string& routine, Body&& body) {
    try {
        body();
    } catch (const std::exception& e) { reportException(&e, location, routine); } catch (...) {
        reportException(nullptr, location, routine);
    }
}

// Thrown to end the program on purpose (quit from deep inside a routine). Guards
// report it like any other exception; the program's reporter quits at once on it,
// without a message.
class EndOfProgram : public std::exception {
public:
    const char* what() const noexcept override { return "EndOfProgram"; }
};

// Ticks: sixtieths of a second since the program started, from a monotonic clock
// (never goes back when the wall clock is set). Microseconds: the same clock.
int64_t Ticks();
double Microseconds();

// The system beep (sounds only when a GUI application exists). Every call is
// counted so tests can check that a refused key or a data error beeped.
void Beep();
int64_t BeepCount();
void ResetBeepCount();

// The modifier keys held at this moment, read from the keyboard itself rather
// than from a key event (the Command key is Control here).
bool AsyncCommandKeyDown();
bool AsyncShiftKeyDown();

// Runs a program with an argument list, never through a shell, so no argument is
// ever taken apart or expanded. A bare program name is looked up in PATH. Waits up
// to `timeoutMs` (then kills it: timedOut), feeds `input` to its standard input and
// captures standard output and standard error separately. `environment` names
// variables the program gets set to other values than the program's own.
struct ShellResult {
    bool started = false;  // false: the program could not be run at all
    int exitCode = -1;     // the program's exit status; -1 when it crashed or timed out
    bool timedOut = false;
    std::string output;  // standard output
    std::string errors;  // standard error
    bool ok() const { return started && !timedOut && exitCode == 0; }
};
ShellResult Shell(const std::string& program, const std::vector<std::string>& args, int timeoutMs = 120000,
                  const std::string& input = {},
                  const std::vector<std::pair<std::string, std::string>>& environment = {});
// Starts a program the same way and returns at once; `ended` runs from the
// event loop once it has ended (or at once when it could not be started),
// however long it runs, and it is never killed: a viewer that shows a file
// stays open while the program goes on. The test hook (hooks::shell, asked
// with a timeout of -1) answers at once.
void ShellThen(const std::string& program, const std::vector<std::string>& args,
               std::function<void(const ShellResult&)> ended);

// A program started the same way (an argument list, never a shell) and kept
// running to take one request after another on its standard input: one
// Ghostscript for a batch's PDFs. What it says back for a request is its
// standard output up to a line the request names. Not with the test hook
// (hooks::shell): Start then gives nothing and the caller runs the program
// once a request through Shell, which the hook answers.
class ShellSession {
public:
    // Null when the program cannot be started (or the hook stands in for programs).
    static std::unique_ptr<ShellSession> Start(
        const std::string& program, const std::vector<std::string>& args,
        const std::vector<std::pair<std::string, std::string>>& environment = {});
    // Ends the program: its input closed, killed if it has not ended soon after.
    ~ShellSession();
    ShellSession(const ShellSession&) = delete;
    ShellSession& operator=(const ShellSession&) = delete;

    // Writes `input`, then reads standard output up to a line that is `until`:
    // true, with what came before that line in *said. False when the program
    // ended first, or `timeoutMs` passed (it is then ended): *ended says how, as
    // Shell would (started, exit status, timed out, its output and errors), and
    // the session is over.
    bool Ask(const std::string& input, const std::string& until, int timeoutMs, std::string* said, ShellResult* ended);
    // Ask in two halves, for a request the program works on while the caller
    // goes on (another program's, its own next): Send writes `input` through
    // to the program and returns; Await then reads as Ask does. False from
    // Send when the program is no longer running (Await then says how it
    // ended).
    bool Send(const std::string& input);
    bool Await(const std::string& until, int timeoutMs, std::string* said, ShellResult* ended);
    bool Running() const;

private:
    ShellSession();
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace fw
