#pragma once
// GraphicsModule: the shell's program-wide drawing state and picture routines.
// The pictures and flags here are how the symbol painter, the makers and the text
// palette hand drawing state to each other.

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
