// Each family's layout and makers, handed into its row of the family table.
#include "render/FamilySteps.h"

#include "framework/text.h"
#include "render/Pass.h"
#include "render/layouts/DataMatrixLayout.h"
#include "render/layouts/DatabarLayout.h"
#include "render/layouts/EANLayout.h"
#include "render/layouts/LinearLayouts.h"
#include "render/layouts/PostalLayout.h"
#include "render/layouts/QRLayout.h"
#include "render/makers/DataMatrixMaker.h"
#include "render/makers/DatabarMaker.h"
#include "render/makers/EANMaker.h"
#include "render/makers/LinearMakers.h"
#include "render/makers/PostalBars.h"
#include "render/makers/QRMaker.h"
#include "state/Families.h"
#include "state/CodeVariants.h"

namespace Drawing {

namespace {

using G = fw::Graphics;
using namespace BarPatternModule;

bool ean(G& g, Pass& p, int64_t f, int64_t s) { return makeEAN(g, p, f, s); }
bool itf(G& g, Pass& p, int64_t f, int64_t s) { return makeITF(g, p, f, s); }
bool c39(G& g, Pass& p, int64_t, int64_t) { return makeC39(g, p); }
bool c128(G& g, Pass& p, int64_t, int64_t) { return makeC128(g, p); }
bool codabar(G& g, Pass& p, int64_t, int64_t) { return makeCodabar(g, p); }
bool qr(G& g, Pass& p, int64_t, int64_t) { return qrModuleTKD::makeQR(g, p); }
bool qrBatch(G& g, Pass& p, int64_t, int64_t) { return qrModuleTKD::BatchmakeQR(g, p); }
bool dataBar(G& g, Pass& p, int64_t f, int64_t s) { return makeDatabar(g, p, f, s); }
bool dataBarBatch(G& g, Pass& p, int64_t f, int64_t s) { return BatchmakeDatabar(g, p, f, s); }
// Family 6: Intelligent Mail, or POSTNET and PLANET bars for the code types of
// those names (and for a family-6 add-on).
bool postal(G& g, Pass& p, int64_t, int64_t) {
    return p.variant() == state::Variant::POSTNET || p.variant() == state::Variant::PLANET ? makeIntelligentMail(g, p)
                                                                                           : makeIM4SCC(g, p);
}
bool postalAddon(G& g, Pass& p, int64_t, int64_t) { return makeIntelligentMail(g, p); }
bool fourState(G& g, Pass& p, int64_t, int64_t) { return make4SCC(g, p); }
bool dataMatrix(G& g, Pass& p, int64_t, int64_t) { return makeDatamatrix(g, p); }
bool dataMatrixBatch(G& g, Pass& p, int64_t, int64_t) { return BatchmakeDatamatrix(g, p); }

void fillRows() {
    using family::Steps;
    family::setSteps(family::EAN, Steps{&layoutEAN, &ean, nullptr, nullptr});
    family::setSteps(family::ITF, Steps{&layoutITF, &itf, nullptr, nullptr});
    family::setSteps(family::ISBN, Steps{&layoutISBN, &ean, nullptr, nullptr});
    family::setSteps(family::UPC, Steps{&layoutUPC, &ean, nullptr, nullptr});
    family::setSteps(family::Code39, Steps{&layoutCode39, &c39, nullptr, nullptr});
    family::setSteps(family::IntelligentMail, Steps{&layoutIntelligentMail, &postal, nullptr, &postalAddon});
    family::setSteps(family::Code128, Steps{&layoutCode128, &c128, nullptr, nullptr});
    family::setSteps(family::ISSN, Steps{&layoutISSN, &ean, nullptr, nullptr});
    family::setSteps(family::Codabar, Steps{&layoutCodabar, &codabar, nullptr, nullptr});
    family::setSteps(family::FourState, Steps{&layoutFourState, &fourState, nullptr, nullptr});
    family::setSteps(family::QRCode, Steps{&layoutQRCode, &qr, &qrBatch, nullptr});
    family::setSteps(family::DataBar, Steps{&layoutDataBar, &dataBar, &dataBarBatch, nullptr});
    family::setSteps(family::DataMatrix, Steps{&layoutDataMatrix, &dataMatrix, &dataMatrixBatch, nullptr});
}

}  // namespace

const family::Steps* familySteps(int64_t f) {
    static const bool filled = (fillRows(), true);
    (void)filled;
    const family::Row* r = family::rowOf(f);
    return r == nullptr ? nullptr : &r->steps;
}

}  // namespace Drawing
