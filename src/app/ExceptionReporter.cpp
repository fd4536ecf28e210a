// The exception reporter: what escapes a routine's body ends here. The program
// cannot trust its state after that, so it writes what it knows into an error
// log, says so once and ends with a failure status. The log goes into the
// preferences folder: the application's own folder is not writable.

#include <iostream>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "state/Module1.h"

namespace GraphicsModule {

namespace {

[[noreturn]] void quitNow(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

// The short log first, so that something is there whatever happens next; then
// the prefs writer's full log with the current settings over it. A failure
// while the settings are gathered leaves the short log and is not reported
// again.
void writeErrorLog(const std::string& stack, const std::string& routine, const std::string& location) {
    const std::string CR = "\r";
    const std::string text = location + CR + routine + CR + stack + CR + "Version: " + Module1::VersNo + CR + CR;
    theLastErrorLog = text;
    const fw::FolderItem folder = APP::myErrorLogFolder();
    if (folder.IsNull() || !folder.CreateAsFolder()) return;
    const std::string name = fw::CleanFileName("Error Log " + EPSModule::myDateStamp(2));
    fw::WriteFileAtomic(folder.Child(name), text);  // a log that cannot be written is left out
    fw::setExceptionReporter([](const std::exception*, const std::string&, const std::string&) {});
    APP::SavePrefs("Exception", stack, routine, location);
    fw::setExceptionReporter(myExceptionHandler);
}

}  // namespace

void myExceptionHandler(const std::exception* e, const std::string& location, const std::string& routine) {
    if (dynamic_cast<const fw::EndOfProgram*>(e)) {
        APP::Evacuate = true;
        quitNow(0);
    }
    // A second failure while the first is reported, or while the program ends.
    if (APP::Evacuate) quitNow(1);
    APP::Evacuate = true;
    const std::string CR = "\r";
    // The stack of the failure is not known here: the log names where it was
    // caught. What the failure said goes to the terminal only; the log and the
    // message never carry it.
    if (e) std::cerr << "vrx: " << routine << ": " << e->what() << "\n";
    const std::string stack = "<Stack>" + CR + "</STACK>";
    writeErrorLog(stack, routine, location);
    fw::MsgBox("You have encountered a serious error,  VRX4 must now quit" + CR + "Please send the error log to " +
               kSupportAddress);
    quitNow(1);
}

}  // namespace GraphicsModule
