#pragma once
// The recent-files list (RecentFiles.cpp): the last ten documents opened or saved, in
// Module1.RecentsArray, the File > Open Recent submenu and its property list.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/files.h"

namespace APP {

bool ReadRecents();
// `path` becomes the newest entry; the list keeps ten, the file and the submenu follow.
bool ManageRecents(const std::string& path);
void ConstructOpenRecents(const std::string& entries);
void RemoveOpenRecents();
int64_t NumberOfOpenRecentItems();
bool InsertOpenRecent(const std::string& text);
// The file of list entry `index`, or nullopt when the entry cannot name a file.
std::optional<fw::FolderItem> GetOpenRecentFile(int64_t index);
// "VRX4RecentFiles.plist" in the preferences folder.
fw::FolderItem myRecentsFile();

}  // namespace APP
