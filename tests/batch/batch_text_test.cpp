// The batch's text work: data files into record lists, the type detection, the
// spaces and blank lines of the records and the increment numbering.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/BatchProduction.h"
#include "framework/text.h"

namespace {

using namespace batch;

struct ImportCase {
    const char* what;
    std::string file;
    int64_t type;
    std::string records;
    int64_t handledAs;
    std::string message;
};

TEST(BatchImport, RecordListsOfEachFileType) {
    const std::vector<ImportCase> cases = {
        {"comma: commas and lines end records", "A,B\rC", CommaDelimited, "A\rB\rC", CommaDelimited, ""},
        {"comma: empty fields give no record", "A,,B", CommaDelimited, "A\rB", CommaDelimited, ""},
        {"blank lines give no record, spaces stay", "1\r\r  \r2\r", CommaDelimited, "1\r  \r2", CommaDelimited, ""},
        {"CR LF, LF and LF CR line ends", "1\r\n2\n3\n\r4", CommaDelimited, "1\r2\r3\r4", CommaDelimited, ""},
        {"comma file holding tabs is imported with a caution", "1\t2\r3", CommaDelimited, "1\t2\r3", CommaDelimited,
         "Tabs detected. Have you selected the correct file type?"},
        {"a leading tab is not looked at", "\t1\t2", CommaDelimited, "\t1\t2", CommaDelimited, ""},
        {"tab file", "A\tB\rC", TabDelimited, "A\rB\rC", TabDelimited, ""},
        {"multi-column comma: columns joined by TAB", "a,b\nc,d\n", MultiComma, "a\tb\rc\td", MultiComma, ""},
        {"multi-column: inconsistent lines import nothing", "a,b\r\rc,d\r", MultiComma, "", MultiComma,
         "The import file has an inconsistent number of commas per line. "},
        {"multi-column: last line without line end is free", "a,b\rc,d,e", MultiComma, "a\tb\rc\td\te", MultiComma, ""},
        {"multi-column tab with commas imports nothing", "a\tb,c\rd\te,f\r", MultiTab, "", MultiTab,
         "Commas detected. Make sure correct file type is selected and import again."},
        {"auto: digits only is comma-delimited", "1234\r5678\r", AutoDetect, "1234\r5678", CommaDelimited, ""},
        {"auto: two columns by commas", "a,b\rc,d\r", AutoDetect, "a\tb\rc\td", MultiComma, ""},
        {"auto: one line of three columns", "a,b,c", AutoDetect, "a\tb\tc", MultiComma, ""},
        {"auto: two columns by tabs", "a\tb\rc\td\r", AutoDetect, "a\tb\rc\td", MultiTab, ""},
        {"auto: uneven commas are not classified, and said", "a,b,c\rd,e,f,g\rh\r", AutoDetect, "", AutoDetect,
         kTypeNotDetected},
        {"auto: as many tabs as commas is BAD", "a,b,c,d,e,f\t\t\t\t\t\r\r\r", AutoDetect, "", AutoDetect,
         kTypeNotDetected},
        {"auto: blank lines between two columns", "a,b\r\rc,d\r", AutoDetect, "", AutoDetect, kTypeNotDetected},
        {"auto: blank lines between tab columns", "\r\r\nx\ty\r\n\r\nz\tw\r\n\r\n", AutoDetect, "", AutoDetect,
         kTypeNotDetected},
    };
    for (const ImportCase& c : cases) {
        const ImportResult r = prepareRecords(c.file, c.type);
        EXPECT_EQ(r.records, c.records) << c.what;
        EXPECT_EQ(r.type, c.handledAs) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
    }
}

TEST(BatchImport, ClassesAndFieldCounts) {
    EXPECT_EQ(classifyText("a,b,c\rd,e\r"), "COMCR");  // 3 commas, 2 line ends: 3 mod 3
    EXPECT_EQ(classifyText("1\r2\r"), "CR");
    EXPECT_EQ(classifyText("a\tb"), "TABLF");
    EXPECT_EQ(classifyText("a,b,c,d,e,f\r\r\r"), "");
    EXPECT_TRUE(uniformity(",", "a,b\rc,d\r"));
    EXPECT_FALSE(uniformity(",", "a,b\r\rc,d\r"));
    EXPECT_TRUE(uniformity(",", "a,b"));
}

// The import as it was made before it became one pass: three replacements for
// the line ends, the lines checked by splitting a copy of the text into
// strings, the type's separator replaced in another copy, split into pieces
// and the non-empty ones joined; record n fetched by walking the list from its
// start. The one-pass import and fetch must give the same on awkward files.
std::string cleanedByReplacing(const std::string& text) {
    return fw::ReplaceAllB(fw::ReplaceAllB(fw::ReplaceAllB(text, "\r\n", "\r"), "\n\r", "\r"), "\n", "\r");
}

bool uniformLinesBySplitting(const std::string& delimiter, const std::string& text) {
    const std::vector<std::string> pieces = fw::SplitB(fw::ReplaceAllB(text, "\n", "\r"), "\r");
    auto fields = [&](const std::string& piece) -> int64_t {
        if (piece.empty()) return 0;
        int64_t n = 1;  // the next search starts one byte on, as it always has
        for (size_t p = piece.find(delimiter); p != std::string::npos; p = piece.find(delimiter, p + 1)) ++n;
        return n;
    };
    if (pieces.size() <= 2) return true;
    for (size_t i = 1; i + 1 < pieces.size(); ++i)
        if (fields(pieces.at(i)) != fields(pieces.front())) return false;
    return true;
}

ImportResult importedByCopies(const std::string& original, int64_t fileType) {
    ImportResult out;
    const std::string text = cleanedByReplacing(original);
    int64_t type = fileType;
    if (type == AutoDetect)
        if (auto d = detectedType(text)) type = *d;
    out.type = type;
    auto after = [](const std::string& t, const char* d) { return fw::InStrB(t, d) > 1; };
    std::string prepared;
    if (type == CommaDelimited) {
        prepared = fw::ReplaceAllB(text, ",", "\r");
        if (after(prepared, "\t")) out.message = "Tabs detected. Have you selected the correct file type?";
    } else if (type == TabDelimited) {
        prepared = fw::ReplaceAllB(text, "\t", "\r");
        if (after(prepared, ",")) out.message = "Commas detected. Have you selected the correct file type?";
    } else if (type == MultiComma || type == MultiTab) {
        const bool comma = type == MultiComma;
        prepared = comma ? fw::ReplaceAllB(text, ",", "\t") : text;
        if (!uniformLinesBySplitting(comma ? "," : "\t", text)) {
            out.message = std::string("The import file has an inconsistent number of ") + (comma ? "commas" : "tabs") +
                          " per line. ";
            prepared.clear();
        } else if (after(text, comma ? "\t" : ",")) {
            out.message = std::string(comma ? "Tabs" : "Commas") +
                          " detected. Make sure correct file type is selected and import again.";
            prepared.clear();
        }
    } else if (!text.empty()) {
        out.message = kTypeNotDetected;
    }
    for (const std::string& piece : prepared.empty() ? std::vector<std::string>{} : fw::SplitB(prepared, "\r")) {
        if (piece.empty()) continue;
        if (!out.records.empty()) out.records += "\r";
        out.records += piece;
    }
    return out;
}

void expectSameImport(const std::string& raw) {
    SCOPED_TRACE(fw::ReplaceAllB(fw::ReplaceAllB(fw::ReplaceAllB(raw, "\r", "<CR>"), "\n", "<LF>"), "\t", "<TAB>"));
    const std::string text = decodeDataFile(raw);
    ASSERT_EQ(DelimiterCleaner(text), cleanedByReplacing(text));
    for (const char* d : {",", "\t", ",,"}) ASSERT_EQ(uniformity(d, text), uniformLinesBySplitting(d, text)) << d;
    for (int64_t type : {CommaDelimited, TabDelimited, MultiComma, MultiTab, AutoDetect}) {
        SCOPED_TRACE(type);
        const ImportResult r = prepareRecords(text, type), before = importedByCopies(text, type);
        ASSERT_EQ(r.records, before.records);
        ASSERT_EQ(r.type, before.type);
        ASSERT_EQ(r.message, before.message);
        const std::vector<std::string_view> views = recordViews(r.records);
        ASSERT_EQ(int64_t(views.size()), fw::CountFieldsB(r.records, "\r"));
        for (int64_t n = 1; n <= int64_t(views.size()); ++n)
            ASSERT_EQ(std::string(views.at(size_t(n - 1))), fw::NthFieldB(r.records, "\r", n)) << n;
    }
}

TEST(BatchImport, OnePassImportAndFetchMatchTheRecordByRecordWalk) {
    const std::vector<std::string> files = {
        "\"a,b\",c\r\"d\",\"e,f\"\r",                 // quotes are data, their commas too
        "a,,b\r,c,\r,,\r",                            // empty fields and empty records
        "1\t2\t3\r\n4\t5\t6\n7\t8\t9\n\r10\t11\t12",  // CR LF, LF, LF CR, no line end at the end
        "\r\r\nx\ty\r\n\r\nz\tw\r\n\r\n",             // blank lines before, between and after
        "Caf\xE9\t1\r\xFC"
        "ber\t2\r",  // Latin-1 bytes
        "\xEF\xBB\xBF"
        "a,b\nc,d",                    // a byte-order mark stays data
        " 1 , 2 \r 3 , 4 \r",          // blanks stay
        "a\r\n\nb\n\r\nc\r\r\n\n\rd",  // line ends run into each other
        "only one line",
        "",
        "\r\n\r\n",
        "a,b\rc\rd,e\r",  // uneven: refused
        ",,,\r,,\rx",     // a two-byte delimiter's overlapping finds
    };
    for (const std::string& f : files) expectSameImport(f);
    // Every short text of line ends, separators and a letter.
    const std::string alphabet = "\r\n\t,a";
    for (size_t length = 1; length <= 6; ++length) {
        std::vector<size_t> digit(length, 0);
        for (bool more = true; more;) {
            std::string t;
            for (size_t d : digit) t += alphabet[d];
            expectSameImport(t);
            if (::testing::Test::HasFatalFailure()) return;
            more = false;
            for (size_t k = 0; k < length && !more; ++k) {
                if (++digit[k] < alphabet.size())
                    more = true;
                else
                    digit[k] = 0;
            }
        }
    }
}

TEST(BatchImport, ALatin1FileIsConvertedAndSaidSo) {
    bool latin1 = false;
    EXPECT_EQ(decodeDataFile("Caf\xE9,1", &latin1), "Caf\xC3\xA9,1");
    EXPECT_TRUE(latin1);
    EXPECT_EQ(decodeDataFile("Caf\xC3\xA9", &latin1), "Caf\xC3\xA9");
    EXPECT_FALSE(latin1);
}

TEST(BatchSpaces, DetectionAndTheCautionsFixes) {
    struct Case {
        std::string data, flags, spaces, blanks, both;
    };
    const std::vector<Case> cases = {
        {"A\r B", "Spa ", "A\rB", "A\r B", "A\rB"},
        {"A \rB", "Spa ", "A\rB", "A \rB", "A\rB"},
        {"A\r\rB", "Del ", "A\r\rB", "A\rB", "A\rB"},
        {"A\r \r\rB", "Spa Spa Del ", "A\r\r\rB", "A\r \rB", "A\rB"},
        {" A", "", "A", " A", "A"},
        // A blank first line goes too: it would be an empty first record.
        {"\r\rA", "Del ", "\r\rA", "A", "A"},
        {"\rA\r\rB", "Del ", "\rA\r\rB", "A\rB", "A\rB"},
        {"A\r\rB\r", "Del ", "A\r\rB\r", "A\rB", "A\rB"},
        {"A\r\r\r\rB", "Del ", "A\r\r\r\rB", "A\rB", "A\rB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RetSpaceDetector(c.data, 13), c.flags) << c.data;
        EXPECT_EQ(SpaceRemover(c.data, 13), c.spaces) << c.data;
        EXPECT_EQ(DSUEmptyFieldRemover(c.data, 13), c.blanks) << c.data;
        EXPECT_EQ(DSUEmptyFieldRemover(SpaceRemover(c.data, 13), 13), c.both) << c.data;
    }
    // An empty first or last column of a multi-column record stays a column.
    EXPECT_EQ(SpaceRemover("a\t \r\tb", 13), "a\t\r\tb");
}

TEST(BatchNumbering, RecordsOfTheCounter) {
    struct Case {
        std::string templ, qty, inc;
        std::vector<std::string> records;  // the first ones, then the last
        std::string last;
    };
    const std::vector<Case> cases = {
        {"ABC-0099-X", "3", "1", {"ABC-0100-X", "ABC-0101-X"}, "ABC-0102-X"},
        {"7-390", "20", "10", {"7-400"}, "7-590"},
        {"A1B2C3", "5", "2", {"A1B2C5", "A1B2C7", "A1B2C9", "A1B3C1"}, "A1B3C3"},
        {"0000", "3", "1", {"0001", "0002"}, "0003"},
        {"0009", "1", "1", {}, "0010"},
        {"4006381333931", "3", "10", {"4006381333941"}, "4006381333961"},
        {"ABC", "2", "1", {"ABC"}, "ABC"},
        {"0001", "3", "Other...", {"0001"}, "0001"},
    };
    for (const Case& c : cases) {
        const Numbering num = setUpNumbering(c.templ, c.qty, c.inc);
        ASSERT_TRUE(num.refusal.empty()) << c.templ << ": " << num.refusal;
        for (size_t i = 0; i < c.records.size(); ++i) EXPECT_EQ(num.record(int64_t(i) + 1), c.records.at(i)) << c.templ;
        EXPECT_EQ(num.record(num.quantity), c.last) << c.templ;
    }
    EXPECT_EQ(setUpNumbering("0001", "", "1").quantity, 0);
    EXPECT_EQ(myFillNumber("A1B2", "9"), "A9B");
    EXPECT_EQ(myStripNumber("7-390x"), "7390");
}

TEST(BatchNumbering, CountersThatCannotBeMadeAreRefused) {
    // Negative amounts would put a minus sign into a digit position.
    EXPECT_FALSE(setUpNumbering("0001", "3", "-1").refusal.empty());
    // More than ten counting digits.
    EXPECT_FALSE(setUpNumbering("123456789012", "99999", "1000000000").refusal.empty());
    // The data has fewer digits than the counter needs.
    EXPECT_FALSE(setUpNumbering("5", "100", "1").refusal.empty());
    EXPECT_TRUE(setUpNumbering("0005", "100", "1").refusal.empty());
}

}  // namespace
