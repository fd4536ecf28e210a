#pragma once
// The prefs writer (PrefsWriter.cpp): the prefs file and the error log that
// the exception reporter leaves, both from the settings.

#include <string>
#include <vector>

#include "framework/files.h"

namespace APP {

// which "Prefs": writes "VRX4.8 Prefs" in the preferences folder (only while the
// code window exists). which "Exception": writes the error log "Error Log <stamp>"
// with `action` (the location), `place` (the routine) and `caller` (the call
// stack) over the settings. Other modes build the lines and write nothing.
void SavePrefs(const std::string& which, const std::string& caller, const std::string& place,
               const std::string& action);
// The extra-text records as saved: the stored record with the rotation appended
// as field 11 and the palette's text in field 3.
std::string ETStringSaver();
std::string ETString2Saver();
// The text without its carriage returns.
std::string RemCR(const std::string& text);
// The settings as the prefs file holds them, line 1 first (element 0 empty).
std::vector<std::string> myPrefsLines();
// The last prefs write failed (the message has been shown once this run).
inline bool thePrefsWriteFailed = false;
// The folder the error log goes to (the preferences folder).
fw::FolderItem myErrorLogFolder();

}  // namespace APP
