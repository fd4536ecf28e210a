#include "symbols/linear/ISBNModule.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "framework/core.h"
#include "framework/files.h"
#include "framework/text.h"

namespace ISBNModule {

namespace fs = std::filesystem;

namespace {

// The range lists use the separators of every table of the program.
const std::string kTab = "\t";
const std::string kCR = "\r";
const std::string kInvalidData = "Invalid data";

struct ListKind {
    const char* name;      // as the start-up passes it
    const char* fileName;  // in the Data folder
};
const std::array<ListKind, 4> kKinds = {{
    {"", ""},
    {"978RangeList", "978RangeList.tab"},
    {"979RangeList", "979RangeList.tab"},
    {"Addon5RangeList", "Addon5RangeList.tab"},
}};

int64_t kindOfName(const std::string& name) {
    for (int64_t k = 1; k <= 3; ++k)
        if (fw::eq(name, kKinds.at(size_t(k)).name)) return k;
    return 0;
}

std::string& listTextOf(int64_t kind) {
    switch (kind) {
        case 1:
            return nseRangeList;
        case 2:
            return nsnRangeList;
        default:
            return afRangeList;
    }
}

void markNotPresent(int64_t kind) {
    theRangePresent.at(size_t(kind)) = false;
    for (int64_t f = 1; f <= 3; ++f) theRangeDate.at(kind, f) = 0;
    // The build that follows must give an empty table, not an older list's rows.
    listTextOf(kind).clear();
}

// A field counts as a number when, after leading blanks, it starts with a digit.
bool beginsWithDigit(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    return i < field.size() && field[i] >= '0' && field[i] <= '9';
}

// The number written with at least `width` digits, leading zeros added.
std::string padded(int64_t value, int64_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (int64_t(digits.size()) < width) digits.insert(0, size_t(width - int64_t(digits.size())), '0');
    return value < 0 ? "-" + digits : digits;
}

// A 978 or 979 row the lookup can use: every number field present, lengths that
// leave the publication at least one digit, and a range that is not reversed.
bool isbnRowIsSound(const std::vector<std::string>& fields, int64_t group, int64_t lo, int64_t hi, int64_t groupLen,
                    int64_t regLen) {
    for (size_t c = 0; c < 5; ++c)
        if (c >= fields.size() || !beginsWithDigit(fields.at(c))) return false;
    return group >= 0 && groupLen >= 1 && groupLen <= 5 && regLen >= 1 && regLen <= 8 - groupLen && lo <= hi;
}

bool addonRowIsSound(const std::vector<std::string>& fields) {
    if (fields.size() < 2 || !beginsWithDigit(fields.at(0)) || !beginsWithDigit(fields.at(1))) return false;
    if (fw::ValInt(fields.at(0)) > fw::ValInt(fields.at(1))) return false;
    std::string kind = fields.size() >= 6 ? fields.at(5) : "";
    return kind.empty() || fw::eq(kind, "Price2") || fw::eq(kind, "Price3");
}

std::string hyphenate(const state::Array2D<int64_t>& table, const std::string& digits) {
    const int64_t rows = table.Ubound2();
    for (int64_t len = 1; len <= 5; ++len) {
        const int64_t group = fw::ValInt(fw::Left(digits, len));
        for (int64_t row = 1; row <= rows; ++row) {
            if (table.at(1, row) != group) continue;
            const int64_t regLen = table.at(5, row);
            // A damaged row may hold any length; read at most the whole text.
            const int64_t readLen = regLen < 0 ? 0 : std::min<int64_t>(regLen, 64);
            const int64_t reg = fw::ValInt(fw::Mid(digits, len + 1, readLen));
            if (table.at(4, row) == len && table.at(2, row) <= reg && reg <= table.at(3, row)) {
                // Group and registrant must leave at least one publication digit;
                // a row that does not is damaged and hyphenates nothing.
                if (regLen < 1 || regLen > 8 - len) return kInvalidData;
                const int64_t pubLen = 9 - len - regLen;
                const int64_t pub = fw::ValInt(fw::Mid(digits, len + regLen + 1, pubLen));
                return padded(group, len) + "-" + padded(reg, regLen) + "-" + padded(pub, pubLen) + "-" +
                       fw::Right(digits, 1);
            }
        }
    }
    return kInvalidData;
}

std::string describeAddon(const std::string& code) {
    const int64_t value = fw::ValInt(code);
    std::string result = "The add-on code " + code + " is invalid.";
    const int64_t rows = theAddonRange.Ubound2();
    for (int64_t row = 1; row <= rows; ++row) {
        const std::string& loText = theAddonRange.at(1, row);
        const std::string& hiText = theAddonRange.at(2, row);
        // A blank or damaged row is no range: it must not claim the code 0.
        if (!beginsWithDigit(loText) || !beginsWithDigit(hiText)) continue;
        if (fw::ValInt(loText) > value || value > fw::ValInt(hiText)) continue;

        theAddonRangeID.at(1) = row;
        theAddonRangeID.at(3) += 1;
        if (theAddonRangeID.at(3) == 1) theAddonRangeID.at(2) = row;

        const std::string& t1 = theAddonRange.at(3, row);
        const std::string& t2 = theAddonRange.at(4, row);
        const std::string& t3 = theAddonRange.at(5, row);
        const std::string& priceKind = theAddonRange.at(6, row);
        const std::string head = t1 + " '" + code + "' " + t2;
        // The price is cut from the code by position, never computed.
        if (priceKind.empty()) {
            result = head;
        } else if (fw::eq(priceKind, "Price2")) {
            result = head + " $" + fw::Mid(code, 1, 3) + "." + fw::Mid(code, 4, 2) + " " + t3;
        } else if (fw::eq(priceKind, "Price3")) {
            result = head + " $" + fw::Mid(code, 2, 2) + "." + fw::Mid(code, 4, 2) + " " + t3;
        }
        break;
    }
    return result;
}

// The list's bytes, read from its file or given: checked, then split into the
// date and the list text. Bytes that are no list leave it not present, and why.
void readListBytes(int64_t kind, const std::string& fileName, const std::string& bytes) {
    auto refuse = [&](const std::string& why) {
        markNotPresent(kind);
        theRangeListProblem.at(size_t(kind)) = "The file '" + fileName + "' " + why;
    };
    if (bytes.find('\0') != std::string::npos) {
        refuse("is not a text file and was not read.");
        return;
    }

    std::string text = fw::DefineUTF8OrLatin(bytes);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a byte-order mark is no date
    text = myEnforceLines(text, kCR, "\n");

    std::vector<std::string> pieces = fw::SplitB(text, kCR);
    // The empty piece after a final line end is not a list line.
    const bool finalLineEnd = !text.empty() && text.compare(text.size() - kCR.size(), kCR.size(), kCR) == 0;
    if (finalLineEnd && !pieces.empty() && pieces.back().empty()) pieces.pop_back();
    if (int64_t(pieces.size()) - 1 > kMaxRangeRows) {
        refuse("has more than " + std::to_string(kMaxRangeRows) + " rows; it is not a range list and was not read.");
        return;
    }

    theRangePresent.at(size_t(kind)) = true;
    const std::string dateLine = pieces.empty() ? std::string() : pieces.front();
    for (int64_t f = 1; f <= 3; ++f) theRangeDate.at(kind, f) = fw::ValInt(fw::NthFieldB(dateLine, kTab, f));

    std::string list;
    for (size_t i = 1; i < pieces.size(); ++i) {
        if (i > 1) list += kCR;
        list += pieces.at(i);
    }
    listTextOf(kind) = std::move(list);
}

}  // namespace

std::string myRangeFolderPath() { return fw::SpecialFolder::Data().NativePath(); }

std::string myEnforceLines(std::string_view text, std::string_view eol, std::string_view other) {
    return fw::guard(
        "ISBNModule", "myEnforceLines",
        [&]() -> std::string {
            std::string s = fw::ReplaceAllB(text, other, eol);
            if (eol.empty()) return s;
            std::string pair(eol);
            pair += eol;
            return fw::ReplaceAllB(s, pair, eol);
        },
        std::string());
}

void myLoadRangeText(const std::string& name, const std::string& bytes) {
    fw::guard("ISBNModule", "myLoadRangeText", [&]() {
        const int64_t kind = kindOfName(name);
        if (kind == 0) return;
        const std::string fileName = kKinds.at(size_t(kind)).fileName;
        theRangeListProblem.at(size_t(kind)).clear();
        if (int64_t(bytes.size()) > kMaxRangeFileBytes) {
            markNotPresent(kind);
            theRangeListProblem.at(size_t(kind)) = "The file '" + fileName + "' is larger than " +
                                                   std::to_string(kMaxRangeFileBytes / (1024 * 1024)) +
                                                   " MB; it is not a range list and was not read.";
            return;
        }
        readListBytes(kind, fileName, bytes);
    });
}

void myLoadRangeFiles(const std::string& name) {
    fw::guard("ISBNModule", "myLoadRangeFiles", [&]() {
        const int64_t kind = kindOfName(name);
        if (kind == 0) return;
        const std::string fileName = kKinds.at(size_t(kind)).fileName;
        theRangeListProblem.at(size_t(kind)).clear();

        const std::string folder = myRangeFolderPath();
        std::error_code ec;
        const fs::path file = fs::path(folder) / fileName;
        if (folder.empty() || !fs::exists(file, ec)) {
            // A missing list is reported where it is needed, by the verification.
            markNotPresent(kind);
            return;
        }

        // The list is outside input: whatever is wrong with it, the program goes
        // on without it and says why, rather than stopping.
        auto refuse = [&](const std::string& why) {
            markNotPresent(kind);
            theRangeListProblem.at(size_t(kind)) = "The file '" + fileName + "' " + why;
        };
        if (!fs::is_regular_file(file, ec)) {
            refuse("is not a file and was not read.");
            return;
        }
        const auto size = fs::file_size(file, ec);
        if (ec) {
            refuse("could not be read (" + ec.message() + ").");
            return;
        }
        if (size > uint64_t(kMaxRangeFileBytes)) {
            refuse("is larger than " + std::to_string(kMaxRangeFileBytes / (1024 * 1024)) +
                   " MB; it is not a range list and was not read.");
            return;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            refuse("could not be opened.");
            return;
        }
        // Read no more than the limit, even if the file grew since it was measured;
        // piece by piece, so a list of a few kilobytes costs a few kilobytes.
        std::string bytes;
        char chunk[65536];
        while (int64_t(bytes.size()) <= kMaxRangeFileBytes) {
            const size_t want = std::min(sizeof chunk, size_t(kMaxRangeFileBytes) + 1 - bytes.size());
            in.read(chunk, std::streamsize(want));
            bytes.append(chunk, size_t(in.gcount()));
            if (in.bad() || in.gcount() < std::streamsize(want)) break;
        }
        if (in.bad()) {
            refuse("could not be read.");
            return;
        }
        if (int64_t(bytes.size()) > kMaxRangeFileBytes) {
            refuse("is larger than " + std::to_string(kMaxRangeFileBytes / (1024 * 1024)) +
                   " MB; it is not a range list and was not read.");
            return;
        }
        readListBytes(kind, fileName, bytes);
    });
}

bool myBuildRange(int64_t kind) {
    return fw::guard(
        "ISBNModule", "myBuildRange",
        [&]() -> bool {
            if (kind < 1 || kind > 3) return true;
            const std::string& list = listTextOf(kind);
            std::vector<std::string> lines = fw::SplitB(list, kCR);
            // An empty piece after a final CR is no line; an empty line inside the text is a row.
            if (!lines.empty() && lines.back().empty() && list.size() >= kCR.size() &&
                list.compare(list.size() - kCR.size(), kCR.size(), kCR) == 0)
                lines.pop_back();
            const int64_t rows = int64_t(lines.size());

            int64_t damaged = 0, firstDamaged = 0;
            auto noteDamage = [&](int64_t row) {
                if (damaged++ == 0) firstDamaged = row;
            };

            if (kind == 3) {
                theAddonRange.Redim(6, rows);
                for (int64_t row = 1; row <= rows; ++row) {
                    const std::vector<std::string> fields = fw::SplitB(lines.at(size_t(row - 1)), kTab);
                    for (int64_t c = 1; c <= 6; ++c)
                        theAddonRange.at(c, row) = size_t(c) <= fields.size() ? fields.at(size_t(c - 1)) : "";
                    if (!lines.at(size_t(row - 1)).empty() && !addonRowIsSound(fields)) noteDamage(row);
                }
            } else {
                state::Array2D<int64_t>& table = kind == 1 ? theISBNRange : theNSBNRange;
                table.Redim(6, rows);
                for (int64_t row = 1; row <= rows; ++row) {
                    const std::vector<std::string> fields = fw::SplitB(lines.at(size_t(row - 1)), kTab);
                    for (int64_t c = 1; c <= 6; ++c)
                        table.at(c, row) = size_t(c) <= fields.size() ? fw::ValInt(fields.at(size_t(c - 1))) : 0;
                    if (!lines.at(size_t(row - 1)).empty() &&
                        !isbnRowIsSound(fields, table.at(1, row), table.at(2, row), table.at(3, row), table.at(4, row),
                                        table.at(5, row)))
                        noteDamage(row);
                }
            }

            if (damaged > 0) {
                std::string& problem = theRangeListProblem.at(size_t(kind));
                if (!problem.empty()) problem += " ";
                problem += "The file '" + std::string(kKinds.at(size_t(kind)).fileName) + "' has " +
                           std::to_string(damaged) + (damaged == 1 ? " damaged row" : " damaged rows") +
                           " (the first is row " + std::to_string(firstDamaged) +
                           " after the date line); please replace it with a current list.";
            }
            return true;
        },
        false);
}

std::string myRangeFinder(int64_t kind, const std::string& digits) {
    return fw::guard(
        "ISBNModule", "myRangeFinder",
        [&]() -> std::string {
            switch (kind) {
                case 1:
                    return hyphenate(theISBNRange, digits);
                case 2:
                    return hyphenate(theNSBNRange, digits);
                case 3:
                    return describeAddon(digits);
                default:
                    return {};
            }
        },
        std::string());
}

}  // namespace ISBNModule
