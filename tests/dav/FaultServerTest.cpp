// SPDX-License-Identifier: GPL-3.0-or-later
#include "dav/DavError.h"
#include "net/CardDavBook.h"
#include "net/CardDavDiscovery.h"
#include "net/HttpTransport.h"
#include "support/DavServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace quillory {
namespace {

using Kind = DavError::Kind;

// Kept at file scope because run() and the tests also search error messages for it.
const QString password = QStringLiteral("pa55-w0rd");

// One fault server for every case: each scenario answers under its own path.
class FaultServerTest : public ::testing::Test
{
protected:
    // The server and its request log outlive a single test, so a test that reuses a scenario must
    // compare log sizes from before and after.
    static void SetUpTestSuite()
    {
        server_ =
            std::make_unique<test::DavServer>(QStringLiteral("fault_server.py"), QStringList());
    }
    static void TearDownTestSuite() { server_.reset(); }

    // A fatal failure here keeps the test body from running against a server that did not start.
    void SetUp() override { ASSERT_TRUE(server_->ready()) << server_->error().toStdString(); }

    static QUrl url(const QString& path) { return server_->root().resolved(QUrl(path)); }
    // The closing slash marks the address as a collection: the scenario "fine" gives /fine/book/
    // on the server.
    static QUrl bookUrl(const char* scenario)
    {
        return url(QStringLiteral("/%1/book/").arg(QLatin1String(scenario)));
    }

    // The requests the server saw whose path starts with prefix, in order.
    std::vector<QJsonObject> requestsTo(const QString& prefix)
    {
        // The log is read through a transport of its own, so the request count of http_ does not
        // move and no credentials are needed.
        HttpTransport http(DavCredentials{});
        const DavResponse log = http.send({"GET", url(QStringLiteral("/log")), {}, {}});
        std::vector<QJsonObject> found;
        for (const QByteArray& line : log.body.split('\n')) {
            // The log has one JSON object to a line. A line that is no JSON, such as the empty
            // piece after the last line break, gives an object without a path and is passed over
            // for a prefix like "/fine/".
            const QJsonObject request = QJsonDocument::fromJson(line).object();
            if (request.value(QLatin1String("path")).toString().startsWith(prefix))
                found.push_back(request);
        }
        return found;
    }

    // GoogleTest builds a new fixture for each test, so the transport and its request count start
    // afresh while the server goes on.
    HttpTransport http_{DavCredentials{QStringLiteral("ann"), password, {}}};
    static std::unique_ptr<test::DavServer> server_;
};

std::unique_ptr<test::DavServer> FaultServerTest::server_;

// The UID is the one run() derives its href from, so the card and its address agree.
const QByteArray vcard = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:u1\r\nFN:Ann\r\nEND:VCARD\r\n";

enum class Operation
{
    Create,
    Update,
    Remove,
    StateToken,
    Changes,
};

struct FaultCase
{
    const char* scenario;
    Operation operation;
    std::optional<Kind> expected; // none: it succeeds
};

// Carries out one operation and turns its outcome into a value the tables can compare: nothing for
// success, otherwise the kind of the DavError. An exception of another type is not caught here and
// fails the test.
std::optional<Kind> run(CardDavBook& book, Operation operation)
{
    const QString href = book.hrefFor(QStringLiteral("u1"));
    try {
        switch (operation) {
        case Operation::Create:
            book.create(href, vcard);
            break;
        case Operation::Update:
            // The quotes are part of the etag, as they are in the HTTP header.
            book.update(href, vcard, "\"e0\"");
            break;
        case Operation::Remove:
            book.remove(href, "\"e0\"");
            break;
        case Operation::StateToken:
            book.stateToken();
            break;
        case Operation::Changes:
            // Without a token the book has to list the whole collection.
            book.changesSince({});
            break;
        }
    } catch (const DavError& error) {
        // Checked here so that each failing row of the table also proves that its message does not
        // give the password away.
        EXPECT_FALSE(error.message().contains(password)) << error.message().toStdString();
        return error.kind();
    }
    return std::nullopt;
}

// The same answer can mean different things to different operations: in the scenario "gone",
// Remove succeeds while Update gives NotFound.
TEST_F(FaultServerTest, EachFailureStatusGivesItsKind)
{
    const FaultCase cases[] = {
        {"fine", Operation::Create, std::nullopt},
        {"precondition", Operation::Create, Kind::PreconditionFailed},
        {"precondition", Operation::Update, Kind::PreconditionFailed},
        {"precondition", Operation::Remove, Kind::PreconditionFailed},
        {"uid-conflict", Operation::Create, Kind::UidConflict},
        {"full", Operation::Create, Kind::InsufficientStorage},
        {"full", Operation::Update, Kind::InsufficientStorage},
        {"too-large", Operation::Update, Kind::TooLarge},
        {"size-precondition", Operation::Create, Kind::TooLarge},
        {"forbidden", Operation::Update, Kind::Forbidden},
        {"forbidden", Operation::Remove, Kind::Forbidden},
        {"gone", Operation::Remove, std::nullopt}, // already gone is what was asked
        {"gone", Operation::Update, Kind::NotFound},
        {"unauthorized", Operation::Create, Kind::Unauthorized},
        {"unauthorized", Operation::StateToken, Kind::Unauthorized},
        {"collection-gone", Operation::StateToken, Kind::NotFound},
        {"collection-gone", Operation::Changes, Kind::NotFound},
        {"always-busy", Operation::Update, Kind::RateLimited},
        {"always-busy", Operation::StateToken, Kind::RateLimited},
        {"bad-xml", Operation::StateToken, Kind::BadResponse},
        {"bad-xml", Operation::Changes, Kind::BadResponse},
        {"missing-getetag", Operation::Changes, Kind::BadResponse},
    };
    for (const FaultCase& c : cases) {
        // Each row gets a new book, because a book remembers what it has learnt about its
        // collection, such as that it has no sync token.
        CardDavBook book(http_, bookUrl(c.scenario), false);
        // A scoped enum cannot be streamed, so the operation is printed as its position in the
        // enum, with Create as 0.
        EXPECT_EQ(run(book, c.operation), c.expected)
            << c.scenario << " operation " << int(c.operation);
    }
}

TEST_F(FaultServerTest, UidConflictNamesTheCardThatHoldsTheUid)
{
    CardDavBook book(http_, bookUrl("uid-conflict"), false);
    try {
        // The href in the error is the card that already holds the UID, not the one this call
        // tried to write.
        book.create(book.hrefFor(QStringLiteral("u1")), vcard);
        FAIL() << "created";
    } catch (const DavError& error) {
        EXPECT_EQ(error.kind(), Kind::UidConflict);
        EXPECT_EQ(error.href(), QStringLiteral("/uid-conflict/book/other.vcf"));
    }
}

TEST_F(FaultServerTest, BusyServerIsAskedAgainAfterRetryAfterThenGivesUp)
{
    const struct
    {
        const char* scenario;
        // The count includes the first try: 2 is one refusal and one repeat, and 4 is the first
        // try and three repeats before the book gives up.
        size_t requests;
    } cases[] = {{"busy", 2}, {"busy-date", 2}, {"always-busy", 4}};
    for (const auto& c : cases) {
        const QString prefix = QStringLiteral("/%1/").arg(QLatin1String(c.scenario));
        // The table test above also asks always-busy, and the log still holds those requests, so
        // only the growth is compared.
        const size_t before = requestsTo(prefix).size();
        CardDavBook book(http_, bookUrl(c.scenario), false);
        try {
            EXPECT_EQ(book.stateToken(), QByteArray("token-1")) << c.scenario;
        } catch (const DavError& error) {
            // Reached for always-busy, where the repeats run out. The other two scenarios are
            // expected to return the token.
            EXPECT_EQ(error.kind(), Kind::RateLimited) << c.scenario;
        }
        // Stands after the try block so that the requests are counted whether the call returned or
        // threw.
        EXPECT_EQ(requestsTo(prefix).size() - before, c.requests) << c.scenario;
    }
}

TEST_F(FaultServerTest, WritesSendTheirConditionsAndTheEtagUnchanged)
{
    CardDavBook book(http_, bookUrl("no-etag"), false);
    // This UID holds the marks a file name may keep, so the href can be compared in full.
    const QString href = book.hrefFor(QStringLiteral("A-1.b_2~c"));
    EXPECT_EQ(href, QStringLiteral("/no-etag/book/A-1.b_2~c.vcf"));
    book.create(href, vcard);
    // A weak etag has to go out with its W/ prefix, since the header must repeat what the server
    // gave.
    book.update(href, vcard, "W/\"x-1\"");
    book.remove(href, "\"x-2\"");
    const std::vector<QJsonObject> requests = requestsTo(QStringLiteral("/no-etag/"));
    // No earlier test in this file uses no-etag. The later one that does runs after this in
    // GoogleTest's default order, so the whole log for the prefix is these three writes.
    ASSERT_EQ(requests.size(), 3u);
    // A header that was not sent gives a null string, which is how the missing If-Match of the
    // create is checked below.
    const auto header = [&](size_t i, const char* name) {
        return requests[i]
            .value(QLatin1String("headers"))
            .toObject()
            .value(QLatin1String(name))
            .toString();
    };
    EXPECT_EQ(requests[0].value(QLatin1String("path")).toString(), href);
    // With this condition the server stores the card only if nothing exists at the address, so a
    // create cannot overwrite a card.
    EXPECT_EQ(header(0, "If-None-Match"), QStringLiteral("*"));
    EXPECT_EQ(header(0, "If-Match"), QString());
    EXPECT_EQ(requests[0].value(QLatin1String("body")).toString().toUtf8(), vcard);
    EXPECT_EQ(header(1, "If-Match"), QStringLiteral("W/\"x-1\""));
    EXPECT_EQ(requests[2].value(QLatin1String("method")).toString(), QStringLiteral("DELETE"));
    EXPECT_EQ(header(2, "If-Match"), QStringLiteral("\"x-2\""));
    // One connection, kept alive.
    EXPECT_EQ(requests[1].value(QLatin1String("peer")), requests[0].value(QLatin1String("peer")));
    EXPECT_EQ(requests[2].value(QLatin1String("peer")), requests[0].value(QLatin1String("peer")));
    // The very first request already carries the credentials. Had the transport waited for a 401,
    // the log would hold more than three requests.
    EXPECT_EQ(header(0, "Authorization"),
              QStringLiteral("Basic ") +
                  QString::fromLatin1(("ann:" + password).toUtf8().toBase64()));
}

TEST_F(FaultServerTest, OnlyAStrongEtagAfterAWriteIsTrusted)
{
    const struct
    {
        const char* scenario;
        QByteArray etag;
        // A strong etag stands for the exact bytes stored. A weak one does not promise that, so it
        // is still handed on but marked as not trusted.
        bool trusted;
    } cases[] = {
        {"fine", "\"e1\"", true}, {"weak-etag", "W/\"e1\"", false}, {"no-etag", "", false}};
    for (const auto& c : cases) {
        CardDavBook book(http_, bookUrl(c.scenario), false);
        const RemoteWrite write = book.update(book.hrefFor(QStringLiteral("u1")), vcard, "\"e0\"");
        EXPECT_EQ(write.etag, c.etag) << c.scenario;
        EXPECT_EQ(write.etagTrusted, c.trusted) << c.scenario;
        EXPECT_EQ(write.href, book.hrefFor(QStringLiteral("u1")));
    }
}

TEST_F(FaultServerTest, RedirectKeepsTheMethodAndTheBody)
{
    // A transport of its own starts counting at 0, so the redirect and the request that follows it
    // make exactly 2.
    HttpTransport http(DavCredentials{});
    const QByteArray body =
        "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/></d:prop></d:propfind>";
    const DavResponse answer =
        http.send({"PROPFIND", url(QStringLiteral("/redirect/old/")), {{"Depth", "0"}}, body});
    EXPECT_EQ(answer.status, 207);
    // The answer carries the address that was reached in the end, not the one that was asked.
    EXPECT_EQ(answer.url, url(QStringLiteral("/redirect/book/")));
    EXPECT_EQ(http.requests(), 2);
    const std::vector<QJsonObject> requests = requestsTo(QStringLiteral("/redirect/"));
    ASSERT_EQ(requests.size(), 2u);
    for (const QJsonObject& request : requests) {
        // A client that turned the redirected request into a GET, or dropped its body or Depth,
        // would fail in this loop.
        EXPECT_EQ(request.value(QLatin1String("method")).toString(), QStringLiteral("PROPFIND"));
        EXPECT_EQ(request.value(QLatin1String("body")).toString().toUtf8(), body);
        EXPECT_EQ(request.value(QLatin1String("headers")).toObject().value(QLatin1String("Depth")),
                  QStringLiteral("0"));
    }
    EXPECT_EQ(requests[1].value(QLatin1String("path")).toString(),
              QStringLiteral("/redirect/book/"));
}

TEST_F(FaultServerTest, PasswordGoesToAnotherHostOnlyOverTls)
{
    // Other tests ask under /fine/ too, so the redirect is recognised by one more entry in the
    // log.
    const size_t before = requestsTo(QStringLiteral("/fine/")).size();
    const DavResponse answer = http_.send({"PROPFIND", bookUrl("elsewhere"), {}, {}});
    EXPECT_EQ(answer.status, 207);
    EXPECT_EQ(answer.url.host(), QStringLiteral("localhost"));
    const std::vector<QJsonObject> elsewhere = requestsTo(QStringLiteral("/elsewhere/"));
    const std::vector<QJsonObject> fine = requestsTo(QStringLiteral("/fine/"));
    ASSERT_FALSE(elsewhere.empty());
    ASSERT_EQ(fine.size(), before + 1);
    // Returns the JSON value rather than a string, so that a header that was not sent can be told
    // from one sent with no text.
    const auto authorization = [](const QJsonObject& request) {
        return request.value(QLatin1String("headers"))
            .toObject()
            .value(QLatin1String("Authorization"));
    };
    // The first host gets the password and the host it redirects to does not, though both requests
    // belong to one call.
    EXPECT_TRUE(authorization(elsewhere.back()).toString().startsWith(QLatin1String("Basic ")));
    EXPECT_TRUE(authorization(fine.back()).isUndefined());
}

// An href a listing or a UID conflict gives is used only where it names the collection's own
// server: a card "elsewhere" is refused before any request, so the password never goes there.
TEST_F(FaultServerTest, ACardNamedOnAnotherServerIsRefusedUnasked)
{
    CardDavBook book(http_, bookUrl("fine"), false);
    QUrl elsewhere = url(QStringLiteral("/fine/elsewhere.vcf"));
    // Path and port stay the same and only the host name differs, so the refusal must come from
    // comparing the host.
    elsewhere.setHost(QStringLiteral("localhost"));
    const QString other = elsewhere.toString();
    const size_t before = requestsTo(QStringLiteral("/fine/elsewhere.vcf")).size();
    // Each lambda has a type of its own, so std::function is needed to hold the three in one
    // array.
    const std::function<void()> writes[] = {
        [&] { book.remove(other, "\"e1\""); },
        [&] { book.update(other, vcard, "\"e1\""); },
        [&] { book.create(other, vcard); },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "a card on another server was written";
        } catch (const DavError& error) {
            EXPECT_EQ(error.kind(), DavError::Kind::BadResponse);
        }
    }
    // Had a write been sent before the check, the log would have grown, since localhost reaches
    // the same test server.
    EXPECT_EQ(requestsTo(QStringLiteral("/fine/elsewhere.vcf")).size(), before);
    // The same card named by its whole address on the collection's own server is written.
    book.remove(url(QStringLiteral("/fine/elsewhere.vcf")).toString(), "\"e1\"");
    EXPECT_EQ(requestsTo(QStringLiteral("/fine/elsewhere.vcf")).size(), before + 1);
}

// A Qt message handler is a plain function pointer, so its lambda cannot capture anything and has
// to collect the texts in a global.
QStringList qtWarnings;

TEST_F(FaultServerTest, TransportWorksOnTheThreadThatUsesIt)
{
    CardDavBook book(http_, bookUrl("fine"), false);
    // Uses the transport on this thread first, so that the worker meets one that has already been
    // at work elsewhere.
    EXPECT_EQ(book.stateToken(), QByteArray("token-1"));
    // Qt only warns when an object is used on a thread it does not belong to.
    qtWarnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                qtWarnings.append(text);
        });
    QByteArray onWorker;
    std::unique_ptr<QThread> worker(QThread::create([&] { onWorker = book.stateToken(); }));
    worker->start();
    // The result and the warnings are read only after the worker has ended, so they need no lock.
    // The limit keeps a stuck worker from blocking the run for ever.
    const bool ended = worker->wait(60'000);
    // Restored before the assertion, because a failed ASSERT leaves the function and the handler
    // would stay installed for later tests.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(ended);
    EXPECT_EQ(onWorker, QByteArray("token-1"));
    EXPECT_EQ(qtWarnings, QStringList());
    // The move has to work in both directions, so the first thread asks once more after the worker
    // has gone.
    EXPECT_EQ(book.stateToken(), QByteArray("token-1"));
}

TEST_F(FaultServerTest, NoServerIsANetworkError)
{
    HttpTransport http(DavCredentials{QStringLiteral("ann"), password, {}});
    QUrl closed = server_->root();
    // Nothing is expected to listen on port 1, so the connection fails before there is any HTTP
    // answer.
    closed.setPort(1);
    try {
        http.send({"PROPFIND", closed, {}, {}});
        FAIL() << "answered";
    } catch (const DavError& error) {
        EXPECT_EQ(error.kind(), Kind::Network);
        // A status of 0 tells the caller that no HTTP answer came.
        EXPECT_EQ(error.status(), 0);
        EXPECT_FALSE(error.message().contains(password));
    }
}

TEST_F(FaultServerTest, RedirectsEndAfterFive)
{
    HttpTransport http(DavCredentials{});
    try {
        http.send({"PROPFIND", url(QStringLiteral("/redirect-loop/")), {}, {}});
        FAIL() << "followed for ever";
    } catch (const DavError& error) {
        EXPECT_EQ(error.kind(), Kind::Server);
    }
    // The first request and five followed redirects make 6. The redirect in the sixth answer is
    // not followed and becomes the error.
    EXPECT_EQ(http.requests(), 6);
}

TEST_F(FaultServerTest, CollectionThatListsVCard4TakesIt)
{
    const std::vector<AddressBookInfo> books = CardDavDiscovery::discover(http_, bookUrl("vcard4"));
    ASSERT_EQ(books.size(), 1u);
    EXPECT_TRUE(books[0].takesVCard4);
    // The fallback is the last part of the path, so /vcard4/book/ is shown as "book".
    EXPECT_EQ(books[0].displayName, QStringLiteral("book")); // it has no name of its own
    EXPECT_EQ(books[0].url, bookUrl("vcard4"));
}

TEST_F(FaultServerTest, TruncatedListingGoesOnFromItsNewToken)
{
    CardDavBook book(http_, bookUrl("truncated"), false);
    // One call follows the pages to the end and merges them, so the caller sees a single set of
    // changes.
    const RemoteChanges changes = book.changesSince({});
    ASSERT_EQ(changes.changed.size(), 2u);
    EXPECT_EQ(changes.changed[0].href, QStringLiteral("/truncated/book/a.vcf"));
    EXPECT_EQ(changes.changed[1].href, QStringLiteral("/truncated/book/b.vcf"));
    // d.vcf, changed on the first page, was deleted by the time of the second.
    EXPECT_EQ(changes.removed, (QStringList{QStringLiteral("/truncated/book/d.vcf"),
                                            QStringLiteral("/truncated/book/c.vcf")}));
    // The token must be that of the last page. An earlier one would bring the later changes again
    // next time.
    EXPECT_EQ(changes.token, QByteArray("token-b"));
    EXPECT_TRUE(changes.full);
}

TEST_F(FaultServerTest, ExpiredTokenGivesTheFullListing)
{
    CardDavBook book(http_, bookUrl("invalid-token"), false);
    // The caller gets no error for a token the server no longer knows. It has to look at full,
    // which says that the list is the whole collection and not a difference.
    const RemoteChanges changes = book.changesSince("old");
    EXPECT_TRUE(changes.full);
    ASSERT_EQ(changes.changed.size(), 1u);
    EXPECT_EQ(changes.changed[0].etag, QByteArray("\"1\""));
    EXPECT_EQ(changes.token, QByteArray("token-2"));
}

TEST_F(FaultServerTest, WithoutSyncCollectionTheEtagsAreListed)
{
    CardDavBook book(http_, bookUrl("no-sync"), false);
    const RemoteChanges changes = book.changesSince("token-1");
    // Plain etags cannot say what changed since a token, so the listing is full even though a
    // token was given.
    EXPECT_TRUE(changes.full);
    ASSERT_EQ(changes.changed.size(), 1u); // the sub-collection is no card
    EXPECT_EQ(changes.changed[0].href, QStringLiteral("/no-sync/book/a.vcf"));
    // Without a sync token the collection's ctag takes its place as the state to compare.
    EXPECT_EQ(changes.token, QByteArray("ctag-7"));
    const int before = http_.requests();
    EXPECT_EQ(book.stateToken(), QByteArray("ctag-7"));
    EXPECT_EQ(http_.requests() - before, 1); // the book knows there is no sync token

    CardDavBook fresh(http_, bookUrl("no-sync"), false);
    EXPECT_EQ(fresh.stateToken(), QByteArray("ctag-7"));
    // Counted from the same start: one request by the first book and two by the new one, which has
    // yet to learn that there is no sync token.
    EXPECT_EQ(http_.requests() - before, 3); // the sync token asked for first
}

TEST_F(FaultServerTest, HrefNamedTwiceCountsOnce)
{
    CardDavBook book(http_, bookUrl("duplicate-href"), false);
    const RemoteChanges changes = book.changesSince({});
    // A card listed twice would otherwise be fetched and stored twice by a caller that walks this
    // list.
    ASSERT_EQ(changes.changed.size(), 2u);
    EXPECT_EQ(changes.changed[0].href, QStringLiteral("/duplicate-href/book/a.vcf"));
    EXPECT_EQ(changes.changed[1].href, QStringLiteral("/duplicate-href/book/b.vcf"));
}

TEST_F(FaultServerTest, MultigetGivesTheCardsAskedForOnceEach)
{
    CardDavBook book(http_, bookUrl("multiget"), false);
    // The server spells the first href percent-encoded; the card comes back as it was asked.
    const std::vector<RemoteCard> cards = book.fetch(
        {QStringLiteral("/multiget/book/a@x.vcf"), QStringLiteral("/multiget/book/gone.vcf")});
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].href, QStringLiteral("/multiget/book/a@x.vcf"));
    EXPECT_EQ(cards[0].etag, QByteArray("\"1\""));
    EXPECT_TRUE(cards[0].vcard.contains("UID:a@x"));
}

} // namespace
} // namespace quillory
