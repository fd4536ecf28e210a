#pragma once
// QR Code encoding: from the data text to the unmasked module matrix.
//
// QRModule segments the data and writes the bit stream, chooses the version and
// cuts the codewords into blocks; LookUpModule holds the Reed-Solomon arithmetic
// and the version-information table; QRPlotter lays the function patterns, the
// format and version information and the codewords into the matrix.
//
// Every step that builds the matrix takes the matrix it works on, so the whole
// encoder can run on a matrix of its own (QRModule::encodeSymbol) and touches no
// module state; the pipeline QRModule::PreEncoder runs the same steps on
// APP.QRMap and leaves its working values in the module properties below.
//
// Bit texts are "0"/"1" strings, most significant bit first; codeword lists are
// eight-character bit texts joined by ",".

#include <cstdint>
#include <string>
#include <vector>

#include "state/Array2D.h"

namespace QRModule {
using Matrix = state::Array3D<int64_t>;
}

// The QR properties of the application object.
namespace APP {
// The QR module matrix (x, y, layer); layer 0 the unmasked symbol, layers 1 to 8
// the mask patterns, 9 the masked symbol, 10 and 11 the module outline codes.
inline QRModule::Matrix QRMap{0, 0, 0};
// Alignment-pattern centre coordinates: (version, k), k = 1 to 7; 0 means none.
inline state::Array2D<int64_t> APArray{40, 7};
// Refills APArray from "APArraySource.txt". Always True unless a failure was reported.
bool MyBuildAPArray();
}  // namespace APP

namespace QRModule {

// ---- working state of the pipeline -------------------------------------------------------

inline std::string QrbinString;          // the data bit stream
inline int64_t QRLengthTest = 0;         // its length in bits
inline int64_t QRcodewordCount = 0;      // data codewords of the chosen version and level
inline std::vector<std::string> QRBitArray;           // data codewords in stream order
inline state::Array2D<std::string> QRDataBlockArray;  // (position, block), both from 1
inline std::vector<std::string> QRFinalArray;         // the final codeword sequence
// Set when the data fits no version up to 40; cleared by the code window's data
// change and Draw, and before every drawing of the symbol.
inline bool DataOverload = false;
// The "Too much data!" message has been shown for the current overload.
inline bool Overloadwarned = false;
// The level letter the matrix in APP.QRMap was built with: its format
// information must carry this level, whatever the palette says by then.
inline std::string theLevel_s;

// ---- mode segmentation and the bit stream ----------------------------------------------

// "E" byte, "A" alphanumeric, "N" numeric, "" no class.
std::string myCharSets(int64_t code);
// Look-ahead window of rule 1 to 5 for the version's class; other rules 0.
int64_t myVersionValues(int64_t version, int64_t rule);
// Character-count width of mode "N", "A" or "E" at the version; 0 otherwise.
int64_t myCCIbits(int64_t version, const std::string& mode);
int64_t AVal(const std::string& character);
// bits with "0" put in front up to width characters; never shortened.
std::string myPadZeros(int64_t width, const std::string& bits);
// One segment: mode indicator, character count, data.
std::string myN(const std::string& text, int64_t version);
std::string MyA(const std::string& text, int64_t version);
std::string MyE(const std::string& text, int64_t version);
// The mode letter of every character of the data at the version's class.
std::string myModeString(const std::string& data, int64_t version);
// The data bit stream at the version's class (no terminator, no padding). Data
// holding a character beyond Latin-1 is written with the UTF-8 ECI designator in
// front and its byte segments as UTF-8, so that readers give back the text typed.
std::string myDataStream(const std::string& data, int64_t version);
// Writes QrbinString and QRLengthTest from myDataStream.
bool Encoder(const std::string& data, int64_t version);
// Remainder bits after the codewords of a version.
std::string myPadFinalZeros(int64_t version);

// ---- version choice and blocks ---------------------------------------------------------

// Item 1 to 10 of the error correction characteristics of the version and level
// ("L", "M", "Q", "H", any case); 0 for anything unknown.
int64_t lookupTable13(int64_t version, const std::string& level, int64_t item);
// The smallest version whose data capacity holds the stream length of its class,
// or 0; codewords receives that version's data codeword count.
int64_t myChooseVersion(const std::string& level, int64_t bits1, int64_t bits2, int64_t bits3,
                        int64_t& codewords);
// myChooseVersion on the module state: QRcodewordCount and APP.VersionNumber when
// a version fits, DataOverload when none does.
int64_t SetVersion(const std::string& level, int64_t bits1, int64_t bits2, int64_t bits3);
// Cuts codewords into the blocks of the version and level and interleaves their
// data codewords.
struct BlockLayout {
    state::Array2D<std::string> blocks;    // (position, block)
    std::vector<std::string> interleaved;  // data codewords, block by block per position
};
BlockLayout myBlockLayout(int64_t version, const std::string& level, const std::vector<std::string>& codewords);
bool QRBlockLayout(int64_t version, const std::string& level);

// ---- the whole encoder --------------------------------------------------------------------

// The level letter of a quality menu index (0 L, 1 M, 2 Q, 3 H), else "".
std::string myLevelLetter(int64_t listIndex);

struct Symbol {
    bool fits = false;                        // false: too much data for version 40
    int64_t version = 0;
    int64_t dataCodewords = 0;
    std::string stream;                       // padded data stream, 8 x dataCodewords bits
    std::vector<std::string> codewords;       // the data codewords
    std::vector<std::string> finalCodewords;  // data and error correction, interleaved
    Matrix matrix{0, 0, 0};                   // layer 0: the unmasked symbol
};
// Encodes data at the level into the unmasked matrix, with the alignment table.
Symbol encodeSymbol(const std::string& data, const std::string& level, const state::Array2D<int64_t>& apArray);

// The pipeline on the module state: level from the palette (or the batch run's
// snapshot), version, codewords and the matrix in APP.QRMap. Always False.
bool PreEncoder(const std::string& data, int64_t unused);

}  // namespace QRModule

namespace LookUpModule {

inline std::string gX_RS_qr;   // the generator text of the last block

// "Int": alpha^value; "Exp": the logarithm of value.
int64_t lookUpExponent_qr(int64_t value, const std::string& mode);
// The generator polynomial's exponents for n error correction codewords, "" for
// a count the QR tables do not use.
std::string lookUpA1_qr(int64_t n);
// The n error correction codewords of one block of data codewords.
std::string myErrorCodeWords(const std::string& data, int64_t n);
// Error correction codewords of one block as numbers (the same division).
std::vector<uint8_t> myErrorBytes(const std::vector<uint8_t>& data, int64_t n);
// Comma list of base-2 fields to decimal values, and back at the given widths.
std::string MyTen_Two(const std::string& list);
std::string MyTwo_Ten(const std::string& values, const std::string& widths);
// Version information of versions 7 to 40, "" otherwise.
std::string lookUpTableD1(int64_t version);

}  // namespace LookUpModule

namespace QRPlotter {

bool SetSize(QRModule::Matrix& m, int64_t version);
bool SetNonData(QRModule::Matrix& m);
bool SetTiming(QRModule::Matrix& m);
bool SetAP(QRModule::Matrix& m, const state::Array2D<int64_t>& apArray, int64_t version);
bool SetFakeFormat(QRModule::Matrix& m, const std::string& levelBits, const std::string& maskBits);
bool SetVersion(QRModule::Matrix& m, int64_t version);
bool QRFitData(QRModule::Matrix& m, const std::string& bits, int64_t version);
// The 15-bit format information of five data bits; "" beyond 31.
std::string GetErrorCor(const std::string& dataBits);
// The real format information into layer 9.
bool SetFormat(QRModule::Matrix& m, const std::string& levelBits, const std::string& maskBits);

// The same steps on APP.QRMap.
bool SetSize(int64_t version);
bool SetNonData();
bool SetTiming();
bool SetAP(int64_t version);
bool SetFakeFormat(const std::string& levelBits, const std::string& maskBits);
bool SetVersion(int64_t version);
bool QRFitData(const std::string& bits);
bool SetFormat(const std::string& levelBits, const std::string& maskBits);

}  // namespace QRPlotter
