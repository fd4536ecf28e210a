// The QR matrix: function patterns, format and version information, data
// placement. Layer-0 codes: 0 free, 1/2 light/dark timing, 3/4 light/dark other
// function module, 5/6 light/dark data module. Layer 9 holds the masked symbol,
// 1 light and 2 dark.

#include <array>
#include <stdexcept>

#include "framework/core.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "symbols/matrix/QRModule.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "batch/BatchState.h"
#include "symbols/gs1/DatabarModule.h"

namespace APP {

bool MyBuildAPArray() {
    return fw::guard("APP", "MyBuildAPArray", [] {
        const std::string& text = res::_x_APArraySource::APArraySource();
        for (int64_t v = 1; v <= 40; ++v) {
            const std::string line = fw::NthFieldB(text, "\r", v);
            if (v >= 2) APArray.at(v, 1) = 6;
            for (int64_t k = 2; k <= 7; ++k) APArray.at(v, k) = int64_t(fw::Val(fw::NthFieldB(line, "\t", k)));
        }
        return true;
    }, false);
}

}  // namespace APP

namespace QRPlotter {

namespace {

using QRModule::Matrix;

int64_t digit(const std::string& s, size_t k) { return k < s.size() && s[k] == '1' ? 1 : 0; }

const std::array<const char*, 8> kFinderRows{"122222221", "121111121", "121222121", "121222121",
                                             "121222121", "121111121", "122222221", "111111111"};
const std::array<const char*, 5> kAlignRows{"22222", "21112", "21212", "21112", "22222"};

const char* kPlaceholder = "111110110101010";

}  // namespace

bool SetSize(Matrix& m, int64_t version) {
    return fw::guard("QRPlotter", "SetSize", [&] {
        const int64_t n = 4 * version + 17;
        m.Redim(n - 1, n - 1, 0);
        return true;
    }, false);
}

bool SetNonData(Matrix& m) {
    return fw::guard("QRPlotter", "SetNonData", [&] {
        const int64_t n = m.Ubound1() + 1;
        for (int64_t i = 0; i <= 7; ++i) {
            const std::string s = kFinderRows[size_t(i)];
            for (int64_t j = 0; j <= 7; ++j) m.at(j, i, 0) = (s[size_t(j + 1)] - '0') + 2;
            for (int64_t j = 1; j <= 8; ++j) m.at(n - 9 + j, i, 0) = (s[size_t(j - 1)] - '0') + 2;
            if (i <= 6)
                for (int64_t j = 0; j <= 7; ++j) m.at(j, n - 7 + i, 0) = (s[size_t(j + 1)] - '0') + 2;
        }
        for (int64_t j = 0; j <= 7; ++j) m.at(j, n - 8, 0) = 3;
        return true;
    }, false);
}

bool SetTiming(Matrix& m) {
    return fw::guard("QRPlotter", "SetTiming", [&] {
        const int64_t n = m.Ubound1() + 1;
        int64_t t = 2;
        for (int64_t x = 0; x < n; ++x)
            if (m.at(x, 6, 0) < 1) {
                m.at(x, 6, 0) = t;
                t = t == 2 ? 1 : 2;
            }
        t = 2;
        for (int64_t y = 0; y < n; ++y)
            if (m.at(6, y, 0) < 1) {
                m.at(6, y, 0) = t;
                t = t == 2 ? 1 : 2;
            }
        return true;
    }, false);
}

bool SetAP(Matrix& m, const state::Array2D<int64_t>& apArray, int64_t version) {
    return fw::guard("QRPlotter", "SetAP", [&] {
        std::array<int64_t, 8> A{};
        for (int64_t k = 1; k <= 7; ++k) A[size_t(k)] = apArray.at(version, k);
        for (int64_t a = 1; a <= 7; ++a)
            for (int64_t b = 1; b <= 7; ++b) {
                const int64_t x0 = A[size_t(a)], y0 = A[size_t(b)];
                if (m.at(x0, y0, 0) > 2) continue;
                if (x0 == 0 || y0 == 0) continue;
                for (int64_t r = -2; r <= 2; ++r)
                    for (int64_t c = -2; c <= 2; ++c)
                        m.at(x0 + c, y0 + r, 0) = (kAlignRows[size_t(r + 2)][c + 2] - '0') + 2;
            }
        return true;
    }, false);
}

bool SetFakeFormat(Matrix& m, const std::string& levelBits, const std::string& maskBits) {
    (void)levelBits;
    (void)maskBits;
    return fw::guard("QRPlotter", "SetFakeFormat", [&] {
        const std::string F = kPlaceholder;
        const int64_t n = m.Ubound1() + 1;
        size_t k = 0;
        auto put = [&](int64_t x, int64_t y) {
            if (m.at(x, y, 0) < 1) m.at(x, y, 0) = digit(F, k++) + 3;
        };
        for (int64_t x = 0; x <= 7; ++x) put(x, 8);
        for (int64_t y = 8; y >= 0; --y) put(8, y);
        for (int64_t i = 0; i < 7; ++i) m.at(8, n - 1 - i, 0) = digit(F, size_t(i)) + 3;
        for (int64_t i = 0; i < 8; ++i) m.at(n - 8 + i, 8, 0) = digit(F, size_t(7 + i)) + 3;
        m.at(8, n - 8, 0) = 4;
        return true;
    }, false);
}

bool SetVersion(Matrix& m, int64_t version) {
    return fw::guard("QRPlotter", "SetVersion", [&] {
        if (version <= 6) return true;
        const std::string T = LookUpModule::lookUpTableD1(version);
        const int64_t n = m.Ubound1() + 1;
        int64_t k = 18;
        for (int64_t y = 0; y <= 5; ++y)
            for (int64_t x = n - 11; x <= n - 9; ++x) m.at(x, y, 0) = digit(T, size_t(--k)) + 3;
        k = 18;
        for (int64_t x = 0; x <= 5; ++x)
            for (int64_t y = n - 11; y <= n - 9; ++y) m.at(x, y, 0) = digit(T, size_t(--k)) + 3;
        return true;
    }, false);
}

bool QRFitData(Matrix& m, const std::string& bits, int64_t version) {
    return fw::guard("QRPlotter", "QRFitData", [&] {
        const int64_t last = m.Ubound1();
        int64_t x = last, y = last;
        bool up = true;
        const int64_t c = QRModule::lookupTable13(version, "L", 1);
        // The walk must end at the leftmost pair, going down; a layout with too few
        // free modules (a damaged alignment table) stops there instead of running on.
        auto rightColumn = [](int64_t xx) { return xx > 6 ? xx % 2 == 0 : xx % 2 == 1; };
        for (int64_t i = 0; i < 8 * c; ++i) {
            const int64_t bit = digit(bits, size_t(i));
            while (true) {
                if (y < 0 || y > last) {
                    up = !up;
                    y += up ? -1 : 1;
                    if (x < 6) {
                        x -= x % 2 == 1 ? 2 : 1;
                    } else {
                        x -= x % 2 == 0 ? 2 : 1;
                    }
                    // The vertical timing column belongs to no pair.
                    if (x == 6) x = 5;
                    if (x < 0) throw std::runtime_error("the matrix has too few free modules");
                    continue;
                }
                bool placed = false;
                if (m.at(x, y, 0) == 0) {
                    m.at(x, y, 0) = 5 + bit;
                    placed = true;
                }
                if (rightColumn(x)) {
                    x -= 1;
                } else {
                    x += 1;
                    y += up ? -1 : 1;
                }
                if (placed) break;
            }
        }
        const std::string r = QRModule::myPadFinalZeros(version);
        for (char ch : r) {
            m.at(x, y, 0) = 5 + (ch == '1' ? 1 : 0);
            if (x == 1) {
                x = 0;
            } else {
                x += 1;
                y += up ? -1 : 1;
            }
        }
        return true;
    }, false);
}

std::string GetErrorCor(const std::string& dataBits) {
    int64_t d = 0;
    for (char c : dataBits) d = d * 2 + (c == '1' ? 1 : 0);
    if (d < 0 || d > 31) return "";
    // Five data bits, their BCH (15,5) remainder with the generator 10100110111,
    // the whole masked with 101010000010010.
    int64_t rem = d << 10;
    for (int bit = 14; bit >= 10; --bit)
        if ((rem >> bit) & 1) rem ^= int64_t(0x537) << (bit - 10);
    const int64_t word = ((d << 10) | rem) ^ 0x5412;
    std::string out(15, '0');
    for (int bit = 0; bit < 15; ++bit)
        if ((word >> (14 - bit)) & 1) out[size_t(bit)] = '1';
    return out;
}

bool SetFormat(Matrix& m, const std::string& levelBits, const std::string& maskBits) {
    return fw::guard("QRPlotter", "SetFormat", [&] {
        const std::string F = GetErrorCor(levelBits + maskBits);
        // The symbol maker has grown the matrix by one row and column: its upper
        // bound is the module count.
        const int64_t n = m.Ubound1();
        size_t k = 0;
        for (int64_t x = 0; x <= 8; ++x)
            if (x != 6) m.at(x, 8, 9) = digit(F, k++) + 1;
        for (int64_t y = 7; y >= 0; --y)
            if (y != 6) m.at(8, y, 9) = digit(F, k++) + 1;
        for (int64_t i = 0; i < 7; ++i) m.at(8, n - 1 - i, 9) = digit(F, size_t(i)) + 1;
        for (int64_t i = 0; i < 8; ++i) m.at(n - 8 + i, 8, 9) = digit(F, size_t(7 + i)) + 1;
        return true;
    }, false);
}

// ---- the same on APP.QRMap ----

bool SetSize(int64_t version) { return SetSize(APP::QRMap, version); }
bool SetNonData() { return SetNonData(APP::QRMap); }
bool SetTiming() { return SetTiming(APP::QRMap); }
bool SetAP(int64_t version) { return SetAP(APP::QRMap, APP::APArray, version); }
bool SetFakeFormat(const std::string& levelBits, const std::string& maskBits) {
    return SetFakeFormat(APP::QRMap, levelBits, maskBits);
}
bool SetVersion(int64_t version) { return SetVersion(APP::QRMap, version); }
bool QRFitData(const std::string& bits) { return QRFitData(APP::QRMap, bits, APP::VersionNumber); }
bool SetFormat(const std::string& levelBits, const std::string& maskBits) {
    return SetFormat(APP::QRMap, levelBits, maskBits);
}

}  // namespace QRPlotter
