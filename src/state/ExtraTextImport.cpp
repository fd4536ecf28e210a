#include "state/ExtraTextImport.h"

#include <algorithm>

#include "framework/text.h"

namespace Module1 {

namespace {

// How many characters of a data `length` long positions `from` to `to` take.
int64_t importedCount(int64_t length, int64_t& from, int64_t& to) {
    from = std::max<int64_t>(from, 1);
    to = std::min(to, length);
    return to < from ? 0 : to - from + 1;
}

}  // namespace

std::string myImportText(const std::string& typed, const std::string& data, int64_t from, int64_t to,
                         bool leftToRight) {
    const int64_t length = fw::Len(data);
    const int64_t n = importedCount(length, from, to);
    if (n == 0) return typed;
    const int64_t start = leftToRight ? from : length - to + 1;
    return typed + myExtraTextClean(fw::Mid(data, start, n));
}

std::string myExtraTextClean(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == 4 || c == 8 || c == 10 || c == 11 || c == 12) continue;
        clean += (c == '\t' || c == '\r') ? ' ' : c;
    }
    return clean;
}

std::string myTypedText(const std::string& drawn, const std::string& data, int64_t from, int64_t to, bool leftToRight) {
    const std::string taken = myImportText("", data, from, to, leftToRight);
    const bool endsWithIt =
        drawn.size() >= taken.size() && drawn.compare(drawn.size() - taken.size(), taken.size(), taken) == 0;
    return endsWithIt ? drawn.substr(0, drawn.size() - taken.size()) : drawn;
}

}  // namespace Module1
