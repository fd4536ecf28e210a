// The Code 128 encoder: run lists, the codeword lists of both variants, and the
// symbol with its bars and spaces.

#include "symbols/linear/Code128Encoder.h"

#include <cctype>
#include <stdexcept>
#include <vector>

#include "framework/core.h"
#include "framework/text.h"
#include "symbols/linear/CheckSums.h"

namespace BarPatternModule {

namespace {

constexpr const char* kLocation = "BarPatternModule";
const std::string kTab = "\t";

char classOf(char32_t c) {
    if (c >= U'0' && c <= U'9') return 'N';
    if (c == kC128FNC1) return 'C';
    return 'A';
}

struct Run {
    char cls = 'A';
    int64_t length = 0;
};

std::vector<Run> parseRuns(const std::string& runs) {
    std::vector<Run> out;
    if (runs.empty()) return out;
    const std::vector<std::string> fields = fw::SplitB(runs, kTab);
    for (size_t i = 1; i < fields.size(); ++i) {
        const std::string& f = fields.at(i);
        if (f.size() < 2) throw std::invalid_argument("malformed run list");
        Run r;
        r.cls = static_cast<char>(f.at(0));
        r.length = fw::ValInt(f.substr(1));
        if (r.length < 1) throw std::invalid_argument("malformed run list");
        out.push_back(r);
    }
    return out;
}

std::string notAllowed(char32_t c) {
    return "The character '" + fw::FromCodePoints({c}) + "' is not allowed in this bar code";
}

// Builds one codeword list; an unencodable character ends it with an error.
class ListBuilder {
public:
    explicit ListBuilder(std::vector<char32_t> data) : data_(std::move(data)) {}

    void put(const std::string& field) { list_ += field + kTab; }
    void put(int64_t value) { put(fw::Str(value)); }

    // The code set B value of character i (0-based): code points 32 to 126, and
    // FNC1 (185, and 218, which the value table treats alike). Anything else has
    // no code set B codeword: it is an error, never a silent 0 (the space).
    void putB(size_t i) {
        const char32_t c = data_.at(i);
        if (c == kC128FNC1 || c == 218) {
            put(102);
        } else if (c >= 32 && c <= 126) {
            put(static_cast<int64_t>(c) - 32);
        } else {
            throw Unencodable{notAllowed(c)};
        }
    }
    // The code set C pair of characters i and i + 1, written as the two digits.
    void putPair(size_t i) { put(fw::FromCodePoints({data_.at(i), data_.at(i + 1)})); }

    std::string finish() const { return list_ + CheckSums::Mod103_2(list_) + kTab + "106"; }

    struct Unencodable {
        std::string message;
    };

private:
    std::vector<char32_t> data_;
    std::string list_;
};

}  // namespace

std::string myC128Format(const std::string& s) {
    return fw::guard(kLocation, "myC128Format", [&] {
        std::string out;
        const std::vector<char32_t> cps = fw::ToCodePoints(s);
        int64_t run = 0;
        char previous = 0;
        for (char32_t c : cps) {
            const char cls = classOf(c);
            if (previous != 0 && cls != previous) {
                out += kTab + std::string(1, previous) + fw::Str(run);
                run = 0;
            }
            ++run;
            previous = cls;
        }
        if (previous != 0) out += kTab + std::string(1, previous) + fw::Str(run);
        return out;
    }, std::string());
}

C128Codewords myC128Encode(const std::string& runsText, const std::string& data, bool minimizeLength) {
    C128Codewords result;
    const std::vector<char32_t> cps = fw::ToCodePoints(data);
    const std::vector<Run> runs = parseRuns(runsText);
    int64_t total = 0;
    for (const Run& r : runs) total += r.length;
    if (total != static_cast<int64_t>(cps.size())) throw std::invalid_argument("run list does not fit the data");

    ListBuilder b(cps);
    try {
        bool allDigits = true;
        for (const Run& r : runs) allDigits = allDigits && r.cls == 'N';

        if (!minimizeLength) {
            // Code set B throughout.
            b.put(104);
            for (size_t i = 0; i < cps.size(); ++i) b.putB(i);
        } else if (allDigits) {
            const size_t n = cps.size();
            if (n >= 4) {
                b.put(105);
                size_t i = 0;
                for (; i + 1 < n; i += 2) b.putPair(i);
                if (i < n) {
                    b.put(100);
                    b.putB(i);
                }
            } else {
                b.put(104);
                for (size_t i = 0; i < n; ++i) b.putB(i);
            }
        } else {
            enum class Set { B, C };
            Set inForce = Set::B;
            bool fnc1Mark = false;
            size_t at = 0;  // characters encoded so far

            auto fewDigits = [](const Run& r, int64_t threshold) { return r.cls == 'N' && r.length < threshold; };
            auto write = [&](const Run& r, Set chosen) {
                const size_t L = static_cast<size_t>(r.length);
                if (chosen == Set::B) {
                    if (inForce == Set::C) b.put(100);
                    for (size_t i = 0; i < L; ++i) b.putB(at + i);
                    inForce = Set::B;
                } else if (r.cls != 'N') {
                    if (inForce == Set::B) b.put(99);
                    for (size_t i = 0; i < L; ++i) b.put(102);
                    inForce = Set::C;
                } else if (L % 2 == 0) {
                    if (inForce == Set::B) b.put(99);
                    for (size_t i = 0; i < L; i += 2) b.putPair(at + i);
                    inForce = Set::C;
                } else if (inForce == Set::B) {
                    // The odd digit goes first, in code set B, before the switch.
                    b.putB(at);
                    b.put(99);
                    for (size_t i = 1; i < L; i += 2) b.putPair(at + i);
                    inForce = Set::C;
                } else {
                    for (size_t i = 0; i + 1 < L; i += 2) b.putPair(at + i);
                    b.put(100);
                    b.putB(at + L - 1);
                    inForce = Set::B;
                }
                at += L;
            };

            for (size_t k = 0; k < runs.size(); ++k) {
                const Run& r = runs.at(k);
                if (k == 0) {
                    bool setB;
                    if (r.cls == 'A' || fewDigits(r, 4)) {
                        setB = true;
                    } else if (r.cls == 'C' && r.length == 1) {
                        // A single leading FNC1: the run after it decides.
                        setB = runs.size() > 1 && (runs.at(1).cls == 'A' || fewDigits(runs.at(1), 4));
                    } else {
                        setB = false;
                    }
                    inForce = setB ? Set::B : Set::C;
                    b.put(setB ? 104 : 105);
                    write(r, inForce);
                    continue;
                }
                if (r.cls == 'C' && r.length == 1) {
                    // One FNC1 inside the data stays in the code set in force.
                    fnc1Mark = true;
                    b.put(102);
                    at += 1;
                    continue;
                }
                Set chosen;
                if (inForce == Set::B) {
                    chosen = (r.cls == 'A' || fewDigits(r, 4)) ? Set::B : Set::C;
                } else if (fnc1Mark) {
                    chosen = (r.cls == 'A' || fewDigits(r, 2)) ? Set::B : Set::C;
                    if (chosen == Set::C) fnc1Mark = false;
                } else {
                    chosen = (r.cls == 'A' || fewDigits(r, 4)) ? Set::B : Set::C;
                }
                write(r, chosen);
            }
        }
        result.list = b.finish();
    } catch (const ListBuilder::Unencodable& u) { result.error = u.message; }
    return result;
}

C128Codewords myC128EncodeA(const std::string& valueList) {
    C128Codewords result;
    if (fw::eq(fw::Trim(valueList), "fail")) {
        result.error = "The keyboard data does not match its code sets: enter it again on the keyboard";
        return result;
    }
    const std::vector<std::string> items = fw::SplitB(valueList, ",");
    char inForce = 'A';
    // After a SHIFT the next value is read in the other of sets A and B.
    bool shifted = false;
    std::string list = "103";
    int64_t sum = 103, position = 1, values = 0;
    auto append = [&](const std::string& text, int64_t value) {
        list += kTab + text;
        sum += position * value;
        ++position;
    };
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        const std::string item = fw::Trim(items.at(i));
        if (item.empty()) {
            result.error = "The keyboard data holds an empty value";
            return result;
        }
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(item.at(0))));
        const std::string valueText = item.substr(1);
        // A value outside the codewords would select no bar pattern and draw a
        // symbol with a hole in it: refused.
        bool digits = !valueText.empty() && valueText.size() <= 3;
        for (char c : valueText) digits = digits && c >= '0' && c <= '9';
        const int64_t value = digits ? fw::ValInt(valueText) : -1;
        if (value < 0 || value > 102 || (letter == 'C' && value > 99 && value != 102)) {
            result.error = "The keyboard data holds a value that Code 128 cannot encode: " + item;
            return result;
        }
        // A code set switch as data would change the set under the values that
        // follow, which are written for the set this list keeps: the symbol
        // would read back as other characters.
        const bool switchValue = (letter == 'A' && (value == 99 || value == 100)) ||
                                 (letter == 'B' && (value == 99 || value == 101)) ||
                                 (letter == 'C' && (value == 100 || value == 101));
        if (switchValue) {
            result.error =
                "The keyboard data holds a code set switch (CODE B or CODE C), which Subset A data cannot carry";
            return result;
        }
        if (shifted) {
            // The shifted character is written as it is: a switch codeword here
            // would stand where the character belongs, and anything but a
            // character (a function, another SHIFT) leaves the SHIFT with nothing to shift.
            if (value >= 96) {
                result.error = "SHIFT must be followed by a character";
                return result;
            }
            append(valueText, value);
            shifted = false;
            ++values;
            continue;
        }
        if ((letter == 'A' || letter == 'B' || letter == 'C') && letter != inForce) {
            const int64_t sw = letter == 'A' ? 101 : letter == 'B' ? 100 : 99;
            append(fw::Str(sw), sw);
            inForce = letter;
        }
        append(valueText, value);
        shifted = value == 98 && inForce != 'C';
        ++values;
    }
    if (shifted) {
        result.error = "SHIFT must be followed by a character";
        return result;
    }
    // No value at all would draw a symbol of Start, check and Stop alone: a
    // barcode that carries nothing.
    if (values == 0) {
        result.error = "There is no keyboard data to encode";
        return result;
    }
    list += kTab + fw::Str(sum % 103) + kTab + "106";
    result.list = list;
    return result;
}

std::string myC128ValueListOf(const std::string& text) {
    std::string out;
    for (char32_t c : fw::ToCodePoints(text)) {
        if (c < 32) {
            out += "A" + fw::Str(int64_t(c) + 64) + ",";
        } else if (c < 96) {
            out += "A" + fw::Str(int64_t(c) - 32) + ",";
        } else if (c < 128) {
            out += "B" + fw::Str(int64_t(c) - 32) + ",";
        } else if (c == kC128FNC1) {
            out += "A102,";
        } else {
            return "fail";
        }
    }
    return out;
}

}  // namespace BarPatternModule

namespace c128 {

namespace {

// The bar and space widths of the symbol characters, value by value.
const std::string kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312",  "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211",  "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",  "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113",  "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113",  "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",  "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112",  "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112",  "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",  "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

const std::string kFNC1 = "\xC2\xB9";

}  // namespace

const std::string& pattern(int64_t value) {
    if (value < 0 || value > 106) throw std::out_of_range("no Code 128 symbol character " + std::to_string(value));
    return kPatterns[value];
}

std::vector<int64_t> Symbol::widths() const {
    std::vector<int64_t> out;
    for (int64_t v : values)
        for (char c : pattern(v)) out.push_back(c - '0');
    return out;
}

std::string Symbol::modules() const {
    std::string out;
    bool bar = true;
    for (int64_t w : widths()) {
        out.append(static_cast<size_t>(w), bar ? '1' : '0');
        bar = !bar;
    }
    return out;
}

Symbol encode(const Request& request) {
    Symbol s;
    BarPatternModule::C128Codewords r;
    if (request.variant == Variant::SubsetA) {
        r = BarPatternModule::myC128EncodeA(request.valueList);
    } else {
        std::string data = request.data;
        if (request.fnc1Start && data.compare(0, kFNC1.size(), kFNC1) != 0) data = kFNC1 + data;
        r = BarPatternModule::myC128Encode(BarPatternModule::myC128Format(data), data, request.minimizeLength);
    }
    if (!r.error.empty()) {
        s.error = r.error;
        return s;
    }
    s.codeData = r.list;
    for (const std::string& field : fw::SplitB(r.list, "\t")) s.values.push_back(fw::ValInt(field));
    s.text = shownText(request.humanReadable.empty() && request.variant == Variant::Automatic ? request.data
                                                                                              : request.humanReadable);
    return s;
}

std::string shownText(const std::string& data) { return fw::ReplaceAll(data, kFNC1, ""); }

}  // namespace c128
