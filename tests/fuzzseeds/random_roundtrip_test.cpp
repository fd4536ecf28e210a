// Random round trips: for every family a decoder reads, random valid data (a
// fixed seed; lengths from the shortest to the longest the test draws, the
// family's whole character set) is typed into the started program, drawn as the
// Draw button draws it, and read back from the preview bitmap. 200 symbols a
// family in the suite; VRX_ROUNDTRIP_COUNT sets another number
// (scripts/fuzz roundtrip N). A mismatch prints the data.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "framework/dialogs.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"

namespace {

using Rng = std::mt19937;

std::string drawn(Rng& rng, const std::string& alphabet, size_t minLen, size_t maxLen) {
    std::uniform_int_distribution<size_t> len(minLen, maxLen), pick(0, alphabet.size() - 1);
    std::string s(len(rng), ' ');
    for (char& c : s) c = alphabet[pick(rng)];
    return s;
}

const std::string kDigits = "0123456789";

// The digits with their GS1 check digit (weights 3 and 1 from the right).
std::string withCheckDigit(const std::string& digits) {
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i) sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return digits + char('0' + (10 - sum % 10) % 10);
}
std::string printable() {
    std::string s;
    for (int c = 32; c < 127; ++c) s += char(c);
    return s;
}

struct Family {
    const char* name;        // the code-table row drawn
    const char* format;      // what the decoders call it
    bool checkDigitAdded;    // the symbol may carry a check character after the typed data
    std::function<std::string(Rng&)> data;
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

const std::vector<Family>& families() {
    static const std::vector<Family> f = {
        {"EAN-13", "EAN-13", false, [](Rng& r) { return withCheckDigit(drawn(r, kDigits, 12, 12)); }},
        {"EAN-8", "EAN-8", false, [](Rng& r) { return withCheckDigit(drawn(r, kDigits, 7, 7)); }},
        {"UPC-A", "", false, [](Rng& r) { return withCheckDigit(drawn(r, kDigits, 11, 11)); }},
        {"ITF-14", "ITF", false, [](Rng& r) { return withCheckDigit(drawn(r, kDigits, 13, 13)); }},
        {"Code 39", "Code39", true, [](Rng& r) { return drawn(r, kDigits + "ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", 1, 20); }},
        {"Code 128", "Code128", false, [](Rng& r) {
             // Runs of digits as well, so the symbol changes subset on the way.
             return drawn(r, printable(), 1, 12) + drawn(r, kDigits, 0, 8) + drawn(r, printable(), 0, 6);
         }},
        {"QR Code", "QRCode", false, [](Rng& r) {
             switch (r() % 3) {
                 case 0: return drawn(r, kDigits, 1, 300);
                 case 1: return drawn(r, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", 1, 200);
                 default: return drawn(r, printable(), 1, 120);
             }
         }},
        {"Data Matrix", "DataMatrix", false, [](Rng& r) {
             return r() % 2 ? drawn(r, kDigits, 1, 200) : drawn(r, printable(), 1, 100);
         }},
    };
    return f;
}

int64_t symbolCount() {
    const char* n = std::getenv("VRX_ROUNDTRIP_COUNT");
    return n && std::atoll(n) > 0 ? std::atoll(n) : 200;
}

class FuzzRoundTrip : public ::testing::TestWithParam<Family> {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }
    // Chooses the code type as the selection window does.
    static void choose(const std::string& name) {
        Module1::DetectChange = false;
        Module1::myInfoSource = name;
        Module1::CodeTypeName = name;
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), name)) Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
        Module1::SetCodeParams();
        Module1::UpdateCodeHeight();
        Module1::DetectChange = true;
        // No repeat pass from the event loop (a QR draw asks for one): each draw is whole at once.
        SettingsModule::myLaunchBoolean = true;
    }
};

// Whether a reading is the typed data: exactly, a UPC-A possibly read as the
// EAN-13 it stands for, or followed by the one check character the family may
// add (the decoder has checked it).
bool matches(const std::vector<vrxtest::Reading>& readings, const std::string& data, bool checkDigitAdded) {
    for (const auto& r : readings) {
        std::string t = r.text;
        if (t == data) return true;
        if (t.size() == data.size() + 1 && t[0] == '0' && t.compare(1, data.size(), data) == 0) return true;
        if (checkDigitAdded && t.size() == data.size() + 1 && t.compare(0, data.size(), data) == 0) return true;
    }
    return false;
}

TEST_P(FuzzRoundTrip, RandomDataReadsBack) {
    const Family& family = GetParam();
    choose(family.name);
    ASSERT_TRUE(fw::eq(Module1::CodeTypeName, family.name));
    Rng rng(20261217);
    const int64_t n = symbolCount();
    int64_t failures = 0;
    for (int64_t i = 0; i < n && failures < 10; ++i) {
        const std::string data = family.data(rng);
        CodeWindow::instance().DataField.setText(data);
        Drawing::BarcodePaint(Drawing::host());
        if (Drawing::theLastOutcome != Drawing::Outcome::Drawn || !GraphicsModule::theOSpict) {
            ADD_FAILURE() << "not drawn: \"" << data << "\": " << Drawing::theLastMessage;
            ++failures;
            continue;
        }
        const auto readings = vrxtest::readPicture(*GraphicsModule::theOSpict, family.format);
        if (!matches(readings, data, family.checkDigitAdded)) {
            if (std::getenv("VRX_ROUNDTRIP_KEEP")) GraphicsModule::theOSpict->Save(std::string(std::getenv("VRX_ROUNDTRIP_KEEP")) + "/" + family.format + std::to_string(i) + ".png", "PNG");
            ADD_FAILURE() << "symbol " << i << " of \"" << data << "\" read as " << vrxtest::describe(readings);
            ++failures;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Families, FuzzRoundTrip, ::testing::ValuesIn(families()),
                         [](const ::testing::TestParamInfo<Family>& info) {
                             std::string s;
                             for (char c : std::string(info.param.name)) s += std::isalnum((unsigned char)c) ? c : '_';
                             return s;
                         });

}  // namespace


