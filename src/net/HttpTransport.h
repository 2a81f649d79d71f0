// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/DavCredentials.h"
#include "dav/DavMessage.h"

#include <memory>

namespace quillory {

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
