// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/HttpTransport.h"

#include "dav/DavError.h"
#include "dav/DavHref.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslError>
#include <QThread>

namespace quillory {

namespace {

// A request is given up after this long without a byte moving either way.
constexpr int transferTimeoutSeconds = 60;
// Six requests at most: the first one and five followed redirects.
constexpr int maxRedirects = 5;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Gives upper-case hex pairs joined by colons, such as "0A:1B:...", the form shown in the error
// and set as its fingerprint.
QString fingerprintOf(const QSslCertificate& certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

// Drops separators and case, so that a fingerprint typed or pasted in another style still matches:
// "0a:1b" and "0A 1B" both become "0A1B".
QString comparableFingerprint(QString fingerprint)
{
    return fingerprint.remove(QLatin1Char(':')).remove(QLatin1Char(' ')).toUpper();
}

} // namespace

// The access manager belongs to the thread that made it: a transport moved to another thread
// makes a new one there.
struct HttpTransport::Connection
{
    std::unique_ptr<QNetworkAccessManager> manager;
    QThread* thread = nullptr;

    QNetworkAccessManager& forThisThread()
    {
        if (!manager || thread != QThread::currentThread()) {
            manager = std::make_unique<QNetworkAccessManager>();
            // Redirects are left to send, which checks each target before the request and its
            // password go there.
            manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
            thread = QThread::currentThread();
        }
        return *manager;
    }
};

HttpTransport::HttpTransport(DavCredentials credentials)
    : connection_(std::make_unique<Connection>()), credentials_(std::move(credentials))
{
}

HttpTransport::~HttpTransport() = default;

DavResponse HttpTransport::send(const DavRequest& request)
{
    QUrl url = request.url;
    url.setUserInfo({}); // only the credentials authenticate, never a URL's user:password
    // The address the caller chose stays the reference for where the password may go, however many
    // redirects follow.
    const QUrl first = url;
    for (int redirects = 0;; ++redirects) {
        QNetworkRequest networkRequest(url);
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    QNetworkRequest::ManualRedirectPolicy);
        networkRequest.setTransferTimeout(transferTimeoutSeconds * 1000);
        for (const auto& [name, value] : request.headers)
            networkRequest.setRawHeader(name, value);
        // The password goes to the host the user named, and elsewhere only over TLS.
        const bool authenticate =
            !credentials_.user.isEmpty() &&
            (DavHref::sameOrigin(url, first) || url.scheme() == QLatin1String("https"));
        if (authenticate)
            networkRequest.setRawHeader(
                "Authorization",
                "Basic " + (credentials_.user + QLatin1Char(':') + credentials_.password)
                               .toUtf8()
                               .toBase64());

        QNetworkReply* reply = connection_->forThisThread().sendCustomRequest(
            networkRequest, request.method, request.body);
        QString refusedFingerprint;
        // Runs inside the event loop below, during the TLS handshake. A matching pin lets the
        // connection go on despite the reported errors; otherwise the fingerprint is noted and Qt
        // ends the request. With a valid certificate the signal does not come, so the pin is not
        // consulted.
        QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                         [&](const QList<QSslError>& errors) {
                             const QString fingerprint =
                                 fingerprintOf(reply->sslConfiguration().peerCertificate());
                             if (!credentials_.pinnedFingerprint.isEmpty() &&
                                 comparableFingerprint(credentials_.pinnedFingerprint) ==
                                     comparableFingerprint(fingerprint))
                                 reply->ignoreSslErrors(errors);
                             else
                                 refusedFingerprint = fingerprint;
                         });
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A reply that has already finished would not emit finished again, and the loop would wait
        // forever. User input is held back meanwhile, so a click cannot start another action in
        // the middle of a request.
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        const std::unique_ptr<QNetworkReply> owned(reply); // finished: no signal is pending

        // Counted before any of the checks below, so failed requests and redirects are included.
        ++requests_;
        bytesSent_ += request.body.size();
        DavResponse response;
        // Without an HTTP answer the attribute is unset and toInt gives 0, which the check further
        // down relies on.
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->isOpen())
            response.body = reply->readAll();
        // The address that really answered, after redirects; callers resolve the hrefs in the body
        // against it.
        response.url = url;
        bytesReceived_ += response.body.size();

        // Must come before the check for status 0: a refused certificate also leaves no status and
        // would be reported as a plain network failure, without the fingerprint the caller may
        // want to pin.
        if (!refusedFingerprint.isEmpty()) {
            DavError error(DavError::Kind::Certificate,
                           QStringLiteral("The certificate of %1 does not verify (SHA-256 "
                                          "fingerprint %2)")
                               .arg(url.host(), refusedFingerprint));
            error.setFingerprint(refusedFingerprint);
            throw error;
        }
        if (response.status == 0)
            throw DavError(
                DavError::Kind::Network,
                QStringLiteral("No answer from %1: %2")
                    .arg(url.host(), reply->error() == QNetworkReply::OperationCanceledError
                                         ? QStringLiteral("nothing came for %1 seconds")
                                               .arg(transferTimeoutSeconds)
                                         : reply->errorString()));
        // Header names are case-insensitive in HTTP, so they are stored in lower case for lookups
        // such as "location" and "etag".
        for (const auto& [name, value] : reply->rawHeaderPairs())
            response.headers.append({name.toLower(), value});

        const QByteArray location = response.header("location");
        // A redirect status without a Location leaves nowhere to go and is returned like any other
        // answer.
        if (!isRedirect(response.status) || location.isEmpty())
            return response;
        // Location may be relative, so it is resolved against the address that just answered, not
        // the first one.
        const QUrl target = url.resolved(QUrl::fromEncoded(location));
        if (redirects == maxRedirects)
            throw DavError(DavError::Kind::Server,
                           QStringLiteral("%1 redirects more than %2 times")
                               .arg(first.toDisplayString(QUrl::RemoveUserInfo),
                                    QString::number(maxRedirects)),
                           response.status);
        if (url.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https"))
            throw DavError(DavError::Kind::Server,
                           QStringLiteral("%1 redirects from https to an unencrypted address; "
                                          "refused")
                               .arg(url.toDisplayString(QUrl::RemoveUserInfo)),
                           response.status);
        // Also catches targets such as "ftp:" or "file:" when the chain runs over http, where the
        // https check above does not apply.
        if (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https"))
            throw DavError(DavError::Kind::Server,
                           QStringLiteral("%1 redirects to an address that is no web address")
                               .arg(url.toDisplayString(QUrl::RemoveUserInfo)),
                           response.status);
        // The next turn sends the same method, headers and body here and decides afresh whether
        // the password goes along. User info in the redirect's URL is dropped, as it was for the
        // first.
        url = target;
        url.setUserInfo({});
    }
}

} // namespace quillory
