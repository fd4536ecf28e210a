#pragma once
// What the opening of documents shares with the windows and the scripts: the
// settings block cut from a document's text (DocumentText.cpp), the open
// dialog's file type, and the documents handed over from outside (the desktop,
// a drop, the command line) on their way in. The open procedure itself is the
// application's (app/OpenDocument.cpp; the areas below reach it through
// state/AppHooks.h).

#include <string>
#include <vector>

#include "framework/files.h"

namespace APP {

// The settings block of a document's text, cut as the openers cut it (the closing
// checksum line dropped when there is one).
std::string mySettingsBlock(const std::string& text);
// The document file type of the open dialog.
inline const char* const kDocumentFileType = "VRX4 EPS (*.EPS)";

// The handed-over documents being dealt with (myHandleIncoming appends).
inline std::vector<fw::FolderItem> filesIncoming;
inline bool theNoOpen = true;
// A handed-over document that waits behind the unsaved-changes caution; the
// caution's Save or Don't Save opens it (RetItem), Cancel drops it.
inline fw::FolderItem RetainedItem;

}  // namespace APP
