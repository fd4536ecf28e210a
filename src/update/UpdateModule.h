#pragma once
// UpdateModule: the check for program and ISBN range-list updates.

#include <cstdint>
#include <map>
#include <string>

#include "framework/http.h"
#include "state/Array2D.h"
#include "state/Design.h"
#include "state/SettingsModule.h"

namespace UpdateModule {

// Which offers the check makes, kept in the prefs (state::theSettings.update).
inline bool& theCheckOne = state::theSettings.update.theCheckOne;
inline bool& theCheckTwo = state::theSettings.update.theCheckTwo;
inline std::string& theCheckVersionOld = state::theSettings.update.theCheckVersionOld;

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

// The server the update check talks to: "https://" and its host (a port may
// follow). Its host is the only one whose addresses the download windows open
// or fetch. Settings, read at start-up from the prefs folder's
// "VRX Update Settings" (myLoadUpdateSettings).
inline std::string& theUpdateServer = state::theSettings.update.theUpdateServer;
inline std::string& theUpdateHost = state::theSettings.update.theUpdateHost;
// False: no request is ever sent, neither at start-up nor by "Check Now".
inline bool& theUpdateCheckOn = state::theSettings.update.theUpdateCheckOn;
// How long a request may wait for its answer.
inline int64_t& theRequestTimeoutMs = state::theSettings.update.theRequestTimeoutMs;
// The update documents are a few kilobytes; a larger answer is not one.
constexpr int64_t kMaxUpdateDocumentBytes = 256 * 1024;
// The documents on the server.
inline const std::string kApplicationDocumentPath = "/updates/bcupdateB.xml";
inline const std::string kRangeListDocumentPath = "/updates/isbnupdate.xml";
// The settings file in the preferences folder.
using SettingsModule::kUpdateSettingsName;

// Sets theUpdateServer and theUpdateHost from an "https://host[:port]" address
// (a final "/" is dropped). Anything else (another scheme, a path, user
// information) changes nothing and gives False.
bool mySetUpdateServer(const std::string& address);
// Reads "VRX Update Settings" from the preferences folder when there is one:
// lines "Check: Off" (or On), "Server: <address>" and "Certificates: <file of
// PEM certificates>" (authorities trusted for the server besides the system's).
// Other lines are ignored; a value that cannot be used keeps the setting as it
// was and says so.
void myLoadUpdateSettings();
// The address of a document on the update server.
std::string myUpdateAddress(const std::string& path);

// The message for a failed request's error code (the HTTP client's codes, or
// the HTTP status that was not 200): "There was a communication error with the
// website.  Please try again later. (Code: N)".
std::string myCommunicationMessage(int code);
// What the code means, shown under the message: "" when there is nothing to add.
std::string myCommunicationReason(int code);
// A code after which a check closes without a message: its decimal text begins
// with "1" or "2" (an answer of the server's 1xx or 2xx classes other than a
// page) and it is not one of the HTTP client's own failures (100 to 107).
bool myQuietCode(int code);
// The beep and the message of a failed request, with its reason under it.
void myCommunicationAlert(int code);

// The start-up request for the application update document; its answer comes
// through the socket's events. False (nothing sent) when the check is off.
bool myContactServer();

// The start-up socket: one request, then it ends itself.
class httpClass : public fw::HttpClient {
public:
    httpClass();
    virtual void Event_PageReceived(const std::string& url, int status,
                                    const std::map<std::string, std::string>& headers, const std::string& content);
    virtual void Event_Error(int code);

private:
    void release();
};

// Installs the downloaded range list `list` (1 978, 2 979) into the Data
// folder: only when the bytes pass the range-list checks, written beside the
// installed list and renamed over it. The loaded list follows the new file at
// once, so hyphenation uses it. Any failure keeps the installed list and its
// loaded table, with a message. True when installed.
bool myInstallRangeList(int64_t list, const std::string& bytes);

// Opens an address from the update documents in the browser, only when it is an
// "https:" address on the update host (a server could otherwise send the user
// anywhere). Anything else is refused with a message. True when opened.
bool myOpenOfferedAddress(const std::string& url);
// True for an "https:" address on the update host.
bool myIsOfferedAddress(const std::string& url);

// The status of offered range list i (1 978, 2 979) against the installed one
// (ISBNModule.theRangeDate): "Newer" when the offered date (three numbers
// separated by full stops) is later or nothing is installed, else "Older".
std::string myRangeListStatus(int64_t list, const std::string& offeredDate);
// Chooses the offer of the application update document just read (nothing
// newer, a bug-fix release, a new release or both) and fills DownloadWindow
// with it; the caller shows the window.
// These two are the window half of the check and live with the windows
// (ui/UpdateOffers.cpp); the check itself calls them through WindowHooks.
void myXMLpopulator();

// Fills the ISBN range-list window from theXMLlist entries 1 and 2 (its rows
// replace any it showed).
void myISBNXMLpopulator();

}  // namespace UpdateModule
