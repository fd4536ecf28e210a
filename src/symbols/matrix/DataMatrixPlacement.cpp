// Data Matrix module placement (the utah-shaped codeword with its four corner
// cases), symbol assembly with finder and clock patterns, and the whole encoder.

#include <stdexcept>

#include "framework/text.h"
#include "symbols/matrix/DataMatrixEncoder.h"

namespace datamatrixModule {

namespace {

class Placement {
public:
    Placement(int rows, int cols, const std::vector<uint8_t>& cw)
        : R(rows),
          C(cols),
          codewords(cw),
          cells(static_cast<size_t>(rows) * cols, 0),
          filled(static_cast<size_t>(rows) * cols, 0) {}

    std::vector<uint8_t> run() {
        int row = 4, col = 0, c = 1;
        const int nChr = R * C / 8;
        do {
            if (row == R && col == 0) corner1(c++);
            if (row == R - 2 && col == 0 && C % 4 != 0) corner2(c++);
            if (row == R - 2 && col == 0 && C % 8 == 4) corner3(c++);
            if (row == R + 4 && col == 2 && C % 8 == 0) corner4(c++);
            do {
                if (row < R && col >= 0 && !filled[idx(row, col)]) utah(row, col, c++);
                row -= 2;
                col += 2;
            } while (row >= 0 && col < C);
            row += 1;
            col += 3;
            do {
                if (row >= 0 && col < C && !filled[idx(row, col)]) utah(row, col, c++);
                row += 2;
                col -= 2;
            } while (row < R && col >= 0);
            row += 3;
            col += 1;
        } while ((row < R || col < C) && c <= nChr);
        // The mapping matrices that the codewords do not fill exactly (10, 14,
        // 18 and 22 modules square) end in the fixed dark/light corner.
        if (!filled[idx(R - 1, C - 1)]) {
            cells[idx(R - 1, C - 1)] = 1;
            cells[idx(R - 2, C - 2)] = 1;
        }
        return cells;
    }

private:
    int R, C;
    const std::vector<uint8_t>& codewords;
    std::vector<uint8_t> cells;
    std::vector<uint8_t> filled;

    size_t idx(int r, int c) const { return static_cast<size_t>(r) * C + c; }

    void module(int row, int col, int c, int bit) {
        if (row < 0) {
            row += R;
            col += 4 - ((R + 4) % 8);
        }
        if (col < 0) {
            col += C;
            row += 4 - ((C + 4) % 8);
        }
        size_t k = idx(row, col);
        filled.at(k) = 1;
        uint8_t v = c - 1 < static_cast<int>(codewords.size()) ? codewords[c - 1] : 0;
        cells.at(k) = (v >> (8 - bit)) & 1;
    }
    void utah(int r, int k, int c) {
        module(r - 2, k - 2, c, 1);
        module(r - 2, k - 1, c, 2);
        module(r - 1, k - 2, c, 3);
        module(r - 1, k - 1, c, 4);
        module(r - 1, k, c, 5);
        module(r, k - 2, c, 6);
        module(r, k - 1, c, 7);
        module(r, k, c, 8);
    }
    void corner1(int c) {
        module(R - 1, 0, c, 1);
        module(R - 1, 1, c, 2);
        module(R - 1, 2, c, 3);
        module(0, C - 2, c, 4);
        module(0, C - 1, c, 5);
        module(1, C - 1, c, 6);
        module(2, C - 1, c, 7);
        module(3, C - 1, c, 8);
    }
    void corner2(int c) {
        module(R - 3, 0, c, 1);
        module(R - 2, 0, c, 2);
        module(R - 1, 0, c, 3);
        module(0, C - 4, c, 4);
        module(0, C - 3, c, 5);
        module(0, C - 2, c, 6);
        module(0, C - 1, c, 7);
        module(1, C - 1, c, 8);
    }
    void corner3(int c) {
        module(R - 3, 0, c, 1);
        module(R - 2, 0, c, 2);
        module(R - 1, 0, c, 3);
        module(0, C - 2, c, 4);
        module(0, C - 1, c, 5);
        module(1, C - 1, c, 6);
        module(2, C - 1, c, 7);
        module(3, C - 1, c, 8);
    }
    void corner4(int c) {
        module(R - 1, 0, c, 1);
        module(R - 1, C - 1, c, 2);
        module(0, C - 3, c, 3);
        module(0, C - 2, c, 4);
        module(0, C - 1, c, 5);
        module(1, C - 3, c, 6);
        module(1, C - 2, c, 7);
        module(1, C - 1, c, 8);
    }
};

}  // namespace

std::vector<uint8_t> myECC200placement(int rows, int cols, const std::vector<uint8_t>& codewords) {
    if (rows < 6 || cols < 6 || rows % 2 || cols % 2)
        throw std::invalid_argument("no Data Matrix mapping matrix of " + std::to_string(rows) + " x " +
                                    std::to_string(cols));
    if (codewords.size() < static_cast<size_t>(rows * cols / 8))
        throw std::invalid_argument("fewer codewords than the mapping matrix places");
    return Placement(rows, cols, codewords).run();
}

std::vector<uint8_t> mySquareSplit(const std::vector<uint8_t>& mapping, const ECC200Size& size) {
    const int nRow = size.mappingRows(), nCol = size.mappingCols();
    if (mapping.size() != static_cast<size_t>(nRow) * nCol) throw std::invalid_argument("mapping matrix size");
    const int W = size.cols, H = size.rows;
    const int h = size.regionCols, g = size.regionRows;
    std::vector<uint8_t> out(static_cast<size_t>(W) * H, 0);
    auto at = [&](int x, int y) -> uint8_t& { return out.at(static_cast<size_t>(y) * W + x); };
    for (int y = 0; y < nRow; ++y)
        for (int x = 0; x < nCol; ++x) at(x + 1 + 2 * (x / h), y + 1 + 2 * (y / g)) = mapping[y * nCol + x];
    // Every region has its solid L on the left and bottom and its clock track,
    // dark first, along the top and down the right side (light first).
    const int regionsDown = size.square ? size.regions : 1;
    for (int b = 0; b < regionsDown; ++b) {
        int top = b * (g + 2), bottom = top + g + 1;
        for (int x = 0; x < W; ++x) {
            at(x, top) = x % 2 == 0;
            at(x, bottom) = 1;
        }
    }
    for (int a = 0; a < size.regions; ++a) {
        int left = a * (h + 2), right = left + h + 1;
        for (int y = 0; y < H; ++y) {
            at(left, y) = 1;
            at(right, y) = y % 2 == 1;
        }
    }
    // Where two lines cross they agree, so their order does not matter.
    return out;
}

DMSymbol encodeECC200(const std::string& utf8, const DMOptions& options) {
    DMSymbol s;
    std::vector<int> codes;
    if (!AvailableCharSets(utf8, options.gs1, codes, s.error)) return s;
    s.modes = options.gs1 ? AnnexPmainAlt(codes) : AnnexPmain(codes);
    Encodation e = encodeRuns(codes, s.modes, options.shape, options.gs1);
    s.dataCodewords = std::move(e.codewords);

    // The capacity the encodation settled on gives the shape: 5 and 22 belong
    // to a square and a rectangular size, which the shape setting (with
    // "Either", the size menu) tells apart. The symbol is the smallest of that
    // shape that holds the codewords, which is that size unless a run's end
    // took more than the look-up counted.
    const int64_t capacity = e.limitFinal;
    const bool either = fw::eq(options.shape, "Either");
    bool rectangle = fw::eq(options.shape, "Rectangle") || (either && options.rectangleAtTie);
    bool known = false;
    for (const auto& size : ecc200Sizes()) {
        if (size.capacity != capacity) continue;
        if (!known) rectangle = capacity == 5 || capacity == 22 ? rectangle : !size.square;
        known = true;
    }
    if (known)
        s.size = ecc200Smallest(rectangle ? "Rectangle" : "Square", static_cast<int64_t>(s.dataCodewords.size()));
    if (!s.size) {
        s.cantFit = true;
        return s;
    }
    s.codewords = completeCodewords(s.dataCodewords, *s.size);
    std::vector<uint8_t> mapping = myECC200placement(s.size->mappingRows(), s.size->mappingCols(), s.codewords);
    s.modules = mySquareSplit(mapping, *s.size);
    s.width = s.size->cols;
    s.height = s.size->rows;
    s.ok = true;
    return s;
}

}  // namespace datamatrixModule
