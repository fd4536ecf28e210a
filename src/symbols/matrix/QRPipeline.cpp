// The QR encoding pipeline: from the data text to the unmasked matrix.

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/CodeParams.h"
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
#include "state/CodeParamsSteps.h"

namespace QRModule {

namespace {

std::vector<std::string> cut8(const std::string& s) {
    std::vector<std::string> out;
    out.reserve(s.size() / 8);
    for (size_t i = 0; i + 8 <= s.size(); i += 8) out.push_back(s.substr(i, 8));
    return out;
}

std::vector<uint8_t> bytesOf(const std::vector<std::string>& cws, size_t from, size_t count) {
    std::vector<uint8_t> out;
    out.reserve(count);
    for (size_t i = from; i < from + count; ++i) {
        int v = 0;
        for (char c : cws.at(i)) v = v * 2 + (c == '1');
        out.push_back(uint8_t(v));
    }
    return out;
}

std::string bits8(uint8_t b) {
    std::string out(8, '0');
    for (int i = 0; i < 8; ++i)
        if ((b >> (7 - i)) & 1) out[size_t(i)] = '1';
    return out;
}

// Terminator, bit padding and pad codewords up to the capacity.
void pad(std::string& s, int64_t dataCodewords) {
    const size_t cap = size_t(8 * dataCodewords);
    for (int i = 0; i < 4 && s.size() < cap; ++i) s.push_back('0');
    while (s.size() % 8 != 0) s.push_back('0');
    bool first = true;
    while (s.size() < cap) {
        s += first ? "11101100" : "00010001";
        first = !first;
    }
}

// The error correction codewords of every block, interleaved behind the
// interleaved data codewords.
std::vector<std::string> withErrorCorrection(int64_t version, const std::string& level,
                                             const std::vector<std::string>& codewords,
                                             std::vector<std::string> interleavedData) {
    const int64_t b1 = lookupTable13(version, level, 3), b2 = lookupTable13(version, level, 7);
    const int64_t k1 = lookupTable13(version, level, 5), k2 = lookupTable13(version, level, 9);
    const int64_t B = b1 + b2;
    const int64_t E = B > 0 ? lookupTable13(version, level, 2) / B : 0;
    std::vector<std::vector<uint8_t>> ec;
    size_t from = 0;
    for (int64_t j = 1; j <= B; ++j) {
        const size_t k = size_t(j <= b1 ? k1 : k2);
        ec.push_back(LookUpModule::myErrorBytes(bytesOf(codewords, from, k), E));
        from += k;
    }
    for (int64_t k = 0; k < E; ++k)
        for (int64_t j = 0; j < B; ++j) interleavedData.push_back(bits8(ec[size_t(j)].at(size_t(k))));
    return interleavedData;
}

bool buildMatrix(Matrix& m, const state::Array2D<int64_t>& ap, int64_t version, const std::string& bits) {
    return QRPlotter::SetSize(m, version) && QRPlotter::SetNonData(m) && QRPlotter::SetTiming(m) &&
           QRPlotter::SetAP(m, ap, version) && QRPlotter::SetFakeFormat(m, "10", "010") &&
           QRPlotter::SetVersion(m, version) && QRPlotter::QRFitData(m, bits, version);
}

std::string joined(const std::vector<std::string>& v) {
    std::string out;
    out.reserve(v.size() * 8);
    for (const std::string& s : v) out += s;
    return out;
}

// The level list index of this run: the batch run's snapshot while a batch is
// producing, else the settings palette's menu.
int64_t levelIndex() {
    if (BatchWindowSnapshot::BatchProcessing) return BatchWindowSnapshot::GlobalQtySizeMenuListindex;
    return codeparams::popup(codeparams::W2(), "QtySizeMenu").listIndex();
}

}  // namespace

std::string myLevelLetter(int64_t listIndex) {
    switch (listIndex) {
        case 0: return "L";
        case 1: return "M";
        case 2: return "Q";
        case 3: return "H";
        default: return "";
    }
}

Symbol encodeSymbol(const std::string& data, const std::string& level, const state::Array2D<int64_t>& apArray) {
    Symbol out;
    const int64_t b1 = int64_t(myDataStream(data, 5).size());
    const int64_t b2 = int64_t(myDataStream(data, 17).size());
    const int64_t b3 = int64_t(myDataStream(data, 33).size());
    out.version = myChooseVersion(level, b1, b2, b3, out.dataCodewords);
    if (out.version == 0) return out;
    out.fits = true;
    out.stream = myDataStream(data, out.version);
    pad(out.stream, out.dataCodewords);
    out.codewords = cut8(out.stream);
    BlockLayout l = myBlockLayout(out.version, level, out.codewords);
    out.finalCodewords = withErrorCorrection(out.version, level, out.codewords, std::move(l.interleaved));
    if (!buildMatrix(out.matrix, apArray, out.version, joined(out.finalCodewords))) out.fits = false;
    return out;
}

bool PreEncoder(const std::string& data, int64_t unused) {
    (void)unused;
    fw::guard("QRModule", "PreEncoder", [&] {
        QRBitArray.clear();
        // One trial per version class: the segmentation and the count widths
        // depend only on the class.
        const int64_t b1 = Encoder(data, 5) ? QRLengthTest : 0;
        const int64_t b2 = Encoder(data, 17) ? QRLengthTest : 0;
        const int64_t b3 = Encoder(data, 33) ? QRLengthTest : 0;
        const std::string level = myLevelLetter(levelIndex());
        const int64_t v = SetVersion(level, b1, b2, b3);
        std::string finalBits;
        if (v != 0) {
            Encoder(data, v);
            pad(QrbinString, QRcodewordCount);
            QRBitArray = cut8(QrbinString);
            QRBlockLayout(v, level);
            QRFinalArray = withErrorCorrection(v, level, QRBitArray, QRFinalArray);
            finalBits = joined(QRFinalArray);
        }
        APP::MyBuildAPArray();
        if (DataOverload) {
            if (!Overloadwarned) {
                // A batch run records the error against its record instead.
                if (!BatchWindowSnapshot::BatchProcessing) fw::MsgBox("Too much data!");
                Overloadwarned = true;
            }
            return;
        }
        theLevel_s = level;
        if (!buildMatrix(APP::QRMap, APP::APArray, APP::VersionNumber, finalBits)) return;
    });
    return false;
}

}  // namespace QRModule
