// The scripting entry: every event reaches the dispatcher, which reads the
// event's references through the descriptor parser, runs the event's guards
// (the window named, the folder written to, one document opened), calls the
// command or the property get or set and answers the script.

#include <cstdint>
#include <filesystem>
#include <string>

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "state/AppState.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "ui/CodeWindow.h"

namespace APP {

namespace {

std::string lowerB(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Byte i (from 1) of the text; 0 beyond its end.
int64_t byteAt(const std::string& s, int64_t i) {
    if (i < 1 || i > int64_t(s.size())) return 0;
    return int64_t(static_cast<unsigned char>(s[size_t(i - 1)]));
}

// Up to `length` bytes from position `from` (counted from 1), fewer when the
// text ends first.
std::string bytesFrom(const std::string& s, int64_t from, int64_t length) {
    if (from < 1 || length <= 0 || from > int64_t(s.size())) return "";
    return s.substr(size_t(from - 1), size_t(std::min<int64_t>(length, int64_t(s.size()) - from + 1)));
}

// The alias record: the volume name from the 27-byte field at `field`, then the
// full path, which begins with that name after its two length bytes.
std::string aliasPath(const std::string& raw, int64_t field, int64_t searchFrom) {
    const std::string name = EventModule::myStripNull(bytesFrom(raw, field, 27), 1);
    if (name.empty() || searchFrom > int64_t(raw.size())) return "";
    const size_t at = raw.find(name, size_t(searchFrom - 1));
    if (at == std::string::npos) return "";
    const int64_t p = int64_t(at) + 1;
    if (p < 3) return "";
    const int64_t length = 256 * byteAt(raw, p - 2) + byteAt(raw, p - 1);
    return bytesFrom(raw, p, length);
}

// The path of a file command. Zeros that pad its end go; one inside it stays, so
// that the path is refused whole rather than taken for another name ("x<NUL>y"
// is not "xy").
std::string fileReference(const std::string& raw) {
    std::string path = myAEStringParse(raw, "NameOfFileToProcess");
    while (!path.empty() && path.back() == '\0') path.pop_back();
    return path;
}

const char* const kNulInName = "A file name cannot contain a NUL character; the file was not saved.";

const char* const kEmptyName = "The file name is empty; the file was not saved.";

// Why a path of the script names no file that can be written, "" when it can
// be tried: an empty name, a folder, or a path whose links the write would
// not follow (a loop, another user's link, a link into a folder that is not
// there), named with the link. A save into a folder that is not there keeps
// the save's own words, which the caller gives.
std::string pathRefusal(const std::string& path, bool save) {
    if (path.empty()) return kEmptyName;
    // A line end or TAB in a path (an escape inside quotes, a pasted line)
    // would give a file whose name no listing shows as typed: it is refused,
    // never written under a name cut at it.
    for (const unsigned char c : path)
        if (c < 32 || c == 127) {
            const std::string what = c == '\n'   ? "a line feed"
                                     : c == '\r' ? "a carriage return"
                                     : c == '\t'
                                         ? "a TAB"
                                         : "the control character U+" + fw::Right("000" + fw::Hex(int64_t(c)), 4);
            return "The file name \"" + path + "\" holds " + what + "; the file was not saved.";
        }
    std::error_code ec;
    if (path.back() == '/' || std::filesystem::is_directory(std::filesystem::path(path), ec))
        return "\"" + path + "\" is a folder, not a file; the file was not saved.";
    std::string why;
    if (!fw::ResolveWriteTarget(fw::FolderItem(path), &why) &&
        !(save && why.find("which does not exist") != std::string::npos))
        return why + "; the file was not saved.";
    return "";
}

// A path of the script as a file item: absolute, in a folder that exists.
std::optional<fw::FolderItem> resolvePath(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return std::nullopt;
    const fw::FolderItem item(path);
    if (item.Name().empty() || !item.Parent().Directory()) return std::nullopt;
    return item;
}

// A reply that tells of a refusal.
void refuse(fw::AppleEvent& event, const std::string& text) {
    event.ReplyString(text);
    event.replyIsError = true;
}

// The name an event refers to. Zeros that pad its end go; a name with one
// inside it names nothing, and is refused whole rather than taken for another
// name ("pCd<NUL>t" is not "pCdt"): nullopt then.
std::optional<std::string> readReference(const fw::AppleEvent& event, const std::string& keyword,
                                         const std::string& request) {
    std::string name = myAEStringParse(event.StringParam(keyword), request);
    while (!name.empty() && name.back() == '\0') name.pop_back();
    if (name.find('\0') != std::string::npos) return std::nullopt;
    return name;
}

const char* const kNulInReference = "A name in the command contains U+0000 (NUL); nothing was changed.";
const char* const kNulInValue = "The value contains U+0000 (NUL); nothing was changed.";

bool closeEvent(fw::AppleEvent& event) {
    const auto reference = readReference(event, "----", "NameOfWindowToClose");
    if (!reference) {
        refuse(event, kNulInReference);
        return false;
    }
    const std::string& name = *reference;
    if (!Module1::CodeWindowExists || !CodeWindow::exists()) {
        refuse(event, "There is no window.");
        return false;
    }
    if (fw::eq(name, CodeWindow::instance().title())) return AEModule::ChangeClose();
    refuse(event, "There is no window '" + name + "'.");
    return false;
}

// The path guard of "save" and "expo".
bool saveOrExport(fw::AppleEvent& event, bool save) {
    const std::string path = fileReference(event.StringParam("kfil"));
    if (path.find('\0') != std::string::npos) {
        refuse(event, kNulInName);
        return true;
    }
    if (const std::string why = pathRefusal(path, save); !why.empty()) {
        refuse(event, why);
        return true;
    }
    const auto item = resolvePath(path);
    if (!item) {
        refuse(event, save ? "The 'save' directory does not exist, the file was not saved."
                           : "The 'export' directory does not exist, the file was not saved.");
        return true;
    }
    if (!SettingsModule::IsPermitted(item->Parent())) {
        refuse(event, save ? "You cannot save into a locked folder" : "You cannot export into a locked folder");
        return true;
    }
    return save ? AEModule::ChangeSave(path) : AEModule::ChangeExport(path);
}

// The syntax and folder check of the program's own exports.
bool ownExport(fw::AppleEvent& event, const std::string& id) {
    const std::string command = id == "expf" ? "pdfExport" : id == "expt" ? "tiffExport" : "jpegExport";
    const std::string raw = event.StringParam("kfil");
    if (raw.empty()) {
        refuse(event, "An error occured, please check the syntax for the " + command + " command before trying again.");
        return true;
    }
    const std::string path = fileReference(raw);
    if (path.find('\0') != std::string::npos) {
        refuse(event, kNulInName);
        return true;
    }
    if (const std::string why = pathRefusal(path, false); !why.empty()) {
        refuse(event, why);
        return true;
    }
    const auto item = resolvePath(path);
    if (!item) {
        refuse(event, "The 'export' directory does not exist, the file was not saved.");
        return true;
    }
    if (!SettingsModule::IsPermitted(item->Parent())) {
        refuse(event, "You cannot save into a locked folder");
        return true;
    }
    if (id == "expf") return AEModule::ChangePDFExport(path);
    if (id == "expt") return AEModule::ChangeTIFFexport(path);
    return AEModule::ChangeJPEGexport(path);
}

bool openDocuments(fw::AppleEvent& event) {
    if (event.hasFileList) {
        AEModule::items_f.clear();
        for (const std::string& f : event.files) AEModule::items_f.emplace_back(f);
    }
    if (AEModule::items_f.size() > 1) {
        refuse(event, "VRX4 can only open 1 document.");
        fw::MsgBox("VRX4 can only open 1 document.");
        return true;
    }
    std::string path = event.StringParam("----");
    if (path.empty() && !event.files.empty()) path = event.files.front();
    // A document inside the program's own bundle folder is opened from where
    // the marker says it really lies.
    const std::string marker = "VRX4.app/Contents/MacOS/";
    if (const size_t first = path.find(marker); first != std::string::npos) {
        const size_t second = path.find(marker, first + marker.size());
        path = path.substr(0, first) + path.substr(first + marker.size(), second == std::string::npos
                                                                              ? std::string::npos
                                                                              : second - first - marker.size());
    }
    return AEModule::ChangeOpen(event, path);
}

}  // namespace

std::string myAEStringParse(const std::string& raw, const std::string& request) {
    return fw::guard<std::string>(
        "App", "myAEStringParse",
        [&]() -> std::string {
            const int64_t n = int64_t(raw.size());
            if (request == "NameOfWindowToClose" || request == "NameOfPropertyToGet" ||
                request == "NameOfPropertyToSet")
                return n < 80 ? std::string() : raw.substr(68, size_t(n - 80));
            if (request != "NameOfFileToProcess") return "";
            const std::string tag = raw.substr(0, std::min<size_t>(4, raw.size()));
            if (tag == std::string(4, '\0')) return aliasPath(raw, 12, 13);
            if (lowerB(tag) != "dle2") return raw;
            if (n < 64) return "";
            const std::string form = lowerB(raw.substr(52, 12));
            if (form == "fileseldtext" || form == "alisseldtext" || form == "fileseldutxt" || form == "alisseldutxt")
                return bytesFrom(raw, 69, 256 * byteAt(raw, 67) + byteAt(raw, 68));
            if (form == "fileseldalis" || form == "alisseldalis") return aliasPath(raw, 80, 81);
            return "";
        },
        std::string());
}

void myCheckMutex() {}

bool Event_HandleAppleEvent(fw::AppleEvent& event, const std::string& eventClass, const std::string& eventID) {
    return myHandleEvent(event, eventClass, eventID);
}

bool myHandleEvent(fw::AppleEvent& event, const std::string& eventClass, const std::string& eventID) {
    return fw::guard<bool>("App", "myHandleEvent", [&]() -> bool {
        const std::string cls = lowerB(eventClass), id = lowerB(eventID);
        if (cls == "core") {
            if (id == "clos") return closeEvent(event);
            if (id == "getd") {
                const auto code = readReference(event, "----", "NameOfPropertyToGet");
                if (!code) {
                    refuse(event, kNulInReference);
                    return true;
                }
                event.ReplyString("got it");
                return EventModule::myAEGetProp(*code, event);
            }
            if (id == "crel") {
                const auto title = AEModule::ChangeNewDoc();
                if (title) event.ReplyObjectSpecifier("cwin", *title);
                return true;
            }
            if (id == "save") return saveOrExport(event, true);
            if (id == "expo") return saveOrExport(event, false);
            if (id == "setd") {
                const auto code = readReference(event, "----", "NameOfPropertyToSet");
                const std::string value = event.StringParam("data");
                if (!code || value.find('\0') != std::string::npos) {
                    refuse(event, code ? kNulInValue : kNulInReference);
                    return true;
                }
                return EventModule::myAESetProp(*code, "\"" + value + "\"");
            }
            return false;
        }
        if (cls == "aevt") {
            if (id == "odoc") return openDocuments(event);
            if (id == "oapp") return true;
            return false;
        }
        if (cls == "vrxa") {
            if (id == "quit") {
                AEModule::theQuitRequested = true;
                // A script quits without the unsaved-changes question, as it
                // closes: nobody is there to answer it, and a script that wants
                // the design kept saves it first.
                APP::Evacuate = true;
                CodeWindow::instance().QuitBatchThread.StartQuit();
                return true;
            }
            if (id == "expf" || id == "expt" || id == "expj") return ownExport(event, id);
            return false;
        }
        return false;
    }, false);
}

}  // namespace APP
