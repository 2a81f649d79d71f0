// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace quillory {

// One card of the server's address book as a listing names it. Hrefs are kept exactly as the
// server wrote them (a path, resolved against the collection's URL when used); ETags too,
// quotes and weak prefix included, since If-Match must send them back unchanged.
struct RemoteCardTag
{
    QString href;
    QByteArray etag;
};

struct RemoteCard
{
    QString href;
    QByteArray etag;
    QByteArray vcard;
};

// What changed on the server since a sync token. full: the listing names every card the
// server holds, and any card it does not name is gone (the token was empty or no longer
// valid, or the server offers no sync-collection); otherwise only changes are named.
struct RemoteChanges
{
    std::vector<RemoteCardTag> changed;
    QStringList removed;
    QByteArray token;
    bool full = false;
};

// What a write left on the server. etagTrusted is false when the server gave no ETag or a
// weak one: the card must be fetched before its ETag is relied on.
struct RemoteWrite
{
    QString href;
    QByteArray etag;
    bool etagTrusted = false;
};

// One address book on a CardDAV server, as the sync sees it. Every call is synchronous and
// throws DavError (DavError::Kind says what the caller can do about it).
class RemoteBook
{
public:
    virtual ~RemoteBook() = default;

    // The collection's sync token (or CTag, when it has no sync token): one cheap request that
    // tells whether anything changed since the last sync.
    virtual QByteArray stateToken() = 0;
    // What changed since token; everything when token is empty.
    virtual RemoteChanges changesSince(const QByteArray& token) = 0;
    // The cards at hrefs, in batches; a card gone meanwhile is left out.
    virtual std::vector<RemoteCard> fetch(const QStringList& hrefs) = 0;
    // Creates a card at href only if nothing is there (If-None-Match: *).
    virtual RemoteWrite create(const QString& href, const QByteArray& vcard) = 0;
    // Replaces the card only if it still has etag (If-Match).
    virtual RemoteWrite update(const QString& href, const QByteArray& vcard,
                               const QByteArray& etag) = 0;
    // Deletes the card only if it still has etag (If-Match). A card already gone is no error.
    virtual void remove(const QString& href, const QByteArray& etag) = 0;
    // The href a new card with this UID gets: the collection's path, the UID made safe for a
    // path segment, ".vcf".
    virtual QString hrefFor(const QString& uid) const = 0;
    // The server takes vCard 4.0 (it lists it among its address data types).
    virtual bool takesVCard4() const = 0;
};

} // namespace quillory
