#include "document/ColourImport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "document/DocumentModule.h"
#include "framework/text.h"

namespace ColourImport {

namespace {

// A value of the comment: a plain decimal number (a comma counts as a point)
// from 0 to 1. Returns its text with a point, or "" when it is none.
std::string fraction(const std::string& token) {
    std::string t;
    bool digit = false, point = false;
    for (char ch : token) {
        if (ch >= '0' && ch <= '9')
            digit = true, t += ch;
        else if ((ch == '.' || ch == ',') && !point)
            point = true, t += '.';
        else
            return "";
    }
    if (!digit || t.size() > 32) return "";
    const double v = std::strtod(t.c_str(), nullptr);
    if (!std::isfinite(v) || v < 0.0 || v > 1.0) return "";
    return t;
}

// The name as a PostScript string body: "\\" stands for one backslash.
std::string unescaped(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\') ++i;
        out += s[i];
    }
    return out;
}

// Where the comment begins, as a byte offset (letter case ignored), or npos.
// The text of an EPS file is bytes: a binary preview header or an accented
// title before the comment must not move the place the values are read from.
size_t commentAt(const std::string& text) {
    static const std::string key = "%%cmykcustomcolor:";
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
    const auto hit =
        std::search(text.begin(), text.end(), key.begin(), key.end(), [&](char a, char b) { return lower(a) == b; });
    return hit == text.end() ? std::string::npos : size_t(hit - text.begin());
}

std::string shown(const std::string& s) {
    std::string out;
    for (unsigned char ch : s.substr(0, 80)) out += (ch < 32 || ch == 127) ? ' ' : char(ch);
    return out;
}

// The line of the file a byte offset lies on, counted from 1; a line ends at
// CR, LF or CR LF.
int64_t lineAt(const std::string& text, size_t offset) {
    int64_t line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    return line;
}

}  // namespace

Result parseCustomColours(const std::string& text) {
    Result result;
    const size_t at = commentAt(text);
    if (at == std::string::npos) return result;
    size_t p = at + 19;  // the first character of the first value
    for (int64_t entry = 0; entry < kMaxEntries && p < text.size(); ++entry) {
        // Each refusal says where the entry stands, for the user to find it.
        const std::string where = "line " + std::to_string(lineAt(text, p)) + ": ";
        const size_t q = text.find(')', p);
        if (q == std::string::npos) {
            result.refused.push_back(where + "an entry without its closing parenthesis");
            break;
        }
        const std::string s = text.substr(p, q - p);
        size_t b[4];
        size_t from = 0;
        bool complete = true;
        for (size_t& bi : b) {
            bi = s.find(' ', from);
            if (bi == std::string::npos) {
                complete = false;
                break;
            }
            from = bi + 1;
        }
        if (!complete || b[3] + 2 > s.size()) {
            result.refused.push_back(where + "\"" + shown(s) + "\": not four values and a name");
        } else {
            Colour c;
            c.c = fraction(s.substr(0, b[0]));
            c.m = fraction(s.substr(b[0] + 1, b[1] - b[0] - 1));
            c.y = fraction(s.substr(b[1] + 1, b[2] - b[1] - 1));
            c.k = fraction(s.substr(b[2] + 1, b[3] - b[2] - 1));
            c.name = unescaped(s.substr(b[3] + 2));
            const std::string problem = Module1::myColourNameProblem(c.name);
            if (c.c.empty() || c.m.empty() || c.y.empty() || c.k.empty())
                result.refused.push_back(where + "\"" + shown(c.name) + "\": its values are not fractions from 0 to 1");
            else if (c.name.empty())
                result.refused.push_back(where + "an entry without a name");
            else if (!problem.empty())
                result.refused.push_back(where + "\"" + shown(c.name) + "\": " + problem);
            else
                result.colours.push_back(std::move(c));
        }
        // The next entry is the next comment line, when it continues this one.
        const size_t h = text.find("%%", p);
        if (h == std::string::npos || h + 2 >= text.size() || text[h + 2] != '+') break;
        p = h + 4;
    }
    return result;
}

}  // namespace ColourImport
