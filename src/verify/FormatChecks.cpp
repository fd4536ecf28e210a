// Format steps of the pass: ISBN forms, hyphenation from the range lists and the
// add-on list, then Code 39 Full ASCII, ISSN, Intelligent Mail, DataBar Limited,
// Codabar and PZN.

#include "symbols/linear/IntelligentMail.h"
#include "symbols/linear/IntelligentMailTables.h"
#include "render/Pass.h"
#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/ISBNModule.h"
#include "verify/Steps.h"
#include "verify/Verify.h"
#include "symbols/linear/FullASCIIModule.h"
#include "state/Module1.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/SettingsModule.h"
#include "state/CodeVariants.h"

namespace Module1 {

using family::CheckPlace;

namespace {

using verify::drawErrorLine;

bool isInvalid(const std::string& text) { return fw::InStr(text, "Invalid") > 0; }

int64_t listKind(const std::string& prefix) { return prefix == "978" ? 1 : 2; }

// A list that could not be read; a damaged one also says why.
void drawMissingList(fw::Graphics& g, int64_t kind) {
    drawErrorLine(
        g, kind == 1 ? "The file '978RangeList' could not be read." : "The file '979RangeList' could not be read.");
    const std::string& problem = ISBNModule::theRangeListProblem.at(size_t(kind));
    if (!problem.empty()) drawErrorLine(g, problem);
}

// After the three lines of a number no range fits: the reason, when the list
// itself is damaged there.
void drawListProblem(fw::Graphics& g, int64_t kind) {
    const std::string& problem = ISBNModule::theRangeListProblem.at(size_t(kind));
    if (!problem.empty()) drawErrorLine(g, problem);
}

void freeFormHyphenation(fw::Graphics& g, const state::Design& d) {
    const std::string& data = d.shown.DataField_prf;
    VCDfree_s = fw::Right(data, 10);
    VCDprefix_s = fw::Left(data, 3);
    const int64_t kind = listKind(VCDprefix_s);
    BarPatternModule::theFreeISBNString = VCDprefix_s + "-" + ISBNModule::myRangeFinder(kind, VCDfree_s);
    if (MyBadCharCount == 0 && !ISBNModule::theRangePresent.at(size_t(kind))) drawMissingList(g, kind);
    if (MyBadCharCount == 0 && isInvalid(BarPatternModule::theFreeISBNString)) {
        drawErrorLine(g, "The number you have entered is not valid for ISBN.");
        drawErrorLine(g, "Please check that your 'Range List' Files are current");
        drawErrorLine(g, "or switch to an ISBN format that does not verify hyphenation.");
        drawListProblem(g, kind);
    }
}

void hyphenationCheck(fw::Graphics& g, const verify::Inputs& in, verify::WindowChanges& out) {
    if (!ISBNModule::CheckHyphenation) return;
    const std::string& data = verify::designOf(in).shown.DataField_prf;
    VCDwhole_s = data;
    VCDfree_s = fw::ReplaceAllB(fw::Right(data, 14), "-", "");
    VCDprefix_s = fw::Left(data, 3);
    const int64_t kind = listKind(VCDprefix_s);
    if (MyBadCharCount == 0) {
        if (!ISBNModule::theRangePresent.at(size_t(kind)))
            drawMissingList(g, kind);
        else
            BarPatternModule::theFreeISBNString = VCDprefix_s + "-" + ISBNModule::myRangeFinder(kind, VCDfree_s);
    }
    if (MyBadCharCount == 0 && isInvalid(BarPatternModule::theFreeISBNString)) {
        drawErrorLine(g, "The number you have entered is not valid for ISBN.");
        drawErrorLine(g, "Please check that your 'Range List' Files are current,");
        drawErrorLine(g, "the number was entered incorrectly, or switch off hyphenation.");
        drawListProblem(g, kind);
    }
    if (MyBadCharCount == 0 && !fw::eq(VCDwhole_s, BarPatternModule::theFreeISBNString)) {
        if (!in.batchProcessing) out.hyphenateOn = true;
        drawErrorLine(g, "The number you have entered is not correctly hyphenated.");
    }
}

// The caution records, as it is asked for, that it has been shown for this
// add-on row: it comes once per row, and again only after the add-on changes.
void askForAddonCaution(const std::string& description, verify::WindowChanges& out) {
    out.addonCaution = description;
    ISBNModule::theAddonRangeID.at(2) = ISBNModule::theAddonRangeID.at(1);
    ISBNModule::theOKAddonCaution = false;
}

void addonCheck(fw::Graphics& g, const verify::Inputs& in, verify::WindowChanges& out) {
    const state::Design& d = verify::designOf(in);
    if (!ISBNModule::theAddonCheck || d.code.SubTypeNumber != 3) return;
    VCDavCheck_s = ISBNModule::myRangeFinder(3, d.shown.AddonField_prf);
    if (isInvalid(VCDavCheck_s)) {
        drawErrorLine(g, VCDavCheck_s);
    } else if (ISBNModule::theOKAddonCaution && ISBNModule::theAddonDescription &&
               ISBNModule::theAddonRangeID.at(1) != ISBNModule::theAddonRangeID.at(2) && !in.batchProcessing) {
        // A caution is a window: none opens while a batch runs.
        askForAddonCaution(VCDavCheck_s, out);
    }
}

void isbnChecks(fw::Graphics& g, const verify::Inputs& in, verify::WindowChanges& out) {
    const state::Design& d = verify::designOf(in);
    const std::string& data = d.shown.DataField_prf;
    const std::string& name = d.code.CodeTypeName;
    const int64_t length = VCDi_local.at(1);
    if (!fw::eq(fw::Left(name, 7), "ISBN 13")) {
        BarPatternModule::theFreeISBNString.clear();
        for (VCDi = 1; VCDi <= length; ++VCDi) {
            vcdTestChar = fw::Mid(data, VCDi, 1);
            if (vcdTestChar == "-") ++vcdDashCount;
            if (fw::eq(vcdTestChar, "X") && VCDi != length) drawErrorLine(g, "X can only appear as the last digit");
        }
        if (vcdDashCount != 3) drawErrorLine(g, "This code must contain 3 hyphens (-)");
        addonCheck(g, in, out);
        return;
    }
    for (VCDi = 1; VCDi <= length; ++VCDi) {
        vcdTestChar = fw::Mid(data, VCDi, 1);
        if (vcdTestChar == "-") ++vcdDashCount;
        if (fw::eq(vcdTestChar, "X")) drawErrorLine(g, "X cannot appear in this type of ISBN barcode");
    }
    const std::string prefix = fw::Left(data, 3);
    const bool dual = state::dualISBN(name);
    const bool both = state::nsbnISBN(name);
    if (dual && !both) {
        if (prefix != "978") drawErrorLine(g, "This code must start with 978");
    } else if (prefix != "978" && prefix != "979") {
        drawErrorLine(g, "This code must start with 978 or 979");
    }
    if (state::isbnFreeform(state::variantOf(name))) {
        freeFormHyphenation(g, d);
    } else {
        BarPatternModule::theFreeISBNString.clear();
        if (vcdDashCount != 4) drawErrorLine(g, "This code must contain 4 hyphens (-)");
        hyphenationCheck(g, in, out);
    }
    addonCheck(g, in, out);
}

void fullAsciiCheck(fw::Graphics& g, const state::Design& d) {
    const state::Variant variant = state::variantOf(d.code.CodeTypeName);
    const bool a = variant == state::Variant::Code39FullASCIIA;
    const bool n = variant == state::Variant::Code39FullASCIIN;
    if (!a && !n) return;
    FullASCIIModule::theC39FullASCIISetting = a ? 1 : 2;
    FullASCIIModule::theC39FullASCIIData =
        FullASCIIModule::myC39FullASCIIConvert(FullASCIIModule::theC39FullASCIISetting, d.shown.DataField_prf);
    if (fw::InStr(FullASCIIModule::theC39FullASCIIData, "invalid") > 0)
        drawErrorLine(g, FullASCIIModule::theC39FullASCIIData);
}

void issnCheck(fw::Graphics& g, const state::Design& d) {
    if (family::of(d.code.CodeTypeNumber).checkPlace != CheckPlace::ISSN) return;
    const std::string& data = d.shown.DataField_prf;
    const int64_t length = fw::Len(data);
    for (VCDi = 1; VCDi <= length; ++VCDi) {
        const std::string c = fw::Mid(data, VCDi, 1);
        if (VCDi != 5 && c == "-") drawErrorLine(g, "A hyphen (-) can only appear as the 5th character");
        if (VCDi == 5 && c != "-") drawErrorLine(g, "This code must contain a hyphen (-) as the 5th character");
        if (VCDi != 9 && fw::eq(c, "X")) drawErrorLine(g, "'X' can only appear as the 9th character" + fw::Str(VCDi));
        fw::YieldWhenDue();
    }
}

// POSTNET and PLANET share the family but not the Intelligent Mail fields.
void intelligentMailCheck(fw::Graphics& g, const verify::Inputs& in) {
    if (state::variantOf(verify::designOf(in).code.CodeTypeName) != state::Variant::IntelligentMail) return;
    const std::string data = verify::checkedData(in);
    const std::string messages = IMFieldCheck(data);
    if (!messages.empty()) {
        drawErrorLine(g, messages);
    } else if (!verify::encodeIMData(data)) {
        // Data the fields let through but no symbol can carry (a non-digit):
        // a data error like the others, never the previous symbol's bars.
        drawErrorLine(g, BarPatternModule::theIMDataError.empty() ? std::string("Codeword Conversion Error")
                                                                  : BarPatternModule::theIMDataError);
    }
}

void dataBarLimitedCheck(fw::Graphics& g, const state::Design& d) {
    if (state::variantOf(d.code.CodeTypeName) != state::Variant::DataBarLimited) return;
    const std::string first = fw::Left(d.shown.DataField_prf, 1);
    if (first != "0" && first != "1") drawErrorLine(g, "The first character must be 0 or 1");
}

void codabarCheck(fw::Graphics& g, const state::Design& d) {
    if (family::of(d.code.CodeTypeNumber).checkPlace != CheckPlace::BeforeStop) return;
    const std::string& data = d.shown.DataField_prf;
    const int64_t length = fw::Len(data);
    auto isStartStop = [](const std::string& c) {
        return fw::eq(c, "A") || fw::eq(c, "B") || fw::eq(c, "C") || fw::eq(c, "D");
    };
    for (VCDi = 1; VCDi <= length; ++VCDi) {
        const std::string c = fw::Mid(data, VCDi, 1);
        if (VCDi == 1 || VCDi == length) {
            if (!isStartStop(c)) drawErrorLine(g, "The first and last characters must be A, B, C or D");
        } else if (isStartStop(c)) {
            drawErrorLine(g, c + " can only be used for the first or last character");
        }
        fw::YieldWhenDue();
    }
}

void pznCheck(fw::Graphics& g, const state::Design& d) {
    if (!state::pzn(state::variantOf(d.code.CodeTypeName))) return;
    const std::string& data = d.shown.DataField_prf;
    const int64_t length = fw::Len(data);
    for (VCDi = 1; VCDi <= length; ++VCDi) {
        const std::string c = fw::Mid(data, VCDi, 1);
        if (VCDi == 1 && c != "-") drawErrorLine(g, "The first digit must be a hyphen (-)");
        if (VCDi > 1 && c == "-") drawErrorLine(g, "The hyphen character (-) can only appear as the first digit");
        fw::YieldWhenDue();
    }
}

}  // namespace

void CheckDataFormats(fw::Graphics& g, const verify::Inputs& in, verify::WindowChanges& out) {
    fw::guard("Module1", "VCDb", [&] {
        const state::Design& d = verify::designOf(in);
        if (family::of(d.code.CodeTypeNumber).hyphenates) isbnChecks(g, in, out);
        fullAsciiCheck(g, d);
        issnCheck(g, d);
        intelligentMailCheck(g, in);
        dataBarLimitedCheck(g, d);
        codabarCheck(g, d);
        pznCheck(g, d);
    });
}

namespace {

std::string imFieldMessages(const std::string& text) {
    const std::string barcodeId = fw::Mid(text, 1, 2);
    const bool longMailer = fw::Mid(text, 6, 1) == "9";
    const std::string mailer = longMailer ? fw::Mid(text, 6, 9) : fw::Mid(text, 6, 6);
    const std::string serial = longMailer ? fw::Mid(text, 15, 6) : fw::Mid(text, 12, 9);
    const std::string zip = fw::Mid(text, 21);
    std::string out;
    if (fw::Len(barcodeId) != 2) {
        out += "Barcode Identifier must be 2 digits long. ";
    } else {
        const std::string second = fw::Mid(barcodeId, 2, 1);
        if (second != "0" && second != "1" && second != "2" && second != "3" && second != "4")
            out += "2nd digit of Barcode Identifier must be 0-4. ";
    }
    const int64_t mailerLength = fw::Len(mailer);
    const int64_t serialLength = fw::Len(serial);
    if (mailerLength == 6) {
        if (fw::Left(mailer, 1) == "9") out += "Six-digit Mailer Identifier must be in the range 000000-899999. ";
        if (serialLength != 9) out += "When Mailer Identifier field is 6 digits long, Serial Number must be 9 digits. ";
    } else if (mailerLength == 9) {
        if (serialLength != 6) out += "When Mailer Identifier field is 9 digits long, Serial Number must be 6 digits. ";
    } else {
        out += "Mailer Identifier must be 6 or 9 digits long. ";
    }
    if (serialLength != 6 && serialLength != 9) out += "Serial Number must be 6 or 9 digits long. ";
    const int64_t zipLength = fw::Len(zip);
    if (zipLength != 0 && zipLength != 5 && zipLength != 9 && zipLength != 11)
        out += "ZIP Code must be 0, 5, 9 or 11 digits. ";
    return out;
}

}  // namespace

std::string IMFieldCheck(const std::string& text) {
    return fw::guard<std::string>(
        "Module1", "IMFieldCheck", [&] { return imFieldMessages(text); }, std::string());
}

}  // namespace Module1

namespace verify {

namespace {

bool encodeIM(const std::string& data) {
    Drawing::thePass.GlobalIMCodedata.clear();
    const BarPatternModule::IMEncoding e = BarPatternModule::encodeIntelligentMail(data);
    BarPatternModule::theIMDataError = e.error;
    if (!e.ok) return false;
    Drawing::thePass.GlobalIMCodedata = e.bars;
    return true;
}

}  // namespace

bool encodeIMData(const std::string& data) {
    return fw::guard(
        "CodeWindow", "encodeIMfromCodeWindowTKD", [&] { return encodeIM(data); }, false);
}

}  // namespace verify
