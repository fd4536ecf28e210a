// The update check's requests: the server setting, the start-up request and its
// socket, the messages of failed requests, and installing a downloaded range list.
#include <memory>
#include <string>
#include <vector>

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "state/WindowHooks.h"
#include "symbols/linear/ISBNModule.h"
#include "update/UpdateDocuments.h"
#include "update/UpdateModule.h"

namespace UpdateModule {

namespace {

const std::string kCommunicationError = "There was a communication error with the website.  Please try again later.";

// The start-up sockets whose request is still under way; each removes itself
// after its event (never inside it). Never destroyed: one still waiting when
// the program ends must not outlive the Qt application in a static destructor.
std::vector<std::unique_ptr<httpClass>>& liveSockets() {
    static auto* sockets = new std::vector<std::unique_ptr<httpClass>>;
    return *sockets;
}

// Errors of the start-up check that the user is told of: the ones that say the
// server or the way to it is not to be trusted. An unreachable or failing server
// at start-up stays quiet; "Check Now" reports every error.
bool startupReports(int code) { return code == fw::HttpClient::kInsecure || code == fw::HttpClient::kTooLarge; }

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

bool mySetUpdateServer(const std::string& address) {
    return fw::guard<bool>("UpdateModule", "mySetUpdateServer", [&] {
        std::string a = trimmed(address);
        if (!a.empty() && a.back() == '/') a.pop_back();
        const std::string scheme = "https://";
        if (a.size() <= scheme.size() || !fw::eq(a.substr(0, scheme.size()), scheme)) return false;
        const std::string authority = a.substr(scheme.size());
        if (authority.find_first_of("/?#@\\ \t") != std::string::npos) return false;
        std::string host = authority;
        if (const size_t colon = host.rfind(':'); colon != std::string::npos && host.find(']') == std::string::npos) {
            const std::string port = host.substr(colon + 1);
            if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(port) < 1 || std::stoi(port) > 65535)
                return false;
            host = host.substr(0, colon);
        }
        if (host.empty()) return false;
        theUpdateServer = "https://" + authority;
        theUpdateHost = host;
        return true;
    }, false);
}

void myLoadUpdateSettings() {
    fw::guard("UpdateModule", "myLoadUpdateSettings", [] {
        const fw::FolderItem file = fw::SpecialFolder::Preferences().Child(kUpdateSettingsName);
        if (!file.Exists()) return;
        const auto bytes = fw::ReadRegularFile(file, 64 * 1024);
        if (!bytes) {
            fw::MsgBox("The file '" + kUpdateSettingsName +
                       "' could not be read; the update check keeps its settings.");
            return;
        }
        std::string problems;
        std::string text = fw::ReplaceAllB(*bytes, "\r\n", "\n");
        text = fw::ReplaceAllB(text, "\r", "\n");
        for (const std::string& raw : fw::SplitB(text, "\n")) {
            const std::string line = trimmed(raw);
            const size_t colon = line.find(':');
            if (line.empty() || line.front() == '#' || colon == std::string::npos) continue;
            const std::string key = trimmed(line.substr(0, colon));
            const std::string value = trimmed(line.substr(colon + 1));
            if (fw::eq(key, "Check")) {
                if (fw::eq(value, "Off") || fw::eq(value, "False") || value == "0")
                    theUpdateCheckOn = false;
                else if (fw::eq(value, "On") || fw::eq(value, "True") || value == "1")
                    theUpdateCheckOn = true;
                else
                    problems += "\"Check: " + value + "\" is neither On nor Off. ";
            } else if (fw::eq(key, "Server")) {
                if (!mySetUpdateServer(value)) problems += "\"" + value + "\" is not a secure (https) server address. ";
            } else if (fw::eq(key, "Certificates")) {
                // A bare name is the preferences folder's, never the working folder's.
                const fw::FolderItem pemFile = !value.empty() && value.front() == '/'
                                                   ? fw::FolderItem(value)
                                                   : fw::SpecialFolder::Preferences().Child(value);
                const auto pem = fw::ReadRegularFile(pemFile, 1024 * 1024);
                if (!pem || !fw::setExtraTrustedCertificates(*pem))
                    problems += "\"" + value + "\" holds no readable certificates. ";
            }
        }
        if (!problems.empty())
            fw::MsgBox("The file '" + kUpdateSettingsName + "' has values that were not used: " + problems +
                       "The update check keeps its other settings.");
    });
}

std::string myUpdateAddress(const std::string& path) { return theUpdateServer + path; }

std::string myCommunicationMessage(int code) { return kCommunicationError + " (Code: " + std::to_string(code) + ")"; }

std::string myCommunicationReason(int code) {
    switch (code) {
        case fw::HttpClient::kTimeout:
            return "The update server did not answer in time.";
        case fw::HttpClient::kConnectionFailed:
            return "The connection to the update server failed.";
        case fw::HttpClient::kHostNotFound:
            return "The update server could not be found.";
        case fw::HttpClient::kInsecure:
            return "The update server's secure connection could not be verified (its certificate was not accepted, or "
                   "it sent the request on to an insecure address).  Nothing was read from it.";
        case fw::HttpClient::kTooLarge:
            return "The update server sent more than an update document can hold.";
        case fw::HttpClient::kBusy:
            return "An update request is already under way.";
        case fw::HttpClient::kOtherError:
            return "";
        default:
            if (code >= 300 && code <= 599)
                return "The update server answered with HTTP status " + std::to_string(code) + ".";
            return "";
    }
}

bool myQuietCode(int code) {
    // The client's own failures (100 to 107) share the first digit but are
    // failures: a request the user asked for never ends without a word.
    if (code >= fw::HttpClient::kOtherError && code <= fw::HttpClient::kTooLarge) return false;
    const std::string text = std::to_string(code);
    return text[0] == '1' || text[0] == '2';
}

void myCommunicationAlert(int code) {
    fw::Beep();
    fw::MessageDialog d;
    d.message = myCommunicationMessage(code);
    d.explanation = myCommunicationReason(code);
    d.icon = fw::MessageDialog::Icon::Caution;
    d.ShowModal();
}

// ---------------------------------------------------------------- start-up request

httpClass::httpClass() {
    PageReceived = [this](const std::string& url, int status, const std::map<std::string, std::string>& headers,
                          const std::string& content) { Event_PageReceived(url, status, headers, content); };
    Error = [this](int code) { Event_Error(code); };
}

void httpClass::release() {
    fw::callLater([this] {
        auto& live = liveSockets();
        for (auto it = live.begin(); it != live.end(); ++it)
            if (it->get() == this) {
                live.erase(it);
                return;
            }
    });
}

void httpClass::Event_PageReceived(const std::string& url, int status,
                                   const std::map<std::string, std::string>& headers, const std::string& content) {
    (void)url;
    (void)status;
    (void)headers;
    fw::guard("httpClass", "PageReceived", [&] {
        if (fw::Len(content) < 10) {
            fw::Beep();
            fw::MsgBox(kCommunicationError);
        } else if (fw::eq(WhichVersion_s, "Application")) {
            // A "Check Now" since the request was sent wants the range lists: this
            // answer is not read.
            if (myParseXML(content) && WindowHooks::table.fillReleaseOffers != nullptr) {
                WindowHooks::table.fillReleaseOffers();
                WindowHooks::window(WindowHooks::Win::DownloadWindow).Show();
            }
        }
    });
    release();
}

void httpClass::Event_Error(int code) {
    fw::guard("httpClass", "Error", [&] {
        if (!startupReports(code)) return;
        myCommunicationAlert(code);
    });
    release();
}

bool myContactServer() {
    return fw::guard<bool>("UpdateModule", "myContactServer", [] {
        if (!theUpdateCheckOn) return false;
        auto socket = std::make_unique<httpClass>();
        httpClass* s = socket.get();
        s->timeoutMs = theRequestTimeoutMs;
        s->maxBytes = kMaxUpdateDocumentBytes;
        liveSockets().push_back(std::move(socket));
        s->Get(myUpdateAddress(kApplicationDocumentPath));
        return false;
    }, false);
}

// ---------------------------------------------------------------- installing a range list

bool myInstallRangeList(int64_t list, const std::string& bytes) {
    return fw::guard<bool>("UpdateModule", "myInstallRangeList", [&] {
        if (list != 1 && list != 2) return false;
        namespace I = ISBNModule;
        const std::string name = list == 1 ? "978RangeList" : "979RangeList";
        const std::string fileName = name + ".tab";

        // The loaded list as it is: put back whenever the new one is not taken.
        const bool present = I::theRangePresent.at(size_t(list));
        const auto dates = I::theRangeDate;
        const std::string text = list == 1 ? I::nseRangeList : I::nsnRangeList;
        const auto table = list == 1 ? I::theISBNRange : I::theNSBNRange;
        const std::string problem = I::theRangeListProblem.at(size_t(list));
        auto restore = [&] {
            I::theRangePresent.at(size_t(list)) = present;
            I::theRangeDate = dates;
            (list == 1 ? I::nseRangeList : I::nsnRangeList) = text;
            (list == 1 ? I::theISBNRange : I::theNSBNRange) = table;
            I::theRangeListProblem.at(size_t(list)) = problem;
        };
        auto refuse = [&](const std::string& why) {
            restore();
            fw::Beep();
            fw::MsgBox("The downloaded range list '" + fileName + "' was not installed: " + why +
                       " The installed list is kept.");
            return false;
        };

        I::myLoadRangeText(name, bytes);
        I::myBuildRange(list);
        const std::string found = I::theRangeListProblem.at(size_t(list));
        if (!I::theRangePresent.at(size_t(list)) || !found.empty())
            return refuse(found.empty() ? "it is not a range list." : found);
        if (I::theRangeDate.at(list, 1) <= 0 || I::theRangeDate.at(list, 2) <= 0 || I::theRangeDate.at(list, 3) <= 0)
            return refuse("its first line holds no date.");
        if ((list == 1 ? I::theISBNRange : I::theNSBNRange).Ubound2() < 1) return refuse("it holds no ranges.");

        const fw::FolderItem data = fw::SpecialFolder::Data();
        std::string error;
        if (!data.CreateAsFolder(&error) || !fw::WriteFileAtomic(data.Child(fileName), bytes, &error))
            return refuse("it could not be written to the 'Data' folder (" + (error.empty() ? "no folder" : error) +
                          ").");
        return true;
    }, false);
}

}  // namespace UpdateModule
