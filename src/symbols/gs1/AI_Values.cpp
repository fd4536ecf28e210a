// The value checks of one element: check digits, dates and times, value limits
// of the compressed DataBar Expanded methods and leading-character rules.
//
// Dates follow the GS1 General Specifications: a two-digit year takes the
// century that puts it at most 50 years ahead of and 49 years behind the current
// year, and the day 00 stands for the end of the month. Hours run from 00 to 23:
// no GS1 date-time field allows the hour 24.

#include "symbols/gs1/AI_Module.h"

#include <algorithm>
#include <vector>

#include "framework/core.h"
#include "framework/datetime.h"
#include "framework/text.h"
#include "state/Design.h"
#include "state/Families.h"
#include "symbols/gs1/AI_Internal.h"
#include "symbols/linear/CheckSums.h"

namespace AI_Module {

using detail::leadingNumber;
using detail::part;

namespace {

int64_t num(const std::string& s, int64_t from, int64_t to) { return leadingNumber(part(s, from, to)); }

bool allDigits(const std::string& s) { return myAIalphaCheck(1, s).empty(); }

// The three fields of a check-digit failure: message, position, correct digit.
std::string checkDigit(const std::string& value, int64_t before, int64_t closeAt) {
    const std::string body = fw::Left(value, before);
    const std::string found = fw::Mid(value, before + 1, 1);
    const std::string correct = CheckSums::Mod10_1(body);
    if (found == correct) return "";
    const std::string sp = "|";
    return ") has an incorrect check digit '" + detail::shown(found) + "'." + sp +
           fw::Str(closeAt + fw::Len(body) + 1) + sp + correct;
}

std::string dateText(const std::string& v, int64_t at) {
    return part(v, at, at + 1) + "-" + part(v, at + 2, at + 3) + "-" + part(v, at + 4, at + 5);
}

// The sorted AIs of the element table as "(01),(3103),", with a date AI before a
// (310n) or (320n) folded into ",(11),(3100),".
std::string compressedList(const Profile& profile) {
    const auto& elements = profile.theData_s;
    std::vector<std::string> ais;
    for (int64_t k = 1; k <= elements.Ubound1(); ++k) ais.push_back(elements.at(k, 1));
    std::sort(ais.begin(), ais.end());
    std::string list;
    for (const auto& ai : ais) list += "(" + ai + "),";
    static const char* heads[] = {",(11),(310", ",(11),(320", ",(13),(310", ",(13),(320",
                                  ",(15),(310", ",(15),(320", ",(17),(310", ",(17),(320"};
    for (int k = 0; k <= 9; ++k)
        for (const char* head : heads)
            list = fw::Replace(list, std::string(head) + char('0' + k) + "),", ",(11),(3100),");
    return list;
}

std::string limitCheck(const Profile& profile, const Code& code, const std::string& value) {
    if (!family::of(code.CodeTypeNumber).compactsElementStrings) return "";
    const std::string list = compressedList(profile);
    const int64_t v = leadingNumber(value);
    if (list == "(01),(3103)," && v > 32767) return ") cannot be greater than 032767.";
    if (list == "(01),(3202)," && v > 9999) return ") cannot be greater than 009999.";
    if (list == "(01),(3203)," && v > 22767) return ") cannot be greater than 022767.";
    if (list == "(01),(11),(3100)," && v > 99999) return ") cannot be greater than 099999.";
    return "";
}

std::string dateAndHour(const std::string& v) {
    const int64_t n = fw::Len(v);
    if (!myDateCheck(dateText(v, 1))) return ") is not a valid date.";
    if (num(v, 7, 8) > 23) return ") has an invalid 'hour' value.";
    if (n <= 8) return "";
    if (n == 9) return ") has an invalid 'minute' value.";
    if (num(v, 9, 10) > 59) return ") has an invalid 'minute' value.";
    if (n == 11) return ") has an invalid 'second' value.";
    if (num(v, 11, 12) > 59) return ") has an invalid 'second' value.";
    return "";
}

std::string startAndEnd(const std::string& v) {
    const int64_t n = fw::Len(v);
    if (!myDateCheck(dateText(v, 1))) return ") does not include a valid START date.";
    if (n == 7) return ") has an invalid 'year' value in the END date.";
    if (num(v, 7, 8) > 99) return ") has an invalid 'year' value in the END date.";
    if (n <= 8) return "";
    if (n == 9) return ") has an invalid 'month' value in the END date.";
    if (num(v, 9, 10) > 12) return ") has an invalid 'month' value in the END date.";
    if (n == 11) return ") has an invalid 'day' value in the END date.";
    if (!myDateCheck(dateText(v, 7))) return ") has an invalid 'day' value in the END date.";
    return "";
}

}  // namespace

int64_t gs1FullYear(int64_t yy, int64_t currentYear) {
    const int64_t century = currentYear - currentYear % 100;
    const int64_t diff = yy - currentYear % 100;
    if (diff >= 51) return century - 100 + yy;
    if (diff <= -50) return century + 100 + yy;
    return century + yy;
}

bool checkforleapyear(const std::string& yy) {
    return fw::guard("AI_Module", "checkforleapyear", [&] {
        return fw::IsLeapYear(int(gs1FullYear(num(yy, 1, 2), fw::Date().Year())));
    }, false);
}

bool myDateCheck(const std::string& yymmdd) {
    return fw::guard("AI_Module", "myDateCheck", [&] {
        const int64_t year = leadingNumber(fw::NthFieldB(yymmdd, "-", 1));
        const int64_t month = leadingNumber(fw::NthFieldB(yymmdd, "-", 2));
        const int64_t day = leadingNumber(fw::NthFieldB(yymmdd, "-", 3));
        if (year > 99 || month < 1 || month > 12) return false;
        int64_t days = 31;
        if (month == 4 || month == 6 || month == 9 || month == 11) days = 30;
        if (month == 2) days = checkforleapyear(fw::ReplaceAllB(yymmdd, "-", "")) ? 29 : 28;
        return day <= days;
    }, false);
}

bool myTimeCheck(const std::string& hhmm) {
    return fw::guard("AI_Module", "myTimeCheck", [&] {
        const int64_t hour = leadingNumber(fw::NthFieldB(hhmm, "-", 1));
        const int64_t minute = leadingNumber(fw::NthFieldB(hhmm, "-", 2));
        return hour <= 23 && minute <= 59;
    }, false);
}

std::string myAImodCheck(int64_t type, const std::string& value, int64_t closeAt, int64_t maxLength) {
    return myAImodCheck(theProfile, state::theDesign.code, type, value, closeAt, maxLength);
}

std::string myAImodCheck(Profile& profile, const Code& code, int64_t type, const std::string& value, int64_t closeAt,
                         int64_t maxLength) {
    return fw::guard(
        "AI_Module", "myAImodCheck",
        [&]() -> std::string {
            std::string& theLinkCharacter = profile.theLinkCharacter;
            const std::string& v = value;
            switch (type) {
                case 1: {
                    const std::string r = checkDigit(v, maxLength - 1, closeAt);
                    if (r.empty()) theLinkCharacter = CheckSums::Mod10_1(fw::Left(v, maxLength - 1));
                    return r;
                }
                case 2:
                    return myDateCheck(dateText(v, 1)) ? "" : ") is not a valid date.";
                case 3: {
                    const std::string r = myHIBCCSecondaryChecker(1, v, theLinkCharacter);
                    return r.empty() ? "" : ") has incorrectly formatted HIBCC data...\r" + r;
                }
                case 4:
                    return checkDigit(v, 12, closeAt);
                case 5:
                    return allDigits(fw::Left(v, 3)) ? "" : ") must begin with 3 numeric characters.";
                case 6: {
                    if (fw::Left(v, 1) != "0") return ") must begin with 0 , (zero).";
                    const std::string first = fw::Left(v, 14);
                    if (!allDigits(first)) return ") must begin with 14 numeric characters.";
                    return checkDigit(v, fw::Len(first) - 1, closeAt);
                }
                case 7:
                    return checkDigit(v, 13, closeAt);
                case 8:
                    if (!myDateCheck(dateText(v, 1))) return ") is not a valid date.";
                    return myTimeCheck(part(v, 7, 8) + "-" + part(v, 9, 10)) ? "" : ") is not a valid time.";
                case 9:
                    return limitCheck(profile, code, v);
                case 10: {
                    const int64_t d = num(v, 13, 13);
                    return (d == 0 || d == 1 || d == 9) ? "" : ") must have 0, 1 or 9 as the 13th digit.";
                }
                case 11:
                    return allDigits(fw::Left(v, 1)) && !v.empty() ? "" : ") must begin with a numeric character.";
                case 12:
                    return dateAndHour(v);
                case 13: {
                    const int64_t month = num(v, 7, 8);
                    if (month < 1 || month > 12) return ") has an invalid 'month' value.";
                    return num(v, 9, 10) <= 99 ? "" : ") has an invalid 'year' value.";
                }
                case 14:
                    return fw::Left(v, 1) == "0" ? "" : ") must begin with 0 , (zero).";
                case 15:
                    return startAndEnd(v);
                default:
                    return "";
            }
        },
        std::string());
}

}  // namespace AI_Module
