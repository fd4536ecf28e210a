#pragma once
// UpdateModule: the check for program and ISBN range-list updates.

#include <cstdint>
#include <string>

#include "state/Array2D.h"

namespace UpdateModule {

inline bool theCheckOne = false;
inline bool theCheckTwo = false;
inline std::string theCheckVersionOld;

// Which document the next check fetches: "Application" or "ISBN".
inline std::string WhichVersion_s = "Application";
// "versionTwo" once the second start-up stage has started its check.
inline std::string theVersionCheckVersion;

// The offers of the last update document read, (field, entry). Application
// document: entry 1 the current release, entry 2 the bug-fix release of the
// installed minor version; fields 1 size, 2 special flag ("False": a normal
// offer), 3 download address, 4 web page, 5 web page of a special offer.
// Range-list document: entry k list k; fields 1 name, 2 date, 3 download address.
inline state::Array2D<std::string> theXMLlist{5, 2};

// The addresses the download windows' buttons open.
inline std::string theDownloadURL;
inline std::string theWebsiteURL;

// The server the update check talks to; the only host whose addresses the
// download windows open. A setting.
inline std::string theUpdateHost = "updates.tolvarin.example";

// Opens an address from the update documents in the browser, only when it is an
// "https:" address on the update host (a server could otherwise send the user
// anywhere). Anything else is refused with a message. True when opened.
bool myOpenOfferedAddress(const std::string& url);

// The status of offered range list i (1 978, 2 979) against the installed one
// (ISBNModule.theRangeDate): "Newer" when the offered date (three numbers
// separated by full stops) is later or nothing is installed, else "Older".
std::string myRangeListStatus(int64_t list, const std::string& offeredDate);
// Fills the ISBN range-list window from theXMLlist entries 1 and 2 (its rows
// replace any it showed).
void myISBNXMLpopulator();

}  // namespace UpdateModule
