#include "framework/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

TEST(Text, FieldsCountSeparatorsPlusOne) {
    struct Case {
        const char* s;
        const char* sep;
        int64_t count;
        int n;
        const char* field;
    } cases[] = {
        {"a\tb\tc", "\t", 3, 2, "b"}, {"", "\t", 0, 1, ""},       {"a", "\t", 1, 2, ""},
        {"a\t\tc", "\t", 3, 2, ""},   {"xABy", "ab", 2, 2, "y"},  {"a||b", "||", 2, 2, "b"},
        {"a\tb\t", "\t", 3, 3, ""},   {"\t", "\t", 2, 1, ""},     {"a,b", ",", 2, 0, ""},
        {"a,b", ",", 2, -1, ""},      {"abc", "", 1, 1, "abc"},   {"a,b,c", ",", 3, 3, "c"},
        {"a,b,c", ",", 3, 4, ""},     {"1.Ä.2", "ä", 2, 2, ".2"}, {"a|||b", "||", 2, 2, "|b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fw::CountFields(c.s, c.sep), c.count) << c.s << " / " << c.sep;
        EXPECT_EQ(fw::NthField(c.s, c.sep, c.n), c.field) << c.s << " / " << c.sep << " " << c.n;
    }
}

TEST(Text, ByteExactFieldsKeepCase) {
    EXPECT_EQ(fw::CountFieldsB("xABy", "ab"), 1);
    EXPECT_EQ(fw::NthFieldB("xABy", "AB", 2), "y");
    EXPECT_EQ(fw::SplitB("a\tb\t", "\t"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_TRUE(fw::SplitB("", "\t").empty());
}

// Reading the fields in turn gives each NthFieldB, and "" past the last.
TEST(Text, FieldsInTurnAreTheNthFields) {
    for (const char* s : {"a\tb\tc", "", "a", "a\t\tc", "a\tb\t", "\t", "\t\t", "0.33\t0.66\t\t1"}) {
        fw::FieldsB fields(s, '\t');
        for (int64_t n = 1; n <= fw::CountFieldsB(s, "\t") + 2; ++n)
            EXPECT_EQ(fields.next(), fw::NthFieldB(s, "\t", n)) << "\"" << s << "\" " << n;
    }
}

TEST(Text, FormatMasks) {
    struct Case {
        double v;
        const char* mask;
        const char* out;
    } cases[] = {
        // heights, widths, magnification
        {0.5, "#.000", ".500"},
        {37.5, "#.000", "37.500"},
        {18.28, "#.000", "18.280"},
        {0, "#.000", ".000"},
        {0.1954, "#.000", ".195"},
        {0.33, "#.00", ".33"},
        {1.32, "#.00", "1.32"},
        {4.9, "#.00", "4.90"},
        {0.052, "#.0000", ".0520"},
        {0.013, "#.0000", ".0130"},
        {80, "#.0", "80.0"},
        {400, "#.0", "400.0"},
        // PostScript numbers: minus only for negatives, no leading zero
        {1, "-#.000", "1.000"},
        {0, "-#.000", ".000"},
        {0.95, "-#.000", ".950"},
        {-0.05, "-#.000", "-.050"},
        {-31.95, "-#.000", "-31.950"},
        {-1.5, "-#.000", "-1.500"},
        {1.5, "-#.000", "1.500"},
        {-0.0004, "-#.000", ".000"},
        {0.4675, "-#.0000", ".4675"},
        {2.5, "-#.00000", "2.50000"},
        {-0.25, "-#.000000", "-.250000"},
        {-2.06, "-#.00", "-2.06"},
        // at least one digit before the point
        {0.468, "-#0.000", "0.468"},
        {0.4677165, "-#0.000", "0.468"},
        {0.374, "-#0.000", "0.374"},
        {-3.2, "-#0.000", "-3.200"},
        {0, "-0.000", "0.000"},
        {-0.25, "-0.00", "-0.25"},
        {0.25, "-0.00", "0.25"},
        {0, "-0.00", "0.00"},
        {-1.125, "-0.0000000", "-1.1250000"},
        {0.25, "0.00", "0.25"},
        {0.1969, "0.000", "0.197"},
        {12.5, "0.0000", "12.5000"},
        // whole numbers
        {7, "00", "07"},
        {26, "00", "26"},
        {123, "00", "123"},
        {5, "0000", "0005"},
        {0, "#", "0"},
        {42, "#####", "42"},
        {12.5, "##.00000", "12.50000"},
        {3, "#.##", "3"},
        {3.14159, "#.##", "3.14"},
        // other mask characters
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0.125, "0.0%", "12.5%"},
        {5, "+0", "+5"},
        {-5, "+0", "-5"},
        {-2.5, "0.0", "-2.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::Format(c.v, c.mask), c.out) << c.v << " " << c.mask;
}

TEST(Text, FormatRoundsHalvesAwayFromZeroAsTheNumberReads) {
    struct Case {
        double v;
        const char* mask;
        const char* out;
    } cases[] = {
        {0.125, "#.00", ".13"},
        {2.675, "#.00", "2.68"},
        {1.005, "#.00", "1.01"},
        {0.25, "#.0", ".3"},
        {-0.25, "#.0", "-.3"},
        {0.35, "#.0", ".4"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.9995, "#.000", "1.000"},
        {9.9999, "00.000", "10.000"},
        {0.0005, "-#.000", ".001"},
        {-0.0005, "-#.000", "-.001"},
        {1e12 + 0.5, "0", "1000000000001"},
        {123456789012.345, "#.00", "123456789012.35"},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::Format(c.v, c.mask), c.out) << c.v << " " << c.mask;
}

TEST(Text, FormatOfNonFiniteValues) {
    EXPECT_EQ(fw::Format(std::numeric_limits<double>::quiet_NaN(), "#.000"), "NaN");
    EXPECT_EQ(fw::Format(std::numeric_limits<double>::infinity(), "#.000"), "INF");
    EXPECT_EQ(fw::Format(-std::numeric_limits<double>::infinity(), "#.000"), "-INF");
}

TEST(Text, StrGeneralForm) {
    struct Case {
        double v;
        const char* out;
    } cases[] = {
        {3, "3"},
        {-12, "-12"},
        {-0.0, "0"},
        {0.33, "0.33"},
        {2.8, "2.8"},
        {2.834645669291339, "2.834646"},
        {0.1 + 0.2, "0.3"},
        {100, "100"},
        {-0.5, "-0.5"},
        {1e20, "1.0e+20"},
        {1.5e-6, "1.5e-06"},
        {12345678.9, "12345679"},
        {0.0125 * 400, "5"},
        {1234567.8, "1234568"},
        {0.000123456789, "0.0001234568"},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::Str(c.v), c.out) << c.v;
    EXPECT_EQ(fw::Str(2.8f), "2.8");  // a Single shows as the decimal it was given
    EXPECT_EQ(fw::Str(0.1f), "0.1");
    EXPECT_EQ(fw::Str(7), "7");
    EXPECT_EQ(fw::Str(int64_t{-9007199254740993}), "-9007199254740993");
    EXPECT_EQ(fw::Str(size_t{42}), "42");
    EXPECT_EQ(fw::Str(std::numeric_limits<double>::quiet_NaN()), "NaN");
    // What Str writes, Val reads back to the precision the settings keep.
    for (double v : {2.834645669291339, 1e20, 1.5e-6, -123.456, 0.0254})
        EXPECT_NEAR(fw::Val(fw::Str(v)), v, std::fabs(v) * 1e-6) << v;
}

TEST(Text, ValReadsTheLeadingNumber) {
    struct Case {
        const char* s;
        double v;
    } cases[] = {
        {"12abc", 12}, {"abc", 0},    {"", 0},       {" 1.5", 1.5},      {"\t7", 7},
        {"-.5", -0.5}, {"+2", 2},     {"1e3", 1000}, {"1e", 1},          {"2E-2x", 0.02},
        {"1,5", 1},    {".", 0},      {"-", 0},      {"1.2.3", 1.2},     {"0.35277", 0.35277},
        {"&h1F", 31},  {"&Hff", 255}, {"&o17", 15},  {"&b101", 5},       {"&B01000001", 65},
        {"&b", 0},     {"&hZZ", 0},   {"&b102", 2},  {"007", 7},         {"0x1F", 0},
        {"inf", 0},    {"nan", 0},    {"-0", 0},     {"  -3.5mm", -3.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(fw::Val(c.s), c.v) << c.s;
    EXPECT_EQ(fw::ValInt("12.9"), 12);
    EXPECT_EQ(fw::ValInt("-12.9"), -12);
    EXPECT_EQ(fw::ValInt("1e300"), INT64_MAX);
}

// A mask of "#", "0" and "." is formatted in a buffer of its own; a mask with
// "," goes the way of every other mask, and below a thousand the separator
// has nothing to separate: the two give one text for every value and mask.
TEST(Text, FormatOfAPlainMaskIsTheGeneralOnes) {
    std::mt19937_64 rng(120);
    const double specials[] = {0, -0.0, 0.5, 0.05, 0.0005, 9.9995, 99.99995, -0.0004, 999.9999999, 1e-9, 123.456};
    for (int i = 0; i < 100000; ++i) {
        std::string mask = rng() % 3 == 0 ? "-" : "";
        for (int k = int(rng() % 4); k > 0; --k) mask += rng() % 2 ? '#' : '0';
        if (rng() % 4 != 0) {
            mask += '.';
            for (int k = int(rng() % 9); k > 0; --k) mask += rng() % 2 ? '#' : '0';
        }
        double v = i < int(std::size(specials)) ? specials[i]
                                                : std::ldexp(double(rng() % (uint64_t(1) << 53)), -int(rng() % 60));
        if (rng() % 2) v = -v;
        if (std::fabs(v) >= 999.5) continue;
        ASSERT_EQ(fw::Format(v, mask), fw::Format(v, mask + ",")) << v << " " << mask;
    }
}

// Plain numbers (the widths of the pattern tables, a document's sizes) are read
// to the very double strtod reads from them, whatever their digits.
TEST(Text, ValOfAPlainNumberIsStrtods) {
    std::mt19937_64 rng(120);
    for (int i = 0; i < 200000; ++i) {
        const int whole = int(rng() % 9), after = int(rng() % 17);
        std::string s = rng() % 4 == 0 ? "-" : "";
        for (int k = 0; k < whole; ++k) s += char('0' + rng() % 10);
        if (after > 0 || whole == 0) s += '.';
        for (int k = 0; k < after; ++k) s += char('0' + rng() % 10);
        if (s == "." || s == "-.") continue;
        const double expected = std::strtod(s.c_str(), nullptr);
        ASSERT_EQ(std::signbit(fw::Val(s)), std::signbit(expected)) << s;
        ASSERT_EQ(fw::Val(s), expected) << s;
    }
}

TEST(Text, RoundHalvesAwayFromZero) {
    EXPECT_EQ(fw::Round(2.5), 3);
    EXPECT_EQ(fw::Round(-2.5), -3);
    EXPECT_EQ(fw::Round(2.4999), 2);
    EXPECT_EQ(fw::Round(-0.4), 0);
}

TEST(Text, BasesInAndOut) {
    EXPECT_EQ(fw::Hex(255), "FF");
    EXPECT_EQ(fw::Hex(0), "0");
    EXPECT_EQ(fw::Hex(-1), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(fw::Bin(5), "101");
    EXPECT_EQ(fw::Bin(0), "0");
    EXPECT_EQ(fw::Oct(0755), "755");
    EXPECT_EQ(fw::Oct(075), "75");
    EXPECT_EQ(fw::Oct(01777), "1777");
    EXPECT_EQ(fw::Oct(0), "0");
    EXPECT_EQ(fw::ParseBase("377", 8), 255);
    EXPECT_EQ(fw::ParseBase("040", 8), 32);
    EXPECT_EQ(fw::ParseBase("1f", 16), 31);
    EXPECT_EQ(fw::ParseBase("128", 8), 10);  // stops at the first foreign digit
    EXPECT_EQ(fw::ParseBase("", 2), 0);
}

TEST(Text, LengthsAndSlicesCountCharacters) {
    const std::string s =
        "a\xC2\xB9"
        "b\xE2\x82\xAC";  // a ¹ b €
    EXPECT_EQ(fw::Len(s), 4);
    EXPECT_EQ(fw::LenB(s), 7);
    EXPECT_EQ(fw::Mid(s, 2, 1), "\xC2\xB9");
    EXPECT_EQ(fw::Mid(s, 3), "b\xE2\x82\xAC");
    EXPECT_EQ(fw::Mid(s, 0, 2), "a\xC2\xB9");  // start below 1 counts as 1
    EXPECT_EQ(fw::Mid(s, 9), "");
    EXPECT_EQ(fw::Mid(s, 2, 0), "");
    EXPECT_EQ(fw::Mid(s, 2, -1), "");
    EXPECT_EQ(fw::Left(s, 2), "a\xC2\xB9");
    EXPECT_EQ(fw::Right(s, 1), "\xE2\x82\xAC");
    EXPECT_EQ(fw::Right(s, 10), s);
    EXPECT_EQ(fw::Left(s, 0), "");
    EXPECT_EQ(fw::MidB(s, 2, 2), "\xC2\xB9");
    EXPECT_EQ(fw::MidB(s, 8), "");
    EXPECT_EQ(fw::LeftB(s, 1), "a");
    EXPECT_EQ(fw::RightB(s, 3), "\xE2\x82\xAC");
}

TEST(Text, InStrIgnoresCaseAndCountsCharacters) {
    struct Case {
        int64_t start;
        const char* s;
        const char* find;
        int64_t pos;
    } cases[] = {
        {1, "Hello World", "world", 7},
        {1, "abc", "x", 0},
        {1, "abcabc", "BC", 2},
        {3, "abcabc", "bc", 5},
        {7, "abcabc", "bc", 0},
        {0, "abc", "a", 1},
        {1, "\xC3\xA9t\xC3\xA9", "\xC3\x89T", 1},
        {2, "\xC3\xA9t\xC3\xA9", "\xC3\x89", 3},
        {1, "abc", "", 1},
        {3, "abc", "", 3},
        {5, "abc", "", 0},
        {1, "", "a", 0},
        {1, "the quick brown FOX", "fox", 17},
        {1, "abcd", "CD", 3},
        {1, "abcd", "CDE", 0},
        {3, "\xC3\xA9tabc", "ABC", 3},
        // The Kelvin sign folds to k: an ASCII word is found in it too.
        {1, "x\xE2\x84\xAA", "K", 2},
        {1, "K\xE2\x84\xAA", "kk", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::InStr(c.start, c.s, c.find), c.pos) << c.s << " " << c.find;
    EXPECT_EQ(fw::InStr("0123456789", "5"), 6);
    EXPECT_EQ(fw::InStrB("aAbB", "B"), 4);
    EXPECT_EQ(fw::InStrB("aAbB", "b"), 3);
    EXPECT_EQ(fw::InStrB(4, "abcabc", "a"), 4);
    EXPECT_EQ(fw::InStrB("\xC3\xA9x", "x"), 3);  // bytes, not characters
}

TEST(Text, ReplaceIgnoringCaseAndByteExact) {
    EXPECT_EQ(fw::Replace("aXbxc", "x", "-"), "a-bxc");
    EXPECT_EQ(fw::ReplaceAll("aXbxc", "x", "-"), "a-b-c");
    EXPECT_EQ(fw::ReplaceB("aXbxc", "x", "-"), "aXb-c");
    EXPECT_EQ(fw::ReplaceAllB("aXbxcx", "x", "--"), "aXb--c--");
    EXPECT_EQ(fw::ReplaceAll("abc", "", "-"), "abc");
    EXPECT_EQ(fw::ReplaceAll("aaa", "aa", "a"), "aa");  // no rescan of the replacement
    EXPECT_EQ(fw::ReplaceAll("1,5", ",", "."), "1.5");
    EXPECT_EQ(fw::ReplaceAll("\xC3\x84pfel", "\xC3\xA4", "ae"), "aepfel");
}

TEST(Text, TrimAndCase) {
    EXPECT_EQ(fw::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(fw::LTrim("  a "), "a ");
    EXPECT_EQ(fw::RTrim("  a "), "  a");
    EXPECT_EQ(fw::Trim("   "), "");
    EXPECT_EQ(fw::Uppercase("abc\xC3\xA9"), "ABC\xC3\x89");
    EXPECT_EQ(fw::Lowercase("ABC\xC3\x89"), "abc\xC3\xA9");
    EXPECT_EQ(fw::Titlecase("hello wORLD"), "Hello World");
}

TEST(Text, CharactersAreCodePoints) {
    EXPECT_EQ(fw::Chr(185), "\xC2\xB9");
    EXPECT_EQ(fw::Len(fw::Chr(185)), 1);
    EXPECT_EQ(fw::Asc(fw::Chr(185)), 185);
    EXPECT_EQ(fw::Asc("A"), 65);
    EXPECT_EQ(fw::Asc(""), 0);
    EXPECT_EQ(fw::Asc("\xE2\x82\xAC"), 0x20AC);
    EXPECT_EQ(fw::AscB("\xC2\xB9"), 0xC2);
    EXPECT_EQ(fw::Chr(13), "\r");
    EXPECT_EQ(fw::Chr(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(fw::Chr(-1), "");
    EXPECT_EQ(fw::ChrB(0xB9), std::string(1, '\xB9'));
    EXPECT_EQ(fw::FromCodePoints(fw::ToCodePoints("a\xC2\xB9z")), "a\xC2\xB9z");
}

TEST(Text, NoCharacterInMoreBytesThanItTakes) {
    // An overlong form (a carriage return or a parenthesis in two or three
    // bytes), a surrogate and a number past Unicode are no characters: each
    // byte stands for itself, and no line end or parenthesis comes out.
    const struct {
        const char* bytes;
        std::vector<char32_t> read;
    } cases[] = {
        {"\xC0\x8D", {0xC0, 0x8D}},
        {"\xC0\xA8", {0xC0, 0xA8}},
        {"\xE0\x80\x8D", {0xE0, 0x80, 0x8D}},
        {"\xF0\x80\x80\xA8", {0xF0, 0x80, 0x80, 0xA8}},
        {"\xED\xA0\x80", {0xED, 0xA0, 0x80}},
        {"\xF4\x90\x80\x80", {0xF4, 0x90, 0x80, 0x80}},
        {"\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", {0x80, 0x800, 0x10000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fw::ToCodePoints(c.bytes), c.read) << c.bytes;
        EXPECT_EQ(fw::FromCodePoints(fw::ToCodePoints(c.bytes)).find_first_of("\r()"), std::string::npos);
    }
}

TEST(Text, EqualityAndOrderIgnoreCase) {
    EXPECT_TRUE(fw::eq("EAN-13", "ean-13"));
    EXPECT_TRUE(fw::eq("\xC3\x84", "\xC3\xA4"));
    EXPECT_FALSE(fw::eq("ab", "abc"));
    EXPECT_LT(fw::compare("apple", "Banana"), 0);
    EXPECT_GT(fw::compare("b", "A"), 0);
    EXPECT_EQ(fw::compare("Code 128", "CODE 128"), 0);
    // Past a plain ASCII start the code points decide: a letter that folds to
    // an ASCII one (the Kelvin sign to k) and an order beyond it.
    EXPECT_TRUE(fw::eq("Code-\xE2\x84\xAA", "code-k"));
    EXPECT_TRUE(fw::eq("\xE2\x84\xAAg", "KG"));
    EXPECT_LT(fw::compare("Stra\xC3\x9F"
                          "e",
                          "stra\xC3\x9F"
                          "f"),
              0);
    EXPECT_GT(fw::compare("ab\xC3\xA4", "AB"), 0);
    EXPECT_LT(fw::compare("ab", "ab\xC3\xA4"), 0);
    EXPECT_TRUE(fw::LessNoCase()("a", "B"));
    EXPECT_TRUE(fw::ToBool("TRUE"));
    EXPECT_TRUE(fw::ToBool("1"));
    EXPECT_FALSE(fw::ToBool("yes"));
    EXPECT_FALSE(fw::ToBool(""));
}

TEST(Text, CodePage1252) {
    EXPECT_EQ(fw::ToWindows1252("A\xE2\x82\xAC\xC3\xA9"), "A\x80\xE9");
    EXPECT_EQ(fw::ToWindows1252("\xE4\xB8\xAD"), "?");  // a character it lacks
    EXPECT_EQ(fw::ToWindows1252(fw::Chr(185)), "\xB9");
    EXPECT_EQ(fw::FromWindows1252("\x80\x99\xE9"), "\xE2\x82\xAC\xE2\x84\xA2\xC3\xA9");
    // Every byte survives the round trip, the five undefined ones included.
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(fw::ToWindows1252(fw::FromWindows1252(all)), all);
    EXPECT_EQ(fw::Windows1252Byte(0x2122), 0x99);
    EXPECT_EQ(fw::Windows1252Byte(0x0100), -1);
}

TEST(Text, MacRoman) {
    EXPECT_EQ(fw::ToMacRoman("\xC3\xA9\xE2\x84\xA2"), "\x8E\xAA");
    EXPECT_EQ(fw::FromMacRoman("\xA5\xDB"), "\xE2\x80\xA2\xE2\x82\xAC");
    EXPECT_EQ(fw::ToMacRoman("\xC2\xB9"), "?");  // superscript one is not in Mac Roman
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(fw::ToMacRoman(fw::FromMacRoman(all)), all);
}

TEST(Text, Utf8Validity) {
    struct Case {
        const char* s;
        bool ok;
    } cases[] = {
        {"plain", true},
        {"\xC3\xA9", true},
        {"\xE2\x82\xAC", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xE9", false},
        {"\xC3", false},
        {"\xC0\xAF", false},
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false},
        {"\xF8\x88\x80\x80\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::IsValidUTF8(c.s), c.ok) << c.s;
    EXPECT_EQ(fw::DefineUTF8OrLatin("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(fw::DefineUTF8OrLatin("caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST(Text, LineEnds) {
    EXPECT_EQ(fw::ReplaceLineEndings("a\r\nb\nc\rd", "\r"), "a\rb\rc\rd");
    EXPECT_EQ(fw::ReplaceLineEndings("\n\n", "|"), "||");
}

}  // namespace

namespace {

// Field n of a long text read in a loop, as readers do: resuming the last walk must
// never give fields of an earlier text that started the same way or was changed.
TEST(Text, SequentialFieldReadsFollowTheCurrentText) {
    std::string s;
    for (int i = 1; i <= 100; ++i) s += "f" + std::to_string(i) + "\t";
    for (int i = 1; i <= 100; ++i) ASSERT_EQ(fw::NthField(s, "\t", i), "f" + std::to_string(i));
    EXPECT_EQ(fw::NthField(s, "\t", 101), "");
    EXPECT_EQ(fw::NthField(s, "\t", 102), "");
    // The same buffer changed in place before the remembered point.
    std::string t = s;
    ASSERT_EQ(fw::NthField(t, "\t", 50), "f50");
    t[1] = '\t';  // "f\t" + "1" ...: every later field moves up by one
    EXPECT_EQ(fw::NthField(t, "\t", 51), "f50");
    // A shorter text that shares the beginning.
    std::string shortText = s.substr(0, s.find("f40"));
    EXPECT_EQ(fw::NthField(shortText, "\t", 60), "");
    EXPECT_EQ(fw::NthField(shortText, "\t", 39), "f39");
    // Going backwards and another separator.
    EXPECT_EQ(fw::NthField(s, "\t", 20), "f20");
    EXPECT_EQ(fw::NthField(s, "f", 30), "29\t");
    EXPECT_EQ(fw::CountFields(s, "\t"), 101);
    EXPECT_EQ(fw::CountFields(s, "F"), 101);
}

}  // namespace

// A pattern line's numbers are read once and kept by the line's text: each
// answer is the plain reading of the line asked for, whichever line came
// before, the same string changed in place, or a line that differs from a
// kept one only far into it.
TEST(Text, KeptNumbersAreEachLinesOwn) {
    auto plain = [](const std::string& line) {
        std::vector<double> out;
        fw::FieldsB fields(line, '\t');
        fields.next();
        for (int64_t k = fw::CountFieldsB(line, "\t"); k >= 2; --k) out.push_back(fw::Val(fields.next()));
        return out;
    };
    const std::vector<std::string> lines = {
        "0\t0.990000000\t0.660000000\t0.330000000\t0.330000000",
        "0\t0.990000000\t0.660000000\t0.330000000\t0.330000001",
        "1\t0.990000000\t0.660000000\t0.330000000\t0.330000000",
        "\t0.330000000\t0.990000000",
        "G\t1\t\tz\t-2.5e1",
        "X",
        "",
        "\t",
    };
    std::string inPlace = lines.front();
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines.at(round == 1 ? lines.size() - 1 - i : i);
            EXPECT_EQ(fw::KeptNumbersAfterLabel(line), plain(line)) << line;
            inPlace.back() = char('0' + (i + size_t(round)) % 10);
            EXPECT_EQ(fw::KeptNumbersAfterLabel(inPlace), plain(inPlace)) << inPlace;
        }
}

// Slices, lengths and equality of long text with ASCII runs and wider
// characters at every place: each is the character-by-character answer.
TEST(Text, SlicesOfLongMixedTextCountCharacters) {
    const std::vector<std::string> pieces = {"a", "B", "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "0123456789"};
    for (size_t at = 0; at < 24; ++at) {
        std::string s;
        for (size_t k = 0; k < 24; ++k) s += k == at ? pieces.at(2 + k % 3) : pieces.at(k % 2 ? 5 : k % 2);
        const std::vector<char32_t> cps = fw::ToCodePoints(s);
        const auto n = int64_t(cps.size());
        EXPECT_EQ(fw::Len(s), n);
        for (int64_t start = 1; start <= n + 1; start += 3)
            for (int64_t count : {1, 7, 8, 9, 40}) {
                const auto from = std::min<size_t>(size_t(start - 1), cps.size());
                const auto to = std::min<size_t>(from + size_t(count), cps.size());
                const std::vector<char32_t> part(cps.begin() + long(from), cps.begin() + long(to));
                EXPECT_EQ(fw::Mid(s, start, count), fw::FromCodePoints(part)) << s << " " << start << " " << count;
                const std::vector<char32_t> left(cps.begin(),
                                                 cps.begin() + long(std::min<size_t>(size_t(count), cps.size())));
                EXPECT_EQ(fw::Left(s, count), fw::FromCodePoints(left));
            }
    }
    // Equality answers as the order does, the first letters' case or not.
    const char* const words[] = {"Wenlow",       "wenlow",       "Xenlow",        "",   "W",
                                 "\xC3\x84rger", "\xC3\xA4rger", "\xE2\x84\xAAg", "kg", "Kh"};
    for (const char* a : words)
        for (const char* b : words) EXPECT_EQ(fw::eq(a, b), fw::compare(a, b) == 0) << a << " / " << b;
}
