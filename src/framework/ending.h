#pragma once
// The program's end when it comes from outside: a signal (SIGTERM at a logout,
// a service's stop or `kill`, SIGHUP when its terminal closes, SIGINT from
// Ctrl+C), the session manager's logout, or exit() called inside a library
// (Qt's, when the connection to the X server breaks). The signals and the
// session reach the program through its event loop, where it ends as its Quit
// does; an exit() from inside leaves no event loop to go back to, so what the
// program must still do runs in the exit handlers, first.

#include <functional>

namespace fw {

// From the first call on, SIGTERM, SIGHUP and SIGINT no longer end the process
// where it stands: each becomes a call of `ended(signal)` from the event loop
// (the handler only writes the signal's number into a pipe, which a socket
// notifier reads: nothing else may run inside a signal handler). A signal the
// program was started with ignored (`nohup`) stays ignored.
void watchEndSignals(std::function<void(int signal)> ended);

// The desktop's session manager (XSMP): `commit` runs when it asks the
// programs to commit their data (a logout begins, and may still be cancelled);
// `ended` when the session ends the program (the logout goes on). A quit of the
// program's own (quitApplication) is not the session's.
void watchSession(std::function<void()> commit, std::function<void()> ended);

// `steps` runs once when the process ends by exit() anywhere but main's
// return (see mainHasEnded), with exit's status, on the main thread; then the
// process ends with that status and nothing of the exit handlers after it
// runs. When the connection to the X server breaks, Qt says so before its
// exit(1): the steps run then, with every object of the program still there.
// Otherwise the handlers of the static objects made after this call have run
// before them: register it once the start-up has made what `steps` uses, and
// keep what they use never destroyed.
void atExitFromInside(std::function<void(int status)> steps);
// Main's own end is done: its return runs none of the steps.
void mainHasEnded();

// Ends the process as the signal's default action does, once the program has
// cleaned up: the syncs of what was written finish, the run's private folder
// goes and the output streams are flushed first, since no exit handler runs
// after it.
[[noreturn]] void endAsSignal(int signal);

// Closes the message boxes and dialogs that wait in a loop of their own for an
// answer, as their Cancel or Escape would, and the pop-up menu that is open.
void dismissModalDialogs();

}  // namespace fw
