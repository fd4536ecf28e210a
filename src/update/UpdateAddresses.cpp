// The addresses the update documents offer, opened in the browser.
#include <string>

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "update/UpdateModule.h"

namespace UpdateModule {

namespace {

// The host of an "https://" address ("" for any other scheme or a malformed
// one): between the scheme and the first "/", "?" or "#", without user
// information or port.
std::string httpsHost(const std::string& url) {
    const std::string scheme = "https://";
    if (url.size() <= scheme.size() || !fw::eq(url.substr(0, scheme.size()), scheme)) return "";
    std::string rest = url.substr(scheme.size());
    const size_t end = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, end);
    // "user@host" could name the expected host as its user part: refused.
    if (authority.find('@') != std::string::npos || authority.find('\\') != std::string::npos) return "";
    if (const size_t colon = authority.find(':'); colon != std::string::npos) authority = authority.substr(0, colon);
    return authority;
}

}  // namespace

bool myIsOfferedAddress(const std::string& url) {
    const std::string host = httpsHost(url);
    return !host.empty() && fw::eq(host, theUpdateHost);
}

bool myOpenOfferedAddress(const std::string& url) {
    return fw::guard<bool>("UpdateModule", "myOpenOfferedAddress", [&] {
        if (!myIsOfferedAddress(url)) {
            fw::MsgBox("The address offered by the update server was not opened: it is not a secure address of " +
                       theUpdateHost + ".");
            return false;
        }
        return fw::ShowURL(url);
    }, false);
}

}  // namespace UpdateModule
