// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/RemoteBook.h"

#include <QUrl>
#include <utility>

namespace quillory {

class HttpTransport;

// One address-book collection over CardDAV (RFC 6352): sync-collection REPORT (RFC 6578) when
// the server offers it, else PROPFIND Depth 1; addressbook-multiget in batches; conditional
// writes (RFC 9110). Waits as Retry-After asks on 429 and 503, a bounded number of times.
class CardDavBook final : public RemoteBook
{
public:
    CardDavBook(HttpTransport& http, QUrl collection, bool takesVCard4);

    QByteArray stateToken() override;
    RemoteChanges changesSince(const QByteArray& token) override;
    std::vector<RemoteCard> fetch(const QStringList& hrefs) override;
    RemoteWrite create(const QString& href, const QByteArray& vcard) override;
    RemoteWrite update(const QString& href, const QByteArray& vcard,
                       const QByteArray& etag) override;
    void remove(const QString& href, const QByteArray& etag) override;
    QString hrefFor(const QString& uid) const override;
    bool takesVCard4() const override { return takesVCard4_; }

private:
    // Every card with its ETag (PROPFIND Depth 1), for servers without sync-collection.
    RemoteChanges listing();
    // One property of the collection (named as DavRequestBody::propfind takes them), empty
    // when it has none.
    QByteArray collectionProperty(const QString& property);
    RemoteWrite put(const QString& href, const QByteArray& vcard,
                    const std::pair<QByteArray, QByteArray>& condition);

    HttpTransport& http_;
    QUrl collection_;
    bool takesVCard4_;
    bool offersSync_ = true; // false once the server showed it has no sync-collection
};

} // namespace quillory
