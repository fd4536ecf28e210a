#pragma once
// Custom formats (CustomFormats.cpp): the code types delivered as files in the
// "Custom Formats" folder, joined to the code table and the
// human-readable-text table at start-up.

#include <string>

namespace APP {

bool myGetCustomFormats();
// The rows of the last custom format taken (code table, text table).
inline std::string AddCodeDat;
inline std::string AddHRCDat;

}  // namespace APP
