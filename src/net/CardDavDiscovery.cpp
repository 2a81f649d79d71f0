// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/CardDavDiscovery.h"

#include "dav/DavError.h"
#include "dav/DavHref.h"
#include "net/Propfind.h"

namespace quillory {

namespace {

// Where an answer points next: never from an encrypted connection to an unencrypted one, which
// would send the password in the clear.
QUrl followed(const QUrl& answered, const QString& href)
{
    // The href may be relative or absolute, so the scheme is checked only after resolving. A start
    // over plain http is not held to https, since nothing is downgraded.
    QUrl url = DavHref::resolve(answered, href);
    if (answered.scheme() == QLatin1String("https") && url.scheme() != QLatin1String("https"))
        throw DavError(DavError::Kind::BadResponse,
                       QStringLiteral("%1 points to an unencrypted address (%2); refused")
                           .arg(answered.toDisplayString(QUrl::RemoveUserInfo),
                                url.toDisplayString(QUrl::RemoveUserInfo)));
    return url;
}

const QString what = QStringLiteral("Looking for address books");

bool isAddressBook(const DavResource& resource)
{
    // A resource without a resourcetype yields a default value with no children, and so counts as
    // no address book.
    return resource.properties.value(QStringLiteral("resourcetype"))
        .children.contains(QLatin1String("addressbook"));
}

AddressBookInfo infoOf(const MultiStatus& answer, const DavResource& resource)
{
    AddressBookInfo info;
    info.url = followed(answer.url, resource.href);
    info.displayName = resource.text(QStringLiteral("displayname"));
    if (info.displayName.isEmpty()) {
        // Without a display name the last path segment stands in, decoded for reading:
        // "/books/My%20Friends/" gives "My Friends". The trailing slashes must go first, or the
        // last segment would be empty.
        QString path = info.url.path(QUrl::FullyDecoded);
        while (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        info.displayName = path.section(QLatin1Char('/'), -1);
    }
    // A server that does not list its supported versions is taken as not accepting 4.0.
    info.takesVCard4 = resource.properties.value(QStringLiteral("supported-address-data"))
                           .versions.contains(QLatin1String("4.0"));
    return info;
}

const QStringList collectionProperties{QStringLiteral("d:resourcetype"),
                                       QStringLiteral("d:displayname"),
                                       QStringLiteral("card:supported-address-data")};

// The address books among home's members (and home itself, when it is one).
std::vector<AddressBookInfo> addressBooksIn(HttpTransport& http, const QUrl& home)
{
    const MultiStatus answer = Propfind::run(http, home, 1, collectionProperties, what);
    std::vector<AddressBookInfo> books;
    // Keys of the books already added, so that a collection listed twice under different spellings
    // appears once.
    QStringList seen;
    for (const DavResource& resource : answer.resources) {
        const QString key = DavHref::key(answer.url, resource.href);
        if (isAddressBook(resource) && !seen.contains(key)) {
            seen.append(key);
            books.push_back(infoOf(answer, resource));
        }
    }
    return books;
}

QUrl firstHref(const MultiStatus& answer, const QString& property)
{
    for (const DavResource& resource : answer.resources) {
        // A resource lacking the property has an empty list here and is passed over; only the
        // first href of the first resource that has one is used.
        const QStringList hrefs = resource.properties.value(property).hrefs;
        if (!hrefs.isEmpty())
            return followed(answer.url, hrefs.first());
    }
    return {};
}

// From one URL: the collection itself, or the homes its principal names, or its members.
std::vector<AddressBookInfo> discoverFrom(HttpTransport& http, const QUrl& url)
{
    QStringList properties = collectionProperties;
    // Asking for the principal and home along with the collection properties lets one request
    // recognise a collection, a home's owner or an ordinary page.
    properties << QStringLiteral("d:current-user-principal")
               << QStringLiteral("card:addressbook-home-set");
    const MultiStatus answer = Propfind::run(http, url, 0, properties, what);
    // The URL is itself an address book, so the search ends with this single result and its
    // siblings are not looked for.
    for (const DavResource& resource : answer.resources)
        if (isAddressBook(resource))
            return {infoOf(answer, resource)};

    QUrl home = firstHref(answer, QStringLiteral("addressbook-home-set"));
    const QUrl principal = firstHref(answer, QStringLiteral("current-user-principal"));
    // The second request is needed only when the first answer names a principal but no home, as is
    // usual for a server's entry address.
    if (home.isEmpty() && !principal.isEmpty()) {
        const MultiStatus principalAnswer =
            Propfind::run(http, principal, 0, {QStringLiteral("card:addressbook-home-set")}, what);
        home = firstHref(principalAnswer, QStringLiteral("addressbook-home-set"));
    }
    // With no home known, the members of the address that answered are searched. That is
    // answer.url rather than url, as a redirect may have led elsewhere.
    return addressBooksIn(http, home.isEmpty() ? answer.url : home);
}

bool isRoot(const QUrl& url)
{
    return url.path().isEmpty() || url.path() == QLatin1String("/");
}

} // namespace

std::vector<AddressBookInfo> CardDavDiscovery::discover(HttpTransport& http, const QUrl& start)
{
    // A typed path is taken at its word: the well-known address is tried only for a bare host or
    // "/".
    if (!isRoot(start))
        return discoverFrom(http, start);
    // A server's root: its well-known address first (RFC 6764), then the root itself.
    try {
        // The leading slash replaces the path and keeps scheme, host and port. An empty result
        // falls through to the root below.
        std::vector<AddressBookInfo> books =
            discoverFrom(http, start.resolved(QUrl(QStringLiteral("/.well-known/carddav"))));
        if (!books.empty())
            return books;
    } catch (const DavError& error) {
        // These kinds mean that the well-known address is of no use, while the root may still
        // work; a refused redirect or downgrade is among them. Other kinds, such as Network or
        // Certificate, concern the connection to the server and go to the caller. Errors from the
        // second search, outside the try, are not held back.
        if (error.kind() != DavError::Kind::NotFound && error.kind() != DavError::Kind::Server &&
            error.kind() != DavError::Kind::BadResponse &&
            error.kind() != DavError::Kind::Forbidden)
            throw;
    }
    return discoverFrom(http, start);
}

} // namespace quillory
