// The script properties: the table of four-character codes, the property get
// that answers from the document as it stands, and the property set that turns
// the value into its setter's argument.

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "framework/core.h"
#include "framework/text.h"
#include "output/TIFFModule.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "state/CodeVariants.h"

namespace EventModule {

namespace {

// The value less its first and last character (its enclosing quotes).
std::string innerText(const std::string& v) {
    const int64_t n = fw::Len(v);
    return n < 2 ? std::string() : fw::Mid(v, 2, n - 2);
}

std::string withoutQuotes(const std::string& v) { return fw::ReplaceAll(v, "\"", ""); }

// A value with no accepted form: the reply says which forms there are.
bool noForm(const std::string& why) {
    AEModule::theFailureText = why;
    return false;
}

const char* const kFlagForms = "The value must be true or false";

// The value as a number: a decimal number and nothing else ("." as the point, an
// exponent allowed). fw::Val reads the leading number of any text, so "true"
// was taken as 0 and "20mm" as 20.
std::optional<double> number(const std::string& v) {
    // Blanks around the number go; a line end or TAB in it is no number.
    std::string t = withoutQuotes(v);
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    size_t i = 0, digits = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++exponent;
        if (exponent == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    return fw::Val(t);
}

// A numeric property's setter with the value, or a refusal when it is no number.
template <typename Setter>
bool withNumber(const std::string& code, const std::string& value, Setter set) {
    const std::optional<double> n = number(value);
    if (!n) return noForm("The value of '" + code + "' must be a number");
    return set(*n);
}

// "true", "false" or "" (no argument).
std::string flag(const std::string& v) {
    const std::string t = withoutQuotes(v);
    if (fw::eq(t, "true")) return "true";
    if (fw::eq(t, "false")) return "false";
    return "";
}

// The words of a word property (its form in the table).
const std::vector<std::string>& wordsOf(const char* code) {
    for (const Property& p : theProperties())
        if (fw::eq(p.code, code)) return p.words;
    static const std::vector<std::string> none;
    return none;
}

}  // namespace

const std::vector<Property>& theProperties() {
    using F = Property::Form;
    static const std::vector<Property> table = {
        {"pAdt", F::Text, {}},
        {"pBHt", F::Number, {}},
        {"pSwt", F::Number, {}},
        {"pBWA", F::Number, {}},
        {"pChk", F::Words, {"verify", "auto-correct", "ignore"}},
        {"pCdt", F::Text, {}},
        {"pDvC", F::Number, {}},
        {"pHgt", F::Number, {}},
        {"pMag", F::Number, {}},
        {"tREs", F::WholeNumber, {}},
        {"jREs", F::WholeNumber, {}},
        {"pETo", F::Text, {}},
        {"pETt", F::Text, {}},
        {"pNBr", F::Number, {}},
        {"pRHt", F::Flag, {}},
        {"tCMp", F::Flag, {}},
        {"pLMi", F::Flag, {}},
        {"pTNm", F::Text, {}},
        {"pUnt", F::Units, {"millimetres", "inches"}},
        {"pWNR", F::Number, {}},
        {"pNam", F::ReadOnly, {}},
        {"pMDt", F::Text, {}},
        {"pQQy", F::Words, {"low", "medium", "good", "high"}},
        {"pSeg", F::Number, {}},
        {"pSHm", F::Words, {"Square", "Rectangle", "Either"}},
        {"pSIm", F::Words, {"12 x 12", "8 x 18", "20 x 20", "12 x 36"}},
    };
    return table;
}

void setAEdefaults() {
    fw::guard("EventModule", "setAEdefaults", [] { aeDocument = CodeWindow::instance().title(); });
}

std::string myStripNull(const std::string& text, int64_t start) {
    return fw::guard<std::string>(
        "EventModule", "myStripNull",
        [&]() -> std::string {
            const size_t n = text.size();
            size_t i = size_t(std::max<int64_t>(start, 1)) - 1;
            while (i < n && text[i] == '\0') ++i;
            if (i >= n) return "";
            const size_t end = text.find('\0', i);
            // A name that runs to the end of the text ends there.
            return text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        },
        std::string());
}

bool myAEGetProp(const std::string& code, fw::AppleEvent& event) {
    return fw::guard<bool>(
        "EventModule", "myAEGetProp",
        [&]() -> bool {
            auto is = [&](const char* c) { return fw::eq(code, c) && fw::Len(code) == 4; };
            const bool metric = Module1::Microns;
            if (is("pAdt")) {
                event.ReplyString(CodeWindow::instance().AddonField.text());
                return true;
            }
            if (is("pBHt")) {
                event.ReplySingle(AEModule::AskHeight("Bar Height"));
                return true;
            }
            if (is("pSwt")) {
                event.ReplySingle(float(AEModule::theSwitches));
                return true;
            }
            if (is("pBWA")) {
                event.ReplySingle(metric ? float(Module1::BarWidAdj) : float(Module1::BWAInches));
                return true;
            }
            if (is("pChk")) {
                event.ReplyString(AEModule::askCheckDigit(Module1::CheckDigitType));
                return true;
            }
            if (is("pCdt")) {
                event.ReplyString(CodeWindow::instance().DataField.text());
                return true;
            }
            if (is("pDvC")) {
                // In inch units the thousandths held, as for the bar width
                // adjustment: a document's 12 thou beside the 300 µm they are
                // drawn at answered 12 there and 11.811024 here.
                event.ReplySingle(metric ? float(Module1::DevComp) : float(Module1::DCInches));
                return true;
            }
            if (is("pHgt")) {
                event.ReplySingle(AEModule::AskHeight("Code Height"));
                return true;
            }
            if (is("pMag")) {
                event.ReplySingle(float(Module1::mag));
                return true;
            }
            if (is("tREs")) {
                event.ReplySingle(float(TIFFModule::theTIFFres));
                return true;
            }
            if (is("jREs")) {
                event.ReplySingle(float(TIFFModule::theJPEGres));
                return true;
            }
            if (is("pETo")) {
                event.ReplyString(Module1::Window3().Text1Field.text());
                return true;
            }
            if (is("pETt")) {
                event.ReplyString(Module1::Window3().Text2Field.text());
                return true;
            }
            if (is("pNBr")) {
                event.ReplySingle(metric ? float(Module1::NarrowBarMM) : float(Module1::NarrowBarInches));
                return true;
            }
            if (is("pRHt")) {
                event.ReplyBoolean(Module1::RecHeight);
                return true;
            }
            if (is("tCMp")) {
                event.ReplyBoolean(TIFFModule::theTIFFComp);
                return true;
            }
            if (is("pLMi")) {
                event.ReplyBoolean(Module1::LMI == 1);
                return true;
            }
            if (is("pTNm")) {
                if (Module1::CodeTypeName.empty()) return noForm("No code type is loaded");
                event.ReplyString(Module1::CodeTypeName);
                return true;
            }
            if (is("pUnt")) {
                event.ReplyString(metric ? "millimetres" : "inches");
                return true;
            }
            if (is("pWNR")) {
                event.ReplySingle(float(Module1::ratio));
                return true;
            }
            if (is("pNam")) {
                event.ReplyString(Module1::CodeWindowExists && CodeWindow::exists() ? CodeWindow::instance().title()
                                                                                    : std::string());
                return true;
            }
            if (is("pMDt")) {
                // The keyboard's page-code map travels in the add-on field.
                event.ReplyString(state::codeVariant() == state::Variant::Code128SubsetA
                                      ? CodeWindow::instance().AddonField.text()
                                      : std::string());
                return true;
            }
            if (is("pQQy")) {
                static const char* const words[] = {"low", "medium", "good", "high"};
                const int64_t i = Module1::Window2().QtySizeMenu.listIndex();
                if (i >= 0 && i <= 3) event.ReplyString(words[i]);
                return true;
            }
            if (is("pSeg")) {
                if (!family::segmentsAcross(Module1::CodeTypeNumber)) {
                    event.ReplyInteger(0);
                    return noForm("The segments belong to the GS1 DataBar code types");
                }
                event.ReplyInteger(int64_t(std::trunc(fw::Val(Module1::Window2().DBExpSkdRowsField.text()))));
                return true;
            }
            if (is("pSHm") || is("pSIm")) {
                const bool dm = family::matrixSizeAndShape(Module1::CodeTypeNumber);
                const auto& menu = is("pSHm") ? Module1::Window2().DMShapeMenu : Module1::Window2().DMSizeMenu;
                event.ReplyString(dm ? menu.text() : std::string());
                return dm || noForm("The shape and size belong to Data Matrix");
            }
            // An unknown code: the reply says so rather than "got it".
            event.ReplyString("Unknown property '" + code + "'.");
            event.replyIsError = true;
            return false;
        },
        false);
}

bool myAESetProp(const std::string& code, const std::string& value) {
    return fw::guard<bool>(
        "EventModule", "myAESetProp",
        [&]() -> bool {
            auto is = [&](const char* c) { return fw::eq(code, c) && fw::Len(code) == 4; };
            if (is("pAdt")) return AEModule::ChangeAddonData(innerText(value));
            if (is("pBHt")) return withNumber(code, value, AEModule::ChangeBarHeight);
            if (is("pBWA")) return withNumber(code, value, AEModule::ChangeBWA);
            if (is("pChk")) {
                const std::string w = innerText(value);
                for (const std::string& word : wordsOf("pChk"))
                    if (fw::eq(w, word)) return AEModule::ChangeCheckDigit(word);
                return noForm("The check digit setting is verify, auto-correct or ignore");
            }
            if (is("pCdt")) return AEModule::ChangeCodeData(innerText(value));
            if (is("pDvC")) return withNumber(code, value, AEModule::ChangeComp);
            if (is("pHgt")) return withNumber(code, value, AEModule::ChangeCodeHeight);
            if (is("pMag")) return withNumber(code, value, AEModule::ChangeMag);
            if (is("tREs"))
                return withNumber(code, value,
                                  [](double n) { return AEModule::ChangeTIFFresolution(int64_t(std::trunc(n))); });
            if (is("jREs"))
                return withNumber(code, value,
                                  [](double n) { return AEModule::ChangeJPEGresolution(int64_t(std::trunc(n))); });
            if (is("pNBr")) return withNumber(code, value, AEModule::ChangeNarrowBar);
            if (is("pRHt")) {
                const std::string f = flag(value);
                return f.empty() ? noForm(kFlagForms) : AEModule::ChangeRecHeight(f);
            }
            if (is("tCMp")) {
                const std::string f = flag(value);
                return f.empty() ? noForm(kFlagForms) : AEModule::ChangeTIFFcompression(f);
            }
            if (is("pLMi")) {
                const std::string f = flag(value);
                return f.empty() ? noForm(kFlagForms) : AEModule::ChangeLMI(f);
            }
            if (is("pETo")) return AEModule::ChangeETone(innerText(value));
            if (is("pETt")) return AEModule::ChangeETtwo(innerText(value));
            if (is("pTNm")) return AEModule::ChangeCodeType(innerText(value));
            if (is("pUnt")) {
                const std::string u = fw::ReplaceAll(value, "\"", "'");
                if (fw::eq(u, "'eMm '")) return AEModule::ChangeUnits("millimetres");
                if (fw::eq(u, "'eIn '")) return AEModule::ChangeUnits("inches");
                return noForm("The units are millimetres or inches");
            }
            if (is("pWNR")) return withNumber(code, value, AEModule::ChangeRatio);
            if (is("pSwt")) return withNumber(code, value, AEModule::ChangeSwitches);
            if (is("pMDt")) return AEModule::ChangeMapData(innerText(value));
            if (is("pQQy")) {
                const std::string w = innerText(value);
                for (const std::string& word : wordsOf("pQQy"))
                    if (fw::eq(w, word) || fw::eq(w, word + " quality")) return AEModule::ChangeQuality(word);
                return noForm("The quality is low, medium, good or high");
            }
            if (is("pSeg")) return withNumber(code, value, AEModule::ChangeSegments);
            if (is("pSHm")) {
                const std::string w = innerText(value);
                for (const std::string& word : wordsOf("pSHm"))
                    if (fw::eq(w, word)) return AEModule::ChangeShape(word);
                return noForm("The shape is Square, Rectangle or Either");
            }
            if (is("pSIm")) {
                const std::string w = innerText(value);
                for (const std::string& size : wordsOf("pSIm")) {
                    std::string star = size;
                    star.replace(star.find('x'), 1, "*");
                    if (w == size || w == star) return AEModule::ChangeSize(size);
                }
                return noForm("The size is 12 x 12, 8 x 18, 20 x 20 or 12 x 36");
            }
            if (is("pNam")) return noForm("The property 'pNam' (the window's title) can only be read");
            return noForm("Unknown property '" + code + "'.");
        },
        false);
}

}  // namespace EventModule
