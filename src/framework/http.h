#pragma once
// Asynchronous HTTPS GET. The answer arrives later, from the event loop, as
// PageReceived or Error; exactly one of them per request.
//
// Only https URLs are fetched, with certificate checks (never switched off);
// plain http is refused except to the loopback host (127.0.0.1, ::1, localhost).
// A redirect from https to plain http, a status other than 200, an answer larger
// than maxBytes and no answer within the time-out are errors.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace fw {

class HttpClient {
public:
    // Error codes given to Error; any other code is the HTTP status that was not 200.
    static constexpr int kOtherError = 100;
    static constexpr int kConnectionFailed = 102;  // refused, reset or closed
    static constexpr int kHostNotFound = 103;
    static constexpr int kTimeout = 104;
    static constexpr int kInsecure = 105;  // not https, TLS failure, redirect to http
    static constexpr int kBusy = 106;      // a request is already outstanding
    static constexpr int kTooLarge = 107;  // the answer passed maxBytes

    HttpClient();
    ~HttpClient();  // an outstanding request is abandoned: no event of it runs
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::function<void(const std::string& url, int status, const std::map<std::string, std::string>& headers,
                       const std::string& content)>
        PageReceived;
    std::function<void(int code)> Error;

    int64_t timeoutMs = 30000;
    // The largest answer read; a longer one is dropped as it arrives.
    int64_t maxBytes = 16 * 1024 * 1024;

    // Starts a GET; false (and Error, from the event loop) when it cannot start.
    bool Get(const std::string& url);
    void Cancel();
    bool busy() const;
    // The last error's wording, for logs.
    const std::string& errorText() const { return errorText_; }

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
    std::string errorText_;
    friend struct Impl;
};

// Certificates (PEM) trusted as authorities besides the system's own, for a
// server with a certificate of its own issuer (a site's own update server, the
// tests' local server). Replaces the earlier set; "" clears it. False when the
// text holds no certificate.
bool setExtraTrustedCertificates(const std::string& pem);

// True for 127.0.0.1/8, ::1 and "localhost".
bool isLoopbackHost(const std::string& host);

}  // namespace fw
