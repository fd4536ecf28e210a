// HIBC secondary data inside an element: flag, expiry date or quantity, batch
// number and link character, and the checks of the six HIBC date formats.
//
// The dates are read by fixed calendar rules (day, month and two-digit year in
// that order, the year's century by the GS1 rule), never through the order of the
// system's date settings, so a value passes or fails the same on every machine.

#include "symbols/gs1/AI_Module.h"

#include "framework/core.h"
#include "framework/datetime.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "symbols/gs1/AI_Internal.h"

namespace AI_Module {

using detail::leadingNumber;
using detail::part;

namespace {

std::string line(const std::string& message) { return "\t{" + message + "}\r"; }

bool digitsOnly(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A "DD-MM-YY" text names a day that the calendar has.
bool calendarDay(const std::string& ddmmyy) {
    if (fw::CountFieldsB(ddmmyy, "-") != 3) return false;
    const std::string d = fw::NthFieldB(ddmmyy, "-", 1);
    const std::string m = fw::NthFieldB(ddmmyy, "-", 2);
    const std::string y = fw::NthFieldB(ddmmyy, "-", 3);
    if (!digitsOnly(d) || !digitsOnly(m) || !digitsOnly(y) || y.size() > 2) return false;
    const int64_t month = leadingNumber(m);
    const int64_t day = leadingNumber(d);
    const int64_t year = gs1FullYear(leadingNumber(y), fw::Date().Year());
    if (month < 1 || month > 12 || day < 1) return false;
    return day <= fw::DaysInMonth(int(year), int(month));
}

}  // namespace

std::string myDateFormatConvertor(const std::string& ddmmyy) {
    return fw::guard(
        "AI_Module", "myDateFormatConvertor",
        [&]() -> std::string {
            return fw::NthFieldB(ddmmyy, "-", 1) + "-" + fw::NthFieldB(ddmmyy, "-", 2) + "-" +
                   fw::NthFieldB(ddmmyy, "-", 3);
        },
        std::string());
}

std::string myHIBCCdateChecker(const std::string& flag, const std::string& date) {
    return fw::guard(
        "AI_Module", "myHIBCCdateChecker",
        [&]() -> std::string {
            auto dateMessage = [&](const std::string& label) {
                return line("The date, '" + date + "'" + label + ", is not a valid date.");
            };
            auto hourMessage = [&](const std::string& label) {
                return line("The time, '" + date + "'" + label + ", is not a valid hour.");
            };
            auto valid = [](const std::string& ddmmyy) { return calendarDay(myDateFormatConvertor(ddmmyy)); };
            const std::string d12 = part(date, 1, 2), d34 = part(date, 3, 4), d56 = part(date, 5, 6);
            if (flag == "0" || flag == "1") return valid("01-" + d12 + "-" + d34) ? "" : dateMessage(" (MMYY)");
            if (flag == "2") return valid(d34 + "-" + d12 + "-" + d56) ? "" : dateMessage(" (MMDDYY)");
            if (flag == "3") return valid(d56 + "-" + d34 + "-" + d12) ? "" : dateMessage(" (YYMMDD)");
            if (flag == "4") {
                if (!valid(d56 + "-" + d34 + "-" + d12)) return dateMessage(" (YYMMDDHH)");
                return leadingNumber(part(date, 7, 8)) > 24 ? hourMessage(" (YYMMDDHH)") : "";
            }
            if (flag == "5" || flag == "6") {
                const int64_t limit = valid("29-02-" + d12) ? 366 : 365;
                if (leadingNumber(part(date, 3, 5)) > limit)
                    return line("The day, '" + date + "'" + " (YYJJJ)" + ", is not a valid Ordinal Date.");
                if (flag == "6" && leadingNumber(part(date, 6, 7)) > 24) return hourMessage(" (YYJJJHH)");
            }
            return "";
        },
        std::string());
}

std::string myHIBCCSecondaryChecker(int64_t /*kind*/, const std::string& value, const std::string& link) {
    return fw::guard(
        "AI_Module", "myHIBCCSecondaryChecker",
        [&]() -> std::string {
            const int64_t n = fw::Len(value);
            const std::string linkChar = n >= 1 ? fw::Mid(value, n, 1) : std::string();
            const std::string body = n >= 1 ? fw::Left(value, n - 1) : std::string();
            const std::string flag = fw::Left(body, 1);
            const bool flagIsDigit = !body.empty() && myAIalphaCheck(1, flag).empty();

            std::string dateSlot, batchSlot, linkSlot;
            int64_t batchStart = 1;
            if (flagIsDigit && flag <= "7") {
                // from, to and needed characters of the date field by flag
                static const int64_t layout[8][3] = {{1, 4, 4}, {1, 4, 4}, {2, 7, 6}, {2, 7, 6},
                                                     {2, 9, 8}, {2, 6, 5}, {2, 8, 7}, {0, -1, 0}};
                const auto& l = layout[flag[0] - '0'];
                batchStart = flag == "7" ? 1 : l[1] + 1;
                const std::string field = part(body, l[0], l[1]);
                if (fw::Len(field) < l[2])
                    dateSlot = line("The date, '" + field + "', does not have sufficient characters.");
                else
                    dateSlot = myHIBCCdateChecker(flag, field);
            } else if (flagIsDigit) {
                const int64_t to = flag == "8" ? 3 : 6;
                batchStart = to + 1;
                const std::string quantity = part(body, 2, to);
                if (!myAIalphaCheck(1, quantity).empty())
                    dateSlot = line("The quantity, '" + quantity + "', must be numeric.");
            }

            if (!myAIalphaCheck(1, linkChar).empty())
                linkSlot = line("The Link character, '" + linkChar + "', must be numeric.");
            else if (!link.empty() && !fw::eq(link, linkChar))
                linkSlot = line("The Link character, '" + linkChar + "', does not match, '" + link + "'");

            const int64_t count = n - batchStart;
            if (count > 13)
                batchSlot = line("The Lot/Batch Number, '" + fw::Mid(body, batchStart) +
                                 "', contains too many characters, '" + fw::Str(count) + "'");
            return dateSlot + batchSlot + linkSlot;
        },
        std::string());
}

}  // namespace AI_Module
