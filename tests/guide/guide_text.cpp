#include "guide_text.h"

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace guide {

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";  // "…"

bool startsWith(const std::string& s, size_t at, const std::string& prefix) {
    return s.compare(at, prefix.size(), prefix) == 0;
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The text with fenced blocks taken out (their lines left empty).
std::string withoutFences(const std::string& text) {
    std::string out;
    bool fenced = false;
    for (const std::string& l : lines(text)) {
        if (l.rfind("```", 0) == 0) {
            fenced = !fenced;
            out += "\n";
            continue;
        }
        out += (fenced ? std::string() : l) + "\n";
    }
    return out;
}

std::string escapeForRegex(const std::string& s) {
    static const std::string special = R"(\^$.|?*+()[]{})";
    std::string out;
    for (char c : s) {
        if (special.find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string readGuide() {
    std::ifstream in(std::string(VRX_SOURCE_DIR) + "/docs/UserGuide.md", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<Section> sections(const std::string& markdown) {
    std::vector<Section> out;
    bool fenced = false;
    for (const std::string& l : lines(markdown)) {
        if (l.rfind("```", 0) == 0) fenced = !fenced;
        const int level = fenced ? 0 : l.rfind("### ", 0) == 0 ? 3 : l.rfind("## ", 0) == 0 ? 2 : 0;
        if (level > 0) {
            out.push_back({level, trim(l.substr(size_t(level) + 1)), ""});
        } else if (!out.empty()) {
            out.back().text += l + "\n";
        }
    }
    return out;
}

Section section(const std::string& markdown, const std::string& title) {
    for (const Section& s : sections(markdown))
        if (s.title == title) return s;
    return {};
}

std::string oneLine(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string prose(const std::string& text) {
    const std::string plain = withoutFences(text);
    std::string out;
    for (size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] != '`') {
            out += plain[i];
            continue;
        }
        const size_t end = plain.find('`', i + 1);
        if (end == std::string::npos) break;
        out += ' ';
        i = end;
    }
    return out;
}

std::vector<std::string> codeSpans(const std::string& text) {
    const std::string plain = withoutFences(text);
    std::vector<std::string> out;
    for (size_t i = plain.find('`'); i != std::string::npos; i = plain.find('`', i + 1)) {
        const size_t end = plain.find('`', i + 1);
        if (end == std::string::npos) break;
        out.push_back(oneLine(plain.substr(i + 1, end - i - 1)));
        i = end;
    }
    return out;
}

std::vector<std::string> boldNames(const std::string& text) {
    const std::string p = prose(text);
    std::vector<std::string> out;
    for (size_t i = p.find("**"); i != std::string::npos; i = p.find("**", i + 2)) {
        const size_t end = p.find("**", i + 2);
        if (end == std::string::npos) break;
        out.push_back(oneLine(p.substr(i + 2, end - i - 2)));
        i = end;
    }
    return out;
}

std::vector<std::string> menuPathProblems(const std::string& text, const std::vector<Menu>& menuBar) {
    const std::string p = oneLine(text);
    std::vector<std::string> problems;
    // The longest caption of the menu's items that the text has at `at`, whole
    // (no letter or digit follows it).
    auto itemAt = [&](const Menu& menu, size_t at) -> const Menu* {
        const Menu* best = nullptr;
        for (const Menu& item : menu.items) {
            if (item.caption.empty() || !startsWith(p, at, item.caption)) continue;
            const size_t end = at + item.caption.size();
            if (end < p.size() && wordChar(p[end]) && wordChar(item.caption.back())) continue;
            if (!best || item.caption.size() > best->caption.size()) best = &item;
        }
        return best;
    };
    // An item quoted not quite as its menu reads it ("Open Recent" for
    // "OpenRecent..."): the same letters and digits in the same order.
    auto lettersOf = [](const std::string& s, size_t from, size_t count, size_t* end) {
        std::string out;
        size_t i = from;
        for (; i < s.size() && out.size() < count; ++i) {
            const char c = s[i];
            if (wordChar(c))
                out += char(std::tolower(static_cast<unsigned char>(c)));
            else if (c != ' ' && c != '.')
                break;
        }
        if (end) *end = i;
        return out;
    };
    auto nearlyAt = [&](const Menu& menu, size_t at) -> const Menu* {
        const Menu* best = nullptr;
        size_t most = 0;
        for (const Menu& item : menu.items) {
            const std::string letters = lettersOf(item.caption, 0, item.caption.size(), nullptr);
            size_t end = 0;
            if (letters.size() >= 3 && letters.size() > most && lettersOf(p, at, letters.size(), &end) == letters &&
                (end >= p.size() || !wordChar(p[end]))) {
                best = &item;
                most = letters.size();
            }
        }
        return best;
    };
    auto captions = [](const Menu& menu) {
        std::string all;
        for (const Menu& item : menu.items)
            if (!item.caption.empty()) all += (all.empty() ? "" : ", ") + item.caption;
        return all;
    };
    const std::regex path(R"(\b([A-Z][A-Za-z0-9]*) > )");
    for (auto m = std::sregex_iterator(p.begin(), p.end(), path); m != std::sregex_iterator(); ++m) {
        const std::string top = (*m)[1];
        const Menu* menu = nullptr;
        for (const Menu& candidate : menuBar)
            if (candidate.caption == top) menu = &candidate;
        const size_t from = size_t(m->position(0));
        auto quoted = [&](size_t to) { return "\"" + p.substr(from, std::min(to, p.size()) - from) + "\""; };
        if (!menu) {
            problems.push_back(quoted(from + 40) + ": the menu bar has no menu \"" + top + "\"");
            continue;
        }
        size_t at = from + m->length(0);
        for (;;) {
            const Menu* item = itemAt(*menu, at);
            if (!item) {
                problems.push_back(quoted(at + 24) + ": the menu \"" + menu->caption + "\" holds " + captions(*menu));
                break;
            }
            at += item->caption.size();
            if (startsWith(p, at, " > ") && !item->items.empty()) {
                menu = item;
                at += 3;
                continue;
            }
            // A list of items of the same menu goes on while its next word is one.
            bool more = false;
            for (const char* sep : {", ", " and ", " or "}) {
                const std::string s = sep;
                if (!startsWith(p, at, s)) continue;
                if (itemAt(*menu, at + s.size())) {
                    at += s.size();
                    more = true;
                } else if (const Menu* near = nearlyAt(*menu, at + s.size())) {
                    problems.push_back(quoted(at + s.size() + near->caption.size() + 2) + ": the menu \"" +
                                       menu->caption + "\" reads \"" + near->caption + "\"");
                }
                break;
            }
            if (!more) break;
        }
    }
    return problems;
}

const char* const kChordPattern =
    "(?:(?:Ctrl|Shift|Alt)\\+)*(?:Page Down|Page Up|Return|Enter|Escape|Tab|Backspace|Delete|Home|End|Space|"
    "F[0-9]{1,2}|[A-Z0-9])";
const char* const kChordListPattern =
    "(?:(?:Ctrl|Shift|Alt)\\+)*(?:Page Down|Page Up|Return|Enter|Escape|Tab|Backspace|Delete|Home|End|Space|"
    "F[0-9]{1,2}|[A-Z0-9])(?:(?:, | and | or )(?:(?:Ctrl|Shift|Alt)\\+)*(?:Page Down|Page Up|Return|Enter|Escape|"
    "Tab|Backspace|Delete|Home|End|Space|F[0-9]{1,2}|[A-Z0-9]))*";

std::vector<Chord> chords(const std::string& text) {
    // With a modifier any key; alone only the keys no sentence uses as a word.
    const std::regex chord(
        R"(\b(?:(?:(?:Ctrl|Shift|Alt)\+)+(?:Page Down|Page Up|Return|Enter|Escape|Tab|Backspace|Delete|Home|End|Space|F[0-9]{1,2}|[A-Z0-9])|Return|Enter|Escape|Tab)\b)");
    std::vector<Chord> out;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), chord); m != std::sregex_iterator(); ++m)
        out.push_back({m->str(), size_t(m->position(0))});
    return out;
}

Keys keysOf(const std::string& chord) {
    Keys k;
    std::string rest = chord;
    for (;;) {
        if (rest.rfind("Ctrl+", 0) == 0)
            k.ctrl = true;
        else if (rest.rfind("Shift+", 0) == 0)
            k.shift = true;
        else if (rest.rfind("Alt+", 0) == 0)
            k.alt = true;
        else
            break;
        rest = rest.substr(rest.find('+') + 1);
    }
    k.key = rest;
    return k;
}

std::vector<std::string> chordList(const std::string& list) {
    std::vector<std::string> out;
    const std::regex one(kChordPattern);
    for (auto m = std::sregex_iterator(list.begin(), list.end(), one); m != std::sregex_iterator(); ++m)
        out.push_back(m->str());
    return out;
}

std::vector<Refusal> refusals(const std::string& markdown) {
    const Section s = section(markdown, "When a symbol will not draw");
    // The items: a line "- `message` ..." and the lines indented under it.
    std::vector<std::string> items;
    for (const std::string& l : lines(s.text)) {
        if (l.rfind("- `", 0) == 0)
            items.push_back(l.substr(2));
        else if (!items.empty() && l.rfind("  ", 0) == 0 && !trim(l).empty())
            items.back() += " " + trim(l);
        else if (!items.empty() && trim(l).empty())
            items.push_back("");  // the list ends: no later paragraph joins the last item
    }
    const std::regex example(
        R"re([Ff]or "([^"]+)"([^,`]*), (?:which [^`]*?, )?`([^`]+)` is (refused|drawn)(?: too)?(?: and `([^`]+)` drawn)?(?:, and so is `([^`]+)`)?)re");
    std::vector<Refusal> out;
    for (const std::string& raw : items) {
        if (raw.empty()) continue;
        // One line, the blanks inside its quotes kept: a message may have two.
        const std::string& item = raw;
        const size_t end = item.find('`', 1);
        if (item.empty() || item[0] != '`' || end == std::string::npos) continue;
        Refusal r{item.substr(1, end - 1), {}};
        for (auto m = std::sregex_iterator(item.begin() + long(end), item.end(), example); m != std::sregex_iterator();
             ++m) {
            const std::string type = (*m)[1], qualifier = trim((*m)[2]);
            r.examples.push_back({type, qualifier, (*m)[3], (*m)[4] == "refused"});
            if ((*m)[5].matched) r.examples.push_back({type, qualifier, (*m)[5], false});
            if ((*m)[6].matched) r.examples.push_back({type, qualifier, (*m)[6], true});
        }
        out.push_back(r);
    }
    return out;
}

bool saysMessage(const std::string& reply, const std::string& message) {
    // "…" stands for a word (a character, a number, an AI), or at the end of
    // the message for what is left (a code type's name).
    std::string pattern;
    size_t at = 0;
    for (size_t hole = message.find(kEllipsis); hole != std::string::npos; hole = message.find(kEllipsis, at)) {
        pattern += escapeForRegex(message.substr(at, hole - at));
        at = hole + kEllipsis.size();
        pattern += at == message.size() ? "(.+)" : "([^ ]+)";
    }
    pattern += escapeForRegex(message.substr(at));
    const std::regex whole(pattern);
    // The reply whole, or its first lines.
    if (std::regex_match(reply, whole)) return true;
    for (size_t cut = reply.find("; "); cut != std::string::npos; cut = reply.find("; ", cut + 1))
        if (std::regex_match(reply.substr(0, cut), whole)) return true;
    return false;
}

}  // namespace guide
