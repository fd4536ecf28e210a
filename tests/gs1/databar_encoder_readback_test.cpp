// The DataBar encoder's rows read back on their own: each form's result is
// painted module by module into a picture, without the program's maker, and
// handed to the independent readers. Limited, which no reader here reads, is
// compared with an independent encoder's modules in databar_encoder_test.cpp.

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "support/decode_check.h"
#include "symbols/gs1/DataBarEncoder.h"

namespace {

// Three pixels a module; a row of bars is its height share times 11 modules
// high (Stacked: 55 and 77, the others 11 each), a separator row one module.
QImage paint(const databar::Symbol& s) {
    const int px = 3;
    int height = 0;
    for (const databar::Row& r : s.rows) height += r.separator ? 1 : int(11 * r.heightShare);
    QImage img(int(s.width) * px, height * px, QImage::Format_Grayscale8);
    img.fill(255);
    int y = 0;
    for (const databar::Row& r : s.rows) {
        const int h = (r.separator ? 1 : int(11 * r.heightShare)) * px;
        const std::string modules = r.moduleString();
        for (size_t m = 0; m < modules.size(); ++m)
            if (modules[m] == '1')
                for (int dy = 0; dy < h; ++dy)
                    for (int dx = 0; dx < px; ++dx) img.setPixel(int(m) * px + dx, y + dy, 0);
        y += h;
    }
    return img;
}

// Readers give the element string with brackets, with GS between elements, or
// the 14 digits alone: compare without brackets and separators.
std::string plain(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '(' && c != ')' && c != '\x1d') out += c;
    return out;
}

TEST(DataBarEncoderReadback, EveryFormReadsBackFromItsRows) {
    struct Case {
        databar::Form form;
        std::string data;
        int64_t segmentsPerRow;
        std::string expected;
        const char* format;
    };
    using F = databar::Form;
    const std::vector<Case> cases = {
        {F::Omnidirectional, "20012345678909", 0, "(01)20012345678909", "DataBar"},
        {F::Omnidirectional, "09501101530003", 0, "(01)09501101530003", "DataBar"},
        {F::Truncated, "00000000000000", 0, "(01)00000000000000", "DataBar"},
        {F::Stacked, "09501101530003", 0, "(01)09501101530003", "DataBar"},
        {F::StackedOmnidirectional, "20012345678909", 0, "(01)20012345678909", "DataBar"},
        {F::Expanded, "(01)98898765432106(3202)001750(17)211231", 0, "(01)98898765432106(3202)001750(17)211231",
         "DataBarExpanded"},
        {F::Expanded, "(10)abc123(21)Ser!al-4/5%", 0, "(10)abc123(21)Ser!al-4/5%", "DataBarExpanded"},
        // Rows of two to ten segments, a last row of one segment padded to two,
        // and rows read right to left.
        {F::ExpandedStacked, "(01)98898765432106(10)ABCD1234(21)12345678901", 2,
         "(01)98898765432106(10)ABCD1234(21)12345678901", "DataBarExpanded"},
        {F::ExpandedStacked, "(01)98898765432106(10)ABCD1234(21)12345678901", 4,
         "(01)98898765432106(10)ABCD1234(21)12345678901", "DataBarExpanded"},
        {F::ExpandedStacked, "(01)98898765432106(10)ABCD1234(21)1234", 4, "(01)98898765432106(10)ABCD1234(21)1234",
         "DataBarExpanded"},
        {F::ExpandedStacked, "(01)98898765432106(10)ABCD1234(21)12345678901", 6,
         "(01)98898765432106(10)ABCD1234(21)12345678901", "DataBarExpanded"},
        {F::ExpandedStacked, "(01)98898765432106(3103)001750", 2, "(01)98898765432106(3103)001750", "DataBarExpanded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data + " form " + std::to_string(int64_t(c.form)) + " segments " +
                     std::to_string(c.segmentsPerRow));
        databar::Request r;
        r.data = c.data;
        r.form = c.form;
        r.segmentsPerRow = c.segmentsPerRow;
        const databar::Symbol s = databar::encode(r);
        ASSERT_TRUE(s.ok()) << s.error;
        const std::vector<vrxtest::Reading> readings = vrxtest::readPicture(paint(s), c.format);
        bool read = false;
        for (const vrxtest::Reading& reading : readings) {
            const std::string got = plain(reading.text);
            read = read || got == plain(c.expected) || "01" + got == plain(c.expected);
        }
        EXPECT_TRUE(read) << vrxtest::describe(readings);
    }
}

}  // namespace
