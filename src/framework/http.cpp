#include "http.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include "core.h"
#include "text.h"

namespace fw {

namespace {
QList<QSslCertificate>& extraAuthorities() {
    static QList<QSslCertificate> certs;
    return certs;
}

bool allowedUrl(const QUrl& u) {
    if (!u.isValid() || u.host().isEmpty()) return false;
    if (u.scheme() == "https") return true;
    return u.scheme() == "http" && isLoopbackHost(u.host().toStdString());
}
}  // namespace

bool setExtraTrustedCertificates(const std::string& pem) {
    extraAuthorities() = QSslCertificate::fromData(QByteArray(pem.data(), qsizetype(pem.size())), QSsl::Pem);
    return pem.empty() || !extraAuthorities().isEmpty();
}

bool isLoopbackHost(const std::string& host) {
    if (eq(host, "localhost")) return true;
    QHostAddress a;
    std::string h = host;
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    if (!a.setAddress(QString::fromStdString(h))) return false;
    return a.isLoopback();
}

struct HttpClient::Impl {
    HttpClient* owner;
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply;
    QTimer timeout;
    QObject context;  // queued deliveries die with it

    explicit Impl(HttpClient* o) : owner(o) {
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &context, [this] { fail(kTimeout, "no answer in time"); });
        manager.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    }

    ~Impl() { drop(); }

    void drop() {
        timeout.stop();
        if (reply) {
            QNetworkReply* r = reply;
            reply = nullptr;
            r->disconnect();
            r->abort();
            r->deleteLater();
        }
    }

    void fail(int code, const std::string& why) {
        drop();
        owner->errorText_ = why;
        if (owner->Error) guard("HttpClient", "Error", [&] { owner->Error(code); });
    }

    void failLater(int code, const std::string& why) {
        QTimer::singleShot(0, &context, [this, code, why] { fail(code, why); });
    }

    void finished(QNetworkReply* r) {
        if (r != reply) return;
        timeout.stop();
        reply = nullptr;
        r->deleteLater();
        const QNetworkReply::NetworkError err = r->error();
        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (err != QNetworkReply::NoError && status == 0) {
            int code = kOtherError;
            switch (err) {
                case QNetworkReply::ConnectionRefusedError:
                case QNetworkReply::RemoteHostClosedError:
                case QNetworkReply::TemporaryNetworkFailureError:
                case QNetworkReply::NetworkSessionFailedError:
                    code = kConnectionFailed;
                    break;
                case QNetworkReply::HostNotFoundError:
                    code = kHostNotFound;
                    break;
                case QNetworkReply::TimeoutError:
                    code = kTimeout;
                    break;
                case QNetworkReply::SslHandshakeFailedError:
                case QNetworkReply::InsecureRedirectError:
                    code = kInsecure;
                    break;
                default:
                    break;
            }
            fail(code, r->errorString().toStdString());
            return;
        }
        if (status != 200) {
            fail(status > 0 ? status : kOtherError, "HTTP status " + std::to_string(status));
            return;
        }
        const QByteArray body = r->read(owner->maxBytes + 1);
        if (body.size() > owner->maxBytes) {
            fail(kTooLarge, "answer too large");
            return;
        }
        std::map<std::string, std::string> headers;
        for (const auto& [k, v] : r->rawHeaderPairs()) headers[k.toStdString()] = v.toStdString();
        const std::string url = r->url().toString().toStdString();
        if (owner->PageReceived)
            guard("HttpClient", "PageReceived", [&] {
                owner->PageReceived(url, status, headers, std::string(body.constData(), size_t(body.size())));
            });
    }
};

HttpClient::HttpClient() : d_(std::make_unique<Impl>(this)) {}
HttpClient::~HttpClient() = default;

bool HttpClient::busy() const { return d_->reply != nullptr; }

void HttpClient::Cancel() { d_->drop(); }

bool HttpClient::Get(const std::string& url) {
    if (busy()) {
        d_->failLater(kBusy, "a request is already outstanding");
        return false;
    }
    const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    if (!allowedUrl(u)) {
        d_->failLater(kInsecure, "only https addresses are fetched: " + url);
        return false;
    }
    QNetworkRequest req(u);
    if (!extraAuthorities().isEmpty()) {
        // Added to the system's authorities; verification itself stays as it is.
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.addCaCertificates(extraAuthorities());
        req.setSslConfiguration(conf);
    }
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    req.setMaximumRedirectsAllowed(5);
    if (isLoopbackHost(u.host().toStdString())) d_->manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply* r = d_->manager.get(req);
    d_->reply = r;
    Impl* d = d_.get();
    QObject::connect(r, &QNetworkReply::finished, &d->context, [d, r] { d->finished(r); });
    QObject::connect(r, &QNetworkReply::redirected, &d->context, [d, r](const QUrl& to) {
        if (r != d->reply) return;
        // Never leave https for plain http on a redirect.
        const bool fromHttps = r->request().url().scheme() == "https";
        if (!allowedUrl(to) || (fromHttps && to.scheme() != "https")) {
            d->fail(kInsecure, "redirect to an insecure address: " + to.toString().toStdString());
            return;
        }
        emit r->redirectAllowed();
    });
    QObject::connect(r, &QNetworkReply::downloadProgress, &d->context, [this, d, r](qint64 received, qint64 total) {
        if (r == d->reply && (received > maxBytes || total > maxBytes)) d->fail(kTooLarge, "answer too large");
    });
    if (timeoutMs > 0) d_->timeout.start(int(std::min<int64_t>(timeoutMs, 0x7FFFFFFF)));
    return true;
}

}  // namespace fw
