// The code table: one CR-ended record per code-type variant, TAB-separated fields.
#include <cmath>

#include "framework/text.h"
#include "state/WindowHooks.h"
#include "state/Module1.h"

namespace Module1 {

namespace {

// Byte positions of every separator byte, so each record and field is cut once
// instead of searching the table from its start for every field.
std::vector<std::string> splitBytes(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        if (p == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, p - start));
        start = p + 1;
    }
}

}  // namespace

void myParseCodeTable() {
    // Tables saved on other systems carry CR LF; they read the same as CR.
    std::string text = fw::ReplaceAllB(DataPark, "\r\n", "\r");

    int64_t crs = 0, tabs = 0;
    for (char c : text) {
        if (c == '\r')
            ++crs;
        else if (c == '\t')
            ++tabs;
    }
    RetCount = crs;
    GlobalDelim = tabs + RetCount;
    GlobalRetCount = RetCount;

    if (RetCount < 1) {
        // A table without a single record: nothing to divide by. Say so once and
        // leave an empty array rather than dividing by zero.
        WindowHooks::window(WindowHooks::Win::DelimWarning).Show();
        BCArray.Redim(0, 0);
        LinePark.clear();
        return;
    }

    double q = double(GlobalDelim) / double(RetCount);
    if (q != std::floor(q)) { WindowHooks::window(WindowHooks::Win::DelimWarning).Show(); }
    int64_t n = int64_t(q);

    BCArray.Redim(n, RetCount);
    std::vector<std::string> records = splitBytes(text, '\r');
    for (int64_t i = 1; i <= RetCount; ++i) {
        LinePark = records.at(size_t(i - 1));
        std::vector<std::string> fields = splitBytes(LinePark, '\t');
        for (int64_t j = 1; j <= n && j <= int64_t(fields.size()); ++j) BCArray.at(j, i) = fields.at(size_t(j - 1));
    }
}

}  // namespace Module1
