// The readers of the application update document and the range-list document.
#include "update/UpdateDocuments.h"

#include <cmath>

#include "state/AppState.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "state/WindowHooks.h"
#include "symbols/linear/ISBNModule.h"
#include "update/UpdateModule.h"

namespace UpdateModule {

std::vector<std::string> theXMLprefix(5);
state::Array2D<std::string> theXMLversion{3, 4};
state::Array2D<std::string> theXMLoptions{3, 4};

namespace {

const char* const kKnownHistory[] = {"4.0.2", "4.1.5", "4.2.1", "4.3.3", "4.4.12"};

int64_t versionPart(const std::string& version, int64_t part) {
    const std::string field = fw::NthField(version, ".", part);
    // Whole, as read; a part past the range of whole numbers counts as the
    // largest (or smallest) one rather than any value at all.
    return fw::ValInt(field);
}

std::string runningVersion() {
    return fw::StrInteger(APP::MajorVersion) + "." + fw::StrInteger(APP::MinorVersion) + "." +
           fw::StrInteger(APP::BugVersion);
}

}  // namespace

std::string startTag(const std::string& name) { return "<" + name + ">"; }
std::string endTag(const std::string& name) { return "</" + name + ">"; }

std::string returnValue(const std::string& document, const std::string& name) {
    return fw::guard<std::string>("UpdateModule", "returnValue", [&] {
        const std::string open = startTag(name);
        const int64_t p = fw::InStr(1, document, open);
        if (p <= 0) return std::string();
        const int64_t c = p + fw::Len(open);
        const int64_t d = fw::InStr(c, document, endTag(name));
        if (d <= 0) return std::string();
        return fw::Mid(document, c, d - c);
    }, std::string());
}

int compareVersions(const std::string& a, const std::string& b, int parts) {
    for (int64_t j = 1; j <= parts; ++j) {
        const int64_t x = versionPart(a, j), y = versionPart(b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool myParseXML(const std::string& document) {
    return fw::guard<bool>("UpdateModule", "myParseXML", [&] {
        theXMLprefix = {"mac", "Current", "Free", "Paid", "Both"};
        const std::string countText = fw::Trim(returnValue(document, "VersionCount"));
        const double count = fw::Val(countText);
        // Not the update document (an error page, a damaged or hostile one):
        // nothing is read and nothing is decided.
        if (countText.empty() || !std::isfinite(count) || count < 1 || count >= double(kMaxVersionCount + 1))
            return false;
        const int64_t n = int64_t(std::trunc(count));
        theXMLversion.Redim(3, n + 2);
        theXMLoptions.Redim(3, 4);
        theXMLlist.Redim(6, n + 1);

        const std::string minor = fw::StrInteger(APP::MinorVersion);
        theXMLversion.at(0, 1) = returnValue(document, "CurrentVersionmac");
        theXMLversion.at(0, 2) = returnValue(document, "BugVersionmac" + minor);
        theXMLversion.at(0, 3) = runningVersion();
        for (int64_t i = 1; i <= 3; ++i)
            for (int64_t j = 1; j <= 3; ++j) theXMLversion.at(j, i) = fw::NthField(theXMLversion.at(0, i), ".", j);
        for (int64_t k = 1; k <= 4; ++k) {
            theXMLoptions.at(1, k) = returnValue(document, "Title" + theXMLprefix.at(size_t(k)) + "mac");
            theXMLoptions.at(2, k) = returnValue(document, "Message" + theXMLprefix.at(size_t(k)) + "mac");
            theXMLoptions.at(3, k) = returnValue(document, "Description" + theXMLprefix.at(size_t(k)) + "mac");
        }
        const char* const fields[] = {"Size", "Special", "DownloadURL", "WebsiteURLn", "WebsiteURLs"};
        for (int64_t f = 1; f <= 5; ++f) {
            theXMLlist.at(f, 1) = returnValue(document, std::string(fields[f - 1]) + "Currentmac");
            theXMLlist.at(f, 2) = returnValue(document, std::string(fields[f - 1]) + "BugVersionmac" + minor);
        }

        const std::string reference = theCheckVersionOld;
        const std::string offered = theXMLversion.at(0, 1);
        if (theCheckOne) {
            theCheckVersionOld = theXMLversion.at(0, 3);
            // Reminder mode: told whenever the newest release is not older in its
            // major and minor numbers (the offer then says "up to date" or not).
            if (compareVersions(offered, theXMLversion.at(0, 3), 2) >= 0) return true;
        }
        if (theCheckTwo) {
            theCheckVersionOld = offered;
            return compareVersions(offered, reference) > 0;
        }
        return false;
    }, false);
}

bool myCheckXMLstructure(const std::string& document) {
    return fw::guard<bool>("UpdateModule", "myCheckXMLstructure", [&] {
        bool all = true;
        for (int k = 0; k <= 4; ++k)
            if (!fw::eq(returnValue(document, "BugVersionMac" + std::to_string(k)), kKnownHistory[k])) all = false;
        return all;
    }, false);
}

bool myParseISBNXML(const std::string& document) {
    return fw::guard<bool>("UpdateModule", "myParseISBNXML", [&] {
        const std::string countText = fw::Trim(returnValue(document, "ListCount"));
        // The window serves the two lists 978 and 979; any other count is a
        // damaged document, never rows past the tables.
        if (countText != "2") {
            fw::Beep();
            fw::MsgBox("The ISBN range-list document from the update server is damaged. No list is offered.");
            return false;
        }
        theXMLprefix.resize(5);
        theXMLprefix.at(0).clear();
        theXMLprefix.at(1) = "978Range";
        theXMLprefix.at(2) = "979Range";
        theXMLlist.Redim(3, 2);
        for (int64_t i = 1; i <= 2; ++i) {
            const std::string name = theXMLprefix.at(size_t(i)) + "List";
            theXMLlist.at(1, i) = name;
            theXMLlist.at(2, i) = returnValue(document, name);
            theXMLlist.at(3, i) = returnValue(document, "DownloadURL" + theXMLprefix.at(size_t(i)));
        }
        if (WindowHooks::table.fillRangeListOffers != nullptr) WindowHooks::table.fillRangeListOffers();
        return true;
    }, false);
}

std::string myRangeListStatus(int64_t list, const std::string& offeredDate) {
    return fw::guard<std::string>("UpdateModule", "myRangeListStatus", [&] {
        const auto& dates = ISBNModule::theRangeDate;
        for (int64_t j = 1; j <= 3; ++j) {
            // A date part past the range of whole numbers counts as the largest
            // (or smallest) one.
            const int64_t offered = fw::ValInt(fw::NthField(offeredDate, ".", j));
            const int64_t installed = list <= dates.Ubound1() && j <= dates.Ubound2() ? dates.at(list, j) : 0;
            if (installed < offered || installed == 0) return std::string("Newer");
            if (offered < installed) return std::string("Older");
        }
        return std::string("Older");
    }, std::string("Older"));
}

}  // namespace UpdateModule
