// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/CardDavBook.h"

#include "dav/DavError.h"
#include "dav/DavHref.h"
#include "dav/DavRequestBody.h"
#include "dav/DavStatus.h"
#include "net/HttpTransport.h"
#include "net/PatientSender.h"
#include "net/Propfind.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace quillory {

namespace {

// Cards live in the collection: an href the server names on another host or scheme (in a
// listing, or as the holder of a UID) is refused rather than sent the password.
QUrl cardUrl(const QUrl& collection, const QString& href)
{
    // Both callers, put and remove, build their request URL through here, so the check runs before
    // any write. The user info is stripped from the URL before it goes into the message, as that
    // text may be shown or logged.
    QUrl url = DavHref::resolve(collection, href);
    if (!DavHref::sameOrigin(url, collection))
        throw DavError(DavError::Kind::BadResponse,
                       QStringLiteral("The server named a card on another server (%1); refused")
                           .arg(url.toDisplayString(QUrl::RemoveUserInfo)));
    return url;
}

// Cards asked for in one multiget request: 250 hrefs go out as three requests of 100, 100 and 50.
constexpr qsizetype multigetBatch = 100;
// A server that keeps truncating its sync-collection answer (507) is asked again this often.
constexpr int maxPages = 10'000;

const QString listingWhat = QStringLiteral("Listing the address book");

DavError missingEtag(const QString& href)
{
    // 207 is the status the answer itself came with: the request succeeded as a whole, and only
    // the entry for this card lacks what is needed.
    return DavError(DavError::Kind::BadResponse,
                    QStringLiteral("The server named the card %1 without its ETag").arg(href), 207);
}

// XML reading turns the vCard's CR LF line ends into LF (unless the server wrote &#13;): they
// are given back as vCard has them.
QByteArray withCrLf(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray card;
    // One sixteenth extra leaves room for the added CRs without growing again: 1600 bytes reserve
    // 1700, enough for 100 bare line ends. Longer results still work, since the array grows as
    // needed.
    card.reserve(bytes.size() + bytes.size() / 16);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Only a bare LF gets a CR, so text that already has CR LF passes unchanged: "A\nB\r\nC"
        // becomes "A\r\nB\r\nC". The test for i == 0 keeps the look back inside the array when the
        // text starts with LF.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            card += '\r';
        card += bytes[i];
    }
    return card;
}

bool isWeak(const QByteArray& etag)
{
    return etag.startsWith("W/");
}

} // namespace

CardDavBook::CardDavBook(HttpTransport& http, QUrl collection, bool takesVCard4)
    : http_(http), collection_(std::move(collection)), takesVCard4_(takesVCard4)
{
    // hrefFor appends the card's name directly to this path, so the slash must be there: with
    // "/books/me" a card 42 would land at "/books/me42.vcf" instead of "/books/me/42.vcf".
    if (!collection_.path().endsWith(QLatin1Char('/')))
        collection_.setPath(collection_.path() + QLatin1Char('/'));
}

QByteArray CardDavBook::stateToken()
{
    // The sync token alone, as servers compute each property asked for; the CTag only when
    // there is no sync token (a second request, then none from this book on).
    if (offersSync_) {
        QByteArray token = collectionProperty(QStringLiteral("d:sync-token"));
        if (!token.isEmpty())
            return token;
        // This also steers changesSince, which from now on goes straight to listing without trying
        // a REPORT.
        offersSync_ = false;
    }
    return collectionProperty(QStringLiteral("cs:getctag"));
}

QByteArray CardDavBook::collectionProperty(const QString& property)
{
    // Depth 0 asks about the collection alone, not its cards, which keeps this check cheap however
    // large the book is.
    const MultiStatus answer = Propfind::run(http_, collection_, 0, {property},
                                             QStringLiteral("Reading the address book's state"));
    // Answers are looked up by local name, without the prefix used in the request: "d:sync-token"
    // becomes "sync-token".
    const QString name = property.section(QLatin1Char(':'), 1);
    for (const DavResource& resource : answer.resources)
        if (resource.has(name))
            return resource.text(name).toUtf8();
    return {};
}

RemoteChanges CardDavBook::changesSince(const QByteArray& token)
{
    if (!offersSync_)
        return listing();
    RemoteChanges changes;
    // An empty token asks for the whole book, so the result is marked as full: a card the caller
    // knows but does not find in it is gone. With a token the result holds only differences.
    changes.full = token.isEmpty();
    changes.token = token;
    // Per card (by its decoded path): the page that named it and what it said; a later page
    // knows better than an earlier one, a card named twice on one page counts once.
    struct Member
    {
        // Number of the page, counted from 0, that last spoke of this card. It tells a repeat on
        // the same page, which is ignored, from news on a later page, which replaces the entry.
        int page;
        QString href;
        std::optional<QByteArray> etag; // none: removed
    };
    QHash<QString, Member> members;
    // QHash has no stable order, so the keys are kept here in the order they were first named.
    QStringList order;
    // Each turn asks for what changed since changes.token, which the previous page moved forward.
    // If the page limit ends the loop, the token still matches the last page read, so a later call
    // can go on from there.
    for (int page = 0; page < maxPages; ++page) {
        DavRequest request;
        request.method = "REPORT";
        request.url = collection_;
        request.headers = {{"Depth", "0"}, {"Content-Type", "application/xml; charset=utf-8"}};
        request.body = DavRequestBody::syncCollection(changes.token);
        const DavResponse response = PatientSender::send(http_, request);
        if (response.status != 207) {
            // A token the server no longer knows (valid-sync-token, or a server failing on
            // it): everything again.
            if (!changes.token.isEmpty() && response.status != 401 && response.status != 404 &&
                response.status != 410)
                return changesSince({});
            // Reached with an empty token, so the token cannot be the cause: the server refuses
            // the REPORT itself. For example, a 403 with a token leads to a retry without one, and
            // a second 403 then leads here and to the plain listing.
            if (response.status == 400 || response.status == 403 || response.status == 405 ||
                response.status == 415 || response.status == 501) {
                offersSync_ = false;
                return listing();
            }
            throw DavStatus::errorFor(response, listingWhat);
        }
        const MultiStatus answer = MultiStatus::parse(response.body);
        const QString collectionKey = DavHref::key(collection_, collection_.path());
        bool truncated = false;
        for (const DavResource& resource : answer.resources) {
            // Hrefs are resolved against the URL that answered, which differs from collection_
            // after a redirect.
            const QString key = DavHref::key(response.url, resource.href);
            if (key == collectionKey) {
                // An entry for the collection itself is no card; with status 507 it says that the
                // list was cut short and another page must be asked for.
                truncated = truncated || resource.status == 507;
                continue;
            }
            const auto known = members.constFind(key);
            const bool isNew = known == members.cend();
            if (resource.href.endsWith(QLatin1Char('/')) || (!isNew && known->page == page))
                continue; // a collection is no card
            // A removal is recorded rather than skipped, so that it replaces an earlier page's
            // ETag: a card changed on page 0 and answered 404 on page 1 ends up only in removed.
            if (resource.status == 404 || resource.status == 410) {
                members.insert(key, {page, resource.href, std::nullopt});
            } else if (resource.has(QStringLiteral("getetag"))) {
                members.insert(
                    key, {page, resource.href, resource.text(QStringLiteral("getetag")).toUtf8()});
            } else if (resource.status == 0 || (resource.status >= 200 && resource.status < 300)) {
                // Without an ETag the card could neither be compared later nor updated under
                // If-Match, so the whole run fails instead of returning a list with a hole in it.
                throw missingEtag(resource.href);
            } else {
                // Any other status, such as 403 or 500 for a single card, says nothing usable
                // about it: the card is left out and the rest of the page still counts.
                continue;
            }
            // Uses the answer taken before the insert, as the key is in members by now. A card
            // named on several pages thus enters order once.
            if (isNew)
                order.append(key);
        }
        if (answer.syncToken.isEmpty())
            throw DavError(DavError::Kind::BadResponse,
                           QStringLiteral("The server's list of changes has no sync token"), 207);
        // A server that reports truncation but hands back the token it was given would send the
        // same page again, so the loop ends there too.
        const bool progressed = answer.syncToken != changes.token;
        changes.token = answer.syncToken;
        if (!truncated || !progressed)
            break;
    }
    for (const QString& key : order) {
        const Member& member = members[key];
        if (member.etag)
            changes.changed.push_back({member.href, *member.etag});
        else
            changes.removed.append(member.href);
    }
    return changes;
}

RemoteChanges CardDavBook::listing()
{
    // Depth 1 returns the collection and its direct members in one answer, so the state token and
    // the ETags come from the same request.
    const MultiStatus answer =
        Propfind::run(http_, collection_, 1,
                      {QStringLiteral("d:resourcetype"), QStringLiteral("d:getetag"),
                       QStringLiteral("d:sync-token"), QStringLiteral("cs:getctag")},
                      listingWhat);
    RemoteChanges changes;
    // PROPFIND cannot name removed cards: removed stays empty, and the caller has to infer
    // removals from what is absent.
    changes.full = true;
    QSet<QString> seen;
    const QString collectionKey = DavHref::key(collection_, collection_.path());
    for (const DavResource& resource : answer.resources) {
        const QString key = DavHref::key(answer.url, resource.href);
        if (key == collectionKey) {
            const QString token = resource.text(QStringLiteral("sync-token"));
            // The sync token is preferred and the CTag is the substitute; when the server gives
            // neither, the token stays empty.
            changes.token =
                (token.isEmpty() ? resource.text(QStringLiteral("getctag")) : token).toUtf8();
            continue;
        }
        const bool collection = resource.properties.value(QStringLiteral("resourcetype"))
                                    .children.contains(QLatin1String("collection"));
        // Skips nested collections, whether marked by resourcetype or by a trailing slash,
        // repeated entries, and members with an error status. A status of 0 is accepted like a
        // 2xx.
        if (collection || resource.href.endsWith(QLatin1Char('/')) || seen.contains(key) ||
            (resource.status != 0 && (resource.status < 200 || resource.status >= 300)))
            continue;
        seen.insert(key);
        if (!resource.has(QStringLiteral("getetag")))
            throw missingEtag(resource.href);
        changes.changed.push_back(
            {resource.href, resource.text(QStringLiteral("getetag")).toUtf8()});
    }
    return changes;
}

std::vector<RemoteCard> CardDavBook::fetch(const QStringList& hrefs)
{
    std::vector<RemoteCard> cards;
    for (qsizetype first = 0; first < hrefs.size(); first += multigetBatch) {
        const QStringList batch = hrefs.mid(first, multigetBatch);
        // The server may spell an href differently from the caller, for instance in its
        // percent-encoding. Matching goes by key, and the card is returned under the caller's own
        // spelling.
        QHash<QString, QString> asked; // key -> href as the caller gave it
        QStringList paths;
        for (const QString& href : batch) {
            const QString key = DavHref::key(collection_, href);
            // Two spellings of one card within a batch are asked for once, and the result carries
            // the first spelling.
            if (asked.contains(key))
                continue;
            asked.insert(key, href);
            paths.append(DavHref::pathOf(DavHref::resolve(collection_, href)));
        }
        DavRequest request;
        request.method = "REPORT";
        request.url = collection_;
        request.headers = {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}};
        request.body = DavRequestBody::addressbookMultiget(paths);
        const DavResponse response = PatientSender::send(http_, request);
        if (response.status != 207)
            throw DavStatus::errorFor(response, QStringLiteral("Reading cards"));
        const MultiStatus answer = MultiStatus::parse(response.body);
        for (const DavResource& resource : answer.resources) {
            const QString key = DavHref::key(response.url, resource.href);
            const auto href = asked.constFind(key);
            if (href == asked.cend() || !resource.has(QStringLiteral("address-data")))
                continue; // not asked for, named twice, or gone meanwhile
            // Only entries with card data get this far; data without an ETag would leave the
            // caller unable to tell which version it holds.
            if (!resource.has(QStringLiteral("getetag")))
                throw missingEtag(resource.href);
            cards.push_back({*href, resource.text(QStringLiteral("getetag")).toUtf8(),
                             withCrLf(resource.text(QStringLiteral("address-data")))});
            // Taking the card off the list makes a second entry for it in the same answer fail the
            // lookup above. Cards the server did not return are simply absent from the result.
            asked.erase(href);
        }
    }
    return cards;
}

RemoteWrite CardDavBook::put(const QString& href, const QByteArray& vcard,
                             const std::pair<QByteArray, QByteArray>& condition)
{
    DavRequest request;
    request.method = "PUT";
    request.url = cardUrl(collection_, href);
    request.headers = {condition, {"Content-Type", "text/vcard; charset=utf-8"}};
    request.body = vcard;
    const DavResponse response = PatientSender::send(http_, request);
    if (!DavStatus::succeeded(response))
        throw DavStatus::errorFor(response, QStringLiteral("Writing the card %1").arg(href));
    RemoteWrite write;
    write.href = href;
    // The header may be missing, in which case the ETag is empty and etagTrusted is false.
    write.etag = response.header("etag").trimmed();
    // A weak ETag ("W/...") does not promise byte equality and never matches under If-Match, so it
    // cannot guard a later update.
    write.etagTrusted = !write.etag.isEmpty() && !isWeak(write.etag);
    return write;
}

RemoteWrite CardDavBook::create(const QString& href, const QByteArray& vcard)
{
    // "If-None-Match: *" lets the write succeed only when nothing exists at this address, so a new
    // card cannot overwrite one that is already there.
    return put(href, vcard, {"If-None-Match", "*"});
}

RemoteWrite CardDavBook::update(const QString& href, const QByteArray& vcard,
                                const QByteArray& etag)
{
    // "If-Match" makes the server refuse the write when the card has changed since this ETag was
    // read, so another device's edit is not lost.
    return put(href, vcard, {"If-Match", etag});
}

void CardDavBook::remove(const QString& href, const QByteArray& etag)
{
    DavRequest request;
    request.method = "DELETE";
    request.url = cardUrl(collection_, href);
    request.headers = {{"If-Match", etag}};
    const DavResponse response = PatientSender::send(http_, request);
    // A card that is already gone is the state the caller wanted, so 404 and 410 count as success.
    if (DavStatus::succeeded(response) || response.status == 404 || response.status == 410)
        return;
    throw DavStatus::errorFor(response, QStringLiteral("Deleting the card %1").arg(href));
}

QString CardDavBook::hrefFor(const QString& uid) const
{
    // The path is taken in encoded form because an href is encoded: a space in the collection's
    // name stays "%20". The constructor's trailing slash separates it from the card's name.
    return collection_.path(QUrl::FullyEncoded) + DavHref::segment(uid) + QStringLiteral(".vcf");
}

} // namespace quillory
