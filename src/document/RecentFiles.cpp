// The recent-files list: the last ten documents opened, newest first, kept in
// Module1.RecentsArray, in the File > Open Recent submenu and in the property
// list "VRX4RecentFiles.plist" in the preferences folder. Saving a document does
// not enter it: only opening does.

#include "document/RecentFiles.h"

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "state/Module1.h"

namespace APP {

namespace {

const char kCR = '\r';
constexpr size_t kMaxRecents = 10;
// A list of ten paths is a few kilobytes; a far larger file is not ours.
constexpr uint64_t kMaxRecentsBytes = 1024 * 1024;

// Paths go into the list as XML text; older lists hold them unescaped, and an
// "&" that starts no entity reads back as itself.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string xmlUnescape(const std::string& s) {
    static const char* const kEntities[][2] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool done = false;
        if (s[i] == '&') {
            for (const auto& e : kEntities) {
                const std::string ent = e[0];
                if (s.compare(i, ent.size(), ent) == 0) {
                    out += e[1];
                    i += ent.size();
                    done = true;
                    break;
                }
            }
        }
        if (!done) out += s[i++];
    }
    return out;
}

std::string displayName(const std::string& entry) {
    const size_t slash = entry.rfind('/');
    return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

// The folder of an entry as a person reads it: the home folder as "~", a deep
// one by its last part.
std::string folderShown(const std::string& entry) {
    const size_t slash = entry.rfind('/');
    std::string folder = slash == std::string::npos || slash == 0 ? std::string("/") : entry.substr(0, slash);
    const std::string home = fw::SpecialFolder::Home().NativePath();
    if (!home.empty() && home != "/" && (folder == home || folder.rfind(home + "/", 0) == 0))
        folder = "~" + folder.substr(home.size());
    constexpr int64_t kLongest = 48;
    if (fw::Len(folder) > kLongest) folder = "\xE2\x80\xA6" + fw::Right(folder, kLongest - 1);
    return folder;
}

// An entry's caption: its file name, and where two entries share a name (in any
// letter case) its folder too, so that the two can be told apart.
// "&" marks a mnemonic in a caption; a file name shows it as it is.
std::string captionOf(const std::vector<std::string>& entries, size_t k) {
    const std::string name = displayName(entries.at(k));
    std::string caption = name;
    for (size_t j = 0; j < entries.size(); ++j)
        if (j != k && fw::eq(displayName(entries.at(j)), name)) {
            caption = name + " \xE2\x80\x94 " + folderShown(entries.at(k));
            break;
        }
    return fw::ReplaceAllB(caption, "&", "&&");
}

// The entries of a list's text: the "<string>" elements in order, at most ten.
// An element without its closing tag runs to the next "<string>" or the end.
std::vector<std::string> entriesOf(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (out.size() < kMaxRecents) {
        const size_t open = text.find("<string>", pos);
        if (open == std::string::npos) break;
        const size_t from = open + 8;
        size_t end = text.find("</string>", from);
        const size_t next = text.find("<string>", from);
        if (next != std::string::npos && (end == std::string::npos || next < end)) end = next;
        if (end == std::string::npos) end = text.size();
        const std::string entry = xmlUnescape(text.substr(from, end - from));
        // An empty element names nothing: it is passed over, so the items and the
        // entries stay one to one.
        if (!entry.empty()) out.push_back(entry);
        pos = end;
    }
    return out;
}

fw::MenuItem* recentsSubmenu() {
    fw::MenuItem* file = fw::app().menuBar.find("FileMenu");
    return file ? file->find("FileOpenRecents") : nullptr;
}

// Shows the list in the submenu: item 0 always there, one further item per entry.
void showInMenu(const std::vector<std::string>& entries) {
    fw::MenuItem* sub = recentsSubmenu();
    if (!sub) return;
    fw::MenuItem* first = sub->find("OpenRecentSub", 0);
    for (size_t k = 0; k < entries.size(); ++k) {
        if (k == 0) {
            if (!first) first = &sub->append("OpenRecentSub", "None available");
            first->autoEnable = true;
            fw::runMenuEnabling();
            first->setText(captionOf(entries, 0));
        } else {
            fw::MenuItem& item = sub->append("OpenRecentSub", captionOf(entries, k));
            item.autoEnable = true;
        }
    }
    fw::menuBarChanged();
}

}  // namespace

fw::FolderItem myRecentsFile() {
    const fw::FolderItem prefs = fw::SpecialFolder::Preferences();
    return prefs.IsNull() ? fw::FolderItem() : prefs.Child("VRX4RecentFiles.plist");
}

bool ReadRecents() {
    return fw::guard<bool>(
        "App", "ReadRecents",
        [] {
        const fw::FolderItem f = myRecentsFile();
        if (f.IsNull() || !f.Exists()) return false;
        auto text = fw::ReadRegularFile(f, kMaxRecentsBytes);
        if (!text) return false;  // not a list of ours: start with none
        Module1::RecentsArray = entriesOf(*text);
        showInMenu(Module1::RecentsArray);
        return true;
        },
        false);
}

bool ManageRecents(const std::string& path) {
    return fw::guard<bool>(
        "App", "ManageRecents",
        [&] {
        const std::string head = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kCR +
                                 "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">" +
                                 kCR + "<plist version=\"1.0\">" + kCR + "<dict>" + kCR;
        const std::string tail = std::string("</dict>") + kCR + "</plist>";
        RemoveOpenRecents();

        std::vector<std::string> list;
        if (!path.empty()) list.push_back(path);
        for (const std::string& e : Module1::RecentsArray) {
            if (list.size() >= kMaxRecents) break;
            if (!e.empty() && !fw::eq(e, path)) list.push_back(e);
        }
        Module1::RecentsArray = list;

        std::string entries;
        for (size_t k = 0; k < list.size(); ++k)
            entries += "<key>Path" + std::to_string(k + 1) + "</key>" + kCR + "<string>" + xmlEscape(list[k]) +
                       "</string>" + kCR;
        // The list is a convenience: when it cannot be written the open stands,
        // nothing of the document changes, and the submenu still shows the list.
        const fw::FolderItem f = myRecentsFile();
        if (!f.IsNull()) {
            f.Parent().CreateAsFolder();
            fw::WriteFileAtomic(f, head + entries + tail);
        }
        ConstructOpenRecents(entries);
        return true;
    }, false);
}

void ConstructOpenRecents(const std::string& entries) {
    fw::guard("App", "ConstructOpenRecents", [&] { showInMenu(entriesOf(entries)); });
}

void RemoveOpenRecents() {
    fw::guard("App", "RemoveOpenRecents", [] {
        fw::MenuItem* sub = recentsSubmenu();
        if (!sub) return;
        // Every item after the first, however many the submenu holds.
        for (int64_t k = sub->count() - 1; k >= 1; --k)
            if (fw::eq(sub->item(k).name(), "OpenRecentSub")) sub->remove(k);
    });
}

int64_t NumberOfOpenRecentItems() {
    return fw::guard<int64_t>("App", "NumberofOpenRecents", [] { return int64_t(Module1::RecentsArray.size()) - 1; },
                              0);
}

bool InsertOpenRecent(const std::string& text) {
    return fw::guard<bool>("App", "InsertOpenRecents", [&] {
        if (fw::MenuItem* sub = recentsSubmenu()) {
            fw::MenuItem& item = sub->append("OpenRecentSub", text);
            item.autoEnable = true;
            fw::menuBarChanged();
        }
        return true;
    }, false);
}

std::optional<fw::FolderItem> GetOpenRecentFile(int64_t index) {
    return fw::guard<std::optional<fw::FolderItem>>("App", "GetOpenRecentFile", [&]() -> std::optional<fw::FolderItem> {
        if (index < 0 || index >= int64_t(Module1::RecentsArray.size())) return std::nullopt;
        const std::string& entry = Module1::RecentsArray.at(size_t(index));
        if (entry.empty() || entry[0] != '/') return std::nullopt;
        return fw::FolderItem(entry);
    }, std::nullopt);
}

}  // namespace APP
