// The two item arrays of the menu bar that the document lists fill. An array is
// the run of items of one name in its menu; a further element goes behind the
// run's last one, so the items after the array keep their places.

#include "document/MenuArrays.h"

#include <memory>
#include <string>

#include "framework/menu.h"
#include "framework/text.h"

namespace APP {

namespace {

using fw::MenuItem;

// An element of an item array goes behind the array's last element.
MenuItem& arrayElement(const std::string& parentName, const std::string& name, const std::string& caption) {
    MenuItem& parent = fw::app().menuBar.child(parentName);
    int64_t at = 0;
    for (int64_t i = 0; i < parent.count(); ++i)
        if (fw::eq(parent.item(i).name(), name)) at = i + 1;
    auto item = std::make_unique<MenuItem>(name, caption);
    item->autoEnable = true;
    return parent.insert(at, std::move(item));
}

}  // namespace

MenuItem& newTemplatesName() { return arrayElement("TemplatesMenu", "TemplatesName", "Name"); }

MenuItem& newOpenRecentSub() { return arrayElement("FileOpenRecents", "OpenRecentSub", "None available"); }

}  // namespace APP
