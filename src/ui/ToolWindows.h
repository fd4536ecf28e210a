#pragma once
// The tool windows as the application's commands put them away and bring them
// back (ToolWindows.cpp).

namespace APP {

// The tool windows that the About box and the Preferences put away while they
// are up, and show again when they go: the palettes, an open batch window and
// the Code 128 keyboard of "Code 128 Subset A".
void myHideToolWindows();
void myShowToolWindows();
// The keys back where the document's data is typed, shown there as Tab shows
// them: the code window's data field, or the data area of the Code 128
// keyboard for "Code 128 Subset A" (Escape in a palette, or in the code
// window of such a document).
void keysToTheData();
// The new-document step: the palettes hidden, the selection window shown and
// prepared (Noo2, the name the failure guard reports).
void ShowSelectionForNewDocument();

}  // namespace APP
