#pragma once
// The menu bar's refresh and its lock as the windows ask for them (MenuLock.cpp):
// the unsaved-changes caution locks every menu while it is up. The bar and its
// enabling pass are the application's (app/MenuBar.cpp, app/MenuEnabling.cpp),
// which applies the lock at the end of each pass.

#include <cstdint>
#include <vector>

namespace APP {

inline int64_t theLoggedStatus = 0;  // menu lock: 0 unlocked, -1 locked
// Enabled states of each menu's direct children when the lock was taken.
inline std::vector<bool> theMenuFile, theMenuEdit, theMenuSetting, theMenuTemplates, theMenuHelp;
// Records the menus' enabled states for the lock.
void myLogMenuStatus();
// The lock the unsaved-changes caution holds while it is open.
void lockMenus();
void unlockMenus();
// The end of an enabling pass: while the lock is held, every direct child of
// the five menus that the lock recorded is disabled.
void myApplyMenuLock();

}  // namespace APP

namespace GraphicsModule {

// Runs an enabling pass at once (after a change of what the pass reads).
void myEnableMenuItems();

}  // namespace GraphicsModule
