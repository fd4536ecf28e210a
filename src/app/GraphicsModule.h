#pragma once
// GraphicsModule: the shell's debug switches and its answer to a failure. The
// debug level, the trace list and the support address are state/DebugState.h,
// the picture turn render/PictureRotate.h and the menu refresh ui/MenuLock.h,
// which the areas below the application include themselves.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "framework/picture.h"
#include "render/PictureRotate.h"
#include "state/DebugState.h"
#include "ui/MenuLock.h"

namespace GraphicsModule {

// Sets every switch that a field of `switches` (split at ",") names exactly.
void mySetLevel(const std::string& switches);
// Tells the user when the code table or the human-readable-text table holds
// characters of more than one byte. True unless a failure was reported.
bool myAscFilter();

// The program's one answer to a failure in its own code (every fw::guard ends
// here): writes the error log into the preferences folder, tells the user and
// ends the program with exit status 1. An EndOfProgram, and any failure while
// the program is already ending, ends it at once without log or message.
void myExceptionHandler(const std::exception* e, const std::string& location, const std::string& routine);
// The error log of the last report (tests).
inline std::string theLastErrorLog;

}  // namespace GraphicsModule
