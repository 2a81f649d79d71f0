// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

namespace quillory {

// The XML bodies the client sends. Properties are named "prefix:name" with the prefixes
// d (DAV:), card (CardDAV) and cs (calendarserver.org, for getctag).
class DavRequestBody final
{
public:
    static QByteArray propfind(const QStringList& properties);
    // RFC 6578: what changed since token (everything when it is empty), with ETags.
    static QByteArray syncCollection(const QByteArray& token);
    // RFC 6352 8.7: the cards at hrefs (request paths) with their ETags.
    static QByteArray addressbookMultiget(const QStringList& hrefs);
};

} // namespace quillory
