#pragma once
// The code table's rows and, per family, the data tried on a row in turn until
// one draws: the same choice for the tests that make one document per row and
// for the benchmarks that draw every row. Header-only, so the benchmarks can use
// it without linking the test support.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/text.h"
#include "resources/ResourceText.h"
#include "state/Families.h"

namespace vrxtest {

// A datum per family that the program takes, first one that fits the row.
inline const std::vector<std::string>& rowCandidates(int64_t family) {
    static const std::vector<std::vector<std::string>> byFamily = [] {
        auto digits = [](const std::string& stem) {
            std::vector<std::string> v;
            for (int d = 0; d <= 9; ++d) v.push_back(stem + std::to_string(d));
            return v;
        };
        auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
            a.insert(a.end(), b.begin(), b.end());
            return a;
        };
        std::vector<std::vector<std::string>> t(family::rows().size() + 1);
        t[1] = {"4006381333931", "96385074", "12", "52495"};
        t[2] = {"15400141288763", "1234567890", "12", "1234", "123457"};
        t[3] = {"978-0-306-40615-7", "9780306406157", "0-306-40615-2", "0306406152"};
        t[4] = {"036000291452", "1234565"};
        t[5] = join(join(join(join({"ABC123", "Abc-12"}, digits("12345678")), digits("1234567")), digits("-123456")),
                    digits("-1234567"));
        t[6] = join(join({"01234567094987654321", "12345", "123456789", "12345678901"}, digits("4012345678")),
                    digits("401234567890"));
        t[7] = join(join({"ABC123", "(01)09501101530003(10)AB12", "0109501101530003", "(01)09501101530003",
                          "(02)09501101530003(37)10"},
                         digits("0009501101000000001")),
                    digits("00095011010000000"));
        t[8] = {"0317-847100", "0317847100"};
        t[9] = {"A40156B", "A123456B"};
        t[10] = {"1234ABCD", "SN34RD1A"};
        t[11] = {"https://example.com/vrx 0123456789"};
        t[12] = {"09501101530003", "(01)99501101530006(3103)001250(10)AB12", "0199501101530006"};
        t[13] = {"ABC123", "(01)09501101530003(10)AB12"};
        for (auto& v : t) v.insert(v.end(), {"ABC123", "12345", "1234567890"});
        // Data only one row takes, after the rest so that no other row's choice
        // changes: decimal character codes (Full ASCII N), an SSCC with its AI
        // (Kaldor 1, Brovik), AI 02 with AI 37 and its count (Varnick), a
        // coupon's element string.
        t[5].push_back("65,66,67");
        t[7].insert(t[7].end(), {"00106141411234567897", "02095011015300033710"});
        t[12].push_back("(8110)1061414165432132501101203140131");
        return t;
    }();
    // A number no family has gets only the data every family tries.
    return family::rowOf(family) != nullptr ? byFamily.at(size_t(family)) : byFamily.at(0);
}

// The add-ons tried, in turn, on a row that takes one.
inline const std::vector<std::string>& rowAddonCandidates() {
    static const std::vector<std::string> addons{"12", "52495", "123457", "1234"};
    return addons;
}

struct TableRow {
    int index = 0;
    int64_t family = 0;
    std::string name;
};

// The code table's rows, in order.
inline std::vector<TableRow> codeTableRows() {
    std::vector<TableRow> rows;
    for (const std::string& line : fw::SplitB(res::_x_CodeDat::CodeDat(), "\r")) {
        const auto f = fw::SplitB(line, "\t");
        if (f.size() > 45 && !fw::Trim(f[0]).empty()) rows.push_back({int(rows.size()), fw::ValInt(f[0]), f[1]});
    }
    return rows;
}

}  // namespace vrxtest
