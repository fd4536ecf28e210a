// Custom formats: code types delivered as files in the "Custom Formats" folder
// beside the program. Each file holds "%%vrx ", a record separator (character
// 30), one code-table row of 47 TAB fields, another record separator and the
// matching human-readable-text row of 166 TAB fields. At start-up the rows of
// every acceptable file join the two tables, before either is parsed.

#include "document/CustomFormats.h"

#include <algorithm>

#include "framework/core.h"
#include "framework/files.h"
#include "framework/text.h"
#include "state/Families.h"
#include "state/Module1.h"

namespace APP {

namespace {

// A custom format is two table rows; anything far larger is not one.
constexpr uint64_t kMaxCustomFormatBytes = 256 * 1024;

// One row of a table text: without line ends inside, closed by one CR. Nullopt
// when the part holds a line end inside it (it would make several rows).
std::optional<std::string> asRow(std::string part) {
    while (!part.empty() && (part.back() == '\r' || part.back() == '\n')) part.pop_back();
    if (part.find_first_of("\r\n") != std::string::npos) return std::nullopt;
    return part + "\r";
}

int64_t tabFields(const std::string& row) { return int64_t(std::count(row.begin(), row.end(), '\t')) + 1; }

// A table text ends with CR before a row is added, so the row does not run on
// from its last line.
void appendRow(std::string& table, const std::string& row) {
    if (!table.empty() && table.back() != '\r') table += '\r';
    table += row;
}

}  // namespace

bool myGetCustomFormats() {
    return fw::guard<bool>("App", "myGetCustomFormats", [] {
        const fw::FolderItem folder = fw::SpecialFolder::CustomFormats();
        if (folder.IsNull() || !folder.Directory()) return true;
        // Files in name order, so the rows come in the same order on every machine;
        // a file that is no custom format is passed over and the rest still count.
        for (const fw::FolderItem& item : folder.Children()) {
            auto text = fw::ReadRegularFile(item, kMaxCustomFormatBytes);
            if (!text) continue;
            const std::vector<std::string> parts = fw::SplitB(*text, std::string(1, char(30)));
            if (parts.size() != 3 || !fw::eq(parts[0], "%%vrx ")) continue;
            const auto code = asRow(parts[1]);
            const auto hrc = asRow(parts[2]);
            if (!code || !hrc) continue;
            if (tabFields(*code) != 47 || tabFields(*hrc) != 166) continue;
            const std::string family = fw::NthField(*code, "\t", 1);
            const std::string name = fw::NthField(*code, "\t", 2);
            const int64_t f = fw::ValInt(family);
            if (family::rowOf(f) == nullptr || fw::Str(f) != fw::Trim(family) || fw::Trim(name).empty()) continue;
            // The text row belongs to the same code type, or the layout would
            // never find it.
            if (fw::ValInt(fw::NthField(*hrc, "\t", 1)) != f || !fw::eq(fw::NthField(*hrc, "\t", 4), name)) continue;
            AddCodeDat = *code;
            AddHRCDat = *hrc;
            appendRow(Module1::HRCDataVar, AddHRCDat);
            appendRow(Module1::DataPark, AddCodeDat);
        }
        return true;
    }, false);
}

}  // namespace APP
