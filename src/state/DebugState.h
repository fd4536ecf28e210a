#pragma once
// GraphicsModule's program-wide values that the windows and the scripts read:
// the debug switches, the trace list, and where a failure's message sends the
// user. Setting the switches and the answer to a failure are the application's
// (app/GraphicsModule.h).

#include <cstdint>
#include <string>
#include <vector>

namespace GraphicsModule {

// The debug level: switch n (1 to 30) adds 2 to the power n. Starts at 0 with
// every launch; nothing is saved.
inline int64_t theDebugLevel = 0;
// The trace list: one text a line; the debug window's Save writes it.
inline std::vector<std::string> theErrorLog;
// Where the message sends the user.
inline const char* const kSupportAddress = "support@vrx-barcode.example";

}  // namespace GraphicsModule
