// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/DavCredentials.h"

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <memory>
#include <utility>

namespace quillory {

struct DavRequest
{
    QByteArray method; // PROPFIND, REPORT, GET, PUT, DELETE
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers; // Depth, If-Match, Content-Type ...
    QByteArray body;
};

struct DavResponse
{
    int status = 0;
    QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case
    QByteArray body;
    QUrl url; // where the answer came from, after redirects

    // The header's value, empty when it is not there.
    QByteArray header(const char* lowerCaseName) const;
};

// HTTP for the DAV client, one request at a time, synchronous (it runs a local event loop, so
// it works on any thread that has one). Basic authentication with the credentials, on a TLS
// connection that verifies against the system's certificates (or the pinned fingerprint).
// Redirects are followed here with the same method and body, at most five, never from https to
// http. Throws DavError (Network, Certificate) when no answer comes, and Server for a redirect
// refused (too many, from https to http, to no web address); any HTTP status is returned as it
// came. The password goes in an Authorization header, to the host of the request's URL (and on
// a redirect to another host only over https); never in a URL.
class HttpTransport final
{
public:
    explicit HttpTransport(DavCredentials credentials);
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    DavResponse send(const DavRequest& request);

    // Requests sent (each redirect counts) and bytes of bodies both ways, for reports and
    // benchmarks.
    int requests() const { return requests_; }
    qint64 bytesSent() const { return bytesSent_; }
    qint64 bytesReceived() const { return bytesReceived_; }

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
    DavCredentials credentials_;
    int requests_ = 0;
    qint64 bytesSent_ = 0;
    qint64 bytesReceived_ = 0;
};

} // namespace quillory
