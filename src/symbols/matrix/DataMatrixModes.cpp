// Data Matrix character codes, the choice of encodation mode per character (the
// look-ahead counted in twelfths of a codeword) and the six encodation modes.

#include <algorithm>
#include <array>
#include <stdexcept>

#include "framework/text.h"
#include "symbols/matrix/DataMatrixEncoder.h"

namespace datamatrixModule {

namespace {
constexpr int FNC1 = 185;  // FNC1 as it stands in GS1 element strings

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Reads one code point; false for broken UTF-8.
bool nextCodePoint(const std::string& s, size_t& i, uint32_t& cp) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) return false;
    cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return true;
}

// Predefined value lengths of GS1 Application Identifiers by their first two
// digits (AI and value together), from the GS1 General Specifications.
int predefinedLength(const std::string& ai) {
    static const std::array<std::pair<const char*, int>, 22> table = {{
        {"00", 20}, {"01", 16}, {"02", 16}, {"03", 16}, {"04", 18}, {"11", 8},  {"12", 8}, {"13", 8},
        {"14", 8},  {"15", 8},  {"16", 8},  {"17", 8},  {"18", 8},  {"19", 8},  {"20", 4}, {"31", 10},
        {"32", 10}, {"33", 10}, {"34", 10}, {"35", 10}, {"36", 10}, {"41", 16},
    }};
    for (const auto& [prefix, len] : table)
        if (ai.compare(0, 2, prefix) == 0) return len;
    return 0;
}
}  // namespace

std::string stripAIBrackets(const std::string& s) {
    std::string out;
    const std::string fnc1 = "\xC2\xB9";  // the character 185 in UTF-8
    size_t i = 0;
    bool expectAI = true;
    while (i < s.size()) {
        if (s.compare(i, fnc1.size(), fnc1) == 0) {
            out += fnc1;
            i += fnc1.size();
            expectAI = true;
            continue;
        }
        if (expectAI && s[i] == '(') {
            size_t close = s.find(')', i);
            std::string ai = close == std::string::npos ? "" : s.substr(i + 1, close - i - 1);
            bool digits = ai.size() >= 2 && ai.size() <= 4 &&
                          std::all_of(ai.begin(), ai.end(), [](char c) { return isDigit(c); });
            if (digits) {
                out += ai;
                i = close + 1;
                int total = predefinedLength(ai);
                if (total > 0) {
                    // A fixed-length value: the next AI follows at once.
                    size_t len =
                        std::min(static_cast<size_t>(std::max(0, total - static_cast<int>(ai.size()))), s.size() - i);
                    out += s.substr(i, len);
                    i += len;
                    expectAI = true;
                } else {
                    // A variable-length value runs to the next FNC1.
                    size_t end = s.find(fnc1, i);
                    if (end == std::string::npos) end = s.size();
                    out += s.substr(i, end - i);
                    i = end;
                    expectAI = false;
                }
                continue;
            }
        }
        out += s[i++];
        expectAI = false;
    }
    return out;
}

bool AvailableCharSets(const std::string& utf8, bool gs1, std::vector<int>& codes, std::string& error) {
    codes.clear();
    const std::string text = gs1 ? stripAIBrackets(utf8) : utf8;
    size_t i = 0;
    while (i < text.size()) {
        uint32_t cp = 0;
        size_t start = i;
        if (!nextCodePoint(text, i, cp)) {
            error = "The data is not valid text.";
            codes.clear();
            return false;
        }
        // The data is taken in Windows Latin-1, as the verification pass
        // checks it: the euro sign and the other characters of 0x80 to 0x9F
        // are encoded by their code there.
        const int code = fw::Windows1252Byte(static_cast<char32_t>(cp));
        if (code < 0) {
            error =
                "The character \"" + text.substr(start, i - start) + "\" cannot be encoded in a Data Matrix symbol.";
            codes.clear();
            return false;
        }
        codes.push_back(code);
    }
    if (gs1 && (codes.empty() || codes.front() != FNC1)) codes.insert(codes.begin(), FNC1);
    return true;
}

// ---------------------------------------------------------------- character classes

bool IsAc40Char(int64_t c) { return c == 32 || (c >= 48 && c <= 57) || (c >= 65 && c <= 90); }
bool IsAtextChar(int64_t c) { return c == 32 || (c >= 48 && c <= 57) || (c >= 97 && c <= 122); }
bool isAnX12char(int64_t c) {
    return c == 13 || c == 32 || c == 42 || c == 62 || (c >= 48 && c <= 57) || (c >= 65 && c <= 90);
}
bool isAnEDIFACTchar(int64_t c) { return c >= 32 && c <= 94; }
bool IsaBase256char(int64_t c) { return c >= 0 && c <= 255; }
bool isAnumber(int64_t c) { return c >= 48 && c <= 57; }

// ---------------------------------------------------------------- mode choice

namespace {
enum : int { kA = 1, kC, kT, kX, kE, kB };
constexpr char kLetters[7] = {0, 'A', 'C', 'T', 'X', 'E', 'B'};

// The modes a character outside their set clears, by its place in the
// look-ahead's window (1 to 5, the fifth standing for every later one).
constexpr uint8_t kAllModes = (1 << kA) | (1 << kC) | (1 << kT) | (1 << kX) | (1 << kE) | (1 << kB);
constexpr uint8_t kPackingModes = (1 << kC) | (1 << kT) | (1 << kX) | (1 << kE);
constexpr uint8_t kClearedAt[6] = {0, kAllModes, kPackingModes, kPackingModes, 1 << kE, kAllModes};

// The valid-mode walk over first..last with the places counted from the
// window's start. The look-ahead walks each position once, when its test first
// reaches it: flags are only ever cleared and a position's place never
// changes, so that clears exactly what a walk of the whole window at every
// test would.
void checkWindow(ModeFlags& flags, const EncodeArray& table, int64_t windowStart, int64_t first, int64_t last) {
    for (int64_t k = first; k <= last; ++k) {
        const uint8_t cleared = kClearedAt[std::min<int64_t>(k - windowStart + 1, 5)];
        for (int m = 1; m <= 6; ++m)
            if ((cleared >> m & 1) && !table.carries(m, k)) flags[m] = false;
    }
}

bool testReturn(const ModeCounts& n, ModeFlags& flags, const std::vector<int>& codes, const EncodeArray& table,
                int64_t start, int64_t unchecked, int64_t position, char mode, char& result) {
    const ModeFlags entry = flags;
    checkWindow(flags, table, start, unchecked, position - 1);
    // A mode that can no longer carry what was read is left at once for the
    // cheapest one that still can.
    const int current = modeIndex(mode);
    if (current != 0 && !flags[current]) {
        int64_t best = 9999;
        for (int m = 1; m <= 6; ++m)
            if (flags[m] && n[m] < best) {
                best = n[m];
                result = kLetters[m];
            }
        return true;
    }
    // The comparisons see the flags as the test found them.
    const int64_t a = n[kA], c = n[kC], t = n[kT], x = n[kX], e = n[kE], b = n[kB];
    if (entry[kA] && a + 12 <= c && a + 12 <= t && a + 12 <= x && a + 12 <= e && a + 12 <= b) {
        result = 'A';
        return true;
    }
    if (entry[kB] && b + 12 <= a && b + 12 < c && b + 12 < t && b + 12 < x && b + 12 < e) {
        result = 'B';
        return true;
    }
    if (entry[kE] && e + 12 < a && e + 12 < c && e + 12 < t && e + 12 < x && e + 12 < b) {
        result = 'E';
        return true;
    }
    if (entry[kT] && t + 12 < a && t + 12 < c && t + 12 < x && t + 12 < e && t + 12 < b) {
        result = 'T';
        return true;
    }
    if (entry[kX] && x + 12 < a && x + 12 < c && x + 12 < t && x + 12 < e && x + 12 < b) {
        result = 'X';
        return true;
    }
    if (entry[kC] && c + 12 < a && c + 12 < t && c + 12 < e && c + 12 < b) {
        if (c != x) {
            result = 'C';
            return true;
        }
        // C40 and X12 cost the same: the first character ahead that only X12
        // packs (CR, "*", ">") says X12, one both carry says C40.
        for (int64_t k = position; k <= static_cast<int64_t>(codes.size()); ++k) {
            const int ch = codes[static_cast<size_t>(k - 1)];
            if (ch == 13 || ch == 42 || ch == 62) {
                result = 'X';
                return true;
            }
            if (isAnX12char(ch)) {
                result = 'C';
                return true;
            }
        }
    }
    return false;
}

// C40 or Text count of one character: 2/3 of a codeword in the basic set,
// 4/3 with a shift, which a shift the pass has not yet taken in may save.
void countShifted(int ch, bool inSet, bool firstRead, int64_t& count, int64_t& shift, int64_t& ownShift) {
    if (inSet)
        count += 8;
    else if (ch > 127)
        count += 932;
    if (!inSet && ch <= 127) {
        if (ownShift > 0 && shift == 0) {
            shift = 0;
            ownShift = 0;
        } else {
            ++shift;
            ++ownShift;
            count += 16;
        }
    } else if (ownShift == 1 && firstRead) {
        ownShift = 0;
    }
}
}  // namespace

char modeLetter(int index) { return index >= 1 && index <= 6 ? kLetters[index] : 0; }

int modeIndex(char letter) {
    switch (letter) {
        case 'A':
        case 'a':
            return kA;
        case 'C':
        case 'c':
            return kC;
        case 'T':
        case 't':
            return kT;
        case 'X':
        case 'x':
            return kX;
        case 'E':
        case 'e':
            return kE;
        case 'B':
        case 'b':
            return kB;
        default:
            return 0;
    }
}

int64_t roundUp12(int64_t v) {
    const int64_t r = v % 12;
    return r == 0 ? v : v + 12 - r;
}

void EncodeArray::build(const std::vector<int>& codes) {
    cells_.assign(codes.size() + 1, 0);
    for (size_t k = 0; k < codes.size(); ++k) {
        const int c = codes[k];
        uint8_t m = 0;
        if (c >= 0 && c < 256) m |= (1 << kA) | (1 << kC) | (1 << kT);
        if (isAnX12char(c)) m |= 1 << kX;
        if (isAnEDIFACTchar(c)) m |= 1 << kE;
        if (IsaBase256char(c)) m |= 1 << kB;
        cells_[k + 1] = m;
    }
}

bool myEncodeArray(const std::vector<int>& codes, EncodeArray& table) {
    table.build(codes);
    return true;
}

bool myCheckValids(ModeFlags& flags, const EncodeArray& table, int64_t first, int64_t last) {
    checkWindow(flags, table, first, first, last);
    return true;
}

bool myTestReturn(const ModeCounts& counts, ModeFlags& flags, const std::vector<int>& codes, const EncodeArray& table,
                  int64_t start, int64_t position, char mode, char& result) {
    return testReturn(counts, flags, codes, table, start, start, position, mode, result);
}

char LookAhead(char mode, int64_t position, const std::vector<int>& codes, ModeSelection& selection) {
    const int own = modeIndex(mode);
    ModeCounts n = own == kA ? ModeCounts{0, 0, 12, 12, 12, 12, 15} : ModeCounts{0, 12, 24, 24, 24, 24, 27};
    if (own > kA) n[own] = 0;
    ModeFlags flags{false, true, true, true, true, true, true};
    ShiftCounters& sh = selection.shifts;
    const int64_t start = position;
    const int64_t length = static_cast<int64_t>(codes.size());
    int64_t read = 0;
    int64_t unchecked = start;  // the first position no test has walked yet
    while (position <= length) {
        const int ch = codes[static_cast<size_t>(position - 1)];
        const bool firstRead = read == 0;
        if (isAnumber(ch))
            n[kA] += 6;
        else
            n[kA] = roundUp12(n[kA]) + (ch > 127 ? 24 : 12);
        countShifted(ch, IsAc40Char(ch), firstRead, n[kC], sh.C, sh.CC);
        countShifted(ch, IsAtextChar(ch), firstRead, n[kT], sh.T, sh.TT);
        n[kX] += isAnX12char(ch) ? 8 : ch > 127 ? 952 : 40;
        n[kE] += isAnEDIFACTchar(ch) ? 9 : ch > 127 ? 951 : 39;
        n[kB] += (ch >= 232 && ch <= 235) ? 48 : 12;
        ++read;
        ++position;
        if (read >= 4) {
            char result = mode;
            const bool stop =
                testReturn(n, flags, codes, selection.theEncodeArray, start, unchecked, position, mode, result);
            unchecked = position;
            if (stop) return result;
        }
    }
    // The end of the data: the fewest whole codewords among the modes still possible.
    char best = mode;
    int64_t least = 9999;
    for (int m = 1; m <= 6; ++m) {
        const int64_t v = roundUp12(n[m]);
        if (flags[m] && v < least) {
            least = v;
            best = kLetters[m];
        }
    }
    return best;
}

std::string AnnexPmain(const std::vector<int>& codes) {
    const int64_t n = static_cast<int64_t>(codes.size());
    std::string letters(static_cast<size_t>(n), 'A');  // position p at index p - 1
    ModeSelection sel;
    myEncodeArray(codes, sel.theEncodeArray);
    char mode = 'A';
    int64_t cTriplet = 0, tTriplet = 0, xTriplet = 0, eQuad = 0;
    int64_t i = 1;
    int64_t askedAt = 0;
    int asks = 0;
    auto give = [&](char m) { letters[static_cast<size_t>(i++ - 1)] = m; };
    auto ask = [&](char from) {
        asks = i == askedAt ? asks + 1 : 1;
        askedAt = i;
        return LookAhead(from, i, codes, sel);
    };
    // C40 and Text: the look-ahead is asked where a triplet starts, and a
    // character's place in its triplet takes in the shift values the
    // look-ahead counted for it.
    auto tripletMode = [&](char letter, int64_t& triplet, int64_t& shifts) {
        if (mode != letter || i > n) return;
        if (triplet == 0) mode = ask(letter);
        if (mode != letter) return;
        give(letter);
        ++triplet;
        if (shifts > 0) {
            triplet = (triplet + shifts) % 3;
            shifts = 0;
        }
        if (triplet == 3) triplet = 0;
    };
    while (i <= n) {
        if (mode == 'A') {
            if (i < n && isAnumber(codes[static_cast<size_t>(i - 1)]) && isAnumber(codes[static_cast<size_t>(i)])) {
                give('A');
                give('A');
                continue;
            }
            mode = ask('A');
            sel.shifts = {};
            if (mode == 'B')
                give('B');
            else if (mode == 'A')
                give('A');
        }
        tripletMode('C', cTriplet, sel.shifts.C);
        tripletMode('T', tTriplet, sel.shifts.T);
        if (mode == 'X' && i <= n) {
            if (xTriplet == 0) mode = ask('X');
            if (mode == 'X') {
                give('X');
                if (++xTriplet == 3) xTriplet = 0;
            }
        }
        if (mode == 'E' && i <= n) {
            if (eQuad == 0) mode = ask('E');
            if (mode == 'E') {
                give('E');
                if (++eQuad == 4) eQuad = 0;
            }
        }
        if (mode == 'B' && i <= n) {
            mode = ask('B');
            if (mode == 'B') give('B');
        }
        // Look-aheads that keep sending each other on without a character
        // given would go round for ever: six modes are asked at one position
        // at most twice over in any real change, so the character goes in
        // ASCII and the pass starts afresh from there.
        if (i == askedAt && asks > 12) {
            give('A');
            mode = 'A';
            cTriplet = tTriplet = xTriplet = eQuad = 0;
            sel.shifts = {};
            asks = 0;
        }
    }
    return letters;
}

std::string AnnexPmainAlt(const std::vector<int>& codes) { return std::string(codes.size(), 'A'); }

std::vector<EncodationRun> myDatamatrixProfiler(const std::vector<int>& codes, const std::string& modes) {
    std::vector<EncodationRun> runs;
    for (size_t k = 0; k < modes.size() && k < codes.size(); ++k) {
        char m = kLetters[std::max(modeIndex(modes[k]), 1)];
        // X12 and EDIFACT carry only their own sets: a character outside them
        // goes in ASCII rather than be lost from the symbol.
        if ((m == 'X' && !isAnX12char(codes[k])) || (m == 'E' && !isAnEDIFACTchar(codes[k]))) m = 'A';
        const int64_t p = static_cast<int64_t>(k) + 1;
        if (!runs.empty() && runs.back().mode == m)
            runs.back().last = p;
        else
            runs.push_back({m, p, p});
    }
    return runs;
}

// ---------------------------------------------------------------- capacity look-ups

namespace {
constexpr int64_t kSquareCapacities[] = {3,   5,   8,   12,  18,  22,  30,  36,  44,  62,   86,   114,
                                         144, 174, 204, 280, 368, 456, 576, 696, 816, 1050, 1304, 1558};
constexpr int64_t kRectangleCapacities[] = {5, 10, 16, 22, 32, 49};

// The look-up every encoder ends its run with: the capacity for lookUpCount
// codewords, the codewords left spare after measuringCount.
void capacityLookUp(Encodation& e, int64_t lookUpCount, int64_t measuringCount, int64_t& limit, int64_t& spare) {
    int64_t square = 0, rectangle = 0;
    if (myFindNext(lookUpCount, square, rectangle) &&
        myFindBest(measuringCount, square, rectangle, e.shape, limit, spare))
        e.limitFinal = limit;
}
}  // namespace

bool myFindNext(int64_t n, int64_t& square, int64_t& rectangle) {
    for (int64_t c : kSquareCapacities)
        if (c >= n) {
            square = c;
            break;
        }
    for (int64_t c : kRectangleCapacities)
        if (c >= n) {
            rectangle = c;
            break;
        }
    return true;
}

bool myFindBest(int64_t n, int64_t square, int64_t rectangle, const std::string& shape, int64_t& size, int64_t& spare) {
    if (fw::eq(shape, "Square"))
        size = square;
    else if (fw::eq(shape, "Rectangle"))
        size = rectangle;
    else if (fw::eq(shape, "Either"))
        size = square == 0 ? rectangle : rectangle == 0 ? square : std::min(square, rectangle);
    else
        return true;
    spare = size - n;
    return true;
}

// ---------------------------------------------------------------- value tables

namespace {
struct ShiftedValue {
    int8_t value;
    int8_t shift;  // 0 the basic set, 1 to 3 Shift 1 to Shift 3
};

// The C40 (text false) or Text character set of ISO/IEC 16022 for codes 0 to
// 127; the two differ only in which case of letters is basic.
constexpr std::array<ShiftedValue, 128> shiftedSet(bool text) {
    std::array<ShiftedValue, 128> t{};
    for (int c = 0; c < 128; ++c) {
        int v = 0, s = 0;
        if (c == 32)
            v = 3;
        else if (c >= 48 && c <= 57)
            v = c - 44;
        else if (c >= 65 && c <= 90) {
            v = text ? c - 64 : c - 51;
            s = text ? 3 : 0;
        } else if (c >= 97 && c <= 122) {
            v = text ? c - 83 : c - 96;
            s = text ? 0 : 3;
        } else if (c < 32) {
            v = c;
            s = 1;
        } else if (c <= 47) {
            v = c - 33;
            s = 2;
        } else if (c <= 64) {
            v = c - 43;
            s = 2;
        } else if (c <= 95) {
            v = c - 69;
            s = 2;
        } else {  // 96 and 123 to 127
            v = c - 96;
            s = 3;
        }
        t[static_cast<size_t>(c)] = {static_cast<int8_t>(v), static_cast<int8_t>(s)};
    }
    return t;
}
constexpr std::array<ShiftedValue, 128> theC40 = shiftedSet(false);
constexpr std::array<ShiftedValue, 128> theTEXT = shiftedSet(true);

bool shiftedValue(const std::array<ShiftedValue, 128>& set, int64_t code, int64_t& value, int64_t& shift) {
    if (code < 0 || code > 127) return false;
    value = set[static_cast<size_t>(code)].value;
    shift = set[static_cast<size_t>(code)].shift;
    return true;
}
}  // namespace

bool myC40valueShift(int64_t code, int64_t& value, int64_t& shift) { return shiftedValue(theC40, code, value, shift); }
bool myTEXTvalueShift(int64_t code, int64_t& value, int64_t& shift) {
    return shiftedValue(theTEXT, code, value, shift);
}

bool myANSIx12ValueShift(int64_t code, int64_t& value) {
    if (!isAnX12char(code)) return false;
    value = code == 13 ? 0 : code == 42 ? 1 : code == 62 ? 2 : code == 32 ? 3 : code <= 57 ? code - 44 : code - 51;
    return true;
}

bool myEDIFACTValueShift(int64_t code, int64_t& value) {
    if (code == 0) {
        value = 31;  // the unlatch value
        return true;
    }
    if (!isAnEDIFACTchar(code)) return false;
    value = code & 63;
    return true;
}

// ---------------------------------------------------------------- encodation

bool myEncodeTriplet(int64_t a, int64_t b, int64_t c, std::vector<uint8_t>& codewords) {
    const int64_t v = 1600 * a + 40 * b + c + 1;
    if (v < 0 || v > 65535) return false;
    codewords.push_back(static_cast<uint8_t>(v / 256));
    codewords.push_back(static_cast<uint8_t>(v % 256));
    return true;
}

bool myQuickASCII(int64_t code, std::vector<uint8_t>& codewords) {
    if (code > 127) {
        codewords.push_back(235);  // upper shift
        codewords.push_back(static_cast<uint8_t>(code - 127));
    } else {
        codewords.push_back(static_cast<uint8_t>(code + 1));
    }
    return true;
}

bool myEncodeASCII(const std::vector<int>& codes, Encodation& e, bool /*lastRun*/, int64_t first, int64_t last) {
    std::vector<uint8_t>& cw = e.codewords;
    int pending = -1;  // a digit waiting for its partner
    auto flush = [&] {
        if (pending >= 0) cw.push_back(static_cast<uint8_t>(pending + 1));
        pending = -1;
    };
    for (int64_t p = first; p <= last; ++p) {
        const int c = codes.at(static_cast<size_t>(p - 1));
        if (e.fnc1 && c == FNC1) {
            flush();
            cw.push_back(232);
        } else if (c > 127) {
            flush();
            cw.push_back(235);
            cw.push_back(static_cast<uint8_t>(c - 127));
        } else if (!isAnumber(c)) {
            flush();
            cw.push_back(static_cast<uint8_t>(c + 1));
        } else if (pending < 0) {
            pending = c;
        } else {
            cw.push_back(static_cast<uint8_t>(130 + (pending - '0') * 10 + (c - '0')));
            pending = -1;
        }
    }
    flush();
    int64_t limit = 0, spare = 0;
    const int64_t count = static_cast<int64_t>(cw.size());
    capacityLookUp(e, count, count, limit, spare);
    e.mode = 'A';
    return true;
}

namespace {
using ValueLookUp = bool (*)(int64_t, int64_t&, int64_t&);

// C40 and Text: whole triplets, then the end of the run by what the smallest
// symbol that holds the codewords so far leaves spare.
bool encodeShiftedRun(ValueLookUp valueOf, char own, const std::vector<int>& codes, Encodation& e, bool lastRun,
                      int64_t first, int64_t last) {
    std::vector<int>& v = e.values;
    v.clear();
    for (int64_t p = first; p <= last; ++p) {
        const int64_t c = codes.at(static_cast<size_t>(p - 1));
        int64_t value = 0, shift = 0;
        if (!valueOf(c, value, shift)) {
            // Above 127: Shift 2, Upper Shift, then the character 128 below.
            if (!valueOf(c - 128, value, shift)) return false;
            v.push_back(1);
            v.push_back(30);
        }
        if (shift > 0) v.push_back(static_cast<int>(shift - 1));
        v.push_back(static_cast<int>(value));
    }
    std::vector<uint8_t>& cw = e.codewords;
    const size_t n = v.size(), r = n % 3;
    for (size_t k = 0; k + 3 <= n; k += 3)
        if (!myEncodeTriplet(v[k], v[k + 1], v[k + 2], cw)) return false;
    const int64_t used = static_cast<int64_t>(cw.size());
    int64_t limit = 0, spare = 0;
    capacityLookUp(e, used, used, limit, spare);
    const int64_t lastCode = codes.at(static_cast<size_t>(last - 1));
    auto pair = [&] { return myEncodeTriplet(v[n - 2], v[n - 1], 0, cw); };  // padded with Shift 1
    auto unlatch = [&] {
        cw.push_back(254);
        e.mode = 'A';
    };
    if (r == 0) {
        if (!lastRun || spare > 0)
            unlatch();
        else if (spare == 0)
            e.mode = own;  // the symbol is full
        return true;
    }
    if (!lastRun) {
        if (r == 2) {
            if (!pair()) return false;
            cw.push_back(254);
        } else {
            cw.push_back(254);
            myQuickASCII(lastCode, cw);
        }
        return true;
    }
    if (spare >= 2) {
        if (r == 2) {
            if (!pair()) return false;
            if (spare > 2) unlatch();
        } else {
            cw.push_back(254);
            myQuickASCII(lastCode, cw);
        }
    } else if (spare == 1) {
        if (r == 2) {
            capacityLookUp(e, used + 2, used, limit, spare);
            if (!pair()) return false;
            if (spare > 2) unlatch();
        } else if (lastCode > 127) {
            // The last codeword of a symbol after C40 or Text is read in
            // ASCII, but this character takes two: the symbol grows to hold
            // the unlatch and both, or the reader would take them for values.
            capacityLookUp(e, used + 3, used, limit, spare);
            cw.push_back(254);
            myQuickASCII(lastCode, cw);
        } else {
            myQuickASCII(lastCode, cw);
        }
    } else {
        capacityLookUp(e, used + 1, used, limit, spare);
        if (r == 2) {
            if (!pair()) return false;
            if (spare > 2) unlatch();
        } else {
            cw.push_back(254);
            myQuickASCII(lastCode, cw);
        }
    }
    return true;
}
}  // namespace

bool myEncodeC40(const std::vector<int>& codes, Encodation& e, bool lastRun, int64_t first, int64_t last) {
    return encodeShiftedRun(myC40valueShift, 'C', codes, e, lastRun, first, last);
}

bool myEncodeTEXT(const std::vector<int>& codes, Encodation& e, bool lastRun, int64_t first, int64_t last) {
    return encodeShiftedRun(myTEXTvalueShift, 'T', codes, e, lastRun, first, last);
}

bool myEncodeANSIx12(const std::vector<int>& codes, Encodation& e, bool lastRun, int64_t first, int64_t last) {
    std::vector<int>& v = e.values;
    v.clear();
    for (int64_t p = first; p <= last; ++p) {
        int64_t value = 0;
        if (!myANSIx12ValueShift(codes.at(static_cast<size_t>(p - 1)), value)) return false;
        v.push_back(static_cast<int>(value));
    }
    std::vector<uint8_t>& cw = e.codewords;
    const size_t n = v.size();
    const int64_t r = static_cast<int64_t>(n % 3);
    for (size_t k = 0; k + 3 <= n; k += 3)
        if (!myEncodeTriplet(v[k], v[k + 1], v[k + 2], cw)) return false;
    const int64_t used = static_cast<int64_t>(cw.size());
    int64_t limit = 0, spare = 0;
    capacityLookUp(e, used, used, limit, spare);
    // The characters that fill no triplet go in ASCII, one codeword each.
    auto tail = [&] {
        for (int64_t p = last - r + 1; p <= last; ++p) myQuickASCII(codes.at(static_cast<size_t>(p - 1)), cw);
    };
    if (r == 0) {
        if (!lastRun) {
            cw.push_back(254);
        } else if (spare > 0) {
            cw.push_back(254);
            e.mode = 'A';
        }
        return true;
    }
    if (lastRun && spare == 1 && r == 1) {
        tail();  // the symbol's last codeword, read in ASCII without an unlatch
        return true;
    }
    if (lastRun && r == 2 && spare < 3)
        capacityLookUp(e, used + 3, used, limit, spare);  // room for 254 and both
    else if (lastRun && spare <= 0)
        capacityLookUp(e, used + 1, used, limit, spare);
    cw.push_back(254);
    tail();
    return true;
}

namespace {
// Packs one group of EDIFACT values (four, or an end group that closes with
// the unlatch value 31) into whole codewords, the last one filled with zero
// bits. `unlatched` says whether the unlatch value stands in the group after
// its first place.
bool myEncodeQuads(const int* values, size_t count, std::vector<uint8_t>& codewords, bool& unlatched) {
    uint32_t bits = 0;
    int nbits = 0;
    unlatched = false;
    for (size_t k = 0; k < count && k < 4; ++k) {
        bits = (bits << 6) | static_cast<uint32_t>(values[k] & 63);
        nbits += 6;
        if (k > 0 && values[k] == 31) unlatched = true;
    }
    const int pad = (8 - nbits % 8) % 8;
    bits <<= pad;
    nbits += pad;
    for (int shift = nbits - 8; shift >= 0; shift -= 8)
        codewords.push_back(static_cast<uint8_t>((bits >> shift) & 0xFF));
    return true;
}
}  // namespace

bool myEncodeEDIFACT(const std::vector<int>& codes, Encodation& e, bool lastRun, int64_t first, int64_t last) {
    std::vector<int>& v = e.values;
    v.clear();
    for (int64_t p = first; p <= last; ++p) {
        int64_t value = 0;
        if (!myEDIFACTValueShift(codes.at(static_cast<size_t>(p - 1)), value)) return false;
        v.push_back(static_cast<int>(value));
    }
    std::vector<uint8_t>& cw = e.codewords;
    const size_t n = v.size(), r = n % 4;
    bool unlatched = false;
    for (size_t k = 0; k + 4 <= n; k += 4) myEncodeQuads(&v[k], 4, cw, unlatched);
    const int64_t count = static_cast<int64_t>(cw.size());
    int64_t limit = 0, spare = 0;
    capacityLookUp(e, count, count, limit, spare);
    auto packWithUnlatch = [&] {
        int group[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < r; ++k) group[k] = v[n - r + k];
        group[r] = 31;
        myEncodeQuads(group, r + 1, cw, unlatched);
    };
    // The last characters in ASCII with no unlatch: a reader goes back to
    // ASCII by itself when one or two codewords of the symbol are left.
    auto asciiTail = [&] {
        for (int64_t p = last - static_cast<int64_t>(r) + 1; p <= last; ++p)
            myQuickASCII(codes.at(static_cast<size_t>(p - 1)), cw);
    };
    auto grow = [&](int64_t m) { capacityLookUp(e, count + m, count, limit, spare); };
    if (!lastRun) {
        if (r > 0)
            packWithUnlatch();
        else if (!unlatched)
            cw.push_back(124);
    } else if (r == 0) {
        if (spare >= 3 && !unlatched) cw.push_back(124);
    } else if (spare >= 3) {
        packWithUnlatch();
    } else if (r == 3) {
        grow(3);
        packWithUnlatch();
    } else if (spare == 2 || (spare == 1 && r == 1)) {
        asciiTail();
    } else if (spare == 1) {  // two values left
        grow(2);
        packWithUnlatch();
    } else {
        grow(2);
        if (spare == 2)
            asciiTail();
        else
            packWithUnlatch();
    }
    e.mode = 'E';
    return true;
}

bool myEncodeB256(const std::vector<int>& codes, Encodation& e, bool lastRun, int64_t first, int64_t last) {
    std::vector<uint8_t>& cw = e.codewords;
    const int64_t m = static_cast<int64_t>(cw.size());
    const int64_t k = last - first + 1;
    const int64_t count = m + k + 1;  // as if the length took one codeword
    int64_t limit = 0, spare = 0;
    capacityLookUp(e, count, count, limit, spare);
    auto put = [&](int64_t value) {
        cw.push_back(static_cast<uint8_t>(my255random(static_cast<int>(value), static_cast<int64_t>(cw.size()) + 1)));
    };
    if (lastRun && count == limit) {
        put(0);  // the field runs to the end of the symbol
    } else if (k <= 249) {
        put(k);
    } else if (k <= 1555) {
        put(k / 250 + 249);
        put(k % 250);
    } else {
        put(0);
        put(0);
    }
    for (int64_t p = first; p <= last; ++p) put(codes.at(static_cast<size_t>(p - 1)));
    e.mode = 'B';
    return true;
}

Encodation encodeRuns(const std::vector<int>& codes, const std::string& modes, const std::string& shape, bool gs1) {
    Encodation e;
    e.shape = shape;
    e.fnc1 = gs1;
    e.codewords.reserve(codes.size() + 8);
    const std::vector<EncodationRun> runs = myDatamatrixProfiler(codes, modes);
    for (size_t r = 0; r < runs.size(); ++r) {
        const EncodationRun& run = runs[r];
        const bool lastRun = r + 1 == runs.size();
        if (run.mode == 'A') {
            myEncodeASCII(codes, e, lastRun, run.first, run.last);
            continue;
        }
        if (e.mode != run.mode) {
            static constexpr uint8_t kLatch[7] = {0, 0, 230, 239, 238, 240, 231};
            e.codewords.push_back(kLatch[modeIndex(run.mode)]);
            e.mode = run.mode;
        }
        switch (run.mode) {
            case 'C':
                myEncodeC40(codes, e, lastRun, run.first, run.last);
                break;
            case 'T':
                myEncodeTEXT(codes, e, lastRun, run.first, run.last);
                break;
            case 'X':
                myEncodeANSIx12(codes, e, lastRun, run.first, run.last);
                break;
            case 'E':
                myEncodeEDIFACT(codes, e, lastRun, run.first, run.last);
                break;
            case 'B':
                myEncodeB256(codes, e, lastRun, run.first, run.last);
                break;
            default:
                break;
        }
    }
    // No characters: the smallest symbol, never a capacity left from other data.
    if (runs.empty()) {
        int64_t limit = 0, spare = 0;
        capacityLookUp(e, 0, 0, limit, spare);
    }
    return e;
}

}  // namespace datamatrixModule
