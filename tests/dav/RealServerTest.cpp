// SPDX-License-Identifier: GPL-3.0-or-later
#include "dav/DavError.h"
#include "net/CardDavBook.h"
#include "net/CardDavDiscovery.h"
#include "net/HttpTransport.h"
#include "support/DavServer.h"

#include <functional>
#include <gtest/gtest.h>

namespace quillory {
namespace {

using Kind = DavError::Kind;

const QString user = QStringLiteral("ann");
const QString password = QStringLiteral("s3cret pass");

// Builds a small vCard 3.0 with CR LF line ends. Both values go into one arg call, which fills the
// markers in a single pass, so a percent sign in the UID is not taken for a marker.
QByteArray card(const QString& uid, const QString& name)
{
    return QStringLiteral(
               "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%1\r\nFN:%2\r\nN:%2;;;;\r\nEND:VCARD\r\n")
        .arg(uid, name)
        .toUtf8();
}

// Runs the call and returns the kind of error it threw. If nothing is thrown the test is marked as
// failed and Server is returned just to have a value, a kind that no caller here expects.
Kind kindOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const DavError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no error";
    return Kind::Server;
}

// The client against Radicale (which checks the password) and Xandikos (which takes any).
class RealServerTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { ASSERT_TRUE(server_.ready()) << server_.error().toStdString(); }

    QUrl at(const char* path) const { return server_.root().resolved(QUrl(QLatin1String(path))); }

    // Each test starts its own server, so its address book begins empty. It is declared before the
    // transport and so outlives it, since members are destroyed in reverse order.
    test::DavServer server_{test::DavServer::real(QLatin1String(GetParam()), user, password)};
    HttpTransport http_{DavCredentials{user, password, {}}};
};

TEST_P(RealServerTest, DiscoveryFindsTheAddressBookFromWhereverItStarts)
{
    // Resolving ".." against the address book gives the collection that holds it, with its closing
    // slash.
    const QUrl home = server_.addressBook().resolved(QUrl(QStringLiteral("..")));
    // The starting points range from the server's root down to the book itself, and each must lead
    // to the same single book.
    const QUrl starts[] = {server_.root(), at("/.well-known/carddav"),
                           at(QStringLiteral("/%1/").arg(user).toUtf8()), home,
                           server_.addressBook()};
    for (const QUrl& start : starts) {
        const std::vector<AddressBookInfo> books = CardDavDiscovery::discover(http_, start);
        ASSERT_EQ(books.size(), 1u) << start.toString().toStdString();
        EXPECT_EQ(books[0].url, server_.addressBook()) << start.toString().toStdString();
        EXPECT_FALSE(books[0].displayName.isEmpty());
        EXPECT_FALSE(books[0].takesVCard4); // neither lists vCard 4.0
    }
}

// Follows one card through create, update and delete. Each step uses the etag or token of an
// earlier one, so the order of the steps matters.
TEST_P(RealServerTest, WritesListingsAndFetchesFollowTheEtags)
{
    CardDavBook book(http_, server_.addressBook(), false);
    const RemoteChanges empty = book.changesSince({});
    EXPECT_TRUE(empty.full);
    EXPECT_TRUE(empty.changed.empty());

    // The space, the slash and the é keep this UID from being a file name, so the card is stored
    // under its digest.
    const QString href = book.hrefFor(QStringLiteral("uid 1/é"));
    const RemoteWrite created =
        book.create(href, card(QStringLiteral("uid 1/é"), QStringLiteral("Ann Lee")));
    EXPECT_EQ(created.href, href);
    // The href is taken, so the second create must be refused and leave the first card as it was.
    EXPECT_EQ(kindOf([&] {
                  book.create(href, card(QStringLiteral("uid 1/é"), QStringLiteral("Twice")));
              }),
              Kind::PreconditionFailed);

    const RemoteChanges first = book.changesSince({});
    EXPECT_TRUE(first.full);
    ASSERT_EQ(first.changed.size(), 1u);
    // Taken from the listing, since a write need not return an etag that can be trusted. After the
    // update it serves as the outdated one.
    const QByteArray etag = first.changed[0].etag;
    if (created.etagTrusted) {
        EXPECT_EQ(created.etag, etag);
    }
    const int before = http_.requests();
    EXPECT_EQ(book.stateToken(), first.token);
    EXPECT_EQ(http_.requests() - before, 1); // nothing changed: one request

    const RemoteWrite updated =
        book.update(href, card(QStringLiteral("uid 1/é"), QStringLiteral("Ann Lee-Moss")), etag);
    // The update above has changed the card, so the old etag no longer matches and neither this
    // write nor the delete below may go through.
    EXPECT_EQ(kindOf([&] {
                  book.update(href, card(QStringLiteral("uid 1/é"), QStringLiteral("Stale")), etag);
              }),
              Kind::PreconditionFailed);
    EXPECT_EQ(kindOf([&] { book.remove(href, etag); }), Kind::PreconditionFailed);
    EXPECT_NE(book.stateToken(), first.token);

    // Only the update came after this token, so the answer is a difference with one card in it.
    const RemoteChanges second = book.changesSince(first.token);
    EXPECT_FALSE(second.full);
    ASSERT_EQ(second.changed.size(), 1u);
    // The second href was never created and is left out of the answer, which is why one card is
    // expected for two addresses.
    const std::vector<RemoteCard> cards =
        book.fetch({second.changed[0].href, book.hrefFor(QStringLiteral("never"))});
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].href, second.changed[0].href);
    EXPECT_TRUE(cards[0].vcard.contains("FN:Ann Lee-Moss"));
    EXPECT_EQ(cards[0].etag, second.changed[0].etag);
    if (updated.etagTrusted) {
        EXPECT_EQ(updated.etag, cards[0].etag);
    }

    book.remove(second.changed[0].href, cards[0].etag);
    book.remove(second.changed[0].href, cards[0].etag); // already gone: no error
    const RemoteChanges third = book.changesSince(second.token);
    EXPECT_TRUE(third.changed.empty());
    ASSERT_EQ(third.removed.size(), 1u);
    // Compares decoded paths, so a server may give the href in another spelling, such as with
    // percent escapes or with the host in front.
    EXPECT_EQ(QUrl(third.removed[0]).path(), QUrl(href).path());
}

TEST_P(RealServerTest, UnknownTokenGivesTheFullListing)
{
    CardDavBook book(http_, server_.addressBook(), false);
    for (int i = 0; i < 3; ++i) {
        const QString uid = QStringLiteral("card-%1").arg(i);
        book.create(book.hrefFor(uid), card(uid, uid));
    }
    const QByteArray token = book.stateToken();
    // The suffix makes a token the server never gave out. The book must fall back to listing all
    // three cards and end with the current token.
    const RemoteChanges changes = book.changesSince(token + "-unknown");
    EXPECT_TRUE(changes.full);
    EXPECT_EQ(changes.changed.size(), 3u);
    EXPECT_EQ(changes.token, token);
}

TEST_P(RealServerTest, ManyCardsAreFetchedInBatches)
{
    CardDavBook book(http_, server_.addressBook(), false);
    QStringList hrefs;
    for (int i = 0; i < 120; ++i) {
        const QString uid = QStringLiteral("many-%1").arg(i);
        hrefs.append(book.hrefFor(uid));
        book.create(hrefs.last(), card(uid, uid));
    }
    const int before = http_.requests();
    const std::vector<RemoteCard> cards = book.fetch(hrefs);
    // Two requests for 120 cards mean that a batch holds at least 60 and fewer than 120.
    EXPECT_EQ(http_.requests() - before, 2);
    ASSERT_EQ(cards.size(), 120u);
    for (const RemoteCard& fetched : cards) {
        // The hrefs were added in the order of the UIDs, so the position of an href is also the
        // number in its UID, whatever order the server answers in.
        const qsizetype i = hrefs.indexOf(fetched.href);
        ASSERT_GE(i, 0) << fetched.href.toStdString();
        // The line ends around the UID keep many-1 from also matching many-10.
        EXPECT_TRUE(fetched.vcard.contains(QStringLiteral("\r\nUID:many-%1\r\n").arg(i).toUtf8()));
        EXPECT_EQ(fetched.vcard.count('\n'), fetched.vcard.count("\r\n")); // vCard's line ends
    }
}

// Both hrefs are free, so If-None-Match does not stop the second create. Only a server that
// compares UIDs can refuse it.
TEST_P(RealServerTest, SameUidAtAnotherHrefIsAConflictWhereTheServerChecks)
{
    CardDavBook book(http_, server_.addressBook(), false);
    book.create(book.hrefFor(QStringLiteral("first")),
                card(QStringLiteral("same"), QStringLiteral("A")));
    const QString second = book.hrefFor(QStringLiteral("second"));
    if (QLatin1String(GetParam()) == QLatin1String("radicale")) {
        // Radicale names no href in its no-uid-conflict.
        EXPECT_EQ(
            kindOf([&] { book.create(second, card(QStringLiteral("same"), QStringLiteral("B"))); }),
            Kind::UidConflict);
    } else {
        // Xandikos stores both cards, so a client cannot count on the server to keep UIDs unique.
        EXPECT_NO_THROW(book.create(second, card(QStringLiteral("same"), QStringLiteral("B"))));
    }
}

// Each TEST_P above runs once for each name, and the name also selects the server that the fixture
// starts.
INSTANTIATE_TEST_SUITE_P(Servers, RealServerTest, ::testing::Values("radicale", "xandikos"));

TEST(RadicaleTest, WrongPasswordIsUnauthorized)
{
    test::DavServer server(test::DavServer::real(QStringLiteral("radicale"), user, password));
    ASSERT_TRUE(server.ready()) << server.error().toStdString();
    HttpTransport http(DavCredentials{user, QStringLiteral("wrong"), {}});
    EXPECT_EQ(kindOf([&] { CardDavDiscovery::discover(http, server.root()); }), Kind::Unauthorized);
    // The book goes straight to its address without discovery, so the wrong password must be
    // reported on this path as well.
    CardDavBook book(http, server.addressBook(), false);
    EXPECT_EQ(kindOf([&] { book.stateToken(); }), Kind::Unauthorized);
}

} // namespace
} // namespace quillory
