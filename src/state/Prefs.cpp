// Reading the prefs file "VRX4.8 Prefs": one value per CR line in a fixed order,
// closed by a checksum line that nothing checks.
#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <optional>

#include "framework/core.h"
#include "framework/files.h"
#include "framework/text.h"
#include "state/CodeVariants.h"
#include "state/Module1.h"
#include "state/Prefs.h"
#include "state/SettingsModule.h"
#include "state/WindowHooks.h"

namespace Module1 {

namespace {

// A real prefs file is a few kilobytes; anything near this size is not one.
constexpr uint64_t kMaxPrefsBytes = 1024 * 1024;

}  // namespace

namespace prefslines {

const std::string& line(int64_t k) {
    static const std::string empty;
    if (k < 0 || k >= int64_t(thePrefsArray.size())) return empty;
    return thePrefsArray.at(size_t(k));
}
int64_t lastLine() { return int64_t(thePrefsArray.size()) - 1; }
int64_t intLine(int64_t k) { return fw::ValInt(line(k)); }
double numLine(int64_t k) { return fw::Val(line(k)); }
bool flagLine(int64_t k) { return myStringBoolean(line(k)); }
int pixels(int64_t v) { return int(std::clamp<int64_t>(v, -100000, 100000)); }
int64_t colourShift() { return 9 * intLine(26); }

}  // namespace prefslines

using namespace prefslines;

std::string myPrefsFilePath() {
    fw::FolderItem folder = fw::SpecialFolder::Preferences();
    return folder.IsNull() ? std::string() : folder.Child("VRX4.8 Prefs").NativePath();
}

void myReadPrefs() {
    PrefsFound = false;
    PrefsUnreadable = false;
    PrefsErrors.clear();
    PrefsBrought.clear();
    std::string path = myPrefsFilePath();
    if (path.empty()) return;
    fw::FolderItem file(path);
    // A link that leads nowhere is a damaged prefs file too, not a missing one.
    std::error_code ec;
    if (!file.Exists() && !std::filesystem::is_symlink(std::filesystem::path(path), ec)) return;
    PrefsFound = true;

    // Only a regular file is read, and no more of it than a prefs file can be: a
    // folder, a FIFO or a device under the name, or a file that is far too large,
    // is treated like prefs that fail their checks: the factory values take over,
    // and the start-up says why.
    fw::ReadRefusal why = fw::ReadRefusal::None;
    std::optional<std::string> bytes = fw::ReadRegularFile(file, kMaxPrefsBytes, &why);
    if (!bytes) {
        PrefsFound = false;
        PrefsUnreadable = true;
        const char* cause = why == fw::ReadRefusal::TooLarge
                                ? "The preferences file is too large to be a preferences file."
                            : why == fw::ReadRefusal::NotAFile ? "The preferences file is not a file."
                                                               : "The preferences file could not be read.";
        if (WindowHooks::table.prefsWarningText != nullptr)
            WindowHooks::table.prefsWarningText(
                std::string("An error was found in your settings. All settings have been reset to default values. "
                            "The cause of the error was:\r") +
                cause + "\r\rIf problems persist, please send a report to Tolvarin.");
        return;
    }
    std::string text = std::move(*bytes);

    // The writer ends lines with CR; a file that went through another system may
    // carry CR LF or LF alone. Read all three the same way, but take CR LF as one
    // line end only where every line ends so: in the writer's own file an LF
    // after a CR begins a value (data or a title holding a line feed).
    size_t crs = 0, crlfs = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r') {
            ++crs;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++crlfs;
        }
    if (crs == 0)
        text = fw::ReplaceAllB(text, "\n", "\r");
    else if (crlfs == crs)
        text = fw::ReplaceAllB(text, "\r\n", "\r");

    thePrefsBlock = "\r" + text;
    thePrefsArray = fw::SplitB(thePrefsBlock, "\r");
    GlobalPrefs = fw::ReplaceAllB(thePrefsBlock, "\r", "  #   \t");
    // The last line is the checksum (or whatever the file ends with); it is not a value.
    if (!thePrefsArray.empty()) thePrefsArray.pop_back();
    if (thePrefsArray.size() < 3) thePrefsArray.resize(3);

    CodeTypeNumber = intLine(1);
    CodeTypeName = line(2);
    CodeTypeName = state::currentName(CodeTypeName);
    thePrefsArray.at(2) = CodeTypeName;
    PrevCodeName = CodeTypeName;
    myInfoSource = CodeTypeName;

    ValidatePrefs();

    bool known = false;
    for (int64_t i = 1; i <= RetCount && i <= BCArray.Ubound2(); ++i) {
        if (BCArray.Ubound1() >= 2 && fw::eq(BCArray.at(2, i), thePrefsArray.at(2))) {
            known = true;
            break;
        }
    }
    if (!known) PrefsFound = false;
}

}  // namespace Module1
