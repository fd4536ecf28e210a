#pragma once
// QR Code encoding: the segmentation and the bit stream, the version choice and
// the Reed-Solomon arithmetic that the encoder (QREncoder.h) is built from, and
// the pipeline that encodes the code window's (or a batch record's) data for the
// maker.
//
// QRModule segments the data and writes the bit stream and chooses the version;
// LookUpModule holds the Reed-Solomon arithmetic and the version-information
// table. QRModule::PreEncoder builds the encoder's request from the program's
// values (the data, the level of the settings palette or of the batch run) and
// keeps the symbol it returns for the maker (qrModuleTKD::makeQR).
//
// Bit texts are "0"/"1" strings, most significant bit first; codeword lists are
// eight-character bit texts joined by ",".

#include <cstdint>
#include <string>
#include <vector>

#include "state/Array2D.h"
#include "state/BatchWindowSnapshot.h"
#include "state/Design.h"
#include "symbols/matrix/QREncoder.h"

// The QR properties of the application object.
namespace APP {
// Alignment-pattern centre coordinates: (version, k), k = 1 to 7; 0 means none.
inline state::Array2D<int64_t> APArray{40, 7};
// Refills APArray from "APArraySource.txt". Always True unless a failure was reported.
bool MyBuildAPArray();
// The QR version of the last symbol that fit, as the drawing's asker (or the
// code type's options) kept it (qrModuleTKD::takeVersion): data that fits no
// version shows it.
inline int64_t VersionNumber = 1;
}  // namespace APP

namespace QRModule {

// ---- the symbol of the pipeline ------------------------------------------------------------

// The symbol the pre-encoding builds, which the maker draws, is the drawing
// pass's (qrModuleTKD::SymbolWork::theSymbol): its level is the one the data
// was encoded with, whatever the palette says by then.
// What the code window and the palette read between passes: set when the data fits no version up to 40; cleared by the
// code window's data change and Draw, and before every drawing of the symbol.
inline bool DataOverload = false;
// The "Too much data!" message has been shown for the current overload: the
// windows say it once for the data, however often it is drawn.
inline bool Overloadwarned = false;

// ---- mode segmentation and the bit stream ----------------------------------------------

// "E" byte, "A" alphanumeric, "N" numeric, "" no class.
std::string myCharSets(int64_t code);
// Look-ahead window of rule 1 to 5 for the version's class; other rules 0.
int64_t myVersionValues(int64_t version, int64_t rule);
// Character-count width of mode "N", "A" or "E" at the version; 0 otherwise (myCCIbits).
int64_t characterCountBits(int64_t version, const std::string& mode);
// The alphanumeric mode's value of one character (AVal).
int64_t alphanumericValue(const std::string& character);
// bits with "0" put in front up to width characters; never shortened.
std::string myPadZeros(int64_t width, const std::string& bits);
// One segment: mode indicator, character count, data; numeric, alphanumeric
// or byte mode (myN, MyA, MyE, the names the failure guard reports).
std::string numericSegment(const std::string& text, int64_t version);
std::string alphanumericSegment(const std::string& text, int64_t version);
std::string byteSegment(const std::string& text, int64_t version);
// The mode letter of every character of the data at the version's class.
std::string myModeString(const std::string& data, int64_t version);
// The data bit stream at the version's class (no terminator, no padding). Data
// holding a character beyond Latin-1 is written with the UTF-8 ECI designator in
// front and its byte segments as UTF-8, so that readers give back the text typed.
std::string myDataStream(const std::string& data, int64_t version);
// Remainder bits after the codewords of a version.
std::string myPadFinalZeros(int64_t version);

// ---- version choice --------------------------------------------------------------------

// Item 1 to 10 of the error correction characteristics of the version and level
// ("L", "M", "Q", "H", any case); 0 for anything unknown.
int64_t lookupTable13(int64_t version, const std::string& level, int64_t item);
// The smallest version whose data capacity holds the stream length of its class,
// or 0; codewords receives that version's data codeword count.
int64_t myChooseVersion(const std::string& level, int64_t bits1, int64_t bits2, int64_t bits3, int64_t& codewords);

// ---- the pipeline ------------------------------------------------------------------------

// The level letter of a quality menu index (0 L, 1 M, 2 Q, 3 H), else "".
std::string myLevelLetter(int64_t listIndex);

// The level menu's row a design is encoded at: a running batch's snapshot of
// it, else the design's own (the settings palette's menu writes it).
inline int64_t levelIndexOf(const state::Design& design, const BatchWindowSnapshot::Snapshot& batch) {
    return batch.BatchProcessing ? batch.GlobalQtySizeMenuListindex : design.shown.QRLevelRow;
}

// The pipeline: the level of the menu's row levelIndex (levelIndexOf), the
// alignment table, the encoder; the symbol, its version with it, into
// theSymbol, or DataOverload when no version holds the data, theSymbol then
// left as it was (the drawing's asker says "Too much data!"). Always False.
bool PreEncoder(qr::Symbol& theSymbol, const std::string& data, int64_t levelIndex);

// The version a pre-encoded symbol shows: its own when it fits, else the one
// kept from the last symbol that fit.
inline int64_t versionShown(const qr::Symbol& symbol) { return symbol.fits ? symbol.version : APP::VersionNumber; }

}  // namespace QRModule

namespace LookUpModule {

// "Int": alpha^value; "Exp": the logarithm of value.
int64_t lookUpExponent_qr(int64_t value, const std::string& mode);
// The generator polynomial's exponents for n error correction codewords, "" for
// a count the QR tables do not use.
std::string lookUpA1_qr(int64_t n);
// The n error correction codewords of one block of data codewords.
std::string myErrorCodeWords(const std::string& data, int64_t n);
// Error correction codewords of one block as numbers (the same division).
std::vector<uint8_t> myErrorBytes(const std::vector<uint8_t>& data, int64_t n);
// Comma list of base-2 fields to decimal values, and back at the given widths
// (MyTen_Two, MyTwo_Ten, the names the failure guard reports).
std::string binaryFieldsToDecimal(const std::string& list);
std::string decimalFieldsToBinary(const std::string& values, const std::string& widths);
// Version information of versions 7 to 40 as a bit string, "" otherwise
// (lookUpTableD1).
std::string versionInformationBits(int64_t version);

}  // namespace LookUpModule
