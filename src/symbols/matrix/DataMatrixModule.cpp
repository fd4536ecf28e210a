// datamatrixModule: the current Data Matrix symbol in module state, the shape
// and size options of the settings palette, placement into the symbol grid.

#include "symbols/matrix/DataMatrixModule.h"

#include <string>
#include <vector>

#include "framework/core.h"
#include "framework/text.h"
#include "state/BatchWindowSnapshot.h"
#include "state/Design.h"
#include "state/Session.h"
#include "symbols/gs1/AI_Module.h"
#include "state/CodeVariants.h"

namespace datamatrixModule {

namespace {
const char* kLoc = "datamatrixModule";

std::string bits8(int v) {
    std::string s(8, '0');
    for (int k = 0; k < 8; ++k)
        if (v & (0x80 >> k)) s[k] = '1';
    return s;
}

// A batch run puts each record's data into the design (the data field's
// mirror) before it draws the record.
std::string currentData(const Planning& p) { return p.design.shown.DataField_prf; }

// The shape menu's row of the design's shape setting: 0 square, 1 rectangle,
// 2 either (3 and 4 are "Either" with the square or the rectangle picked).
int64_t shapeRowOf(int64_t index) { return index >= 2 ? 2 : index; }

// The shape setting and, with "Either", which of two sizes of one capacity the
// user picked in the size menu (a batch run uses its snapshot of both). The
// shape is the design's own every time, never a copy of what a menu showed
// last: a design the menu's handler never saw draws its own shape.
DMOptions currentOptions(const Planning& p) {
    static const char* names[] = {"Square", "Rectangle", "Either"};
    DMOptions o;
    int64_t index = p.design.dataOptions.DMShapeMenuIndex;
    int64_t row = shapeRowOf(index);
    if (p.batch.BatchProcessing) {
        row = p.batch.GlobalDMShapeMenuListIndex;
        index = p.batch.GlobalDMShapeMenuIndex;
    }
    o.shape = row >= 0 && row <= 2 ? names[row] : "Square";
    o.rectangleAtTie = fw::eq(o.shape, "Either") && index == 4;
    o.gs1 = state::variantOf(p.design.code.CodeTypeName) == state::Variant::GS1DataMatrix;
    return o;
}

bool sharedCapacity(int64_t capacity) { return capacity == 5 || capacity == 22; }

// One body for the interactive and the batch shape options.
void shapeOptions(const Planning& p, bool batch, int64_t capacity, std::string& shape, int64_t& columns, int64_t& rows,
                  std::optional<SizeMenu>* menu) {
    const int64_t own = p.design.dataOptions.DMShapeMenuIndex;
    const int64_t shapeRow = batch ? p.batch.GlobalDMShapeMenuListIndex : shapeRowOf(own);
    const int64_t index = batch ? p.batch.GlobalDMShapeMenuIndex : own;
    // The shape menu decides at every capacity; only "Either" at a capacity that
    // two sizes share leaves the choice to the size menu.
    const bool pair = sharedCapacity(capacity) && shapeRow == 2;
    std::string wanted = shapeRow == 1 ? "Rectangle" : "Square";
    if (pair) wanted = index == 4 ? "Rectangle" : "Square";
    bool known = false;
    for (const auto& s : ecc200Sizes()) known = known || s.capacity == capacity;
    int64_t row = 0;
    if (known) {
        row = myMenuChoice(capacity, wanted, columns, rows);
        shape = wanted;
    }
    if (pair) {
        theShapeChooseFlag_s = "Choose";
        theShapeChoice_i = shapeRow;
    } else {
        theShapeChooseFlag_s = "Fixed";
    }
    // The palette's size menu shows the pair to choose from, or every size.
    if (!batch && menu != nullptr) {
        SizeMenu m;
        m.selected = row;
        m.choosable = pair;
        if (pair) {
            std::string sq, rect;
            for (const auto& s : ecc200Sizes())
                if (s.capacity == capacity) (s.square ? sq : rect) = s.caption();
            m.rows = {sq, rect};
            m.selected = fw::eq(shape, "Rectangle") ? 1 : 0;
        } else {
            for (const auto& s : ecc200Sizes()) m.rows.push_back(s.caption());
        }
        *menu = std::move(m);
    }
}
}  // namespace

void myDatamatrixDefaults() {
    fw::guard(kLoc, "myDatamatrixDefaults", [] {
        state::theSession.tables.theSep = std::string(1, '\t');
        theLF = std::string(1, '\n');
        state::theSession.tables.theCR = std::string(1, '\r');
    });
}

namespace {
// The encoder is a function of its text and options alone, and one data change
// asks it the same question several times (the height, the layout, the
// drawing): its last answer is kept with that question and given again for
// the same one, never for another.
struct LastEncoding {
    bool held = false;
    std::string text;
    DMOptions options;
    DMSymbol symbol;
};

const DMSymbol& encoded(const std::string& text, const DMOptions& options) {
    static LastEncoding last;
    const bool same = last.held && last.text == text && last.options.shape == options.shape &&
                      last.options.gs1 == options.gs1 && last.options.rectangleAtTie == options.rectangleAtTie;
    if (!same) {
        last.held = false;
        last.symbol = encodeECC200(text, options);
        last.text = text;
        last.options = options;
        last.held = true;
    }
    return last.symbol;
}
}  // namespace

bool myEncodeDatamatrix(SymbolWork& w, const Planning& p, const std::string& data, std::vector<int64_t>& codewords) {
    return fw::guard(kLoc, "myEncodeDatamatrix", [&] {
        w.bitString_s.clear();
        const DMOptions options = currentOptions(p);
        // GS1 data is encoded from its checked element string, which carries
        // the FNC1 separators the entered text leaves out.
        w.theSymbol_dm =
            encoded(options.gs1 ? AI_Module::dataMatrixElementString(p.profile, p.design.code, data) : data, options);
        w.capacity = w.theSymbol_dm.ok ? w.theSymbol_dm.size->capacity : 0;
        for (uint8_t c : w.theSymbol_dm.dataCodewords) codewords.push_back(c);
        return true;
    }, false);
}

bool myPreEncodeDM(SymbolWork& w, const Planning& p, double& dim1, double& dim2) {
    return fw::guard(
        kLoc, "myPreEncodeDM", [&] { return myPreEncodeDM(w, p, currentData(p), dim1, dim2); }, false);
}

bool myPreEncodeDM(SymbolWork& w, const Planning& p, const std::string& data, double& dim1, double& dim2) {
    return fw::guard(
        kLoc, "myPreEncodeDM",
        [&] {
        w.cantFit = false;
        std::vector<int64_t> codewords;
        myEncodeDatamatrix(w, p, data, codewords);
        std::string shape;
        int64_t columns = 0, rows = 0;
        if (p.batch.BatchProcessing)
            BatchShapeSizeMenuOptions(p, w.capacity, shape, columns, rows);
        else
            myShapeSizeMenuOptions(p, w.capacity, shape, columns, rows, w.sizeMenu);
        if (!w.theSymbol_dm.ok || shape.empty()) {
            // Data that fits no symbol of the shape, or holds a character no
            // symbol can carry: no symbol, and the drawing says why.
            w.cantFit = true;
            dim1 = 0;
            dim2 = 0;
            return true;
        }
        w.theRegions = w.theSymbol_dm.size->regions;
        for (uint8_t c : w.theSymbol_dm.codewords) w.bitString_s.push_back(bits8(c));
        dim1 = w.theSymbol_dm.width;
        dim2 = w.theSymbol_dm.height;
        return true;
        },
        false);
}

std::string myShapeSizeMenuOptions(const Planning& p, int64_t capacity, std::string& shape, int64_t& columns,
                                   int64_t& rows, std::optional<SizeMenu>& menu) {
    fw::guard(kLoc, "myShapeSizeMenuOptions", [&] { shapeOptions(p, false, capacity, shape, columns, rows, &menu); });
    return "";
}

std::string BatchShapeSizeMenuOptions(const Planning& p, int64_t capacity, std::string& shape, int64_t& columns,
                                      int64_t& rows) {
    fw::guard(kLoc, "BatchShapeSizeMenuOptions",
              [&] { shapeOptions(p, true, capacity, shape, columns, rows, nullptr); });
    return "";
}

int64_t myMenuChoice(int64_t capacity, std::string& shape, int64_t& columns, int64_t& rows) {
    return fw::guard(
        kLoc, "myMenuChoice",
        [&]() -> int64_t {
            const bool rect = fw::eq(shape, "Rectangle");
            const auto& sizes = ecc200Sizes();
            for (size_t r = 0; r < sizes.size(); ++r) {
                const auto& s = sizes[r];
                if (s.capacity != capacity) continue;
                if (sharedCapacity(capacity) && s.square == rect) continue;
                shape = s.square ? "Square" : "Rectangle";
                columns = s.cols;
                rows = s.rows;
                return int64_t(r);
            }
            return 0;
        },
        int64_t(0));
}

bool myECC200attributes(const std::string& shape, int64_t n, int64_t& dataPerBlock, int64_t& eccPerBlock,
                        int64_t& blocks, int64_t& regionRows, int64_t& regionCols, int64_t& regions, int64_t& columns,
                        int64_t& rows) {
    return fw::guard(
        kLoc, "myECC200attributes",
        [&] {
        const ECC200Size* s = ecc200Smallest(shape, std::max<int64_t>(n, 0));
        if (!s) return false;
        dataPerBlock = s->dataPerBlock;
        eccPerBlock = s->eccPerBlock;
        blocks = s->blocks;
        regionRows = s->regionRows;
        regionCols = s->regionCols;
        regions = s->regions;
        columns = s->cols;
        rows = s->rows;
        return true;
    }, false);
}

// ---------------------------------------------------------------- placement

namespace {
const ECC200Size* sizeOfMapping(int64_t rows, int64_t columns, bool square) {
    for (const auto& s : ecc200Sizes())
        if (s.square == square && s.mappingRows() == rows && s.mappingCols() == columns) return &s;
    return nullptr;
}
}  // namespace

bool myMain(SymbolWork& w, int64_t rows, int64_t columns, const std::string& shape) {
    return fw::guard(kLoc, "myMain", [&] {
        w.nRow_i = rows;
        w.nCol_i = columns;
        w.nChr_i = rows * columns / 8;
        w.DMarrayOne.Redim(0, 0);
        w.DMarrayTwo.Redim(0, 0);
        if (rows < 6 || columns < 6 || rows % 2 || columns % 2) return false;
        if (static_cast<int64_t>(w.bitString_s.size()) < w.nChr_i) return false;
        std::vector<uint8_t> codewords;
        for (const auto& b : w.bitString_s) {
            int v = 0;
            for (char ch : b) v = (v << 1) | (ch == '1');
            codewords.push_back(static_cast<uint8_t>(v));
        }
        std::vector<uint8_t> mapping = myECC200placement(int(rows), int(columns), codewords);
        w.DMarrayOne.Redim(columns + 1, rows + 1);
        for (int64_t y = 0; y < rows; ++y)
            for (int64_t x = 0; x < columns; ++x) w.DMarrayOne(x + 1, y + 1) = mapping[y * columns + x];
        return mySquareSplit(w, shape);
    }, false);
}

bool mySquareSplit(SymbolWork& w, const std::string& shape) {
    return fw::guard(kLoc, "mySquareSplit", [&] {
        const ECC200Size* size = sizeOfMapping(w.nRow_i, w.nCol_i, fw::eq(shape, "Square"));
        if (!size || size->regions != w.theRegions) return false;
        std::vector<uint8_t> mapping(size_t(w.nRow_i * w.nCol_i));
        for (int64_t y = 0; y < w.nRow_i; ++y)
            for (int64_t x = 0; x < w.nCol_i; ++x) mapping[y * w.nCol_i + x] = uint8_t(w.DMarrayOne(x + 1, y + 1));
        std::vector<uint8_t> symbol = datamatrixModule::mySquareSplit(mapping, *size);
        w.DMarrayTwo.Redim(size->cols - 1, size->rows - 1);
        for (int y = 0; y < size->rows; ++y)
            for (int x = 0; x < size->cols; ++x) w.DMarrayTwo(x, y) = symbol[size_t(y) * size->cols + x];
        return true;
    }, false);
}

}  // namespace datamatrixModule
