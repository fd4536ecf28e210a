// The shaped modules of the 2-D symbols: which sides and corners of a dark
// module meet light, and the twelve-point outline that a bar width adjustment
// moves only where dark meets light, so neighbouring dark modules still join.

#include <cmath>

#include "framework/core.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "symbols/matrix/qrModuleTKD.h"

namespace qrModuleTKD {

namespace {

// Flag characters 1 to 4 stand for the values 8, 4, 2, 1.
size_t charOf(int64_t value) { return value == 8 ? 0 : value == 4 ? 1 : value == 2 ? 2 : 3; }

std::string fourBits(int64_t code) {
    std::string s = "0000";
    for (int64_t v : {8, 4, 2, 1})
        if (code & v) s[charOf(v)] = '1';
    return s;
}

bool flag(int64_t code, int64_t value) { return (code & value) != 0; }

std::string num3(double v) { return EPSModule::myEF(fw::Format(v, "-#.000")); }

}  // namespace

// ---- neighbour codes ----

int64_t myDoCheck(const QRModule::Matrix& m, int64_t n, int64_t x, int64_t y) {
    if (x < 0 || x >= n || y < 0 || y >= n) return 1;
    return m.at(x, y, 9) == 1 ? 1 : 0;
}

bool myCheckAdjoining(QRModule::Matrix& m, int64_t n) {
    return fw::guard("qrModuleTKD", "myCheckAdjoining", [&] {
        for (int64_t y = 0; y < n; ++y)
            for (int64_t x = 0; x < n; ++x) {
                if (m.at(x, y, 9) != 2) continue;
                m.at(x, y, 10) = myDoCheck(m, n, x - 1, y) + 2 * myDoCheck(m, n, x + 1, y) +
                                 4 * myDoCheck(m, n, x, y - 1) + 8 * myDoCheck(m, n, x, y + 1);
            }
        return true;
    }, false);
}

// ---- corner codes ----

std::string mySubCorner(const QRModule::Matrix& m, int64_t n, int64_t x, int64_t y) {
    if (x < 0 || x >= n || y < 0 || y >= n) return "0000";
    return fourBits(m.at(x, y, 10));
}

bool myDoCorners(int64_t x, int64_t y, int64_t value) {
    return fw::guard("qrModuleTKD", "myDoCorners", [&] {
        CornerArray_s.at(x, y).at(charOf(value)) = '1';
        return true;
    }, false);
}

bool myOwnCorners(int64_t x, int64_t y, int64_t first, int64_t second) {
    return fw::guard("qrModuleTKD", "myOwnCorners", [&] {
        std::string& c = CornerArray_s.at(x, y);
        c.at(charOf(first)) = '1';
        c.at(charOf(second)) = '1';
        return true;
    }, false);
}

bool myCheckCorners(QRModule::Matrix& m, int64_t n) {
    return fw::guard("qrModuleTKD", "myCheckCorners", [&] {
        EdgeArray_s.Redim(n - 1, n - 1);
        CornerArray_s.Redim(n - 1, n - 1);
        for (int64_t y = 0; y < n; ++y)
            for (int64_t x = 0; x < n; ++x) {
                CornerArray_s.at(x, y) = "0000";
                EdgeArray_s.at(x, y) = mySubCorner(m, n, x, y);
            }
        auto on = [](const std::string& e, int64_t value) { return e[charOf(value)] == '1'; };
        for (int64_t y = 0; y < n; ++y)
            for (int64_t x = 0; x < n; ++x) {
                const std::string& e = EdgeArray_s.at(x, y);
                if (on(e, 8)) myOwnCorners(x, y, 8, 4);
                if (on(e, 4)) myOwnCorners(x, y, 1, 2);
                if (on(e, 2)) myOwnCorners(x, y, 2, 4);
                if (on(e, 1)) myOwnCorners(x, y, 8, 1);
                if (x - 1 < 0) {
                    myOwnCorners(x, y, 8, 1);
                } else {
                    const std::string& L = EdgeArray_s.at(x - 1, y);
                    if (on(L, 4)) myDoCorners(x, y, 1);
                    if (on(L, 8)) myDoCorners(x, y, 8);
                }
                if (y - 1 < 0) {
                    myOwnCorners(x, y, 1, 2);
                } else {
                    const std::string& U = EdgeArray_s.at(x, y - 1);
                    if (on(U, 2)) myDoCorners(x, y, 2);
                    if (on(U, 1)) myDoCorners(x, y, 1);
                }
                if (x + 1 > n - 1) {
                    myOwnCorners(x, y, 2, 4);
                } else {
                    const std::string& R = EdgeArray_s.at(x + 1, y);
                    if (on(R, 4)) myDoCorners(x, y, 2);
                    if (on(R, 8)) myDoCorners(x, y, 4);
                }
                if (y + 1 > n - 1) {
                    myOwnCorners(x, y, 8, 4);
                } else {
                    const std::string& B = EdgeArray_s.at(x, y + 1);
                    if (on(B, 2)) myDoCorners(x, y, 4);
                    if (on(B, 1)) myDoCorners(x, y, 8);
                }
            }
        for (int64_t y = 0; y < n; ++y)
            for (int64_t x = 0; x < n; ++x) {
                const std::string& c = CornerArray_s.at(x, y);
                m.at(x, y, 11) = (c[0] == '1') * 8 + (c[1] == '1') * 4 + (c[2] == '1') * 2 + (c[3] == '1');
            }
        return true;
    }, false);
}

bool myCheckAdjoining() { return myCheckAdjoining(APP::QRMap, matrixsize_qr); }
bool myCheckCorners() { return myCheckCorners(APP::QRMap, matrixsize_qr); }

// ---- the outline ----

std::vector<double> myAdjustment(double adjustment) {
    return {0.0, 1.0 + adjustment, 1.0 + adjustment / 2, -(adjustment / 2)};
}

Outline myOutline(const std::vector<double>& w, int64_t edge, int64_t corner) {
    const double hi = w.at(2), lo = w.at(3);
    const bool B = flag(edge, 8), T = flag(edge, 4), R = flag(edge, 2), L = flag(edge, 1);
    const bool LL = flag(corner, 8), LR = flag(corner, 4), UR = flag(corner, 2), UL = flag(corner, 1);
    const double top = T ? hi : 1, bottom = B ? lo : 0, left = L ? lo : 0, right = R ? hi : 1;
    const double ulx = UL ? lo : 0, uly = UL ? hi : 1, urx = UR ? hi : 1, ury = UR ? hi : 1;
    const double lrx = LR ? hi : 1, lry = LR ? lo : 0, llx = LL ? lo : 0, lly = LL ? lo : 0;
    return Outline{{urx, right, right, lrx, lrx, llx, llx, left, left, ulx, ulx, urx},
                   {ury, ury, lry, lry, bottom, bottom, lly, lly, uly, uly, top, top}};
}

std::string myQRbwr(const std::vector<double>& w, int64_t edge, int64_t corner) {
    return fw::guard("qrModuleTKD", "myQRbwr", [&] {
        const Outline o = myOutline(w, edge, corner);
        std::string out;
        out.reserve(13 * 16);
        auto pair = [&](double x, double y) {
            if (!out.empty()) out += "   ";
            out += num3(x);
            out += ' ';
            out += num3(y);
        };
        // d12 = P1 - P12, then d11 = P12 - P11 ... d1 = P2 - P1, then P1.
        pair(o.x[0] - o.x[11], o.y[0] - o.y[11]);
        for (int k = 10; k >= 0; --k) pair(o.x[k + 1] - o.x[k], o.y[k + 1] - o.y[k]);
        pair(o.x[0], o.y[0]);
        return EPSModule::myEF(out);
    }, std::string());
}

std::shared_ptr<fw::Group2D> myDrawBase(double side) {
    return fw::guard("qrModuleTKD", "myDrawBase", [&] {
        auto r = fw::RectShape::create();
        r->Width = side * theVectorScale;
        r->Height = side * theVectorScale;
        r->Fill = 0;
        r->FillColor = Module1::MyBGColor;
        auto g = fw::Group2D::create();
        g->Append(r);
        return g;
    }, std::shared_ptr<fw::Group2D>());
}

std::shared_ptr<fw::Group2D> myDrawBlob(int64_t width, int64_t height, double column, double row, double unused,
                                        const std::vector<double>& w, int64_t edge, int64_t corner) {
    (void)unused;
    return fw::guard("qrModuleTKD", "myDrawBlob", [&] {
        const Outline o = myOutline(w, edge, corner);
        auto f = fw::FigureShape::create();
        f->FillColor = Module1::myBarColor;
        for (int k = 0; k < 12; ++k) {
            const int j = (k + 1) % 12;
            f->AddLine(float(o.x[k]), float(1.0 - o.y[k]), float(o.x[j]), float(1.0 - o.y[j]));
        }
        const double s = theVectorScale;
        f->X = (double(width) / -2 + (column - 1)) * s;
        f->Y = (double(height) / -2 + (row - 1)) * s;
        f->Scale = s;
        auto g = fw::Group2D::create();
        g->Append(f);
        return g;
    }, std::shared_ptr<fw::Group2D>());
}

}  // namespace qrModuleTKD
