// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>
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

} // namespace quillory
