// The QR encoding pipeline: the encoder's request from the program's values,
// and the symbol it returns kept for the maker.

#include "framework/core.h"
#include "framework/text.h"
#include "framework/window.h"
#include "resources/ResourceText.h"
#include "symbols/matrix/QREncoder.h"
#include "symbols/matrix/QRModule.h"
#include "state/Module1.h"
#include "state/BatchWindowSnapshot.h"
#include "state/Design.h"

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

namespace QRModule {

namespace {

qr::AlignmentTable alignmentOf(const state::Array2D<int64_t>& ap) {
    qr::AlignmentTable t{};
    for (int64_t v = 1; v <= 40; ++v)
        for (int64_t k = 1; k <= 7; ++k) t.at(size_t(v - 1)).at(size_t(k - 1)) = int(ap.at(v, k));
    return t;
}

}  // namespace

std::string myLevelLetter(int64_t listIndex) {
    switch (listIndex) {
        case 0:
            return "L";
        case 1:
            return "M";
        case 2:
            return "Q";
        case 3:
            return "H";
        default:
            return "";
    }
}

bool PreEncoder(qr::Symbol& theSymbol, const std::string& data, int64_t levelIndex) {
    fw::guard("QRModule", "PreEncoder", [&] {
        APP::MyBuildAPArray();
        // Without a level no version holds the data, as it always was.
        qr::Symbol s;
        if (const std::optional<qr::Level> level = qr::levelOf(myLevelLetter(levelIndex))) {
            qr::Request r;
            r.data = data;
            r.level = *level;
            r.alignment = alignmentOf(APP::APArray);
            s = qr::encode(r);
        }
        if (!s.fits) {
            DataOverload = true;
            return;
        }
        theSymbol = std::move(s);
    });
    return false;
}

}  // namespace QRModule
