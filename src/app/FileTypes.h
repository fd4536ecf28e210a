#pragma once
// The kinds of file the program's open and save dialogs filter by. Dialogs name
// a kind by its Name text ("VRX4 EPS (*.EPS)", "text/plain", ...); the table is
// built once at start-up and never changes.

#include <vector>

#include "framework/dialogs.h"

namespace FileTypes {

// Builds the table and registers every row with the dialogs (once; a second
// call changes nothing).
void _Initialize();

// The rows, the same object on every call.
const fw::FileType& VRX4EPSEPS();
const fw::FileType& VRX4ExportART();
const fw::FileType& TextPlain();
const fw::FileType& VRX4PDFPDF();
const fw::FileType& VRX4JPGJPG();
const fw::FileType& EPSFVRX3();
const fw::FileType& VRX4TIFFTIF();
const fw::FileType& PostscriptGeneric();

// Every row in table order.
const std::vector<fw::FileType>& pAllFileTypes();

}  // namespace FileTypes
