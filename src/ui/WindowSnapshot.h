#pragma once
// The palettes' snapshots (WindowSnapshot.cpp): each palette's position, setting
// values and control states as the texts of SettingsModule::secondWindow_prf and
// thirdWindow_prf, taken at every close request and put back after a quit the
// user cancelled.

#include <cstddef>

namespace SettingsModule {

size_t SecondWindowEntries();
size_t ThirdWindowEntries();
// Takes the settings palette's / the text palette's snapshot. True when complete.
bool myRecordGetTwo();
bool myRecordGetThree();
// After a quit that did not happen: the palettes the quit closed come back,
// built anew and set from their snapshots (a short snapshot leaves a palette as
// built). True when done or nothing was missing.
bool myRecordSetFive();

}  // namespace SettingsModule
