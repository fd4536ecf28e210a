// The order-file reader: line ends of every system, the last line without one,
// the fields an order line must have, and the names a line may give its output.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "batch/LindqvelOrders.h"

namespace {

using LindqvelOrders::myOrderLines;

TEST(OrderFileReader, LinesEndAtCrCrLfOrLfAndTheLastNeedsNoLineEnd) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> kinds;  // field 1 of each line read
    };
    const std::vector<Case> cases = {
        {"CR", "ER\tx\rUA\ty\r", {"ER", "UA"}},
        {"CR LF", "ER\tx\r\nUA\ty\r\n", {"ER", "UA"}},
        {"LF", "ER\tx\nUA\ty\n", {"ER", "UA"}},
        {"no final line end", "ER\tx\rUA\ty", {"ER", "UA"}},
        {"CR CR at the end", "ER\tx\r\r", {"ER"}},
        {"blank lines between", "\r\nER\tx\r\r\n\rUA\ty\r", {"ER", "UA"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = myOrderLines(c.text);
        ASSERT_EQ(lines.size(), c.kinds.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].fields.at(0), c.kinds[i]);
            EXPECT_EQ(lines[i].fields.size(), 2u);
        }
    }
    // Line numbers count the lines of the file, blank ones too, for the report.
    EXPECT_EQ(myOrderLines("\rER\tx\r").at(0).number, 2);
}

TEST(OrderFileReader, LinesAreReadByTheirLayout) {
    auto line = [](std::vector<std::string> f) {
        LindqvelOrders::OrderLine l;
        l.number = 1;
        l.fields = std::move(f);
        return l;
    };
    std::string error;
    // General layout; a two-character add-on makes ER an E2.
    auto v = LindqvelOrders::myReadLine(
        line({"ER", "100", "978030640615", "05", "15", "25.93", "5.00", "out1", "ISBN 0", "Trueish"}), "", &error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(v->kind, "E2");
    EXPECT_DOUBLE_EQ(v->mag, 100);
    EXPECT_DOUBLE_EQ(v->height, 25.93);
    EXPECT_DOUBLE_EQ(v->reduction, 15);
    EXPECT_TRUE(v->bearer);
    EXPECT_TRUE(v->lmi);
    EXPECT_EQ(v->output, "out1");

    // "I5" takes its extra text from the last general line; only "5.00" is a bearer.
    v = LindqvelOrders::myReadLine(line({"I5", "2.5", "0.5", "20", "1234", "10", "5.0", "itf"}), "ISBN 1", &error);
    ASSERT_TRUE(v) << error;
    EXPECT_TRUE(v->interleaved);
    EXPECT_EQ(v->extraText, "ISBN 1");
    EXPECT_FALSE(v->bearer);
    EXPECT_DOUBLE_EQ(v->ratio, 2.5);
    EXPECT_EQ(v->data, "1234");

    // "UE" drops the first digit of its data.
    v = LindqvelOrders::myReadLine(line({"UE", "100", "012", "", "0", "20", "0", "ue"}), "", &error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(v->data, "12");
    EXPECT_FALSE(v->lmi);

    // A short line is refused, never read past its end.
    EXPECT_FALSE(LindqvelOrders::myReadLine(line({"ER", "100", "123"}), "", &error));
    EXPECT_NE(error.find("too few fields"), std::string::npos);
}

TEST(OrderFileReader, CodeKindsAndOutputNamesNeverNameAnotherFolder) {
    for (const char* kind : {"ER", "UA", "I5", "E2", "ABCDEFGH"})
        EXPECT_TRUE(LindqvelOrders::myCodeKindIsValid(kind)) << kind;
    for (const char* kind : {"", "E", "\nER", "../ER", "E/R", "E:R", "ABCDEFGHI", "E R"})
        EXPECT_FALSE(LindqvelOrders::myCodeKindIsValid(kind)) << kind;

    for (const char* name : {"out1", "order 12-3", "a.b"}) EXPECT_EQ(LindqvelOrders::myOutputName(name), name);
    for (const char* name :
         {"", "..", ".hidden", "../evil", "/tmp/evil", "sub/evil", "sub:evil", ":evil", "a\\b", "a\nb"})
        EXPECT_FALSE(LindqvelOrders::myOutputName(name)) << name;
    EXPECT_FALSE(LindqvelOrders::myOutputName(std::string(201, 'a')));

    EXPECT_EQ(LindqvelOrders::myConstantName("ER", "H"), "ER,Hel.eps");
    EXPECT_EQ(LindqvelOrders::myConstantName("ER", "o"), "ER,Dellimar.eps");
}

TEST(OrderFileReader, ISBNTextSizeFollowsMagnificationWithExclusiveLimits) {
    const std::vector<std::pair<double, double>> cases = {{50, 6},     {85, 6},     {85.5, 6.5}, {95, 6.5}, {100, 7.25},
                                                          {105, 7.25}, {106, 8.25}, {115, 8.25}, {116, 8.5}};
    for (const auto& [mag, size] : cases) EXPECT_DOUBLE_EQ(LindqvelOrders::myISBNTextSize(mag), size) << mag;
}

// The fuzz target's seeds run here as well: every line taken names a constants
// document and an output that stay in their folders; every refusal says why.
TEST(OrderFileReader, EverySeedReadsToLinesThatStayInTheirFolders) {
    const std::filesystem::path dir = std::filesystem::path(VRX_SOURCE_DIR) / "fuzz" / "seeds" / "orderfile";
    int seeds = 0, taken = 0, refused = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(e.path().filename().string());
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        ++seeds;
        std::string extra;
        for (const auto& line : myOrderLines(ss.str())) {
            std::string error;
            const auto v = LindqvelOrders::myReadLine(line, extra, &error);
            if (!v) {
                EXPECT_FALSE(error.empty());
                ++refused;
                continue;
            }
            ++taken;
            EXPECT_TRUE(LindqvelOrders::myCodeKindIsValid(v->kind));
            EXPECT_TRUE(LindqvelOrders::myOutputName(v->output));
            EXPECT_EQ(v->output.find_first_of("/\\:"), std::string::npos);
            if (!v->interleaved) extra = v->extraText;
        }
    }
    EXPECT_GE(seeds, 5);
    EXPECT_GT(taken, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
