// Sections of the EPS document that come from the document state: the colour
// comments and operators, the font lists, the date stamp; and the output file
// names and the stream openers of every writer.

#include <algorithm>
#include <array>
#include <cstddef>

#include "framework/core.h"
#include "framework/datetime.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/Pass.h"
#include "resources/ResourceText.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"

namespace EPSModule {

namespace {

const std::string CR = "\r";

enum class Ink { Process, Custom, None };

struct ColourRow {
    std::string kind, c, m, y, k, name;
    Ink ink = Ink::None;
};

// A colour value as a PostScript number. The editor and the factory rows store
// plain decimals ("0.35", "1"), which are written exactly as stored; anything
// else (a damaged document) is written as the number it starts with, so no
// stored text ever becomes PostScript code.
std::string psNumberText(const std::string& t) {
    bool digit = false, point = false, ok = !t.empty();
    for (size_t i = 0; i < t.size() && ok; ++i) {
        const char ch = t[i];
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (ch == '.' && !point)
            point = true;
        else if (!((ch == '-' || ch == '+') && i == 0))
            ok = false;
    }
    if (ok && digit) return t;
    return myEF(fw::StrPrecise(fw::Val(t)));
}

// A process colour's name stands bare in the header comment: keep it on its line.
std::string bareName(const std::string& name) {
    std::string out;
    for (unsigned char ch : name) out += (ch < 32 || ch == 127) ? '?' : char(ch);
    return out;
}

ColourRow colourRowOf(const state::Array2D<std::string>& a, int64_t row) {
    ColourRow r{a.at(row, 0),
                psNumberText(a.at(row, 1)),
                psNumberText(a.at(row, 2)),
                psNumberText(a.at(row, 3)),
                psNumberText(a.at(row, 4)),
                a.at(row, 5)};
    // The class follows the whole name: "Nonesuch" is a colour, only "None" is none.
    if (fw::eq(r.name, "None"))
        r.ink = Ink::None;
    else if (r.kind == "0" && !fw::eq(r.name, "White"))
        r.ink = Ink::Process;
    else
        r.ink = Ink::Custom;
    return r;
}

std::string group(const ColourRow& r) { return r.c + " " + r.m + " " + r.y + " " + r.k; }
std::string paren(const ColourRow& r) { return "(" + myPSStringBody(r.name) + ")"; }

}  // namespace

std::string myPSStringBody(const std::string& text) {
    static const char* oct = "01234567";
    std::string out;
    for (unsigned char ch : text) {
        if (ch == '\\' || ch == '(' || ch == ')') {
            out += '\\';
            out += char(ch);
        } else if (ch < 32 || ch == 127) {
            out += '\\';
            out += oct[(ch >> 6) & 7];
            out += oct[(ch >> 3) & 7];
            out += oct[ch & 7];
        } else {
            out += char(ch);
        }
    }
    return out;
}

std::string myEPScolors(const state::Array2D<std::string>& cmyk, int64_t barRow, int64_t bgRow, int64_t selector) {
    const auto colourRow = [&cmyk](int64_t row) { return colourRowOf(cmyk, row); };
    return fw::guard<std::string>(
        "EPSModule", "myEPScolors",
        [&]() -> std::string {
            const ColourRow bar = colourRow(barRow);
            const ColourRow bg = colourRow(bgRow);
            if (selector == 2) {
                switch (bar.ink) {
                    case Ink::Process:
                        return group(bar) + " Mpc Mssc";
                    case Ink::Custom:
                        return group(bar) + " " + paren(bar) + " 1 Msc Mssc";
                    case Ink::None:
                        return "0 0 0 1 Mpc";
                }
            }
            if (selector == 3) {
                switch (bg.ink) {
                    case Ink::Process:
                        return group(bg) + " Mpc dup Mssc Msgc";
                    case Ink::Custom:
                        return group(bg) + " " + paren(bg) + " 1 Msc dup Mssc Msgc";
                    case Ink::None:
                        return "";
                }
            }
            if (selector != 1) return "";

            const std::string p27 = res::PSChunk(27), p35 = res::PSChunk(35), p36 = res::PSChunk(36),
                              p37 = res::PSChunk(37);
            auto definition = [&](const ColourRow& r) { return group(r) + " " + paren(r); };
            std::string first, second;
            if (bar.ink == Ink::Process && bg.ink == Ink::Process) {
                first = p35 + bareName(bar.name);
                if (!fw::eq(bar.name, bg.name)) first += " " + bareName(bg.name);
            } else if (bar.ink == Ink::Process && bg.ink == Ink::Custom) {
                first = p35 + bareName(bar.name);
                second = p36 + paren(bg) + p37 + definition(bg);
            } else if (bar.ink == Ink::Process && bg.ink == Ink::None) {
                first = p35 + bareName(bar.name);
            } else if (bar.ink == Ink::Custom && bg.ink == Ink::Process) {
                first = p35 + bareName(bg.name);
                second = p36 + paren(bar) + p37 + definition(bar);
            } else if (bar.ink == Ink::None && bg.ink == Ink::Process) {
                first = p35 + bareName(bg.name);
            } else if (bar.ink == Ink::Custom && bg.ink == Ink::Custom) {
                first = p36 + paren(bar) + p27 + paren(bg);
                second = p37 + definition(bar) + p27 + definition(bg);
            } else if (bar.ink == Ink::Custom && bg.ink == Ink::None) {
                first = p36 + paren(bar);
                second = p37 + definition(bar);
            } else if (bar.ink == Ink::None && bg.ink == Ink::Custom) {
                second = p36 + paren(bg) + p37 + definition(bg);
            }
            // A colour of class None is never listed, so a listed name that merely
            // contains the word (a custom "Nonesuch") keeps its comments, and the
            // definitions keep the background operators.
            return first + second;
        },
        std::string());
}

std::string myEPSoverprint(const Drawing::PassDesign& design) {
    return fw::guard<std::string>(
        "EPSModule", "myEPSoverprint",
        [&]() -> std::string {
            if (design.overprintChecked == 1) return "true Mso";
            const double points = double(design.gripAmountMM) * SettingsModule::thePointFac / 1000.0;
            return myEF(fw::Format(points, "-0.000")) + " Msg";
        },
        std::string());
}

std::string myRemoveDuplicates(const std::string& fontList, int64_t mode) {
    return fw::guard<std::string>(
        "EPSModule", "myRemoveDuplicates",
        [&]() -> std::string {
            const auto fields = fw::SplitB(fontList, CR);
            std::vector<std::string> keep;
            for (size_t i = 1; i < fields.size(); ++i) {
                bool present = false;
                // Whole names, letter case ignored: "Helvetica" after "Helvetica-Bold" stays.
                for (const auto& k : keep)
                    if (fw::eq(k, fields[i])) {
                        present = true;
                        break;
                    }
                if (!present) keep.push_back(fields[i]);
            }
            std::string work;
            if (mode == 1) {
                const std::string p27 = res::PSChunk(27);
                for (const auto& k : keep) work += myFontLookup(k) + p27;
            } else {
                for (const auto& k : keep) work += CR + k;
                work += CR;
            }
            const size_t last = work.rfind('\r');
            return last == std::string::npos ? std::string() : work.substr(0, last);
        },
        std::string());
}

std::string myIncludeFonts(const std::string& fontList) {
    return fw::guard<std::string>(
        "EPSModule", "myIncludeFonts",
        [&]() -> std::string {
            const auto fields = fw::SplitB(fontList, CR);
            std::string out;
            for (size_t i = 1; i < fields.size(); ++i) out += CR + "%%IncludeFont: " + myFontLookup(fields[i]);
            return out;
        },
        std::string());
}

std::string myDateStampOf(const fw::Date& d, int64_t kind) {
    return fw::guard<std::string>(
        "EPSModule", "myDateStamp",
        [&]() -> std::string {
            switch (kind) {
                case 1:
                    return "(" + d.ShortDate() + ") (" + d.ShortTime() + ")";
                case 2:
                    return d.SQLDate() + " " + fw::ReplaceAllB(d.LongTime(), ":", "-");
                case 3:
                    return d.LongTime() + " " + d.SQLDate();
                case 4:
                    return fw::Right(fw::StrInteger(d.Year()), 2) + fw::Format(d.Month(), "00") +
                           fw::Format(d.Day(), "00");
                default:
                    return "";
            }
        },
        std::string());
}

std::string myDateStamp(int64_t kind) { return myDateStampOf(fw::Date::Now(), kind); }

std::unique_ptr<fw::BinaryStream> myTestWriteBinary(const fw::FolderItem& f, std::string* error) {
    try {
        if (f.IsNull()) return nullptr;
        return fw::BinaryStream::Create(f, error);
    } catch (...) { return nullptr; }
}

std::unique_ptr<fw::TextOutputStream> myTestWriteText(const fw::FolderItem& f) {
    try {
        if (f.IsNull()) return nullptr;
        return fw::TextOutputStream::Create(f);
    } catch (...) { return nullptr; }
}

// ---- output file names --------------------------------------------------------

namespace {

std::string withoutFNC1(const std::string& s) { return fw::ReplaceAllB(s, "\xC2\xB9", ""); }

// File names hold 255 bytes: the rest is room for the extension and for the
// " (2)" of a batch record whose name is taken.
constexpr size_t kMaxNameBytes = 200;

}  // namespace

std::string myNameLookUp(const Drawing::Pass& pass, int64_t family, int64_t subType, int64_t mode,
                         const Naming& naming) {
    return fw::guard<std::string>(
        "EPSModule", "myNameLookUp",
        [&]() -> std::string {
            const bool inBatch = pass.batchRecord;
            // A batch record is named by its own data, add-on characters and all
            // (an ISBN or ISSN record by the form its maker drew).
            std::string data = pass.data;
            const family::Expansion expansion = family::of(family).expansion;
            if (inBatch && expansion == family::Expansion::None) data = pass.given().shown.DataField_prf;
            std::string stem = family::stemOf(family, subType);
            if (naming.removeAddon) stem = pass.design.codeTypeName;
            const bool symbologyPrefix = !naming.shortNames;
            if (inBatch && expansion == family::Expansion::ISBN && !pass.inputs().freeISBN.empty())
                data = pass.inputs().freeISBN;
            data = withoutFNC1(data);
            std::string name = symbologyPrefix ? stem + "," + data : data;
            if (pass.design.addonMinChars > 1) name += "+" + withoutFNC1(pass.addonData);
            // The name keeps all of the data that a file name can hold: a name longer
            // than that keeps its start and its last 14 characters around a "_".
            if (name.size() > kMaxNameBytes) {
                const std::string tail = fw::Right(name, 14);
                size_t keep = kMaxNameBytes - 1 - tail.size();
                while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
                name = name.substr(0, keep) + "_" + tail;
            }
            // Names made from data are cleaned in a batch run too: a "/" in a record
            // must not point the file into another folder.
            myNameFilter(name, 1);
            if (mode != 1) return "";
            if (EPSModule::thePDF) return name + ".pdf";
            if (EPSModule::theJPEG) return name + ".jpg";
            if (EPSModule::theTIFF) return name + ".tif";
            return name + ".eps";
        },
        std::string());
}

bool myNameFilter(std::string& name, int64_t selector) {
    return fw::guard<bool>("EPSModule", "myNameFilter", [&]() -> bool {
        static const std::array<const char*, 22> reserved{
            "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
            "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
        if (selector == 2)
            for (const char* r : reserved)
                if (fw::eq(name, r)) return false;
        std::string out;
        out.reserve(name.size());
        for (unsigned char ch : name) {
            const bool bad = ch < 32 || ch == '<' || ch == '>' || ch == ':' || ch == '"' || ch == '/' ||
                             ch == '\\' || ch == '|' || ch == '?' || ch == '*';
            out += bad ? '-' : char(ch);
        }
        name = out;
        return true;
    }, false);
}

std::string myNameFix(const std::string& name, const std::string& extension) {
    return fw::guard<std::string>("EPSModule", "myNameFix", [&]() -> std::string {
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos) return name + extension;
        // An extension is letters and digits: any other text after the last
        // point is part of the name ("Order 12.5 mm" is "Order 12.5 mm.eps",
        // "a.eps\nquit" keeps its backslash), never dropped for the extension.
        const bool plain = std::all_of(name.begin() + std::ptrdiff_t(dot) + 1, name.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
        if (!plain) return name + extension;
        if (fw::eq(name.substr(dot), extension)) return name;
        return name.substr(0, dot) + extension;
    }, std::string());
}

}  // namespace EPSModule
