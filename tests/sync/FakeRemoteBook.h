// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/DavError.h"
#include "dav/RemoteBook.h"

#include <QRegularExpression>
#include <functional>
#include <map>
#include <stdexcept>

namespace quillory::test {

// An address book in memory that behaves as a CardDAV server does: ETags that change with each
// write, sync tokens, If-Match and If-None-Match, one card per UID. Faults come in through
// before (called with the request's name and href before it runs: it may throw a DavError, or
// change the cards as another client would) and after (called once a write took effect: a run
// killed after the server did the work).
class FakeRemoteBook final : public RemoteBook
{
public:
    struct Card
    {
        QByteArray vcard;
        QByteArray etag;
        int version = 0;
    };

    std::map<QString, Card> cards;
    std::map<QString, int> removedAt;
    bool vcard4 = false;
    bool weakETags = false;     // writes answer with a weak ETag, to be fetched
    bool syncCollection = true; // false: every listing is a full one
    // A card both made and removed since the token is left out of the changes altogether, as
    // Xandikos does.
    bool forgetsShortLivedCards = false;
    // A UID conflict names no href, as Radicale's does.
    bool uidConflictWithoutHref = false;
    std::function<void(const QString& request, const QString& href)> before;
    std::function<void(const QString& request, const QString& href)> after;
    int requests = 0;
    int writes = 0;

    // Another client's write: a new ETag and a new token.
    void put(const QString& href, const QByteArray& vcard)
    {
        if (!cards.contains(href))
            createdAt_[href] = version_ + 1;
        cards[href] = {vcard, nextETag(), ++version_};
        removedAt.erase(href);
        uids_[uidOf(vcard)] = href;
    }
    void erase(const QString& href)
    {
        const auto card = cards.find(href);
        if (card != cards.end() && uids_[uidOf(card->second.vcard)] == href)
            uids_.erase(uidOf(card->second.vcard));
        cards.erase(href);
        removedAt[href] = ++version_;
    }

    QByteArray stateToken() override
    {
        call("stateToken", {});
        return token();
    }

    RemoteChanges changesSince(const QByteArray& since) override
    {
        call("changesSince", {});
        RemoteChanges changes;
        const int from = since.startsWith("token-") ? since.mid(6).toInt() : -1;
        changes.full = from < 0 || !syncCollection;
        for (const auto& [href, card] : cards) {
            if (changes.full || card.version > from)
                changes.changed.push_back({href, card.etag});
        }
        if (!changes.full) {
            for (const auto& [href, at] : removedAt) {
                const bool shortLived = forgetsShortLivedCards && createdAt_[href] > from;
                if (at > from && !shortLived)
                    changes.removed << href;
            }
        }
        changes.token = token();
        return changes;
    }

    std::vector<RemoteCard> fetch(const QStringList& hrefs) override
    {
        call("fetch", hrefs.join(QLatin1Char(' ')));
        std::vector<RemoteCard> found;
        for (const QString& href : hrefs) {
            const auto card = cards.find(href);
            if (card != cards.end())
                found.push_back({href, card->second.etag, card->second.vcard});
        }
        return found;
    }

    RemoteWrite create(const QString& href, const QByteArray& vcard) override
    {
        call("create", href);
        if (cards.contains(href))
            throw DavError(DavError::Kind::PreconditionFailed, QStringLiteral("412"), 412);
        const auto other = uids_.find(uidOf(vcard));
        if (other != uids_.end() && !other->first.isEmpty() && cards.contains(other->second)) {
            DavError error(DavError::Kind::UidConflict, QStringLiteral("409"), 409);
            if (!uidConflictWithoutHref)
                error.setHref(other->second);
            throw error;
        }
        return written("create", href, vcard);
    }

    RemoteWrite update(const QString& href, const QByteArray& vcard,
                       const QByteArray& etag) override
    {
        call("update", href);
        const auto card = cards.find(href);
        if (card == cards.end() || card->second.etag != etag)
            throw DavError(DavError::Kind::PreconditionFailed, QStringLiteral("412"), 412);
        return written("update", href, vcard);
    }

    void remove(const QString& href, const QByteArray& etag) override
    {
        call("remove", href);
        const auto card = cards.find(href);
        if (card == cards.end())
            return;
        if (card->second.etag != etag)
            throw DavError(DavError::Kind::PreconditionFailed, QStringLiteral("412"), 412);
        erase(href);
        ++writes;
        if (after)
            after(QStringLiteral("remove"), href);
    }

    QString hrefFor(const QString& uid) const override
    {
        return QStringLiteral("/dav/book/") + uid + QStringLiteral(".vcf");
    }
    bool takesVCard4() const override { return vcard4; }

    static QString uidOf(const QByteArray& vcard)
    {
        static const QRegularExpression uid(QStringLiteral("(?:^|\\n)UID:([^\\r\\n]*)"));
        return uid.match(QString::fromUtf8(vcard)).captured(1);
    }

private:
    void call(const char* request, const QString& href)
    {
        ++requests;
        if (before)
            before(QString::fromLatin1(request), href);
    }
    QByteArray token() const { return "token-" + QByteArray::number(version_); }
    QByteArray nextETag() { return "\"e" + QByteArray::number(++etags_) + '"'; }

    RemoteWrite written(const char* request, const QString& href, const QByteArray& vcard)
    {
        put(href, vcard);
        ++writes;
        if (after)
            after(QString::fromLatin1(request), href);
        if (weakETags)
            return {href, "W/" + cards[href].etag, false};
        return {href, cards[href].etag, true};
    }

    int version_ = 0;
    int etags_ = 0;
    std::map<QString, QString> uids_;  // UID to href
    std::map<QString, int> createdAt_; // the version each href was last made at
};

} // namespace quillory::test
