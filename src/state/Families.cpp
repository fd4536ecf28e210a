// The family table: one row a family, in the order of their numbers.
#include "state/Families.h"

namespace family {

namespace {

using T = TextKind;
using K = Tracking;

std::array<Row, 13>& table() {
    // One row a line: stems, text kind, tracking, indicator size, grid, extra
    // texts, document text, wide and narrow bars, the drawing's steps.
    // clang-format off
    static std::array<Row, 13> t{{
        {EAN, {nullptr, "EAN13", "EAN8", "EAN13+2", "EAN13+5"}, T::Plain, K::Fixed, 14, Grid::None, true, true, false, {}},
        {ITF, {nullptr, "ITF", "ITF+V"}, T::ITF, K::ITF, 40, Grid::None, true, true, true, {}},
        {ISBN, {nullptr, "ISBN", "ISBN+2", "ISBN+5", "ISBN+K"}, T::Plain, K::Fixed, 17, Grid::None, true, true, false, {}},
        {UPC, {nullptr, "UPC-A", "UPC-A+2", "UPC-A+5", "UPC-E", "UPC-E+2", "UPC-E+5"},
         T::Plain, K::Fixed, 14, Grid::None, true, true, false, {}},
        {Code39, {nullptr, "Code39"}, T::Code39, K::Code39, 56, Grid::None, true, true, true, {}},
        {IntelligentMail, {nullptr, "Intelligent Mail"}, T::Plain, K::Fixed, 14, Grid::None, false, false, false, {}},
        {Code128, {nullptr, "Code128", "GS1-128"}, T::Plain, K::Fixed, 42, Grid::None, true, true, false, {}},
        {ISSN, {nullptr, "ISSN", "ISSN+2", "ISSN+5"}, T::ISSN, K::Fixed, 14, Grid::None, true, true, false, {}},
        {Codabar, {nullptr, "Codabar"}, T::Codabar, K::Codabar, 14, Grid::None, true, true, true, {}},
        {FourState, {nullptr, "RM4SCC"}, T::Plain, K::Fixed, 14, Grid::None, false, false, false, {}},
        {QRCode, {nullptr, "QRCode"}, T::Plain, K::Fixed, 14, Grid::QR, true, true, false, {}},
        {DataBar, {"Databar"}, T::Plain, K::Fixed, 14, Grid::DataBar, true, true, false, {}},
        {DataMatrix, {"Datamatrix"}, T::Plain, K::None, 14, Grid::DataMatrix, false, true, false, {}},
    }};
    // clang-format on
    return t;
}

}  // namespace

const std::array<Row, 13>& rows() { return table(); }

const Row* rowOf(int64_t f) {
    if (f < EAN || f > DataMatrix) return nullptr;
    return &table().at(size_t(f - EAN));
}

std::string stemOf(int64_t f, int64_t subType) {
    const Row* r = rowOf(f);
    if (r == nullptr) return "";
    if (r->stems.at(0) != nullptr) return r->stems.at(0);
    if (subType < 1 || subType >= int64_t(r->stems.size())) return "";
    const char* s = r->stems.at(size_t(subType));
    return s == nullptr ? "" : s;
}

void setSteps(Family f, const Steps& steps) {
    if (f < EAN || f > DataMatrix) return;
    table().at(size_t(f - EAN)).steps = steps;
}

}  // namespace family
