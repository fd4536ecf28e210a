// The QR Code layout: quiet zones of four modules at the magnification (plus
// the extra quiet zone at the sides), no bearer bars, the human-readable text
// sizing and the whole width.

#include "render/Pass.h"
#include "render/layouts/QRLayout.h"

#include <cmath>

#include "framework/core.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/MatrixOutput.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/Families.h"
#include "symbols/linear/QuietZones.h"

namespace BarPatternModule {

int64_t layoutQRCode(Drawing::Pass& pass, int64_t family, int64_t subType) {
    const state::Design& design = pass.given();
    (void)family;
    (void)subType;
    return fw::guard("BarPatternModule", "myWidthEleven", [&]() -> int64_t {
        const double S = SettingsModule::theScale;
        pass.layout.vectorScale = design.size.mag / 100 * SettingsModule::thePointFac;
        pass.layout.xDimension = SettingsModule::thePointFac;
        const double xtra = double(design.options.XtraQZ) * pass.layout.xDimension * design.size.mag / 100 * S;
        // Modules of 1 mm at the magnification.
        const QuietZones& z = myQuietZonesOf(family::QRCode, 0, design.code.CodeTypeName, false);
        pass.layout.qzLeft = z.left * pass.layout.vectorScale * S;
        pass.layout.qzRight = z.right * pass.layout.vectorScale * S;
        pass.layout.qzTop = z.top * pass.layout.vectorScale * S;
        pass.layout.qzBottom = z.bottom * pass.layout.vectorScale * S;
        pass.layout.barWidth = float(double(pass.qr.matrixSize) * pass.layout.vectorScale * S);
        return myMatrixLayoutFinish(pass, xtra, pass.data);
    }, int64_t(0));
}

}  // namespace BarPatternModule
