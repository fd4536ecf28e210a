// Every message whose text grows with the data fits the screen, its OK on the
// screen to be clicked: the report of a batch run whose records share a name
// (ten thousand of one name, a thousand names twice each), the report of a
// record refused with its verification's line (a record of a hundred thousand
// characters), and an import's problem (a file that is no text), each at its
// longest, under openbox at both scales. (What the reports say is held in
// tests/batch, BatchWindowRun.)

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "walk/desktop.h"
#include "walk/walk_steps.h"

namespace fs = std::filesystem;

namespace {

struct Message {
    const char* what;
    const char* codeType;
    // The data file's lines, and how the run takes them (no run: the import's message).
    std::function<void(std::ofstream&)> file;
    walk::BatchSetUp setUp;
    bool run;
};

std::string number(int n, int width) {
    std::string digits = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(digits.size()))), '0') + digits;
}

const std::vector<Message>& messages() {
    static const std::vector<Message> all =
        {
            {"TenThousandRecordsOfOneName",
             "Code 128",
             [](std::ofstream& out) {
        for (int n = 1; n <= 10000; ++n) out << number(n, 8) << ",label\n";
             },
             {"", 2, 0, 2, 0},
             true},
            {"AThousandNamesTwiceEach",
             "Code 128",
             [](std::ofstream& out) {
        for (int n = 1; n <= 2000; ++n) out << number(n, 8) << ",label " << (n - 1) % 1000 << "\n";
             },
             {"", 2, 0, 2, 0},
             true},
                                      {"ARecordOfAHundredThousandCharacters",
                                       "Code 128",
                                       [](std::ofstream& out) {
        out << "GOOD-1\n" << std::string(100000, 'X') << "\nGOOD-3\n";
                                       },
                                       {"", 0, -1, -1, 0},
                                       true},
        {"AFileThatIsNoText",
         "Code 128",
         [](std::ofstream& out) {
        out << std::string(5000000, 'A');
        out.put('\0');
         },
         {"", 0, -1, -1, 0},
         false},
        };
    return all;
}

class Messages : public ::testing::TestWithParam<std::tuple<size_t, double>> {};

TEST_P(Messages, FitTheScreenWithTheirOK) {
    const auto& [row, scale] = GetParam();
    const Message& m = messages().at(row);
    walk::Desktop d;
    if (!d.start(scale)) GTEST_SKIP() << d.why();
    ASSERT_TRUE(walk::readyForData(d)) << d.last().where() << "\n" << d.log();
    ASSERT_EQ(d.send({"set", "pTNm", m.codeType}), "True");
    // (A new code type shows its settings in the palette, which takes the keys.)
    ASSERT_TRUE(walk::into(d, "CodeWindow", "DataField")) << d.last().where();
    walk::BatchSetUp setUp = m.setUp;
    setUp.file = d.documents() + "/records.csv";
    {
        std::ofstream out(setUp.file, std::ios::binary);
        m.file(out);
    }
    ASSERT_EQ(walk::importData(d, setUp), "");
    if (m.run) ASSERT_EQ(walk::runBatch(d, setUp), "");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.modal == "QMessageBox" && p.active == "QMessageBox"; }))
        << "no message came: " << d.last().where() << "\n"
        << d.log();
    d.settle();
    const walk::Probe::Shown* box = d.last().window("QMessageBox");
    ASSERT_NE(box, nullptr) << d.last().where();
    const walk::Rect screen = walk::Desktop::kScreen;
    auto inside = [&](int x, int y) { return x >= screen.x && y >= screen.y && x < screen.w && y < screen.h; };
    EXPECT_TRUE(inside(box->rect.x, box->rect.y) &&
                inside(box->rect.x + box->rect.w - 1, box->rect.y + box->rect.h - 1))
        << "the message stands off the screen: " << box->rect.x << "," << box->rect.y << " " << box->rect.w << "x"
        << box->rect.h;
    const walk::MenuTitle* ok = d.last().button("caption:OK");
    ASSERT_NE(ok, nullptr) << "no OK: " << d.last().where();
    EXPECT_TRUE(inside(ok->x, ok->y)) << "its OK is off the screen at " << ok->x << "," << ok->y;
    // Closed by the mouse.
    d.click(ok->x, ok->y);
    EXPECT_TRUE(d.waitFor([](const walk::Probe& p) { return !p.isShown("QMessageBox"); }))
        << "the click did not close it: " << d.last().where();
}

std::vector<std::tuple<size_t, double>> rows() {
    std::vector<std::tuple<size_t, double>> all;
    for (size_t i = 0; i < messages().size(); ++i)
        for (const double scale : {1.0, 2.0}) all.emplace_back(i, scale);
    return all;
}

INSTANTIATE_TEST_SUITE_P(EachMessage, Messages, ::testing::ValuesIn(rows()), [](const auto& info) {
    return std::string(messages().at(std::get<0>(info.param)).what) +
           (std::get<1>(info.param) == 1 ? "" : "AtTwiceTheScale");
});

}  // namespace
