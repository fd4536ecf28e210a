#pragma once
// The two item arrays of the menu bar that the document lists fill: the
// Templates menu's entries (TemplatesModule) and the Open Recent submenu's
// (RecentFiles.cpp). The bar itself is the application's (app/MenuBar.cpp).

namespace fw {
class MenuItem;
}  // namespace fw

namespace APP {

// A further element of an item array, after the array's existing elements.
fw::MenuItem& newTemplatesName();
fw::MenuItem& newOpenRecentSub();

}  // namespace APP
