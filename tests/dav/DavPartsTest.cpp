// SPDX-License-Identifier: GPL-3.0-or-later
#include "dav/DavError.h"
#include "dav/DavStatus.h"
#include "dav/MultiStatus.h"
#include "dav/RetryAfter.h"
#include "net/CardDavBook.h"
#include "net/HttpTransport.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <optional>

namespace quillory {
namespace {

using Kind = DavError::Kind;

// The clock is passed in rather than read, so a date in the header gives the same number of
// seconds on each run. Numbers and dates are held to the range from 0 to the cap, and text that is
// neither gives the fallback.
TEST(RetryAfterTest, SecondsOrDateWithinBounds)
{
    // The dates below are measured from this moment. 20:00:10 on the same day gives 10, an hour
    // earlier gives 0, and the next day at 20:00 is 86400 seconds off, so it is cut to the cap.
    const QDateTime now(QDate(2026, 12, 15), QTime(20, 0, 0), QTimeZone::utc());
    const struct
    {
        QByteArray value;
        int seconds;
    } cases[] = {
        {"1", 1},
        {" 7 ", 7},
        {"0", 0},
        {"-5", 0},
        {"3600", RetryAfter::cap},
        {"99999999999999999999", RetryAfter::fallback}, // no number a long holds
        {"Tue, 15 Dec 2026 20:00:10 GMT", 10},
        {"Tuesday, 15-Dec-26 20:00:20 GMT", 20},
        {"Tue Dec 15 20:00:30 2026", 30},
        {"Tue, 15 Dec 2026 19:00:00 GMT", 0}, // already past
        {"Wed, 16 Dec 2026 20:00:00 GMT", RetryAfter::cap},
        {"", RetryAfter::fallback},
        {"soon", RetryAfter::fallback},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetryAfter::seconds(c.value, now), c.seconds) << c.value.constData();
}

// One body holds three kinds of response: a card with found and missing properties, a resource
// that is gone, and a collection with nested properties.
TEST(MultiStatusTest, ReadsOnlyPropertiesFoundAndKeepsTheCardText)
{
    // An XML parser turns a literal CR LF into a plain LF, so each carriage return is written as a
    // character reference. With the line break that follows it in the raw string it becomes the CR
    // LF that the card text is expected to keep.
    const QByteArray body = R"(<?xml version="1.0"?>
<multistatus xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav">
 <response><href> /b/a.vcf </href>
  <propstat><prop><getetag>"1"</getetag><C:address-data>BEGIN:VCARD&#13;
FN:A &amp; B&#13;
END:VCARD&#13;
</C:address-data></prop><status>HTTP/1.1 200 OK</status></propstat>
  <propstat><prop><displayname/></prop><status>HTTP/1.1 404 Not Found</status></propstat>
 </response>
 <response><href>/b/gone.vcf</href><status>HTTP/1.1 404 Not Found</status></response>
 <response><href>/b/</href><propstat><prop><resourcetype><collection/><C:addressbook/></resourcetype>
  <C:supported-address-data><C:address-data-type content-type="text/vcard" version="3.0"/>
  <C:address-data-type content-type="text/vcard" version="4.0"/></C:supported-address-data>
  <current-user-principal><href>/p/</href></current-user-principal></prop></propstat></response>
 <sync-token>t-9</sync-token>
</multistatus>)";
    const MultiStatus answer = MultiStatus::parse(body);
    // This has to be fatal, because the lines below index the resources up to 2.
    ASSERT_EQ(answer.resources.size(), 3u);
    EXPECT_EQ(answer.syncToken, QByteArray("t-9"));
    const DavResource& card = answer.resources[0];
    // The href stands between spaces in the body and is expected without them.
    EXPECT_EQ(card.href, QStringLiteral("/b/a.vcf"));
    // A status of 0 means the response has none of its own. The 200 and the 404 in this response
    // belong to its propstat groups.
    EXPECT_EQ(card.status, 0);
    EXPECT_EQ(card.text(QStringLiteral("getetag")), QStringLiteral("\"1\""));
    EXPECT_EQ(card.text(QStringLiteral("address-data")),
              QStringLiteral("BEGIN:VCARD\r\nFN:A & B\r\nEND:VCARD\r\n"));
    // The displayname stands in the group with status 404, so it must count as absent and not as
    // present with no text.
    EXPECT_FALSE(card.has(QStringLiteral("displayname")));
    EXPECT_EQ(answer.resources[1].status, 404);
    // The only propstat of this response has no status at all, and its properties still count as
    // found.
    const DavResource& book = answer.resources[2];
    // Children are kept by local name in document order, though the two come from different
    // namespaces.
    EXPECT_EQ(book.properties.value(QStringLiteral("resourcetype")).children,
              (QStringList{QStringLiteral("collection"), QStringLiteral("addressbook")}));
    EXPECT_EQ(book.properties.value(QStringLiteral("supported-address-data")).versions,
              (QStringList{QStringLiteral("3.0"), QStringLiteral("4.0")}));
    // An href inside a property goes to that property and must not replace the href of the
    // response around it.
    EXPECT_EQ(book.properties.value(QStringLiteral("current-user-principal")).hrefs,
              QStringList{QStringLiteral("/p/")});
}

// A login page sent in place of the listing, a body cut short, a response without an href, text
// after the root and a root in another namespace must all end in the same kind of error.
TEST(MultiStatusTest, AnswerThatIsNoMultistatusIsABadResponse)
{
    const QByteArray bodies[] = {
        "",
        "<html><body>Login</body></html>",
        "<multistatus xmlns=\"DAV:\"><response><href>/a</href>",
        "<multistatus xmlns=\"DAV:\"><response><propstat/></response></multistatus>",
        "<multistatus xmlns=\"DAV:\"><response><href>/a</href></response></multistatus>trailing<",
        "<multistatus xmlns=\"other:\"></multistatus>",
        "\xff\xfe<\x00",
    };
    for (const QByteArray& body : bodies) {
        try {
            MultiStatus::parse(body);
            // This failure is not fatal, so the bodies after this one are still tried.
            ADD_FAILURE() << "read " << body.constData();
        } catch (const DavError& error) {
            EXPECT_EQ(error.kind(), Kind::BadResponse) << body.constData();
        }
    }
}

TEST(DavStatusTest, StatusAndErrorBodyGiveTheKind)
{
    // This body uses a prefix for DAV: while the ones built below use default namespaces, so both
    // spellings of an error element are covered.
    const QByteArray uidConflict =
        R"(<D:error xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav"><C:no-uid-conflict><D:href>/b/x.vcf</D:href></C:no-uid-conflict></D:error>)";
    // Builds an error body with one CardDAV precondition in it. The inner element sets its own
    // default namespace, which takes it out of DAV:.
    const auto precondition = [](const char* name) {
        return QByteArray("<error xmlns=\"DAV:\"><") + name +
               " xmlns=\"urn:ietf:params:xml:ns:carddav\"/></error>";
    };
    // The body can overrule the status: 403 with max-resource-size is TooLarge, and 403 with
    // no-uid-conflict is UidConflict. The row for 500 has a body that breaks off inside its first
    // tag, and it must still give the kind of its status.
    const struct
    {
        int status;
        QByteArray body;
        Kind kind;
    } cases[] = {
        {401, "", Kind::Unauthorized},
        {403, "", Kind::Forbidden},
        {403, uidConflict, Kind::UidConflict},
        {409, uidConflict, Kind::UidConflict},
        {409, "", Kind::Server},
        {403, precondition("max-resource-size"), Kind::TooLarge},
        {403, precondition("valid-address-data"), Kind::TooLarge},
        {409, precondition("supported-address-data"), Kind::TooLarge},
        {413, "", Kind::TooLarge},
        {404, "", Kind::NotFound},
        {410, "", Kind::NotFound},
        {412, "", Kind::PreconditionFailed},
        {507, "", Kind::InsufficientStorage},
        {429, "", Kind::RateLimited},
        {503, "", Kind::RateLimited},
        {500, "<error", Kind::Server},
        {302, "", Kind::Server},
    };
    for (const auto& c : cases) {
        DavResponse response;
        response.status = c.status;
        response.body = c.body;
        // The %41 would be taken for a place marker if this text went through QString::arg as a
        // pattern, so the message must begin with it unchanged.
        const DavError error = DavStatus::errorFor(response, QStringLiteral("Writing /b/%41.vcf"));
        EXPECT_EQ(error.kind(), c.kind) << c.status << " " << c.body.constData();
        EXPECT_EQ(error.status(), c.status);
        EXPECT_TRUE(error.message().startsWith(QLatin1String("Writing /b/%41.vcf: ")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().endsWith(QStringLiteral("(%1)").arg(c.status)));
        if (c.kind == Kind::UidConflict) {
            EXPECT_EQ(error.href(), QStringLiteral("/b/x.vcf"));
        }
    }
}

TEST(CardDavBookTest, HrefForKeepsPlainUidsAndDigestsOthers)
{
    HttpTransport http(DavCredentials{});
    CardDavBook book(http, QUrl(QStringLiteral("https://h.example/dav/my%20book")), false);
    // A digest name is 64 lower-case hex digits. The collection path keeps its %20 and gains a
    // slash before the name, though the book's address has none at its end.
    const QString digest = QStringLiteral("/dav/my%20book/[0-9a-f]{64}\\.vcf");
    const struct
    {
        QString uid;
        // A UID is kept as the file name if it is short and made of letters, digits and a few
        // marks such as those in A_b.c~1. A slash, a leading dot, an @, a space, a letter outside
        // ASCII or a length of 300 leads to the digest.
        std::optional<QString> href; // none: the digest
    } cases[] = {
        {QStringLiteral("0f2d6c1e-7a4b-4c55-9d0e-1b2c3d4e5f60"),
         QStringLiteral("/dav/my%20book/0f2d6c1e-7a4b-4c55-9d0e-1b2c3d4e5f60.vcf")},
        {QStringLiteral("A_b.c~1"), QStringLiteral("/dav/my%20book/A_b.c~1.vcf")},
        {QStringLiteral("a/b"), std::nullopt},
        {QStringLiteral("../x"), std::nullopt},
        {QStringLiteral(".hidden"), std::nullopt},
        {QStringLiteral("ann@example.com"), std::nullopt},
        {QStringLiteral("sp ace"), std::nullopt},
        {QStringLiteral("é"), std::nullopt},
        {QString(), std::nullopt},
        {QString(300, QLatin1Char('a')), std::nullopt},
    };
    for (const auto& c : cases) {
        const QString href = book.hrefFor(c.uid);
        if (c.href) {
            EXPECT_EQ(href, *c.href);
        } else {
            // The pattern is anchored so that the whole href has to match, not just a part of a
            // longer one.
            EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(digest))
                            .match(href)
                            .hasMatch())
                << href.toStdString();
        }
    }
    // Neither UID can be kept as it is, so this shows that the digest depends on the UID and two
    // such cards do not share an address.
    EXPECT_NE(book.hrefFor(QStringLiteral("a/b")), book.hrefFor(QStringLiteral("a/c")));
}

} // namespace
} // namespace quillory
