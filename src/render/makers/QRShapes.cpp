// The shaped modules of the 2-D symbols: which sides and corners of a dark
// module meet light, and the twelve-point outline that a bar width adjustment
// moves only where dark meets light, so neighbouring dark modules still join.

#include <cmath>

#include "framework/core.h"
#include "framework/text.h"
#include "state/Families.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/qrModuleTKD.h"

namespace qrModuleTKD {

// ---- the outline ----

std::vector<double> myAdjustment(double adjustment) {
    return {0.0, 1.0 + adjustment, 1.0 + adjustment / 2, -(adjustment / 2)};
}

std::string myQRbwr(const std::vector<double>& w, int64_t edge, int64_t corner) {
    return datamatrixModule::myDMbwr(w, edge, corner);
}

std::shared_ptr<fw::Group2D> myDrawBase(double side, double scale, fw::Color background) {
    return fw::guard("qrModuleTKD", "myDrawBase", [&] {
        auto r = fw::RectShape::create();
        r->Width = side * scale;
        r->Height = side * scale;
        r->Fill = 0;
        r->FillColor = background;
        auto g = fw::Group2D::create();
        g->Append(r);
        return g;
    }, std::shared_ptr<fw::Group2D>());
}

}  // namespace qrModuleTKD
