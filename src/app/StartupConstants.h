#pragma once
// The start-up's constants and tables (StartupConstants.cpp).

namespace SettingsModule {

// Start-up constants and tables, the same on every start: the scratch picture
// of the code window's display, the separators, the GS1 and ISBN tables, the
// vector, QR Code and Data Matrix defaults.
bool myTempDefaults();

}  // namespace SettingsModule
