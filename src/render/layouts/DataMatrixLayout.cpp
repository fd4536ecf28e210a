// The layout of Data Matrix symbols: a 1 mm module at 100 %, two modules of
// quiet zone all round (and the extra quiet zone left and right), the size the
// data takes in the chosen shape.

#include <cmath>

#include "render/Pass.h"
#include "state/BatchWindowSnapshot.h"
#include "framework/core.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/MatrixOutput.h"
#include "render/layouts/DataMatrixLayout.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/Families.h"
#include "symbols/linear/QuietZones.h"

namespace BarPatternModule {

int64_t layoutDataMatrix(Drawing::Pass& pass, int64_t family, int64_t subType) {
    const state::Design& design = pass.given();
    (void)family;
    (void)subType;
    return fw::guard(
        "BarPatternModule", "myWidthThirteen",
        [&]() -> int64_t {
            using namespace datamatrixModule;
            const double S = SettingsModule::theScale;
            pass.layout.xDimension = 1 * SettingsModule::thePointFac;
            pass.layout.vectorScale = pass.layout.xDimension * design.size.mag / 100;
            const double xtra = double(design.options.XtraQZ) * pass.layout.vectorScale * S;
            // The data is the one the drawing step (or the batch record) put in
            // the pass just before: the planning step encoded that same text.
            pass.layout.codeData = pass.data;
            const QuietZones& z = myQuietZonesOf(family::DataMatrix, 0, design.code.CodeTypeName, false);
            pass.layout.qzLeft = z.left * pass.layout.vectorScale * S;
            pass.layout.qzRight = z.right * pass.layout.vectorScale * S;
            pass.layout.qzTop = z.top * pass.layout.vectorScale * S;
            pass.layout.qzBottom = z.bottom * pass.layout.vectorScale * S;

            // Trial encoding: the size only, nothing padded or placed.
            std::vector<int64_t> codewords;
            int64_t columns = 0, rows = 0;
            const Planning plan = Drawing::planningOf(pass);
            if (myEncodeDatamatrix(pass.dataMatrix, plan, pass.data, codewords)) {
                std::string shape;
                int64_t sizeColumns = 0, sizeRows = 0;
                if (plan.batch.BatchProcessing)
                    BatchShapeSizeMenuOptions(plan, pass.dataMatrix.capacity, shape, sizeColumns, sizeRows);
                else
                    myShapeSizeMenuOptions(plan, pass.dataMatrix.capacity, shape, sizeColumns, sizeRows,
                                           pass.dataMatrix.sizeMenu);
                int64_t d = 0, e = 0, b = 0, rr = 0, rc = 0, regions = 0;
                // Data with no size of its shape is a data error (the drawing shows
                // why), not a symbol of no size.
                if (shape.empty() || !pass.dataMatrix.theSymbol_dm.ok ||
                    !myECC200attributes(shape, int64_t(codewords.size()), d, e, b, rr, rc, regions, columns, rows)) {
                    pass.dataMatrix.cantFit = true;
                    columns = rows = 0;
                } else {
                    // The encoder's own size: it fitted the last codewords to it.
                    pass.dataMatrix.theRegions = pass.dataMatrix.theSymbol_dm.size->regions;
                    columns = pass.dataMatrix.theSymbol_dm.size->cols;
                    rows = pass.dataMatrix.theSymbol_dm.size->rows;
                }
            }

            pass.layout.height.mm = double(rows) * design.size.mag / 100;
            pass.layout.barWidth = float(double(columns) * pass.layout.vectorScale * S);
            return myMatrixLayoutFinish(pass, xtra, pass.data);
        },
        int64_t(0));
}

}  // namespace BarPatternModule
