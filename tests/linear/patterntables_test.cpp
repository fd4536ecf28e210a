// The bar pattern tables of the Resources folder: their format as the makers
// and the PostScript converters read it, their element widths, and — drawn
// straight from the tables into a small EPS — a read-back by an independent
// decoder, so a wrong pattern cannot hide behind a well-formed line.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/text.h"
#include "support/decode_check.h"
#include "symbols/linear/EANParity.h"
#include "symbols/linear/CheckSums.h"

namespace {

const std::string kCR = "\r";
const std::string kTab = "\t";

std::string bundle() {
    const char* b = std::getenv("VRX_BUNDLE");
    return b ? b : VRX_SOURCE_DIR;
}

std::string readTable(const std::string& name) {
    std::ifstream in(bundle() + "/Resources/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    size_t pos = 0;
    for (;;) {
        const size_t hit = s.find(sep, pos);
        if (hit == std::string::npos) {
            out.push_back(s.substr(pos));
            return out;
        }
        out.push_back(s.substr(pos, hit - pos));
        pos = hit + sep.size();
    }
}

// Lines of a table, after the checks every table shares: CR line ends only, no
// line end after the last line, a parameter line whose field 2 is X in millimetres.
std::vector<std::string> tableLines(const std::string& name, double expectedX) {
    const std::string text = readTable(name);
    EXPECT_FALSE(text.empty()) << name;
    EXPECT_EQ(text.find('\n'), std::string::npos) << name << ": LF line end";
    EXPECT_NE(text.back(), '\r') << name << ": line end after the parameter line";
    const auto lines = split(text, kCR);
    const auto param = split(lines.back(), kTab);
    EXPECT_EQ(param.size(), 2u) << name;
    EXPECT_DOUBLE_EQ(fw::Val(param.at(1)), expectedX) << name << ": X of the parameter line";
    return lines;
}

// The PostScript converters recognise exactly these width texts.
const std::set<std::string> kEANWidths{"1.320000000", "0.990000000", "0.660000000", "0.330000000",
                                       "1.015384615", "0.685384615", "0.634615384", "0.304615384"};

double modulesOf(const std::string& w) { return fw::Val(w) / 0.33; }

// --- drawing a run of elements as EPS for the decoder -----------------------------

struct Element {
    double width;  // millimetres
    bool bar;
};

class Symbol {
public:
    void add(double widthMM, bool bar) { els_.push_back({widthMM, bar}); }
    // Fields 2 … of a pattern line; `firstIsBar` says what field 2 is.
    void addLine(const std::string& line, bool firstIsBar, double narrow, double wide, double mmPerUnit) {
        const auto f = split(line, kTab);
        for (size_t i = 1; i < f.size(); ++i) {
            const bool bar = firstIsBar ? (i % 2 == 1) : (i % 2 == 0);
            double w;
            if (mmPerUnit > 0)
                w = fw::Val(f.at(i)) * mmPerUnit;
            else
                w = fw::eq(f.at(i), "z") ? wide : narrow;
            add(w, bar);
        }
    }
    std::string writeEPS(const std::string& dir, const std::string& name, double quietMM) const {
        const double pt = 72 / 25.4, height = 20;
        double x = quietMM;
        std::ostringstream body;
        for (const auto& e : els_) {
            if (e.bar) body << x * pt << " 0 " << e.width * pt << " " << height * pt << " rectfill\n";
            x += e.width;
        }
        const double w = (x + quietMM) * pt;
        const std::string path = dir + "/" + name + ".eps";
        std::ofstream out(path, std::ios::binary);
        out << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " << std::ceil(w) << " " << std::ceil(height * pt)
            << "\n1 setgray 0 0 " << w << " " << height * pt << " rectfill 0 setgray\n"
            << body.str() << "showpage\n";
        return path;
    }

private:
    std::vector<Element> els_;
};

}  // namespace

// --- EAN / UPC -----------------------------------------------------------------------

TEST(PatternTables, EANLayout) {
    const auto lines = tableLines("bpEAN.txt", 0.33);
    ASSERT_EQ(lines.size(), 14u);
    for (int d = 0; d <= 9; ++d) {
        const std::string& line = lines.at(d);
        ASSERT_EQ(line.size(), 145u) << "digit " << d;
        EXPECT_EQ(line.at(0), '0' + d);
        for (int set = 0; set < 3; ++set) {
            const std::string segment = line.substr(1 + 48 * set, 48);
            ASSERT_EQ(segment.at(0), '\t') << "digit " << d << " set " << set;
            const auto f = split(segment, kTab);
            ASSERT_EQ(f.size(), 5u) << "digit " << d << " set " << set;
            double total = 0, bars = 0;
            for (size_t i = 1; i < f.size(); ++i) {
                EXPECT_TRUE(kEANWidths.count(f.at(i))) << "digit " << d << ": width " << f.at(i);
                total += modulesOf(f.at(i));
                // Sets A and B begin with a space, set C with a bar.
                const bool bar = set == 2 ? (i % 2 == 1) : (i % 2 == 0);
                if (bar) bars += modulesOf(f.at(i));
            }
            EXPECT_NEAR(total, 7, 1e-6) << "digit " << d << " set " << set;
            // Set A has odd parity (an odd count of dark modules), B and C even.
            const long darkModules = std::lround(bars);
            EXPECT_NEAR(bars, darkModules, 0.16) << "digit " << d;
            EXPECT_EQ(darkModules % 2, set == 0 ? 1 : 0) << "digit " << d << " set " << set;
        }
    }
    // Normal guard bar-space-bar, centre guard of five, UPC-E end guard of six: one module each.
    const std::vector<size_t> guardElements{3, 5, 6};
    for (size_t g = 0; g < 3; ++g) {
        const auto f = split(lines.at(10 + g), kTab);
        ASSERT_EQ(f.size(), guardElements.at(g) + 1);
        for (size_t i = 1; i < f.size(); ++i) EXPECT_EQ(f.at(i), "0.330000000");
    }
}

TEST(PatternTables, EANSymbolsDecode) {
    const auto lines = tableLines("bpEAN.txt", 0.33);
    const std::string dir = vrxtest::scratchDir("patterntables_ean");
    const double scale = 2;  // twice the nominal size keeps the 1/13-module adjustments visible
    auto segment = [&](char digit, int set) { return lines.at(digit - '0').substr(1 + 48 * set, 48); };
    const std::string& guard = lines.at(10);
    const std::string& centre = lines.at(11);
    const std::string& upceEnd = lines.at(12);

    auto draw = [&](const std::string& chars, const std::string& parity, size_t leftHalf, const std::string& endGuard,
                    bool endFirstIsBar) {
        Symbol s;
        s.addLine(guard, true, 0, 0, scale);
        for (size_t i = 0; i < chars.size(); ++i) {
            if (i == leftHalf) s.addLine(centre, false, 0, 0, scale);
            const bool left = i < leftHalf;
            const int set = left ? (parity.at(i) == 'A' ? 0 : 1) : 2;
            s.addLine(segment(chars.at(i), set), !left, 0, 0, scale);
        }
        s.addLine(endGuard, endFirstIsBar, 0, 0, scale);
        return s;
    };

    // EAN-13 with every digit in every set it can take.
    for (const std::string ean :
         {"4006381333931", "5901234123457", "9780201379624", "0712345678911", "1234567890128", "8812345678903"}) {
        const std::string parity = BarPatternModule::myEANparity(ean.at(0) - '0');
        const Symbol s = draw(ean.substr(1), parity, 6, guard, true);
        // A leading 0 (all set A) is a UPC-A symbol, which decoders report in its 12 digits.
        const std::string expected = ean.at(0) == '0' ? ean.substr(1) : ean;
        EXPECT_TRUE(vrxtest::decodeCheck(s.writeEPS(dir, "ean13_" + ean, 11 * 0.33 * scale), expected));
    }
    // EAN-8 (all set A on the left).
    for (const std::string ean : {"96385074", "12345670", "87654325"}) {
        const Symbol s = draw(ean, "AAAA", 4, guard, true);
        EXPECT_TRUE(vrxtest::decodeCheck(s.writeEPS(dir, "ean8_" + ean, 7 * 0.33 * scale), ean));
    }
    // UPC-E: six digits, the check digit carried by the sets, the end guard of six.
    for (const std::string upce : {"01234565", "04252614", "01987256"}) {
        const std::string body = upce.substr(1, 6);
        ASSERT_EQ(CheckSums::Mod10_1("0" + CheckSums::myZeroInsertion(body)), upce.substr(7, 1)) << upce;
        const std::string parity = BarPatternModule::myUPCparity(upce.at(7) - '0');
        const Symbol s = draw(body, parity, 6, upceEnd, false);
        EXPECT_TRUE(vrxtest::decodeCheck(s.writeEPS(dir, "upce_" + upce, 9 * 0.33 * scale), upce));
    }
}

// --- Code 39 ---------------------------------------------------------------------------

TEST(PatternTables, Code39Layout) {
    const auto lines = tableLines("bpC39.txt", 0.25);
    const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    ASSERT_EQ(lines.size(), chars.size() + 4);  // the characters, "*", start, stop, parameters
    std::set<std::string> patterns;
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        const auto f = split(lines.at(k), kTab);
        ASSERT_EQ(f.size(), 10u) << "line " << k + 1;
        int wide = 0;
        for (size_t i = 1; i < f.size(); ++i) {
            EXPECT_TRUE(f.at(i) == "z" || f.at(i) == "1.016000000") << "line " << k + 1;
            wide += f.at(i) == "z";
        }
        EXPECT_EQ(wide, 3) << "line " << k + 1;  // three of nine elements are wide
        if (k < chars.size()) {
            EXPECT_EQ(f.at(0), std::string(1, chars.at(k)));
            patterns.insert(lines.at(k).substr(1));
        }
    }
    EXPECT_EQ(patterns.size(), chars.size()) << "two characters share a pattern";
    // "*" (line 44), start and stop are the same pattern.
    const size_t n = lines.size();
    EXPECT_EQ(lines.at(n - 3).substr(1), lines.at(n - 2).substr(1));
    EXPECT_EQ(lines.at(n - 4).substr(1), lines.at(n - 3).substr(1));
}

TEST(PatternTables, Code39SymbolsDecode) {
    const auto lines = tableLines("bpC39.txt", 0.25);
    const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    const std::string dir = vrxtest::scratchDir("patterntables_c39");
    const double narrow = 0.5, wide = 1.5;
    for (const std::string& data :
         {std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string("1-2. 3$4/5+6%7")}) {
        Symbol s;
        const size_t n = lines.size();
        s.addLine(lines.at(n - 3), true, narrow, wide, 0);
        for (char c : data) {
            s.add(narrow, false);  // the inter-character gap
            s.addLine(lines.at(chars.find(c)), true, narrow, wide, 0);
        }
        s.add(narrow, false);
        s.addLine(lines.at(n - 2), true, narrow, wide, 0);
        EXPECT_TRUE(vrxtest::decodeCheck(s.writeEPS(dir, "c39_" + std::to_string(data.size()), 10 * narrow), data));
    }
}

// --- ITF -------------------------------------------------------------------------------

TEST(PatternTables, ITFLayout) {
    const auto lines = tableLines("bapITF.txt", 1.016);
    ASSERT_EQ(lines.size(), 103u);
    for (int pair = 0; pair < 100; ++pair) {
        const auto f = split(lines.at(pair), kTab);
        ASSERT_EQ(f.size(), 11u) << "pair " << pair;
        char label[3];
        std::snprintf(label, sizeof label, "%02d", pair);
        EXPECT_EQ(f.at(0), label);
        int wideBars = 0, wideSpaces = 0;
        for (size_t i = 1; i < f.size(); ++i) {
            EXPECT_TRUE(f.at(i) == "z" || f.at(i) == "1.016000000") << "pair " << pair;
            if (f.at(i) == "z") (i % 2 == 1 ? wideBars : wideSpaces)++;
        }
        EXPECT_EQ(wideBars, 2) << "pair " << pair;  // two of five wide in each digit
        EXPECT_EQ(wideSpaces, 2) << "pair " << pair;
    }
    EXPECT_EQ(lines.at(100).substr(1), "\t1.016000000\t1.016000000\t1.016000000\t1.016000000");
    EXPECT_EQ(lines.at(101).substr(1), "\tz\t1.016000000\t1.016000000");
}

TEST(PatternTables, ITFSymbolDecodes) {
    const auto lines = tableLines("bapITF.txt", 1.016);
    const std::string dir = vrxtest::scratchDir("patterntables_itf");
    const double narrow = 0.4, wide = 1.2;
    // Every pair of the table, in ten symbols of ten pairs each.
    for (int first = 0; first < 10; ++first) {
        std::string data;
        Symbol s;
        s.addLine(lines.at(100), true, narrow, wide, 0);
        for (int second = 0; second < 10; ++second) {
            const int pair = 10 * ((first + second) % 10) + second;
            data += std::to_string(pair / 10) + std::to_string(pair % 10);
            s.addLine(lines.at(pair), true, narrow, wide, 0);
        }
        s.addLine(lines.at(101), true, narrow, wide, 0);
        EXPECT_TRUE(vrxtest::decodeCheck(s.writeEPS(dir, "itf_" + data, 10 * narrow), data));
    }
}

// --- Codabar ---------------------------------------------------------------------------

TEST(PatternTables, CodabarLayout) {
    const auto lines = tableLines("bpCodaba.txt", 0.5);
    const std::string chars = "0123456789-$:/.+ABCD";
    ASSERT_EQ(lines.size(), chars.size() + 1);
    for (size_t k = 0; k < chars.size(); ++k) {
        const auto f = split(lines.at(k), kTab);
        ASSERT_EQ(f.size(), 8u) << "line " << k + 1;
        EXPECT_EQ(f.at(0), std::string(1, chars.at(k)));
        int wide = 0;
        for (size_t i = 1; i < f.size(); ++i) {
            EXPECT_TRUE(f.at(i) == "z" || f.at(i) == "0.500000000") << "line " << k + 1;
            wide += f.at(i) == "z";
        }
        // The layout counts on the first twelve characters having two wide elements.
        EXPECT_EQ(wide, k < 12 ? 2 : 3) << "character " << chars.at(k);
    }
}

TEST(PatternTables, CodabarSymbolsDecode) {
    // Only zbar reads some of these, and zbar reads no Codabar under
    // AddressSanitizer (see decode_check.h): the plain suite reads them.
    if (VRX_TESTS_UNDER_ASAN) GTEST_SKIP() << "read back by the plain suite";
    const auto lines = tableLines("bpCodaba.txt", 0.5);
    const std::string chars = "0123456789-$:/.+ABCD";
    const std::string dir = vrxtest::scratchDir("patterntables_codabar");
    const double narrow = 0.4, wide = 1.2;
    for (const std::string data : {"A0123456789B", "C-$:/.+D", "D4012C", "B31117013206375A"}) {
        Symbol s;
        for (size_t i = 0; i < data.size(); ++i) {
            if (i > 0) s.add(narrow, false);
            s.addLine(lines.at(chars.find(data.at(i))), true, narrow, wide, 0);
        }
        const std::string path =
            s.writeEPS(dir, "codabar_" + std::to_string(data.size()) + data.substr(0, 1), 10 * narrow);
        // Decoders differ in whether they show the start and stop characters.
        const auto full = vrxtest::decodeCheck(path, data);
        if (!full) EXPECT_TRUE(vrxtest::decodeCheck(path, data.substr(1, data.size() - 2))) << full.message();
    }
}

// --- Code 128 --------------------------------------------------------------------------

TEST(PatternTables, Code128Layout) {
    const auto lines = tableLines("bpC128.txt", 1);
    ASSERT_EQ(lines.size(), 108u);
    std::set<std::string> patterns;
    for (int v = 0; v <= 106; ++v) {
        const auto f = split(lines.at(v), kTab);
        const size_t elements = v == 106 ? 7 : 6;
        ASSERT_EQ(f.size(), elements + 1) << "value " << v;
        int total = 0, bars = 0;
        for (size_t i = 1; i < f.size(); ++i) {
            ASSERT_TRUE(f.at(i) == "1" || f.at(i) == "2" || f.at(i) == "3" || f.at(i) == "4") << "value " << v;
            const int m = std::atoi(f.at(i).c_str());
            total += m;
            if (i % 2 == 1) bars += m;
        }
        EXPECT_EQ(total, v == 106 ? 13 : 11) << "value " << v;
        EXPECT_EQ(bars % 2, 0) << "value " << v;  // an even count of dark modules
        patterns.insert(lines.at(v).substr(lines.at(v).find('\t')));
    }
    EXPECT_EQ(patterns.size(), 107u) << "two values share a pattern";
}

TEST(PatternTables, Code128SymbolsDecode) {
    const auto lines = tableLines("bpC128.txt", 1);
    const std::string dir = vrxtest::scratchDir("patterntables_c128");
    auto symbol = [&](const std::vector<int>& values, const std::string& name) {
        std::string list;
        for (int v : values) list += std::to_string(v) + "\t";
        const int check = std::atoi(CheckSums::Mod103_2(list).c_str());
        Symbol s;
        for (int v : values) s.addLine(lines.at(v), true, 0, 0, 0.4);
        s.addLine(lines.at(check), true, 0, 0, 0.4);
        s.addLine(lines.at(106), true, 0, 0, 0.4);
        return s.writeEPS(dir, name, 10 * 0.4);
    };
    // Subset B: every value 0 to 94, each the character of code value + 32.
    std::vector<int> b{104};
    std::string textB;
    for (int v = 0; v <= 94; ++v) {
        b.push_back(v);
        textB += static_cast<char>(v + 32);
    }
    EXPECT_TRUE(vrxtest::decodeCheck(symbol(b, "c128_b"), textB));
    // Subset C: every value 0 to 99 as a digit pair.
    std::vector<int> c{105};
    std::string textC;
    for (int v = 0; v <= 99; ++v) {
        c.push_back(v);
        textC += CheckSums::C128LookValIn(v, "C");
    }
    EXPECT_TRUE(vrxtest::decodeCheck(symbol(c, "c128_c"), textC));
    // Start A and the code-set changes: A B, Code C, 12, Code B, c, Code A, D.
    EXPECT_TRUE(vrxtest::decodeCheck(symbol({103, 33, 34, 99, 12, 100, 67, 101, 36}, "c128_sets"), "AB12cD"));
}

// --- the family valid-character strings ------------------------------------------------

TEST(PatternTables, LineOrderFollowsTheValidCharacters) {
    const std::string text = readTable("validCha.txt");
    if (text.empty()) GTEST_SKIP() << "validCha.txt is not in this bundle yet";
    // The last line of each family wins, as the rendering dispatcher reads it.
    std::map<std::string, std::string> valid;
    for (const auto& line : split(text, kCR)) {
        const auto f = split(line, kTab);
        if (f.size() >= 2) valid[f.at(0)] = f.at(1);
    }
    struct Family {
        const char* number;
        const char* table;
        size_t trailingLines;  // start, stop and parameter lines after the characters
    };
    for (const Family fam : {Family{"5", "bpC39.txt", 3}, Family{"9", "bpCodaba.txt", 1}}) {
        if (!valid.count(fam.number)) continue;
        const std::string chars = valid.at(fam.number);
        const auto lines = split(readTable(fam.table), kCR);
        ASSERT_LE(chars.size() + fam.trailingLines, lines.size()) << fam.table;
        for (size_t k = 0; k < chars.size(); ++k) {
            // A character's line is found at its first position, letter case ignored.
            const auto first = fw::InStr(chars, std::string(1, chars.at(k)));
            const auto f = split(lines.at(static_cast<size_t>(first - 1)), kTab);
            EXPECT_TRUE(fw::eq(f.at(0), std::string(1, chars.at(k))))
                << fam.table << ": character " << chars.at(k) << " finds line " << first;
        }
    }
    for (const char* digits : {"1", "2", "3", "4", "8"}) {
        if (valid.count(digits)) EXPECT_EQ(valid.at(digits).substr(0, 10), "0123456789") << "family " << digits;
    }
}
