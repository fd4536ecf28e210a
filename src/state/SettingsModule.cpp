#include "state/SettingsModule.h"

#include <cmath>
#include <algorithm>
#include <set>
#include <stdexcept>

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "state/Design.h"
#include "state/Module1.h"
#include "state/FontTables.h"
#include "state/WindowHooks.h"

namespace SettingsModule {

// ---------------------------------------------------------------- font style names

namespace {
const std::vector<std::vector<std::string>>& suffixTable() {
    static const std::vector<std::vector<std::string>> t = {
        {"-Bold", " Bold", "Bold", "-Bd", " Bd", "Bd"},
        {"-Italic", " Italic", "Italic", " It", "It", " Oblique", "Oblique", "Ob", " Diagonal", "Diagonal"},
        {"-BoldItalic", " Bold Italic", " BoldItalic", "BoldItalic", " BdIt"},
        {"-Black", " Black", "Black", "-Blk", " Blk", "Blk"},
        {"-Condensed", " Condensed", "Condensed", "-Cn", " Cn", "Cn", "-Narrow", " Narrow", "Narrow"},
        {"-Book", " Book", "Book", "-Bk", " Bk", "Bk", "-Medium", " Medium", "Medium", "-Md", " Md", "Md", "-Roman",
         " Roman", "Roman", "-Semibold", " Semibold", "Semibold"},
        {"-Heavy", " Heavy", "Heavy", "-Hv", " Hv", "Hv"},
        {"-Light", " Light", "Light", "-Lt", " Lt", "Lt"},
        {"-Plain", " Plain", "Plain", "-Normal", " Normal", "Normal", "-Regular", " Regular", "Regular"},
    };
    return t;
}
}  // namespace

void mySetStyles() {
    fw::guard("SettingsModule", "mySetStyles", [] {
        const auto& t = suffixTable();
        for (size_t g = 0; g < t.size(); ++g)
            for (size_t e = 0; e < t[g].size(); ++e) theStyles.at(int64_t(g + 1), int64_t(e + 1), 1) = t[g][e];
        myClearFlags();
    });
}

bool myClearFlags() {
    return fw::guard<bool>("SettingsModule", "myClearFlags", [] {
        for (int64_t g = 0; g <= theStyles.Ubound1(); ++g)
            for (int64_t e = 0; e <= theStyles.Ubound2(); ++e) theStyles.at(g, e, 2) = "OFF";
        return true;
    }, false);
}

std::string myNameParser(const std::string& name, const std::string& mode) {
    return fw::guard<std::string>("SettingsModule", "myNameParser", [&] {
        std::string current = name;
        int64_t last = fw::eq(mode, "REAL") ? 3 : theStyles.Ubound1();
        for (int64_t g = 1; g <= last; ++g) {
            for (int64_t e = 1; e <= theStyles.Ubound2(); ++e) {
                const std::string& s = theStyles.at(g, e, 1);
                if (s.empty()) continue;
                // Case-sensitive; byte positions, which cut UTF-8 names only at the suffix.
                size_t p = current.find(s);
                if (p != std::string::npos && p > 0) {
                    theStyles.at(g, 1, 2) = "ON";
                    current.erase(p, s.size());
                }
            }
        }
        if (fw::eq(theStyles.at(1, 1, 2), "ON") && fw::eq(theStyles.at(2, 1, 2), "ON")) {
            theStyles.at(1, 1, 2) = "OFF";
            theStyles.at(2, 1, 2) = "OFF";
            theStyles.at(3, 1, 2) = "ON";
        }
        return current;
    }, std::string());
}

std::string myStyleLookUp(int64_t family, int64_t slot) {
    return fw::guard<std::string>(
        "SettingsModule", "myStyleLookUp",
        [&] {
        const std::string familyName = myStyleLookUp(family, slot, EPSModule::theFontStyles, thePlainPresent);
        // The extra texts' style codes follow their menus again (the lookup emptied
        // the column's code).
        if ((slot == 1 || slot == 2) && WindowHooks::exists(WindowHooks::Win::WindowThree))
            WindowHooks::table.extraTextStyles();
        return familyName;
        },
        std::string());
}

std::string myStyleLookUp(int64_t family, int64_t slot, state::Array2D<std::string>& fs, bool& plainPresent) {
    return fw::guard<std::string>(
        "SettingsModule", "myStyleLookUp",
        [&] {
        plainPresent = false;
        for (int64_t r = 0; r <= 3; ++r) fs.at(r, slot) = "";
        std::string familyText = fw::Str(family);
        std::string familyName;
        bool seen = false;
        for (int64_t k = 0; k <= theFontArray.Ubound1(); ++k) {
            if (theFontArray.at(k, 6) != familyText) {
                if (seen) break;
                continue;
            }
            seen = true;
            familyName = theFontArray.at(k, 1);
            int64_t atsRow = fw::ValInt(theFontArray.at(k, 4));
            std::string ps;
            if (atsRow >= 0 && atsRow <= EPSModule::theATSlist.Ubound1()) ps = EPSModule::theATSlist.at(atsRow, 2);
            bool any = false;
            if (fw::eq(theFontArray.at(k, 7), "ON")) {
                fs.at(1, slot) = "Bold";
                fs.at(5, slot) = ps;
                any = true;
            }
            if (fw::eq(theFontArray.at(k, 8), "ON")) {
                fs.at(2, slot) = "Italic";
                fs.at(6, slot) = ps;
                any = true;
            }
            if (fw::eq(theFontArray.at(k, 9), "ON")) {
                fs.at(3, slot) = "Bold Italic";
                fs.at(7, slot) = ps;
                any = true;
            }
            if (!any) {
                plainPresent = true;
                fs.at(4, slot) = ps;
            }
        }
        return familyName;
        },
        std::string());
}

// ---------------------------------------------------------------- window placement

bool myUpDatePosition(const std::string& windowName) {
    return fw::guard<bool>(
        "SettingsModule", "myUpDatePosition",
        [&] {
        fw::Window* target = nullptr;
        using WindowHooks::Win;
        if (fw::eq(windowName, "DownloadWindow"))
            target = &WindowHooks::window(Win::DownloadWindow);
        else if (fw::eq(windowName, "ISBNDownloadWindow"))
            target = &WindowHooks::window(Win::ISBNDownloadWindow);
        if (!target) return true;
        const fw::Window& cw = WindowHooks::window(Win::CodeWindow);
        target->setLeft(std::max(0, cw.left()));
        target->setTop(std::max(25, cw.top()) + 160);
        return true;
        },
        false);
}

// ---------------------------------------------------------------- preference-list store

std::string myPrefsPListPath() {
    fw::FolderItem f = fw::SpecialFolder::Preferences();
    return f.IsNull() ? std::string() : f.Child("VRX Preference List").NativePath();
}

bool myPrefsPListSave(const std::string& mode) {
    return fw::guard<bool>("SettingsModule", "myPrefsPListSave", [&] {
        if (!fw::eq(mode, "Flush")) return true;
        if (thePrefsPListKeys.empty()) return true;
        std::string path = myPrefsPListPath();
        if (path.empty()) return true;
        // The store only ever holds empty values, so it is the set of keys. Keys are
        // formed from the list's index; the list is written whole, not appended, so
        // the file stays the size of one list however often the prefs are saved.
        std::set<std::string> keys;
        for (size_t i = 0; i < thePrefsPListKeys.size(); ++i)
            keys.insert("%%VRX:" + std::to_string(i) + ":" + thePrefsPListKeys[i]);
        std::string out;
        for (const auto& k : keys) out += k + "\t\n";
        fw::FolderItem target(path);
        target.Parent().CreateAsFolder();
        // A preferences folder that cannot be written is the prefs writer's to
        // report; the store simply stays as it was.
        if (!fw::FileHolds(target, out) && !fw::WriteFileAtomic(target, out)) return false;
        // Each save hands over its whole key list again; once written it is done
        // with, so the next save writes one list, not all the lists of the run.
        thePrefsPListKeys.clear();
        return true;
    }, false);
}

// ---------------------------------------------------------------- confirmation of UPC-A data

namespace {

std::string trimmedLine(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The key of a "Key: Value" line, or the empty text.
std::string lineKey(const std::string& line) {
    const std::string t = trimmedLine(line);
    const size_t colon = t.find(':');
    if (t.empty() || t.front() == '#' || colon == std::string::npos) return {};
    return trimmedLine(t.substr(0, colon));
}

}  // namespace

void myLoadConfirmUPCA() {
    fw::guard("SettingsModule", "myLoadConfirmUPCA", [] {
        state::theSettings.switches.theDunmereStatus = 0;
        const fw::FolderItem file = fw::SpecialFolder::Preferences().Child(kUpdateSettingsName);
        if (!file.Exists()) return;
        // An unreadable file is reported by the update settings' reader.
        const auto bytes = fw::ReadRegularFile(file, 64 * 1024);
        if (!bytes) return;
        std::string text = fw::ReplaceAllB(*bytes, "\r\n", "\n");
        text = fw::ReplaceAllB(text, "\r", "\n");
        for (const std::string& line : fw::SplitB(text, "\n")) {
            if (!fw::eq(lineKey(line), kConfirmUPCAKey)) continue;
            const std::string t = trimmedLine(line);
            const std::string value = trimmedLine(t.substr(t.find(':') + 1));
            state::theSettings.switches.theDunmereStatus = fw::eq(value, "On") ? 1 : 0;
        }
    });
}

bool mySaveConfirmUPCA() {
    return fw::guard<bool>("SettingsModule", "mySaveConfirmUPCA", [] {
        const fw::FolderItem file = fw::SpecialFolder::Preferences().Child(kUpdateSettingsName);
        const bool on = state::theSettings.switches.theDunmereStatus == 1;
        const std::string ours = kConfirmUPCAKey + ": " + (on ? "On" : "Off");
        std::string out;
        if (file.Exists()) {
            const auto bytes = fw::ReadRegularFile(file, 64 * 1024);
            // The user's own settings are never overwritten with a guess of them.
            if (!bytes) {
                fw::MsgBox("The file '" + kUpdateSettingsName +
                           "' could not be read, so the UPC-A confirmation setting was not saved.");
                return false;
            }
            std::string text = fw::ReplaceAllB(*bytes, "\r\n", "\n");
            text = fw::ReplaceAllB(text, "\r", "\n");
            std::vector<std::string> lines = fw::SplitB(text, "\n");
            while (!lines.empty() && lines.back().empty()) lines.pop_back();
            for (const std::string& line : lines)
                if (!fw::eq(lineKey(line), kConfirmUPCAKey)) out += line + "\n";
        }
        out += ours + "\n";
        if (!fw::WriteFileAtomic(file, out)) {
            fw::MsgBox("The UPC-A confirmation setting could not be saved in '" + kUpdateSettingsName +
                       "'; it holds until the program quits.");
            return false;
        }
        return true;
    }, false);
}

// ---------------------------------------------------------------- system questions

bool myGetOSVersion() {
    return fw::guard<bool>("SettingsModule", "myGetOSVersion", [] {
        // A fixed answer: every feature that asks for the version (PDF export)
        // stays available on this system.
        theMinorOSVersion = 15;
        return true;
    }, false);
}

bool IsPermittedMode(int64_t permissions) {
    std::string oct = fw::Oct(permissions);
    int64_t d = int64_t(fw::Val(fw::Mid(oct, 1, 1)));
    return d == 3 || d == 6 || d == 7;
}

bool IsPermitted(const fw::FolderItem& folder) {
    return fw::guard<bool>("SettingsModule", "IsPermitted", [&] {
        // The owner's mode digit says little about the running user (group, other,
        // ACLs, read-only mounts); ask the system whether this user may write there.
        // A missing folder cannot take a file.
        return folder.Directory() && folder.IsWriteable();
    }, false);
}

bool IsPermitted(const std::string& folderPath) { return IsPermitted(fw::FolderItem(folderPath)); }

}  // namespace SettingsModule
