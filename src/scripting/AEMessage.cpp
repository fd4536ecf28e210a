// Events as messages on the local socket: writing and reading them (every
// length and count checked against the message), the flattened references the
// parser reads, the command-line words a script sends, and the reply text.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/viewhold.h"
#include "render/Dispatcher.h"
#include "scripting/AEModule.h"
#include "ui/Redraw.h"

namespace AEModule {

namespace {

constexpr char kMagic[] = "VRXE";
constexpr size_t kMaxParams = 64;

void put16(std::string& out, uint32_t v) {
    out += char((v >> 8) & 0xFF);
    out += char(v & 0xFF);
}

void put32(std::string& out, uint32_t v) {
    out += char((v >> 24) & 0xFF);
    out += char((v >> 16) & 0xFF);
    out += char((v >> 8) & 0xFF);
    out += char(v & 0xFF);
}

uint32_t get(const std::string& s, size_t at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v = (v << 8) | uint32_t(static_cast<unsigned char>(s[at + i]));
    return v;
}

// Four characters exactly: shorter codes are padded with blanks, longer refused.
std::optional<std::string> code4(const std::string& s) {
    if (s.size() > 4 || s.empty()) return std::nullopt;
    return s + std::string(4 - s.size(), ' ');
}

std::string absolute(const std::string& path, const std::string& folder) {
    if (!path.empty() && path[0] == '/') return path;
    if (folder.empty()) return path;
    return folder + (folder.back() == '/' ? "" : "/") + path;
}

fw::AppleEvent eventOf(const std::string& cls, const std::string& id) {
    fw::AppleEvent e;
    e.eventClass = cls;
    e.eventID = id;
    return e;
}

std::string shortest(double v) {
    const float f = float(v);
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    if (r.ec != std::errc()) return fw::Str(v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string myWriteMessage(const fw::AppleEvent& event) {
    std::string out = kMagic;
    out += *code4(event.eventClass.empty() ? "????" : event.eventClass.substr(0, 4));
    out += *code4(event.eventID.empty() ? "????" : event.eventID.substr(0, 4));
    const size_t count = event.params.size() + event.files.size();
    put16(out, uint32_t(count));
    for (const auto& [keyword, bytes] : event.params) {
        out += *code4(keyword.substr(0, 4));
        put32(out, uint32_t(bytes.size()));
        out += bytes;
    }
    for (const std::string& f : event.files) {
        out += "list";
        put32(out, uint32_t(f.size()));
        out += f;
    }
    return out;
}

std::optional<fw::AppleEvent> myReadMessage(const std::string& message, std::string* why) {
    auto fail = [&](const std::string& w) -> std::optional<fw::AppleEvent> {
        if (why) *why = w;
        return std::nullopt;
    };
    if (message.size() < 14 || message.compare(0, 4, kMagic) != 0) return fail("not a scripting message");
    fw::AppleEvent e;
    e.eventClass = fw::Trim(message.substr(4, 4));
    e.eventID = fw::Trim(message.substr(8, 4));
    const size_t count = get(message, 12, 2);
    if (count > kMaxParams) return fail("too many parameters");
    size_t at = 14;
    for (size_t i = 0; i < count; ++i) {
        if (message.size() - at < 8) return fail("a parameter runs past the end of the message");
        const std::string keyword = message.substr(at, 4);
        const size_t length = get(message, at + 4, 4);
        at += 8;
        if (length > message.size() - at) return fail("a parameter runs past the end of the message");
        std::string bytes = message.substr(at, length);
        at += length;
        if (keyword == "list") {
            e.files.push_back(std::move(bytes));
            e.hasFileList = true;
        } else {
            if (e.params.count(keyword)) return fail("a parameter is given twice");
            e.params.emplace(keyword, std::move(bytes));
        }
    }
    if (at != message.size()) return fail("bytes after the last parameter");
    return e;
}

std::string myFlattenName(const std::string& name) {
    // The 68 bytes in front of the name and the 12 behind it are what a
    // single-level reference has there; the slice requests drop them.
    std::string out = "dle2";
    out.resize(52, '\0');
    out += "propseldTEXT";
    put32(out, uint32_t(name.size()));
    out += name;
    out += std::string(12, '\0');
    return out;
}

std::string myFlattenFile(const std::string& path) {
    std::string out = "dle2";
    out.resize(52, '\0');
    out += "fileseldTEXT";
    put32(out, uint32_t(path.size()));
    out += path;
    return out;
}

std::vector<std::string> mySplitLine(const std::string& line, std::string* why) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a backslash escapes a quote, a backslash and the three
            // characters a line cannot hold as they are; any other backslash is
            // itself (a path or data with "\d" in it stays as written).
            const char next = i + 1 < line.size() ? line[i + 1] : '\0';
            if (c == '\\' && (next == '"' || next == '\\')) {
                word += line[++i];
            } else if (c == '\\' && (next == 'n' || next == 'r' || next == 't')) {
                word += next == 'n' ? '\n' : next == 'r' ? '\r' : '\t';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // A quote left open would take the rest of the line for data the script
    // did not mean: the line is refused instead.
    if (quoted) {
        if (why) *why = "a double quote is not closed";
        return {};
    }
    if (inWord) words.push_back(word);
    return words;
}

std::optional<fw::AppleEvent> myEventFromWords(const std::vector<std::string>& words, const std::string& folder,
                                               std::string* why) {
    auto fail = [&](const std::string& w) -> std::optional<fw::AppleEvent> {
        if (why) *why = w;
        return std::nullopt;
    };
    if (words.empty()) return fail("no command");
    const std::string cmd = fw::Lowercase(words[0]);
    const size_t args = words.size() - 1;
    auto needs = [&](size_t n, const char* usage) -> bool {
        if (args == n) return true;
        if (why) *why = std::string("usage: ") + usage;
        return false;
    };
    auto withFile = [&](const std::string& cls, const std::string& id) -> std::optional<fw::AppleEvent> {
        auto e = eventOf(cls, id);
        // An empty name would name the working folder itself.
        if (words[1].empty()) return fail("The file name is empty; the file was not saved.");
        const std::string path = absolute(words[1], folder);
        if (path.size() > 65535) return fail("the path is too long");
        e.params["kfil"] = myFlattenFile(path);
        return e;
    };
    if (cmd == "new" || cmd == "crel") return needs(0, "new") ? std::optional(eventOf("core", "crel")) : std::nullopt;
    if (cmd == "close" || cmd == "clos") {
        if (!needs(1, "close WINDOW-NAME")) return std::nullopt;
        auto e = eventOf("core", "clos");
        e.params["----"] = myFlattenName(words[1]);
        return e;
    }
    if (cmd == "get" || cmd == "getd") {
        if (!needs(1, "get PROPERTY")) return std::nullopt;
        auto e = eventOf("core", "getd");
        e.params["----"] = myFlattenName(words[1]);
        return e;
    }
    if (cmd == "set" || cmd == "setd") {
        if (!needs(2, "set PROPERTY VALUE")) return std::nullopt;
        auto e = eventOf("core", "setd");
        e.params["----"] = myFlattenName(words[1]);
        std::string value = words[2];
        // The units are the dictionary's enumerators.
        if (fw::eq(words[1], "pUnt")) {
            if (fw::eq(value, "millimetres") || fw::eq(value, "millimeters") || fw::eq(value, "mm"))
                value = "eMm ";
            else if (fw::eq(value, "inches") || fw::eq(value, "in"))
                value = "eIn ";
        }
        e.params["data"] = value;
        return e;
    }
    if (cmd == "save") return needs(1, "save FILE") ? withFile("core", "save") : std::nullopt;
    if (cmd == "export" || cmd == "expo") return needs(1, "export FILE") ? withFile("core", "expo") : std::nullopt;
    if (cmd == "pdf" || cmd == "pdfexport" || cmd == "expf")
        return needs(1, "pdf FILE") ? withFile("vrxa", "expf") : std::nullopt;
    if (cmd == "tiff" || cmd == "tiffexport" || cmd == "expt")
        return needs(1, "tiff FILE") ? withFile("vrxa", "expt") : std::nullopt;
    if (cmd == "jpeg" || cmd == "jpegexport" || cmd == "expj")
        return needs(1, "jpeg FILE") ? withFile("vrxa", "expj") : std::nullopt;
    if (cmd == "open" || cmd == "odoc") {
        if (args < 1) return fail("usage: open FILE");
        auto e = eventOf("aevt", "odoc");
        for (size_t i = 1; i < words.size(); ++i) e.files.push_back(absolute(words[i], folder));
        e.hasFileList = true;
        e.params["----"] = e.files.front();
        return e;
    }
    if (cmd == "quit") return needs(0, "quit") ? std::optional(eventOf("vrxa", "quit")) : std::nullopt;
    std::string known;
    for (const std::string& w : theEventWords()) known += (known.empty() ? "" : ", ") + w;
    return fail("unknown command '" + words[0] + "' (" + known + ")");
}

const std::vector<std::string>& theEventWords() {
    static const std::vector<std::string> words = {"new", "close", "get",  "set",  "save", "export",
                                                   "pdf", "tiff",  "jpeg", "open", "quit"};
    return words;
}

std::string myReplyLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

namespace {

// A reason as one line of a reply: a line end or TAB in it (a refused
// character, say) is written as it is written in an event line, and a NUL,
// which would end the reply where it stands, by its code point.
std::string oneLine(const std::string& reason) {
    std::string why;
    for (char c : fw::Trim(reason)) {
        if (c == '\0')
            why += "U+0000";
        else if (c == '\n')
            why += "\\n";
        else if (c == '\r')
            why += "\\r";
        else if (c == '\t')
            why += "\\t";
        else
            why += c;
    }
    return why;
}

// The reason with the messages the event raised that it does not say already,
// each once, in the order they came.
std::string withMessages(const std::string& reason, const std::vector<std::string>& messages) {
    std::string out = fw::Trim(reason);
    for (const std::string& m : messages) {
        const std::string text = fw::Trim(m);
        if (text.empty() || out.find(text) != std::string::npos) continue;
        out += (out.empty() ? "" : " ") + text;
    }
    return out;
}

}  // namespace

std::string myRefusalText(const std::string& reason) {
    const std::string why = oneLine(reason);
    return why.empty() ? "False" : "False (" + why + ")";
}

std::string myReplyText(const fw::AppleEvent& event, bool handled, const std::vector<std::string>& messages) {
    using K = fw::AppleEvent::ReplyKind;
    if (!handled || event.replyIsError) {
        // A refusal says why: the reply the event was given when it carries the
        // reason, else what the setter or command left, and what the messages
        // the event raised said beside it.
        const bool told = event.replyIsError && event.replyKind == K::Text;
        return myRefusalText(withMessages(told ? event.replyText : theFailureText, messages));
    }
    switch (event.replyKind) {
        case K::Text:
        case K::ObjectSpecifier:
            return myReplyLine(event.replyText);
        case K::Single:
            return shortest(event.replyNumber);
        case K::Integer:
            return fw::StrInteger(int64_t(event.replyNumber));
        case K::Boolean:
            return event.replyBoolean ? "true" : "false";
        case K::None:
            break;
    }
    // An event carried out that raised a message (a document's value brought
    // within its limits) says it after True, where the windows show it.
    const std::string said = oneLine(withMessages("", messages));
    return said.empty() ? "True" : "True (" + said + ")";
}

fw::LocalReply myServeMessage(const std::string& message) {
    std::string why;
    auto event = myReadMessage(message, &why);
    if (!event) return {false, myRefusalText("The message is malformed: " + why + ".")};
    // While the program winds down it takes no new work: a drawing or export
    // begun now could meet the quit half way.
    if (theQuitRequested) return {false, myRefusalText("VRX is quitting.")};
    theFailureText.clear();
    ++theEventsServed;
    bool handled = false;
    // Nobody waits at the screen for a script: a message its event raises is
    // answered as the program without a display answers it, and said in the
    // reply instead, with windows and without alike.
    const fw::MessagesHeld messages;
    {
        // The windows show the event's outcome once, when it is over: a data
        // change disables Save until its drawing enables it again; painting
        // each step only to paint over it was most of what a large symbol's
        // change cost the windows. Events that come faster than the screen
        // shows them are shown at its pace, the last one always.
        const fw::ViewUpdateHold oncePerEvent(fw::ViewUpdateHold::Pace::ScreenPace);
        // A value still being typed into a palette is committed (and clamped) before
        // a script reads, changes or saves the settings.
        ui::CommitTypedValues();
        // A redraw the palettes queued runs before the event and after it, so a
        // script reads, saves and exports the symbol its last change made.
        Drawing::RunPendingRedraw();
        handled = APP::Event_HandleAppleEvent(*event, event->eventClass, event->eventID);
        // Not after a quit: the drawing would yield to the quit, which waits
        // for this very reply.
        if (!theQuitRequested) Drawing::RunPendingRedraw();
    }
    fw::LocalReply r;
    r.text = myReplyText(*event, handled, messages.texts());
    r.ok = handled && !event->replyIsError;
    if (theQuitRequested) StopScriptServer();
    return r;
}

}  // namespace AEModule
